// The fuzzy parameters: dialog buffer, validation, the Change Parameters loop and the .par codec.
//
// Parameter file (.par), text, one value a line; a line's leading integer is its value and the
// rest of the line is a comment. Lines end in LF when written; CR LF is read as well.
//
// | line | value                 | written as                  | read                          |
// |------|-----------------------|-----------------------------|-------------------------------|
// | 1    | version               | "4\t// Versions nummer"     | must be 1..5, else refused    |
// | 2    | acceptPercent         | "%d\t// procent brug"       | leading integer               |
// | 3    | keepLimit             | "%d\t// saml max " (blank)  | leading integer, 1..1000      |
// | 4    | replaceBudget         | "%d\t// blandt max"         | leading integer               |
// | 5    | smallReturn           | "%d\t// AGrclille"          | leading integer               |
// | 6    | smallReturnSeconds    | "%d\t// AGtidlille"         | leading integer               |
// | 7    | smallReturnsBeforeBig | "%d\t// AGstortit"          | leading integer               |
// | 8    | bigReturn             | "%d\t// AGantalrcstor"      | leading integer               |
//
// A leading integer follows atol: blanks, an optional sign, digits; no digits give 0, and a
// number beyond the int range saturates. Values read are not range-checked; they are only
// bounded (boundedForSearch). Lines after the eighth are ignored.
#include "construct/FuzzyParameters.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "ground/FileWriter.h"

