// Forced words: tvang.txt, drawing from a word file, the dialog's logic and the placing.
//
// tvang.txt and the word file are plain text, one word a line:
//
// | part          | meaning                                                       |
// |---------------|---------------------------------------------------------------|
// | a line        | one word; characters below code 33 at its end are cut off     |
// | empty line    | skipped                                                       |
// | letters       | upper-cased with the current language's table                 |
// | tvang.txt     | the first 100 words count, later lines are ignored            |
// | word file     | words whose length fits no slot of the model are dropped      |
#include "construct/ForcedWords.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <system_error>

#include "construct/CellGrid.h"
#include "construct/Simpelarr.h"
#include "ground/FileWriter.h"
#include "ground/UiPort.h"
#include "ground/Win1252.h"
#include "vocab/DictionaryFile.h"

namespace ravlo {
namespace {

constexpr std::string_view kCannotOpen = "Kunne ikke finde/\xE5" "bne filen";

// Reads every line of a file, whatever its length: a long line is one word, never two.
bool readLines(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return true;
}

}  // namespace

bool ForcedWordList::add(std::string word) {
  if (count() >= kMaxWords) return false;
  ForcedWord w;
  w.length = static_cast<int>(word.size());
  w.word = std::move(word);
  m_words.push_back(std::move(w));
  return true;
}

std::string forcedWordFromLine(std::string_view line, const Language& language) {
  size_t end = line.size();
  while (end > 0 && static_cast<unsigned char>(line[end - 1]) < 33) --end;
  std::string word(line.substr(0, end));
  if (looksLikeUtf8(word)) word = utf8ToWin1252Marked(word);
  language.upperCase(word);
  return word;
}

bool isForcedWordOfLanguage(std::string_view word, const Language& language) {
  if (word.empty()) return false;
  for (char c : word)
    if (language.tableEntry(static_cast<unsigned char>(c)) == 0) return false;
  return true;
}

ForcedWordCheck checkForcedWords(const ForcedWordList& list, const CellGrid& model,
                                 const Language& language) {
  ForcedWordCheck check;
  std::map<int, int> slotsOfLength;
  {
    // The slot count needs no word to the user: a model the working grid refuses is reported
    // when the build starts its try.
    SilentUi quiet;
    Simpelarr grid(quiet);
    if (grid.fromModel(model, false)) {
      grid.scanSlots();
      for (const EtOrd& s : grid.slots()) ++slotsOfLength[s.length];
    }
  }
  std::map<int, int> wordsOfLength;
  std::set<std::string> seen;
  for (const ForcedWord& w : list.words()) {
    if (!isForcedWordOfLanguage(w.word, language)) {
      check.foreign.push_back(w.word);
      continue;
    }
    if (!slotsOfLength.count(w.length)) {
      check.fitNowhere.push_back(w.word);
      continue;
    }
    if (!seen.insert(w.word).second) {
      check.twice.push_back(w.word);
      continue;
    }
    ++wordsOfLength[w.length];
  }
  for (const auto& [length, words] : wordsOfLength)
    if (words > slotsOfLength[length]) check.tooMany.emplace_back(length, slotsOfLength[length]);
  return check;
}

bool forcedWordsFitModel(const ForcedWordList& list, const CellGrid& model,
                         const Language& language, UiPort& ui) {
  const ForcedWordCheck check = checkForcedWords(list, model, language);
  if (check.ok()) return true;
  const auto join = [](const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
    return text;
  };
  std::string text;
  const auto line = [&](const std::string& s) { text += (text.empty() ? "" : "\n") + s; };
  if (!check.fitNowhere.empty())
    line("These words fit no word slot of the model: " + join(check.fitNowhere));
  if (!check.foreign.empty())
    line(std::string("These words hold characters that are no letters of ") +
         Language::name(language.id()) + ": " + join(check.foreign));
  if (!check.twice.empty()) line("These words stand twice in the list: " + join(check.twice));
  for (const auto& [length, slots] : check.tooMany)
    line("More " + std::to_string(length) + "-letter words than the " + std::to_string(slots) +
         " word slots of that length");
  ui.message(text, "Cannot build", Buttons::Ok, Icon::Stop);
  return false;
}

bool readTvangFile(const std::string& path, const Language& language, ForcedWordList& out,
                   UiPort& ui, bool quiet) {
  out.clear();
  std::vector<std::string> lines;
  if (!readLines(path, lines)) {
    if (!quiet) ui.message(kCannotOpen, path);
    return false;
  }
  for (const std::string& line : lines) {
    std::string word = forcedWordFromLine(line, language);
    if (word.empty()) continue;
    if (!out.add(std::move(word))) break;
  }
  return true;
}

bool drawFromWordFile(ForcedWordSettings& settings, const std::vector<int>& slotLengths,
                      const Language& language, RandomSource& random, ForcedWordList& out,
                      UiPort& ui) {
  out.clear();
  std::vector<std::string> lines;
  if (!readLines(settings.wordFile, lines)) {
    ui.message(kCannotOpen, settings.wordFile);
    return false;
  }
  const std::set<int> lengths(slotLengths.begin(), slotLengths.end());
  std::vector<std::string> pool;
  std::set<std::string> seen;
  for (const std::string& line : lines) {
    std::string word = forcedWordFromLine(line, language);
    if (word.empty() || !lengths.count(static_cast<int>(word.size()))) continue;
    // A word with a character that is no letter could never stand in the crossword.
    if (!isForcedWordOfLanguage(word, language)) continue;
    // A word twice in the draw would have to stand twice in the crossword, which no search allows.
    if (!seen.insert(word).second) continue;
    pool.push_back(std::move(word));
  }
  if (pool.empty()) {
    ui.message("None of the words in the file fits the crossword-model", settings.wordFile);
    return false;
  }
  if (static_cast<int>(pool.size()) < settings.drawCount)
    settings.drawCount = static_cast<int>(pool.size());
  const int n = std::clamp(settings.drawCount, 0, ForcedWordList::kMaxWords);
  for (int i = 0; i < n; ++i) {
    const int k = random.below(static_cast<int>(pool.size()));
    out.add(std::move(pool[static_cast<size_t>(k)]));
    pool[static_cast<size_t>(k)] = std::move(pool.back());
    pool.pop_back();
  }
  return true;
}

ForcedWordDialogData openForcedWordDialog(const std::string& tvangPath,
                                          const ForcedWordSettings& settings,
                                          const Language& language, UiPort& ui) {
  ForcedWordDialogData data;
  ForcedWordList list;
  // The file is absent until the dialog has been accepted once; that is no error to report.
  readTvangFile(tvangPath, language, list, ui, true);
  for (int i = 0; i < list.count(); ++i) {
    if (i) data.words += "\r\n";
    data.words += list[i].word;
  }
  data.useFile = settings.useFile;
  data.drawCount = std::to_string(settings.drawCount);
  data.wordFile = settings.wordFile;
  return data;
}

void showForcedWordDialogHelp(UiPort& ui) {
  ui.message("Denne hj\xE6lpefunktion er endnu ikke implementeret", "Endnu ikke implementeret");
}

bool acceptForcedWordDialog(const ForcedWordDialogData& data, const std::string& tvangPath,
                            ForcedWordSettings& settings, UiPort& ui) {
  const std::string text = data.words.substr(0, kDialogWordsLimit) + "\n";
  const bool ok = static_cast<bool>(writeFileAtomically(tvangPath, text));
  if (!ok) {
    ui.message("Kunne ikke finde/\xE5" "bne filen Tvang.txt\nDin ops\xE6tning er IKKE \xE6ndret",
               "FEJL");
    return false;
  }
  settings.useFile = data.useFile;
  const long n = std::strtol(data.drawCount.c_str(), nullptr, 10);
  settings.drawCount = static_cast<int>(std::clamp(n, -1000000L, 1000000L));
  settings.wordFile = data.wordFile.substr(0, kDialogFileNameLimit - 1);
  return true;
}

bool placeForcedWords(Simpelarr& grid, const ForcedWordList& list, int depth, RandomSource& random) {
  std::vector<EtOrd*> fits;
  fits.reserve(kMaxCandidateSlots);
  for (int d = std::max(depth, 0); d < list.count(); ++d) {
    const ForcedWord& w = list[d];
    grid.scanSlots();
    fits.clear();
    for (EtOrd& slot : grid.slots()) {
      if (static_cast<int>(fits.size()) >= kMaxCandidateSlots) break;
      if (slot.length != w.length) continue;
      bool fitsHere = true;
      for (int i = 0; i < w.length && fitsHere; ++i) {
        const char have = slot.letters[i];
        fitsHere = have == ' ' || have == w.word[static_cast<size_t>(i)];
      }
      if (fitsHere) fits.push_back(&slot);
    }
    if (fits.empty()) return false;
    const int pick = fits.size() == 1 ? 0 : random.below(static_cast<int>(fits.size()));
    EtOrd& slot = *fits[static_cast<size_t>(pick)];
    slot.setLetters(w.word);
    grid.writeSlot(slot);
  }
  return true;
}

}  // namespace ravlo
