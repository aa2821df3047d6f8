// Encoding and decoding of dictionary files, and the entry reader for both word-file kinds.
#include "DictionaryFile.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "ground/Win1252.h"

namespace ravlo {
namespace {

// Character bit -> bit of the 16-bit value.
constexpr int kBitPlace[8] = {1, 3, 13, 7, 9, 11, 5, 15};

unsigned char avoidControlBytes(unsigned char b) {
  // Only even (filler) bits are flipped, so the character carried stays the same.
  if (b == 0x0D) return 0x0C;
  if (b == 0x1A) return 0x0A;
  return b;
}

size_t utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// Converts a line of a UTF-8 list; characters that Windows-1252 cannot hold become '?'.
void utf8LineToWin1252(std::string_view line, std::string& out) {
  // Letters of Latin-1 are two-byte sequences C2/C3 xx that map straight onto one byte; lines
  // made of those and ASCII, nearly every line of a word list, need no table.
  out.clear();
  bool simple = true;
  for (size_t i = 0; i < line.size() && simple; ++i) {
    const auto b = static_cast<unsigned char>(line[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      continue;
    }
    const auto n = i + 1 < line.size() ? static_cast<unsigned char>(line[i + 1]) : 0;
    const unsigned cp = ((b & 0x1Fu) << 6) | (n & 0x3Fu);
    simple = (b == 0xC2 || b == 0xC3) && (n & 0xC0) == 0x80 && cp >= 0xA0;
    out.push_back(static_cast<char>(cp));
    ++i;
  }
  if (simple) return;
  if (utf8ToWin1252(line, out)) return;
  std::string part;
  out.clear();
  while (!line.empty()) {
    size_t bad = 0;
    if (utf8ToWin1252(line, part, &bad)) {
      out += part;
      break;
    }
    out += part;
    out.push_back('?');
    // A whole sequence that Windows-1252 cannot hold is one '?'; a broken one gives up a
    // single byte, so the letters after a stray byte are not swallowed with it.
    const size_t len = std::min(utf8SequenceLength(static_cast<unsigned char>(line[bad])), line.size() - bad);
    const size_t skip = len > 1 && looksLikeUtf8(line.substr(bad, len)) ? len : 1;
    line.remove_prefix(bad + skip);
  }
}

// Whether a list is UTF-8: its runs of bytes 0x80 and above are valid UTF-8, allowing a few
// broken ones (a list cut mid-character, a stray byte) so that one bad byte does not turn every
// letter of a UTF-8 list into two Latin-1 characters. Runs of ASCII are skipped eight bytes at a
// time: a multi-byte sequence consists of bytes 0x80 and above only.
bool isUtf8Text(std::string_view text) {
  size_t valid = 0;
  size_t broken = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (i + 8 <= text.size()) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + i, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80) ++end;
    if (looksLikeUtf8(text.substr(i, end - i)))
      ++valid;
    else
      ++broken;
    i = end;
  }
  return valid > 0 && broken * 16 <= valid;
}

// Counts the line feeds of a text, eight bytes at a time.
size_t countLineFeeds(std::string_view text) {
  size_t n = 0;
  size_t i = 0;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    const std::uint64_t x = word ^ 0x0A0A0A0A0A0A0A0Aull;  // zero bytes where the feeds are
    const std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);
    n += static_cast<size_t>(std::popcount(zero));
  }
  for (; i < text.size(); ++i) n += text[i] == '\n';
  return n;
}

}  // namespace

std::string utf8ToWin1252Marked(std::string_view text) {
  std::string out;
  if (!isUtf8Text(text)) {
    bool ascii = true;
    for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (!ascii) return std::string(text);
  }
  utf8LineToWin1252(text, out);
  return out;
}

std::uint16_t encodeDicChar(unsigned char c, unsigned filler) {
  unsigned v = filler & 0x5555u;
  for (int bit = 0; bit < 8; ++bit)
    if (c & (1u << bit)) v |= 1u << kBitPlace[bit];
  const unsigned char lo = avoidControlBytes(static_cast<unsigned char>(v & 0xFF));
  const unsigned char hi = avoidControlBytes(static_cast<unsigned char>(v >> 8));
  return static_cast<std::uint16_t>(lo | (hi << 8));
}

unsigned char decodeDicChar(std::uint16_t v) {
  unsigned c = 0;
  for (int bit = 0; bit < 8; ++bit)
    if (v & (1u << kBitPlace[bit])) c |= 1u << bit;
  return static_cast<unsigned char>(c);
}

bool WordFileReader::open(const std::string& path, const Language& language) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return false;
  std::string bytes;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size < (std::uintmax_t{1} << 32)) bytes.reserve(static_cast<size_t>(size));
  char chunk[1 << 16];
  for (;;) {
    const size_t n = std::fread(chunk, 1, sizeof chunk, file.get());
    bytes.append(chunk, n);
    if (n < sizeof chunk) break;
  }
  // A directory opens on Linux but cannot be read: that is a file that cannot be opened.
  if (std::ferror(file.get()) && bytes.empty()) return false;
  openBytes(std::move(bytes), language);
  return true;
}

