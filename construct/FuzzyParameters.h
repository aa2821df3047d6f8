// The seven fuzzy parameters that steer word sampling and timed returns of the construction
// search, their dialog's text buffer and validation, and the parameter file (.par).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "ground/UiPort.h"

namespace ravlo {

// A plain value: every search context holds its own copy, so searches on several threads never
// share one.
struct FuzzyParameters {
  // Selection of words.
  int acceptPercent = 5;    // chance in percent that a further match replaces a kept word
  int keepLimit = 60;       // candidate words kept per slot
  int replaceBudget = 999;  // replacements after which a slot's candidate search stops
  // Time-setting; 0 disables timed returns until a parameter file says otherwise.
  int smallReturn = 0;            // levels to go back at a small return
  int smallReturnSeconds = 0;     // seconds between timed returns
  int smallReturnsBeforeBig = 0;  // small returns before a big one
  int bigReturn = 0;              // levels to go back at a big return

  bool operator==(const FuzzyParameters&) const = default;
};

// Largest candidate sample the search's 30000-byte pack can hold for words of 25 letters.
inline constexpr int kMaxKeepLimit = 1000;

// The parameter dialog's transfer buffer: one text per edit control, in the order of
// FuzzyParameters. The edit controls accept kOpFieldLimit - 1 typed characters; formatted
// values are kept whole, so a value above 999 survives a trip through the dialog.
struct OpTransport {
  static constexpr int kFields = 7;
  std::array<std::string, kFields> fields;
};
inline constexpr int kOpFieldLimit = 4;

// Edit-control ids of the dialog, in buffer order.
inline constexpr std::array<int, OpTransport::kFields> kOpControlIds = {114, 115, 120, 116,
                                                                        117, 118, 119};

// Writes each value with "%d" into its field.
void formatParameters(const FuzzyParameters& params, OpTransport& buffer);

// Converts the fields in order (leading integer, as atol, saturating instead of overflowing),
// storing each into params before checking its range. At the first value out of range shows
// "The value for %s has to be between %d and %d" titled "Wrong input" and returns false; the
// values before it, and the failing one, stay stored.
bool applyParameters(const OpTransport& buffer, FuzzyParameters& params, UiPort& ui);

// All seven fields converted, without range checks or messages.
FuzzyParameters parseParameterFields(const OpTransport& buffer);

// The values brought within what the search can use safely: keepLimit 1..kMaxKeepLimit, no value
// below 0, and smallReturnSeconds small enough to count in milliseconds in an int. A file can
// hold anything; these bounds keep the search from dividing by zero, overrunning its candidate
// pack or taking a negative return for a completed grid.
FuzzyParameters boundedForSearch(FuzzyParameters params);

// Reads a parameter file into params. An unopenable file ("Error in opening a file", the path as
// caption) or a version outside 1..5 ("Unknown version-number", the line as caption) changes
// nothing and returns false. Values are not range-checked, only bounded as boundedForSearch does.
// A file that ends before the seventh value keeps the previous values of the missing ones and
// says so ("The parameter file has only %d of 7 values\nThe others are unchanged", the path as
// caption); it still counts as read.
bool readParameterFile(const std::string& path, FuzzyParameters& params, UiPort& ui);

// Writes the file through a temporary file and a rename, so an existing file is either replaced
// whole or left as it was. A file that cannot be written shows "Error in writing a file" with
// the path as caption and returns false.
bool writeParameterFile(const std::string& path, const FuzzyParameters& params, UiPort& ui);

// What the parameter dialog needs from the window system: the modal dialog itself and the
// file dialogs of its Save and Load buttons (and of the Fuzzy menu commands).
class ParameterDialogHost {
public:
  virtual ~ParameterDialogHost() = default;
  // Shows the dialog on buffer, which the user edits in place (the Save and Load buttons call
  // saveParametersFromDialog and loadParametersIntoDialog). Returns true for OK.
  virtual bool showParameterDialog(OpTransport& buffer) = 0;
  // The file dialogs ("Fuzzy (*.par)|*.par|"); nullopt on Cancel.
  virtual std::optional<std::string> chooseParameterFileToSave() = 0;
  virtual std::optional<std::string> chooseParameterFileToOpen() = 0;
};

// Change Parameters: the dialog is shown until OK finds every value in range or the user
// cancels; Cancel puts back all seven values as they were before the dialog. Returns true when
// the values were accepted with OK.
bool changeParameters(FuzzyParameters& params, ParameterDialogHost& host, UiPort& ui);

// The dialog's Save button: applies the fields (with the range messages), asks for a file and
// writes the values of all seven fields as they stand, in range or not. Returns the path
// written, or nullopt.
std::optional<std::string> saveParametersFromDialog(const OpTransport& buffer,
                                                    FuzzyParameters& params,
                                                    ParameterDialogHost& host, UiPort& ui);

// The dialog's Load button: asks for a file, reads it into params and re-formats the values into
// buffer for the edit controls. Returns the path read, or nullopt.
std::optional<std::string> loadParametersIntoDialog(OpTransport& buffer, FuzzyParameters& params,
                                                    ParameterDialogHost& host, UiPort& ui);

// Fuzzy menu: Load Parameters and Save Parameters. They return the path read or written (which
// becomes the record of the current parameter file), or nullopt.
std::optional<std::string> loadParametersCommand(FuzzyParameters& params,
                                                 ParameterDialogHost& host, UiPort& ui);
std::optional<std::string> saveParametersCommand(FuzzyParameters& params,
                                                 ParameterDialogHost& host, UiPort& ui);

}  // namespace ravlo