namespace ravlo {
namespace {

struct FieldRule {
  int FuzzyParameters::*member;
  const char* messageName;  // as the program has always shown it
  int low;
  int high;
  int messageHigh;  // the bound the message states
};

// In buffer order. The replacement budget's message states 1000000 though 100000 is the limit;
// the message is kept word for word.
constexpr std::array<FieldRule, OpTransport::kFields> kRules = {{
    {&FuzzyParameters::acceptPercent, "Percent who is to be used", 1, 100, 100},
    {&FuzzyParameters::keepLimit, "Number to be saved", 10, 1000, 1000},
    {&FuzzyParameters::replaceBudget, "Bumber the will be searched", 10, 100000, 1000000},
    {&FuzzyParameters::smallReturn, "Little jump number", 1, 1000, 1000},
    {&FuzzyParameters::smallReturnSeconds, "Time before little return", 1, 1000, 1000},
    {&FuzzyParameters::smallReturnsBeforeBig, "Number off little-return before the big", 1, 1000,
     1000},
    {&FuzzyParameters::bigReturn, "Big jump number", 1, 1000, 1000},
}};

// atol's reading of a text, saturating at the int range instead of overflowing.
int leadingInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// One line of at most kMaxLine bytes, without its line ending. False at the end of the file or
// when the line is longer than any parameter file line can sensibly be (the input is then not a
// parameter file, and reading on could take for ever, as with a device).
constexpr size_t kMaxLine = 64 * 1024;

bool readLine(std::istream& in, std::string& line) {
  line.clear();
  char c;
  bool any = false;
  while (in.get(c)) {
    any = true;
    if (c == '\n') break;
    if (line.size() >= kMaxLine) return false;
    line.push_back(c);
  }
  if (!any) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// The version line as the caption of its message: at most 127 characters, as the old line
// buffer held.
std::string versionCaption(const std::string& line) { return line.substr(0, 127); }

}  // namespace

void formatParameters(const FuzzyParameters& params, OpTransport& buffer) {
  for (size_t i = 0; i < kRules.size(); ++i) buffer.fields[i] = std::to_string(params.*kRules[i].member);
}

FuzzyParameters parseParameterFields(const OpTransport& buffer) {
  FuzzyParameters p;
  for (size_t i = 0; i < kRules.size(); ++i) p.*kRules[i].member = leadingInteger(buffer.fields[i]);
  return p;
}

bool applyParameters(const OpTransport& buffer, FuzzyParameters& params, UiPort& ui) {
  for (size_t i = 0; i < kRules.size(); ++i) {
    const FieldRule& rule = kRules[i];
    const int value = leadingInteger(buffer.fields[i]);
    params.*rule.member = value;
    if (value < rule.low || value > rule.high) {
      char text[200];
      std::snprintf(text, sizeof text, "The value for %s has to be between %d and %d",
                    rule.messageName, rule.low, rule.messageHigh);
      ui.message(text, "Wrong input", Buttons::Ok, Icon::Stop);
      return false;
    }
  }
  return true;
}

FuzzyParameters boundedForSearch(FuzzyParameters p) {
  p.acceptPercent = std::max(p.acceptPercent, 0);
  p.keepLimit = std::clamp(p.keepLimit, 1, kMaxKeepLimit);
  p.replaceBudget = std::max(p.replaceBudget, 0);
  p.smallReturn = std::max(p.smallReturn, 0);
  p.smallReturnSeconds = std::clamp(p.smallReturnSeconds, 0, INT_MAX / 1000);
  p.smallReturnsBeforeBig = std::max(p.smallReturnsBeforeBig, 0);
  p.bigReturn = std::max(p.bigReturn, 0);
  return p;
}

bool readParameterFile(const std::string& path, FuzzyParameters& params, UiPort& ui) {
  std::error_code ec;
  std::ifstream in;
  if (!std::filesystem::is_directory(path, ec)) in.open(path, std::ios::binary);
  if (!in.is_open()) {
    ui.message("Error in opening a file", path, Buttons::Ok, Icon::None);
    return false;
  }
  std::string line;
  const bool haveVersion = readLine(in, line);
  const int version = haveVersion ? leadingInteger(line) : 0;
  if (version < 1 || version > 5) {
    ui.message("Unknown version-number", haveVersion ? versionCaption(line) : std::string(),
               Buttons::Ok, Icon::None);
    return false;
  }
  FuzzyParameters read = params;
  int count = 0;
  for (const FieldRule& rule : kRules) {
    if (!readLine(in, line)) break;
    read.*rule.member = leadingInteger(line);
    ++count;
  }
  params = boundedForSearch(read);
  if (count < OpTransport::kFields) {
    char text[120];
    std::snprintf(text, sizeof text,
                  "The parameter file has only %d of 7 values\nThe others are unchanged", count);
    ui.message(text, path, Buttons::Ok, Icon::Warning);
  }
  return true;
}

bool writeParameterFile(const std::string& path, const FuzzyParameters& params, UiPort& ui) {
  const FuzzyParameters& p = params;
  std::ostringstream out;
  out << 4 << "\t// Versions nummer\n"
      << p.acceptPercent << "\t// procent brug\n"
      << p.keepLimit << "\t// saml max \n"
      << p.replaceBudget << "\t// blandt max\n"
      << p.smallReturn << "\t// AGrclille\n"
      << p.smallReturnSeconds << "\t// AGtidlille\n"
      << p.smallReturnsBeforeBig << "\t// AGstortit\n"
      << p.bigReturn << "\t// AGantalrcstor\n";
  const bool ok = static_cast<bool>(writeFileAtomically(path, out.str()));
  if (!ok) ui.message("Error in writing a file", path, Buttons::Ok, Icon::Stop);
  return ok;
}

bool changeParameters(FuzzyParameters& params, ParameterDialogHost& host, UiPort& ui) {
  OpTransport working;
  formatParameters(params, working);
  // Restoring from a copy of the values, not by re-applying their text: the values may lie
  // outside the dialog's ranges (a parameter file is not range-checked), and re-applying would
  // then stop at the first of them with a message and leave the rest as typed.
  const FuzzyParameters saved = params;
  for (;;) {
    if (!host.showParameterDialog(working)) {
      params = saved;
      return false;
    }
    if (applyParameters(working, params, ui)) return true;
  }
}

std::optional<std::string> saveParametersFromDialog(const OpTransport& buffer,
                                                    FuzzyParameters& params,
                                                    ParameterDialogHost& host, UiPort& ui) {
  applyParameters(buffer, params, ui);
  // The file gets what the fields show, all seven of them, even past a value out of range.
  const FuzzyParameters typed = parseParameterFields(buffer);
  std::optional<std::string> path = host.chooseParameterFileToSave();
  if (!path) return std::nullopt;
  if (!writeParameterFile(*path, typed, ui)) return std::nullopt;
  return path;
}

std::optional<std::string> loadParametersIntoDialog(OpTransport& buffer, FuzzyParameters& params,
                                                    ParameterDialogHost& host, UiPort& ui) {
  std::optional<std::string> path = host.chooseParameterFileToOpen();
  if (!path) return std::nullopt;
  if (!readParameterFile(*path, params, ui)) return std::nullopt;
  formatParameters(params, buffer);
  return path;
}

std::optional<std::string> loadParametersCommand(FuzzyParameters& params,
                                                 ParameterDialogHost& host, UiPort& ui) {
  std::optional<std::string> path = host.chooseParameterFileToOpen();
  if (!path) return std::nullopt;
  if (!readParameterFile(*path, params, ui)) return std::nullopt;
  return path;
}

std::optional<std::string> saveParametersCommand(FuzzyParameters& params,
                                                 ParameterDialogHost& host, UiPort& ui) {
  OpTransport buffer;
  formatParameters(params, buffer);
  return saveParametersFromDialog(buffer, params, host, ui);
}

}  // namespace ravlo