void WordFileReader::openBytes(std::string bytes, const Language& language) {
  m_data = std::move(bytes);
  m_pos = 0;
  m_rejected = 0;
  m_cutOff = false;
  m_utf8 = false;
  m_kind = WordFileKind::Unreadable;
  if (m_data.empty()) return;
  if (m_data[0] == kDicMark) {
    m_kind = WordFileKind::Dictionary;
    m_pos = 1;
    return;
  }
  m_utf8 = isUtf8Text(m_data);
  if (m_utf8 && m_data.compare(0, 3, "\xEF\xBB\xBF") == 0) m_pos = 3;
  unsigned char first = static_cast<unsigned char>(m_data[m_pos < m_data.size() ? m_pos : 0]);
  if (m_utf8 && first >= 0x80) {
    std::string converted;
    const size_t end = std::min(m_data.size(), m_pos + utf8SequenceLength(first));
    utf8LineToWin1252(std::string_view(m_data).substr(m_pos, end - m_pos), converted);
    first = converted.empty() ? 0 : static_cast<unsigned char>(converted[0]);
  }
  if (m_pos < m_data.size() && language.isLanguageLetter(first)) m_kind = WordFileKind::WordList;
}

size_t WordFileReader::entryEstimate() const {
  const size_t left = m_pos < m_data.size() ? m_data.size() - m_pos : 0;
  switch (m_kind) {
    // An entry worth reading has two characters and the terminator: six bytes at least.
    case WordFileKind::Dictionary: return left / 6;
    case WordFileKind::WordList:
      return countLineFeeds(std::string_view(m_data).substr(m_pos)) + 1;
    case WordFileKind::Unreadable: break;
  }
  return 0;
}

bool WordFileReader::next(std::string& entry) {
  switch (m_kind) {
    case WordFileKind::Dictionary: return nextDictionaryEntry(entry);
    case WordFileKind::WordList: return nextLine(entry);
    case WordFileKind::Unreadable: break;
  }
  return false;
}

int WordFileReader::readByte() {
  if (m_pos >= m_data.size()) return -1;
  const auto b = static_cast<unsigned char>(m_data[m_pos++]);
  if (b == 0x0D && m_pos < m_data.size() && m_data[m_pos] == 0x0A) {
    ++m_pos;
    return 0x0A;
  }
  return b;
}

bool WordFileReader::nextDictionaryEntry(std::string& entry) {
  while (m_pos < m_data.size()) {
    entry.clear();
    bool tooLong = false;
    for (;;) {
      const int lo = readByte();
      const int hi = lo < 0 ? -1 : readByte();
      if (hi < 0) {
        m_cutOff = true;
        return false;
      }
      const unsigned char c = decodeDicChar(static_cast<std::uint16_t>(lo | (hi << 8)));
      if (c == 0) break;
      if (entry.size() < static_cast<size_t>(kMaxDicEntry))
        entry.push_back(static_cast<char>(c));
      else
        tooLong = true;
    }
    if (tooLong) {
      ++m_rejected;
      continue;
    }
    if (entry.size() > 1) return true;
  }
  return false;
}

bool WordFileReader::nextLine(std::string& entry) {
  while (m_pos < m_data.size()) {
    size_t end = m_data.find('\n', m_pos);
    if (end == std::string::npos) end = m_data.size();
    std::string_view line = std::string_view(m_data).substr(m_pos, end - m_pos);
    m_pos = end + 1;
    // A NUL ends the line's text, as it ends any C string read from it.
    line = line.substr(0, line.find('\0'));
    while (!line.empty() && static_cast<unsigned char>(line.back()) < 0x20) line.remove_suffix(1);
    if (m_utf8) {
      utf8LineToWin1252(line, entry);
    } else {
      entry.assign(line);
    }
    if (entry.size() > 1) return true;
  }
  return false;
}

bool DicWriter::begin() {
  m_buffer.reserve(1 << 16);
  m_buffer.push_back(kDicMark);
  return m_ok;
}

void DicWriter::put(unsigned char c) {
  // next() gives 15 random bits, enough for the eight filler bits 0, 2, ..., 14.
  const std::uint16_t v = encodeDicChar(c, static_cast<unsigned>(m_random.next()));
  m_buffer.push_back(static_cast<char>(v & 0xFF));
  m_buffer.push_back(static_cast<char>(v >> 8));
}

bool DicWriter::writeEntry(std::string_view display) {
  if (!m_ok) return false;
  for (char c : display) put(static_cast<unsigned char>(c));
  put(0);
  if (m_buffer.size() >= (1 << 16) - 256) flushBuffer();
  return m_ok;
}

bool DicWriter::flushBuffer() {
  if (m_ok && !m_buffer.empty() &&
      std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size())
    m_ok = false;
  m_buffer.clear();
  return m_ok;
}

bool DicWriter::finish() {
  flushBuffer();
  if (m_ok && std::fflush(m_file) != 0) m_ok = false;
  return m_ok;
}

}  // namespace ravlo
