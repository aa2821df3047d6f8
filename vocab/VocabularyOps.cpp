// The dictionary commands on the application's vocabulary.
#include "VocabularyOps.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <filesystem>

#include "DictionaryFile.h"
#include "ground/FileWriter.h"
#include "ground/Win1252.h"

namespace ravlo {
namespace {

namespace fs = std::filesystem;

// The store the program starts with, and the one a command gets when there is none.
constexpr int kStartCapacityHint = 130000;

const char* const kLoadError = "Error in opening a file to load the dictionary";

// Paths are bytes from the file system (UTF-8 here); messages take Windows-1252.
std::string pathForMessage(const std::string& path) {
  std::string out;
  return utf8ToWin1252(path, out) ? out : path;
}

bool isReadable(WordFileExtension kind) { return kind != WordFileExtension::Other; }

}  // namespace

WordFileExtension wordFileExtension(std::string_view path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return WordFileExtension::Other;
  const std::string_view ext = path.substr(dot);
  if (ext == ".dic" || ext == ".DIC") return WordFileExtension::Dictionary;
  if (ext == ".txt" || ext == ".TXT") return WordFileExtension::WordList;
  return WordFileExtension::Other;
}

int replaceCapacityHint(unsigned long long fileSize) {
  const unsigned long long hint = fileSize / 5;
  if (hint < static_cast<unsigned long long>(kMinReplaceHint)) return kMinReplaceHint;
  // Past INT_MAX the sizing table would overflow; the store caps every bucket long before.
  return hint > static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<int>(hint);
}

bool writeCommonWords(const BogPoint& store, const std::string& path,
                      const std::string& workingFile, const Language& language, UiPort& ui,
                      RandomSource& random) {
  const auto fail = [&] {
    ui.message(kLoadError, pathForMessage(path));
    return false;
  };
  WordFileReader reader;
  if (!reader.open(path, language)) return fail();

  // The working file is loaded straight after; it must never be seen half written, so it goes
  // through the file writer like every save.
  const WriteResult written = writeFileAtomically(workingFile, [&](std::FILE* file) {
    DicWriter writer(file, random);
    writer.begin();
    std::string entry;
    while (writer.ok() && reader.next(entry))
      if (store.contains(entry, language, ui)) writer.writeEntry(entry);
    return writer.finish();
  });
  if (!written) return fail();
  return true;
}

bool subtractWordFile(BogPoint& store, const std::string& path, const Language& language,
                      UiPort& ui) {
  WordFileReader reader;
  if (!reader.open(path, language)) {
    ui.message(kLoadError, pathForMessage(path));
    return false;
  }
  std::string entry;
  unsigned char codes[kMaxWordLength + 1];
  while (reader.next(entry)) {
    if (!store.contains(entry, language, ui)) continue;
    // contains counts a text that cannot be a word (foreign, too short, too long) as present;
    // it has already said so for a foreign one, and there is nothing to remove.
    const int n = toCodesQuiet(entry, language, codes, kMaxWordLength + 1, nullptr);
    if (BogPoint::hasBucket(n)) store.remove(entry, language, ui);
  }
  return true;
}

VocabularyOps::VocabularyOps(std::unique_ptr<BogPoint>& vocabulary, const Language& language,
                             UiPort& ui, RandomSource& random)
    : m_vocabulary(vocabulary), m_language(language), m_ui(ui), m_random(random) {}

BogPoint& VocabularyOps::store() {
  if (!m_vocabulary) m_vocabulary = std::make_unique<BogPoint>(kStartCapacityHint);
  return *m_vocabulary;
}

bool VocabularyOps::replace(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    m_ui.message(pathForMessage(path), "Cannot find file", Buttons::Ok, Icon::Stop);
    return false;
  }
  const auto size = fs::file_size(path, ec);
  const int hint = replaceCapacityHint(ec ? 0 : size);
  m_vocabulary.reset();
  m_vocabulary = std::make_unique<BogPoint>(hint);
  if (!isReadable(wordFileExtension(path))) return true;
  return m_vocabulary->load(path, m_language, m_ui);
}

bool VocabularyOps::unite(const std::string& path) {
  if (!isReadable(wordFileExtension(path))) return true;
  return store().load(path, m_language, m_ui);
}

