// The anagram dialogs' logic: parameter presets, ranges and fallbacks, and the search buttons.
#include "AnagramDialog.h"

#include <cctype>

namespace ravlo {
namespace {

// Collects every value from `from` up to and including `to` in steps of `step`, so range(1000,
// 10000, 1000) gives the ten values 1000 to 10000.
std::vector<int> range(int from, int to, int step = 1) {
  std::vector<int> v;
  for (int i = from; i <= to; i += step) v.push_back(i);
  return v;
}

// Indexed by AnaParam's value, so the rows must stay in the enum's order. The valid range can be
// wider than the drop-down list: max words offers 1..12 but keeps a typed 14, while 20 becomes the
// fallback 6.
const AnaParamSpec kSpecs[] = {
    {101, "Word length\nMinimum", range(1, 5), 3, 1, 5, 1},
    {106, "Maximum", range(4, 25), 25, 4, 25, 25},
    {109, "Max.\nNo. of\nanswers", range(1000, 10000, 1000), 2000, 1000, 10000, 2000},
    {111, "Max. words\nin anagram", range(1, 12), 3, 1, 15, 6},
};

// Reads the number a text starts with, as the C library's atoi does (without its overflow).
long leadingNumber(std::string_view text) {
  // Example: "  -42abc" skips the blanks, takes the sign, reads 42 and stops at 'a', giving -42.
  // "x" reads as 0.
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long n = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    n = n * 10 + (text[i] - '0');
    // The value kept after the break is above every spec's hi (10000 at most), so withFallback
    // still replaces it.
    if (n > 1000000000L) break;  // far outside every range; stop before it can overflow
  }
  return negative ? -n : n;
}

// Counts the answers on their way to the file, for the progress display of a long search.
class CountingOutput : public AnagramOutput {
public:
  // Wraps the answer file so the cancel check can pass the number of answers written so far to the
  // host.
  explicit CountingOutput(AnagramOutput& inner) : m_inner(inner) {}
  bool open() override { return m_inner.open(); }
  bool writeLine(std::string_view line) override {
    // Counted before the inner write, so a line whose write fails is counted too.
    ++m_lines;
    return m_inner.writeLine(line);
  }
  void writeNoAnswer(std::string_view sentence) override { m_inner.writeNoAnswer(sentence); }
  bool close() override { return m_inner.close(); }
  int lines() const { return m_lines; }

private:
  AnagramOutput& m_inner;
  int m_lines = 0;
};

// Both bounds are inclusive and the check runs on the long before narrowing. Example: max answers
// 500 becomes 2000, while 3000 is kept.
int withFallback(AnaParam which, long value) {
  const AnaParamSpec& s = anaParamSpec(which);
  return value < s.lo || value > s.hi ? s.fallback : static_cast<int>(value);
}

// Keeps at most capacity - 1 characters, as a field holding its terminator would; kTextCapacity
// 100 keeps 99.
std::string cut(std::string_view text, int capacity) {
  return std::string(text.substr(0, static_cast<size_t>(capacity - 1)));
}

}  // namespace

const AnaParamSpec& anaParamSpec(AnaParam which) { return kSpecs[static_cast<int>(which)]; }

std::vector<std::string> anaParamChoices(AnaParam which) {
  std::vector<std::string> out;
  for (int v : anaParamSpec(which).choices) out.push_back(std::to_string(v));
  return out;
}

AnaParamTexts anaParamPresets() {
  return {std::to_string(anaParamSpec(AnaParam::MinLength).preset),
          std::to_string(anaParamSpec(AnaParam::MaxLength).preset),
          std::to_string(anaParamSpec(AnaParam::MaxAnswers).preset),
          std::to_string(anaParamSpec(AnaParam::MaxWords).preset)};
}

int anaParamValue(AnaParam which, std::string_view text) {
  // Text with no leading number reads as 0, which is below every lo, so "abc" gives the fallback
  // (1 for the minimum length).
  return withFallback(which, leadingNumber(text));
}

