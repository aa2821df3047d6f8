// The one seam through which the program talks to the person using it: message boxes, the
// status line, beeps, the cursor (hidden during a build, or the wait cursor), the key poll of a
// running build and its progress drawing, choosing a file, typing a text, and the text editor.
#pragma once

#include <optional>
#include <string>
#include <cstddef>
#include <string_view>
#include <vector>

namespace ravlo {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Icon { None, Information, Question, Warning, Stop };
enum class Answer { Ok, Cancel, Yes, No, Retry };

// Key codes handed out by pollKey: plain bytes for ordinary keys ('0'..'9', 27 for Esc),
// and these for the keys that have no byte of their own.
namespace keys {
inline constexpr int None = 0;
inline constexpr int Escape = 27;
inline constexpr int Numpad0 = 0x60;  // the numeric keypad's 0, as the build's key poll sees it
inline constexpr int Left = 0x125;
inline constexpr int Up = 0x126;
inline constexpr int Right = 0x127;
inline constexpr int Down = 0x128;
inline constexpr int Insert = 0x12D;
inline constexpr int Delete = 0x12E;
inline constexpr int F1 = 0x170;
inline constexpr int F10 = 0x179;
}  // namespace keys

// What the progress display of a build shows: a status text and the rows of the working grid,
// plus the status line under it.
struct ProgressView {
  std::string statusText;
  std::vector<std::string> gridRows;
  std::string statusLine;
  std::string startTime;
};

// The kinds of file the program asks for, each with its dialog description (filter, default
// extension, initial directory) kept by the application.
enum class FileKind { Template, Parameters, Walk, Vocabulary, Model, ForcedWords, Directory, Any };
enum class FileMode { Open, Save };

// One file dialog: filter in the "Text (*.x)|*.x|" form of the application's descriptions,
// the default extension, the initial directory and the proposed file name.
struct FileRequest {
  FileKind kind = FileKind::Any;
  FileMode mode = FileMode::Open;
  std::string filter;
  std::string defaultExtension;
  std::string initialDirectory;
  std::string proposedName;
  bool fileMustExist = false;
  bool overwritePrompt = false;
};

// One input dialog: title, prompt, the text it starts with and the longest text it accepts.
struct TextRequest {
  std::string title;
  std::string prompt;
  std::string initial;
  std::size_t maxLength = 255;
};

// Every text crossing this interface is Windows-1252; the implementation converts at its edge.
// The calls with a default body are answered by a port that cannot ask anybody (a batch run):
// no file, no text, no editor.
class UiPort {
public:
  virtual ~UiPort() = default;

  // A modal message box. Returns the button pressed (Ok for a plain box).
  virtual Answer message(std::string_view text, std::string_view caption,
                         Buttons buttons = Buttons::Ok, Icon icon = Icon::None) = 0;
  // The status bar line ("" clears it).
  virtual void status(std::string_view text) = 0;
  virtual void beep() = 0;
  // Hides or shows the mouse cursor (a build hides it).
  virtual void showCursor(bool visible) = 0;
  // Takes one pending key of the build window without waiting; keys::None when there is none.
  virtual int pollKey() = 0;
  // Draws the build's progress display.
  virtual void drawProgress(const ProgressView& view) = 0;

  // The wait cursor on or off (loading a dictionary, making a walk).
  virtual void waitCursor(bool /*on*/) {}
  // A file dialog; nullopt for Cancel.
  virtual std::optional<std::string> chooseFile(const FileRequest& /*request*/) { return std::nullopt; }
  // An input dialog; nullopt for Cancel. The text is cut to request.maxLength.
  virtual std::optional<std::string> inputText(const TextRequest& /*request*/) { return std::nullopt; }
  // Opens a text file in the desktop's text editor without waiting; false when none is at hand.
  virtual bool openTextEditor(const std::string& /*path*/) { return false; }
};

// A port that tells nobody anything: every message is answered Ok, no key is ever pending. For
// work whose failures are no business of the person at the screen (a preview picture, a check
// that is repeated and reported later).
class SilentUi : public UiPort {
public:
  Answer message(std::string_view, std::string_view, Buttons, Icon) override { return Answer::Ok; }
  void status(std::string_view) override {}
  void beep() override {}
  void showCursor(bool) override {}
  int pollKey() override { return keys::None; }
  void drawProgress(const ProgressView&) override {}
};

}  // namespace ravlo
