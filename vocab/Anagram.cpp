// The letter bag, the verb and list word list, the answer file and the four anagram searches.
//
// "anagram.txt" (written by the four searches), one answer a line:
//
// | field        | form                                                                  |
// |--------------|-----------------------------------------------------------------------|
// | answer line  | words in display form (Windows-1252), single blanks between, then LF  |
// | given words  | the given-word search starts every line with them and a blank         |
// | list entry   | the verb and list searches start every line with the entry and a blank|
// | no answer    | the search kind's sentence alone, without a line break               |
//
// Word list of the verb and list searches ("verbs.txt" or the user's file), read as text:
//
// | field  | form                                                                        |
// |--------|-----------------------------------------------------------------------------|
// | line   | read 99 characters at a time; trailing control characters are dropped       |
// | entry  | the letters before the first blank; empty or foreign lines give no entry   |
// | limits | 1999 entries, 20000 characters (letters + 1 per entry); then a message      |
// | coding | Windows-1252, or UTF-8 (recognised and converted)                           |
#include "Anagram.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "AnagramEngine.h"
#include "BogPoint.h"
#include "ground/Win1252.h"

namespace ravlo {
namespace {

// A list file larger than this is read only up to here: the list holds 2000 entries at most.
constexpr long kListFileReadLimit = 32L << 20;

std::string_view cutToField(std::string_view text, int capacity) {
  const size_t room = static_cast<size_t>(capacity - 1);
  text = text.substr(0, text.find('\0'));
  return text.size() > room ? text.substr(0, room) : text;
}

// The given words as the answers show them: letters in display form, single blanks between.
std::string givenDisplay(std::string_view given, const Language& language) {
  std::string out;
  bool blank = false;
  for (char c : given) {
    const auto ch = static_cast<unsigned char>(c);
    if (ch == kBlank) {
      blank = !out.empty();
      continue;
    }
    if (blank) out.push_back(' ');
    blank = false;
    const unsigned char code = language.letterCode(ch);
    out.push_back(code ? language.displayOf(code) : c);
  }
  return out;
}

bool readFile(const std::string& path, std::string& data) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buf[65536];
  size_t n;
  while (data.size() < static_cast<size_t>(kListFileReadLimit) &&
         (n = std::fread(buf, 1, sizeof buf, f)) > 0)
    data.append(buf, n);
  std::fclose(f);
  return true;
}

}  // namespace

LetterBag LetterBag::fromText(std::string_view text, const Language& language, int maxWords) {
  LetterBag bag;
  for (char c : text) {
    const auto ch = static_cast<unsigned char>(c);
    if (ch == kBlank) continue;
    ++bag.total;
    if (language.tableEntry(ch) == 0) {
      ++bag.foreign;
      continue;
    }
    const int index = language.letterCode(ch) & 0x1F;
    ++bag.counts[static_cast<size_t>(index)];
    bag.present |= 1u << index;
  }
  bag.wordsLeft = maxWords;
  return bag;
}

LetterBag LetterBag::fromCodes(std::string_view codes) {
  LetterBag bag;
  for (char c : codes) {
    ++bag.counts[static_cast<size_t>(c & 0x1F)];
    ++bag.total;
  }
  return bag;
}

bool LetterBag::subtract(const LetterBag& other, LetterBag& out) const {
  LetterBag r;
  for (size_t i = 0; i < counts.size(); ++i) {
    r.counts[i] = counts[i] - other.counts[i];
    if (r.counts[i] < 0) return false;
  }
  r.foreign = foreign - other.foreign;
  if (r.foreign < 0) return false;
  r.total = total - other.total;
  r.wordsLeft = wordsLeft - 1;
  r.present = 0;
  out = r;
  return true;
}

void AnagramList::clear() {
  m_loaded = false;
  m_areaUsed = 0;
  m_entries.clear();
}

void AnagramList::load(const std::string& path, const Language& language, UiPort& ui) {
  if (m_loaded) return;
  clear();
  std::string data;
  if (!readFile(path, data)) return;
  m_loaded = true;
  const bool utf8 = looksLikeUtf8(data);

  size_t pos = 0;
  while (pos < data.size()) {
    size_t eol = data.find('\n', pos);
    if (eol == std::string::npos) eol = data.size();
    std::string line = data.substr(pos, eol - pos);
    pos = eol + 1;
    if (utf8) {
      std::string converted;
      if (!utf8ToWin1252(line, converted)) converted.push_back('\x81');  // foreign from here on
      line = std::move(converted);
    }
    for (size_t at = 0; at < line.size() || at == 0; at += kLineChunk) {
      std::string_view chunk = std::string_view(line).substr(std::min(at, line.size()), kLineChunk);
      while (!chunk.empty() && static_cast<unsigned char>(chunk.back()) < 0x20) chunk.remove_suffix(1);
      if (chunk.empty()) continue;
      Entry e;
      if (language.toLetterCodesQuiet(chunk, e.codes, nullptr) == 0) continue;
      if (m_areaUsed + static_cast<int>(e.codes.size()) + 1 > kAreaChars) {
        ui.message(anagram::kListTooLong, anagram::kListTooLongCaption);
        return;
      }
      for (char c : e.codes) e.letters |= 1u << (c & 0x1F);
      m_areaUsed += static_cast<int>(e.codes.size()) + 1;
      m_entries.push_back(std::move(e));
      if (static_cast<int>(m_entries.size()) >= kReadLimit) {
        ui.message(anagram::kListTooLong, anagram::kListTooLongCaption);
        return;
      }
    }
  }
}

AnagramFileOutput::~AnagramFileOutput() = default;