void VocabularyOps::announceSubtract() { m_ui.message("Ordbog Sutraher", "Hej"); }

bool VocabularyOps::subtract(const std::string& path) {
  if (!isReadable(wordFileExtension(path))) return true;
  return subtractWordFile(store(), path, m_language, m_ui);
}

bool VocabularyOps::join(const std::string& path, const std::string& workingFile,
                         const LoadOptions& reload) {
  if (!isReadable(wordFileExtension(path))) return true;
  return joinWordFile(path, workingFile, reload);
}

bool VocabularyOps::joinWordFile(const std::string& path, const std::string& workingFile,
                                 const LoadOptions& reload) {
  if (!writeCommonWords(store(), path, workingFile, m_language, m_ui, m_random)) return false;
  // The working file is read in whole while the old store still stands, so a join that cannot
  // read it back keeps the old vocabulary; from then on nothing can fail, and the old store goes
  // before the new one grows: on the largest lists two full stores would not fit beside each
  // other where one does.
  WordFileReader reader;
  if (!reader.open(workingFile, m_language)) {
    m_ui.message(kLoadError, pathForMessage(workingFile));
    return false;
  }
  m_vocabulary.reset();
  m_vocabulary = std::make_unique<BogPoint>(kJoinCapacityHint);
  m_vocabulary->load(reader, m_language, m_ui, reload);
  return true;
}

bool VocabularyOps::save(const std::string& path) {
  if (wordFileExtension(path) != WordFileExtension::Dictionary) return true;
  return store().save(path, m_language, m_ui, m_random);
}

void VocabularyOps::indicate() {
  m_ui.message(store().statistics(), "Words i vocabolary split to word len.");
}

std::string_view VocabularyOps::fieldText(std::string_view field) {
  return field.substr(0, kWordFieldChars);
}

int VocabularyOps::letterCount(std::string_view text) const {
  unsigned char codes[kMaxWordLength + 1];
  return toCodesQuiet(text, m_language, codes, kMaxWordLength + 1, nullptr);
}

void VocabularyOps::addWord(std::string_view field) {
  const std::string_view text = fieldText(field);
  if (!text.empty()) store().add(text, m_language, m_ui);
}

void VocabularyOps::deleteWord(std::string_view field) {
  const std::string_view text = fieldText(field);
  if (text.empty() || !store().contains(text, m_language, m_ui)) return;
  if (BogPoint::hasBucket(letterCount(text))) store().remove(text, m_language, m_ui);
}

bool isStoredWord(const BogPoint& store, std::string_view text, const Language& language,
                  UiPort& ui) {
  unsigned char codes[kMaxWordLength + 1];
  const int n = toCodesQuiet(text, language, codes, kMaxWordLength + 1, nullptr);
  return store.contains(text, language, ui) && BogPoint::hasBucket(n);
}

void VocabularyOps::testWord(std::string_view field) {
  const std::string_view text = fieldText(field);
  if (text.empty()) return;
  const bool member = isStoredWord(store(), text, m_language, m_ui);
  m_ui.message("Check if word is in the vocabulary",
               member ? "Word is a member" : "Word is NOT a member");
}

bool VocabularyOps::newVocabulary(const AskText& ask) {
  const InputRequest request{"New vocabolary",
                             "How many word you want space for in the new vocabolary ?", "110000",
                             7};
  for (;;) {
    const std::optional<std::string> answer = ask(request);
    if (!answer) return false;
    std::string_view text = *answer;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    long size = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (!text.empty() && ec == std::errc() && end == text.data() + text.size() &&
        size >= kMinNewVocabulary && size <= kMaxNewVocabulary) {
      m_vocabulary.reset();
      m_vocabulary = std::make_unique<BogPoint>(static_cast<int>(size));
      m_ui.message("New empty vocabolary is made", "Done");
      return true;
    }
    char rangeText[128];
    std::snprintf(rangeText, sizeof rangeText, "The value for %s has to be between %d and %d",
                  "Size of vocabolary", kMinNewVocabulary, kMaxNewVocabulary);
    m_ui.message(rangeText, "Wrong input", Buttons::Ok, Icon::Stop);
  }
}

}  // namespace ravlo
