// The hand-over routine of the drawing-program link.
#include "shell/DrawingLink.h"

#include <cstdio>
#include <thread>

#include "platform/Paths.h"
#include "platform/ProgramStart.h"
#include "platform/TextEditor.h"
#include "shell/LinkListener.h"

namespace ravlo {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kPoll{20};

}  // namespace

DrawingLink::DrawingLink(UiPort& ui, DrawingLinkOptions options)
    : m_ui(ui), m_options(std::move(options)) {
  // Without the block no path can be handed over, but the drawing program can still be
  // started and brought to the front.
  m_block.open(m_options.blockName);
}

DrawingLink::~DrawingLink() { reapChildren(); }

std::string DrawingLink::directory() const {
  return m_options.socketDirectory.empty() ? platform::localMessageDirectory()
                                           : m_options.socketDirectory;
}

platform::SendResult DrawingLink::send(std::int64_t wParam, std::int64_t lParam) {
  platform::WhileWaiting serving;
  if (LinkListener* listener = m_options.listener; listener && listener->isListening())
    serving = {listener->fd(), [listener] { listener->handlePending(); }};
  return platform::sendMessage({directory(), drawlink::kWindowClass, drawlink::kDrawingTitle},
                               {drawlink::kFromRavloMsg, wParam, lParam}, m_options.sendWait, serving);
}

void DrawingLink::raiseMainWindow() {
  if (m_options.raiseMainWindow) m_options.raiseMainWindow();
}

void DrawingLink::reapChildren() {
  std::erase_if(m_children, [](int pid) { return !platform::childRunning(pid); });
}

void DrawingLink::startDrawingProgram(const std::string& from, HandOverResult& result) {
  ++result.starts;
  // A counted build run hands over from its saving place; this program never changes its
  // directory, so the run names the folder instead.
  const std::string base = !from.empty()                       ? from
                           : !m_options.currentDirectory.empty() ? m_options.currentDirectory
                                                                 : platform::currentDirectory();
  const std::string folder = platform::joinPath(base, m_options.drawDirectory);
  const int pid = platform::startProgram(m_options.programName, folder);
  if (pid < 0) return;
  // The old start returned once the new program waited for input; here that is when its
  // window listens, it has ended, or the wait is over.
  const platform::WindowAddress penlow{directory(), drawlink::kWindowClass, drawlink::kDrawingTitle};
  const Clock::time_point deadline = Clock::now() + m_options.startWait;
  bool running = true;
  while (Clock::now() < deadline) {
    if (platform::findWindow(penlow)) break;
    running = platform::childRunning(pid);
    if (!running) break;
    std::this_thread::sleep_for(kPoll);
  }
  if (running) m_children.push_back(pid);
}

void DrawingLink::fallBack(const std::string& path, bool activate, HandOverResult& result) {
  if (!path.empty()) {
    // A failed editor start is not told: there is nothing more to offer.
    result.editorOpened =
        m_options.openEditor ? m_options.openEditor(path) : platform::openInTextEditor(path);
  }
  if (!activate) raiseMainWindow();
}

HandOverResult DrawingLink::handOver(const std::string& path, bool activate,
                                     const std::string& from) {
  reapChildren();
  HandOverResult result;
  const std::string dir = directory();
  const platform::WindowAddress penlow{dir, drawlink::kWindowClass, drawlink::kDrawingTitle};

  int failedLookUps = 0;
  while (!platform::findWindow(penlow)) {
    if (++failedLookUps >= drawlink::kLookUps) {
      fallBack(path, activate, result);
      return result;
    }
    startDrawingProgram(from, result);
    // A series of hand-overs during a build must not leave the drawing program in front.
    if (!activate) raiseMainWindow();
  }
  result.found = true;

  if (!path.empty()) {
    if (path.size() + 1 > platform::SharedBlock::kSize) {
      // Cut short, the path would name another file, or none.
      char count[64];
      std::snprintf(count, sizeof count, "\n(%zu characters; at most %zu)", path.size(),
                    platform::SharedBlock::kSize - 1);
      const std::size_t slash = path.rfind('/');
      m_ui.message("The path of the basic crossword is too long to hand over to The Penlow:\n" +
                       (slash == std::string::npos ? path : path.substr(slash + 1)) + count,
                   "The Penlow", Buttons::Ok, Icon::Warning);
    } else if (m_block.isOpen()) {
      // Another instance of this program handing over at the same time must not overwrite the
      // block before the drawing program has read this path.
      platform::FileLock lock;
      const bool locked = lock.lock(dir + "/" + m_options.blockName + ".lock",
                                    m_options.sendWait + std::chrono::milliseconds(1000));
      bool written = false;
      bool delivered = false;
      if (locked) {
        written = m_block.write(path) == platform::SharedBlock::WriteStatus::Written;
        if (written) {
          const platform::SendResult sent =
              send(drawlink::kPathInBlock, platform::currentThreadId());
          delivered = sent.status == platform::SendStatus::Answered;
        }
        lock.unlock();
      }
      // A drawing program that went away, hangs, or stays busy with another instance's
      // hand-over did not take the path and cannot be asked to come to the front either: the
      // file is shown as when the program cannot be started. A block that cannot be mapped
      // only means that no path is sent.
      if (!locked || (written && !delivered)) {
        fallBack(path, activate, result);
        return result;
      }
      result.pathSent = delivered;
    }
  }

  if (activate) {
    const std::int64_t window = m_options.activeWindow ? m_options.activeWindow() : 0;
    const platform::SendResult sent = send(drawlink::kComeToFront, window);
    result.activated = sent.status == platform::SendStatus::Answered;
  }
  return result;
}

}  // namespace ravlo