AnagramParams anaParamsFromTexts(const AnaParamTexts& texts) {
  AnagramParams p;
  p.minLength = anaParamValue(AnaParam::MinLength, texts.minLength);
  p.maxLength = anaParamValue(AnaParam::MaxLength, texts.maxLength);
  p.maxAnswers = anaParamValue(AnaParam::MaxAnswers, texts.maxAnswers);
  p.maxWords = anaParamValue(AnaParam::MaxWords, texts.maxWords);
  return p;
}

AnagramParams anaParamsWithFallbacks(const AnagramParams& params) {
  AnagramParams p;
  p.minLength = withFallback(AnaParam::MinLength, params.minLength);
  p.maxLength = withFallback(AnaParam::MaxLength, params.maxLength);
  // A max-answers value of 0 is below lo 1000, so here it becomes 2000.
  p.maxAnswers = withFallback(AnaParam::MaxAnswers, params.maxAnswers);
  p.maxWords = withFallback(AnaParam::MaxWords, params.maxWords);
  return p;
}

void applyBrowsedPath(ListDialogEntries& entries, std::string_view chosenPath) {
  entries.path = cut(chosenPath, anagram::kListPathCapacity);
}

AnagramButtonOutcome pressAnagramButton(int controlId, AnagramDialogHost& host,
                                        AnagramSession& session, const AnagramWordSource& words,
                                        const Language& language, UiPort& ui,
                                        TextEditorLauncher& editor) {
  AnagramButtonOutcome outcome;
  AnagramRequest request;
  switch (controlId) {
    case anadialog::kStandardButton:
    case anadialog::kVerbButton: {
      const bool verb = controlId == anadialog::kVerbButton;
      // The text is asked through the UI port, as every other line of text is.
      TextRequest input;
      input.title = verb ? anadialog::kVerbInputTitle : anadialog::kStandardInputTitle;
      input.prompt = anadialog::kInputPrompt;
      input.maxLength = static_cast<size_t>(anagram::kTextCapacity - 1);
      const std::optional<std::string> text = ui.inputText(input);
      // No text means the input dialog was dismissed; the outcome stays unsearched and no editor
      // starts.
      if (!text) return outcome;
      request.kind = verb ? AnagramKind::Verb : AnagramKind::Standard;
      request.text = cut(*text, anagram::kTextCapacity);
      if (verb) request.listPath = session.verbPath();
      break;
    }
    case anadialog::kGivenWordButton: {
      // These entries belong to the session, so the cut texts are what the dialog shows on its
      // next use.
      GivenWordEntries& entries = session.givenWordEntries();
      if (!host.runGivenWordDialog(entries)) return outcome;
      entries.text = cut(entries.text, anagram::kTextCapacity);
      entries.given = cut(entries.given, anagram::kGivenCapacity);
      request.kind = AnagramKind::GivenWord;
      request.text = entries.text;
      request.given = entries.given;
      break;
    }
    case anadialog::kListButton: {
      ListDialogEntries entries;
      const bool ok = host.runListDialog(entries);
      entries.text = cut(entries.text, anagram::kTextCapacity);
      entries.path = cut(entries.path, anagram::kListPathCapacity);
      // The dialog answers with the typed words under the chosen file, whichever button closed it.
      ui.message(entries.text, entries.path);
      // The message has already shown the entries by now, even when Cancel closed the dialog.
      if (!ok) return outcome;
      request.kind = AnagramKind::List;
      request.text = entries.text;
      request.listPath = entries.path;
      break;
    }
    default:
      return outcome;
  }
  // The combo boxes are read only once a search is sure to run, so they are taken as they stand at
  // that moment.
  request.params = anaParamsFromTexts(host.parameterTexts());
  AnagramFileOutput file(session.outputPath());
  CountingOutput out(file);
  outcome.searched = true;
  outcome.result = findAnagrams(request, words, language, session.list(), ui, out,
                                [&] { return !host.searchGoesOn(out.lines()); });
  // Called for every status, so the progress display goes even after a refused or failed search.
  host.searchEnded();
  // The answer file is handed to the editor whatever the result, including GivenNotInText and
  // NoOutput.
  outcome.editorStarted = editor.openTextFile(session.outputPath());
  return outcome;
}

}  // namespace ravlo
