// The one seam through which the engine talks to the person using it: message boxes,
// the status line, beeps, the cursor, the key poll of a running build and its progress drawing.
#pragma once

#include <string>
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

// Every text crossing this interface is Windows-1252; the implementation converts at its edge.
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
};

}  // namespace ravlo
