// The hand-over of a basic crossword to the drawing program, The Penlow: finding or starting
// it, the path in the shared block, the messages that tell it to read the path and to come to
// the front, and the text editor when it cannot be had.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ground/UiPort.h"
#include "platform/LocalMessages.h"
#include "platform/SharedBlock.h"

namespace ravlo {

// The names both programs of the link agree on.
namespace drawlink {
inline constexpr const char* kWindowClass = "OWL_Window";
inline constexpr const char* kDrawingTitle = "Penlow";
inline constexpr const char* kRavloTitle = "Ravlo";
inline constexpr const char* kBlockName = "FraRavloMappingId";
inline constexpr const char* kFromRavloMsg = "FraRavloMsg";
inline constexpr const char* kPresenceMsg = "OlvarAndTbqMsg";
// wParam of kFromRavloMsg: the block holds a path; come to the front.
inline constexpr int kPathInBlock = 1;
inline constexpr int kComeToFront = 2;
// Look-ups before giving up; each failed one but the last starts the program.
inline constexpr int kLookUps = 8;
}  // namespace drawlink

class LinkListener;

struct DrawingLinkOptions {
  std::string socketDirectory;  // "" = the desktop session's (platform::localMessageDirectory)
  std::string blockName = drawlink::kBlockName;
  // The program is drawDirectory/programName, taken from the folder the hand-over names (the
  // saving place during a counted build run), else from currentDirectory.
  std::string drawDirectory = "../DRAW";
  std::string programName = "Penlow";
  std::string currentDirectory;  // "" = the process's current directory at the hand-over
  // How long a started program has to open its window before the next look-up, and how long
  // one send waits for its answer.
  std::chrono::milliseconds startWait{10000};
  std::chrono::milliseconds sendWait{10000};
  // The main window to the front (after each start when not activating the drawing program).
  std::function<void()> raiseMainWindow;
  // The handle of the active window, sent with the come-to-front message.
  std::function<std::int64_t()> activeWindow;
  // Shows a file in the text editor; platform::openInTextEditor when empty.
  std::function<bool(const std::string& path)> openEditor;
  // The main window's listener, which goes on answering while a send waits (the drawing
  // program may ask whether this program is there before it answers); none when null.
  LinkListener* listener = nullptr;
};

// What one hand-over did.
struct HandOverResult {
  int starts = 0;           // starts of the drawing program
  bool found = false;       // its window was found
  bool pathSent = false;    // it answered the path message
  bool activated = false;   // it answered the come-to-front message
  bool editorOpened = false;
};

class DrawingLink {
public:
  // Creates the shared block (or opens the existing one) for the link's whole life.
  DrawingLink(UiPort& ui, DrawingLinkOptions options = {});
  ~DrawingLink();
  DrawingLink(const DrawingLink&) = delete;
  DrawingLink& operator=(const DrawingLink&) = delete;

  // Hands `path` (nothing when empty) to the drawing program and brings it to the front when
  // `activate` is on. A drawing program that must be started is looked for from `from` (the
  // saving place during a counted build run); when empty, from the current directory.
  HandOverResult handOver(const std::string& path, bool activate, const std::string& from = {});

  bool blockOpen() const { return m_block.isOpen(); }

private:
  void startDrawingProgram(const std::string& from, HandOverResult& result);
  void fallBack(const std::string& path, bool activate, HandOverResult& result);
  void raiseMainWindow();
  void reapChildren();
  std::string directory() const;
  platform::SendResult send(std::int64_t wParam, std::int64_t lParam);

  UiPort& m_ui;
  DrawingLinkOptions m_options;
  platform::SharedBlock m_block;
  std::vector<int> m_children;
};

}  // namespace ravlo