// The answers go to a side file that replaces the old one only when complete, so a failed
// write never leaves a cut-off list (and a file that cannot be created leaves the old one).
bool AnagramFileOutput::open() {
  m_failed = false;
  if (!m_file.open(m_path)) return false;
  std::setvbuf(m_file.stream(), nullptr, _IOFBF, 1 << 16);
  return true;
}

bool AnagramFileOutput::writeLine(std::string_view line) {
  std::FILE* f = m_file.stream();
  if (!f || m_failed) return false;
  if (std::fwrite(line.data(), 1, line.size(), f) != line.size() || std::fputc('\n', f) == EOF)
    m_failed = true;
  return !m_failed;
}

void AnagramFileOutput::writeNoAnswer(std::string_view sentence) {
  std::FILE* f = m_file.stream();
  if (!f || m_failed) return;
  if (std::fwrite(sentence.data(), 1, sentence.size(), f) != sentence.size()) m_failed = true;
}

bool AnagramFileOutput::close() {
  if (!m_file.isOpen()) return false;
  if (m_failed) {
    m_file.discard();
    return false;
  }
  m_failed = !m_file.commit();
  return !m_failed;
}

int VocabularyWords::wordCount(int length) const {
  return BogPoint::hasBucket(length) ? m_vocabulary.bucket(length).count() : 0;
}

void VocabularyWords::walkFirstLetterChain(int length, int letter,
                                           const std::function<bool(std::string_view)>& visit) const {
  if (!BogPoint::hasBucket(length) || letter < 0 || letter >= Ordstribe::kLetters) return;
  const Ordstribe& bucket = m_vocabulary.bucket(length);
  char word[32];
  bucket.walkChain(0, letter, [&](const std::uint32_t* row) {
    for (int p = 0; p < length; ++p) word[p] = static_cast<char>(Ordstribe::codeOf(row[p]));
    return visit(std::string_view(word, static_cast<size_t>(length)));
  });
}

const char* noAnswerSentence(AnagramKind kind) {
  return kind == AnagramKind::GivenWord ? anagram::kNoGivenAnagrams : anagram::kNoAnagrams;
}

AnagramResult findAnagrams(const AnagramRequest& request, const AnagramWordSource& words,
                           const Language& language, AnagramList& list, UiPort& ui,
                           AnagramOutput& out, const std::function<bool()>& cancel) {
  AnagramParams params = request.params;
  params.minLength = std::max(params.minLength, 1);
  params.maxLength = std::min(params.maxLength, 25);
  params.maxAnswers = std::max(params.maxAnswers, 0);
  const std::string_view text = cutToField(request.text, anagram::kTextCapacity);
  AnagramResult result;

  LetterBag bag = LetterBag::fromText(text, language, params.maxWords);
  std::string prefix;
  if (request.kind == AnagramKind::GivenWord) {
    const std::string_view given = cutToField(request.given, anagram::kGivenCapacity);
    LetterBag rest;
    if (!bag.subtract(LetterBag::fromText(given, language, params.maxWords), rest)) {
      ui.message(anagram::kGivenNotInText, anagram::kGivenNotInTextCaption, Buttons::Ok, Icon::Stop);
      result.status = AnagramStatus::GivenNotInText;
      return result;
    }
    // The given words take the place of one word more than the remainder has already lost.
    rest.wordsLeft -= 1;
    bag = rest;
    prefix = givenDisplay(given, language);
    if (!prefix.empty()) prefix.push_back(' ');
  } else if (request.kind == AnagramKind::Verb || request.kind == AnagramKind::List) {
    if (request.kind == AnagramKind::List) list.clear();
    const std::string path = request.listPath.empty() && request.kind == AnagramKind::Verb
                                 ? std::string(anagram::kVerbFile)
                                 : request.listPath;
    list.load(path, language, ui);
  }

  if (!out.open()) {
    if (request.kind == AnagramKind::List) list.clear();
    result.status = AnagramStatus::NoOutput;
    return result;
  }
  auto engine = detail::AnagramEngine::create(words, language, bag, params, out, cancel);
  if (engine) {
    if (request.kind == AnagramKind::Verb || request.kind == AnagramKind::List) {
      for (const AnagramList::Entry& entry : list.entries()) {
        if ((entry.letters & ~bag.present) != 0) continue;
        LetterBag rest;
        if (!bag.subtract(LetterBag::fromCodes(entry.codes), rest)) continue;
        // The words after the entry may be as long as the letters left allow (within the
        // longest word length). The old program took the longest word length minus the entry's
        // length when the text was longer than that, which lost valid answers; see
        // docs/formats/anagram-files.md.
        const int firstMax = std::min(params.maxLength, rest.total);
        if (engine->searchFrom(rest, firstMax, language.toDisplay(entry.codes) + " ") ==
            detail::AnagramFlow::Stop)
          break;
      }
    } else {
      engine->searchFrom(bag, std::min(bag.total, params.maxLength), prefix);
    }
    result.answers = engine->answers();
    result.status = engine->stopReason();
  }
  if (result.answers == 0 && result.status == AnagramStatus::Done)
    out.writeNoAnswer(noAnswerSentence(request.kind));
  if (!out.close())
    result.status = AnagramStatus::WriteFailed;
  if (request.kind == AnagramKind::List) list.clear();
  return result;
}

AnagramResult findAnagrams(const AnagramRequest& request, const BogPoint& vocabulary,
                           const Language& language, AnagramList& list, UiPort& ui,
                           AnagramOutput& out, const std::function<bool()>& cancel) {
  return findAnagrams(request, VocabularyWords(vocabulary), language, list, ui, out, cancel);
}

}  // namespace ravlo
