// The dictionary file (.dic) codec and the entry reader shared by every operation that reads a
// dictionary file or a plain word list.
//
// Dictionary file, field by field:
//
// | offset | size        | field      | meaning                                                    |
// |--------|-------------|------------|------------------------------------------------------------|
// | 0      | 1           | mark       | '=' (0x3D), stored plain; any other first byte: a plain list |
// | 1      | 2 per char  | characters | one entry's display characters (Windows-1252), encoded     |
// | ...    | 2           | terminator | the character 0, encoded                                   |
// |        |             |            | entries follow one another to the end of the file; no count, no trailer |
//
// One character c (bits c0..c7) becomes a 16-bit value v written low byte first. The odd bits
// carry c: c0 -> bit 1, c1 -> 3, c6 -> 5, c3 -> 7, c4 -> 9, c5 -> 11, c2 -> 13, c7 -> 15; the even
// bits (mask 0x5555) are random filler that the reader ignores.
//
// Files written on Windows went through a text-mode stream: a byte 0x0A of the encoded stream
// stands there as 0x0D 0x0A. The reader turns every 0x0D 0x0A back into 0x0A. The writer here
// chooses its filler so that it never writes 0x0D (so that translation cannot touch its files)
// nor 0x1A (which a Windows text-mode reader takes for the end of the file).
//
// Entries longer than 99 characters are not valid input: the reader skips them whole.
//
// Plain word list: one word a line; trailing bytes 0x01..0x1F (line ends) are stripped and only
// the part before the first blank counts as the word. A list is read only when its first byte
// is a letter of the current language. A list in UTF-8 (with or without a byte-order mark) is
// converted to Windows-1252 line by line; a character that Windows-1252 cannot hold becomes '?',
// which every language reports as foreign.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "Alphabet.h"
#include "ground/Random.h"

namespace ravlo {

inline constexpr char kDicMark = '=';
inline constexpr int kMaxDicEntry = 99;

// The 16-bit value of character c with the given filler in the even bits, adjusted so that
// neither byte is 0x0D or 0x1A.
std::uint16_t encodeDicChar(unsigned char c, unsigned filler);
// The character carried by the odd bits of v.
unsigned char decodeDicChar(std::uint16_t v);

// UTF-8 text (a line of a list, a command-line argument) as Windows-1252; a character that
// Windows-1252 cannot hold becomes '?', which no language takes for a letter. Text that is not
// valid UTF-8 is taken to be Windows-1252 already.
std::string utf8ToWin1252Marked(std::string_view text);

enum class WordFileKind { Dictionary, WordList, Unreadable };

// Reads a dictionary file or plain word list entry by entry, as the loader does.
class WordFileReader {
public:
  // Reads the file into memory and decides its kind by the first byte. False when it cannot be
  // opened or read.
  bool open(const std::string& path, const Language& language);
  // Works on bytes already in memory.
  void openBytes(std::string bytes, const Language& language);

  WordFileKind kind() const { return m_kind; }
  // The next entry of more than one character, as display text (Windows-1252). False at the end.
  bool next(std::string& entry);

  // An upper bound on the number of entries still to come (for sizing tables).
  size_t entryEstimate() const;

  long rejected() const { return m_rejected; }  // dictionary entries over 99 characters
  bool cutOff() const { return m_cutOff; }      // the file ended inside an entry

private:
  int readByte();
  bool nextDictionaryEntry(std::string& entry);
  bool nextLine(std::string& entry);

  std::string m_data;
  size_t m_pos = 0;
  WordFileKind m_kind = WordFileKind::Unreadable;
  bool m_utf8 = false;
  long m_rejected = 0;
  bool m_cutOff = false;
};

// Writes dictionary entries to an open stream through a buffer.
class DicWriter {
public:
  DicWriter(std::FILE* file, RandomSource& random) : m_file(file), m_random(random) {}
  // Writes the mark. Every write answers false once any write has failed.
  bool begin();
  // Writes one entry: its characters encoded, then the encoded terminator.
  bool writeEntry(std::string_view display);
  // Writes out the buffer and flushes the stream.
  bool finish();
  bool ok() const { return m_ok; }

private:
  void put(unsigned char c);
  bool flushBuffer();

  std::FILE* m_file;
  RandomSource& m_random;
  std::string m_buffer;
  bool m_ok = true;
};

}  // namespace ravlo
