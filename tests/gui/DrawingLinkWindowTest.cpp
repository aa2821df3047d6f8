// The whole desktop program with the drawing-program link as the main window wires it: the
// program's own dialogs, its listener on the event loop, and the test drawing program started
// from ../DRAW beside the saving place.
#include <sys/wait.h>

#include <QTest>

#include <atomic>
#include <thread>

#include "support/FakePenlowRun.h"
#include "support/GuiHarness.h"

using namespace ravlo;
using namespace ravlo::test;

class DrawingLinkWindowTest : public QObject {
  Q_OBJECT

private:
  static void stopStarted(const std::string& log) {
    for (const int pid : readPenlowLog(log).starts)
      if (::waitpid(pid, nullptr, WNOHANG) == 0) stopProcess(pid);
  }

private Q_SLOTS:
  void init() { GridView::setPaintedBefore(true); }

  // "Make a basic crossword" from the simple menu: one crossword, its path in the block with the
  // path message, then the come-to-front message; the drawing program's question whether this
  // program is there is answered while the window waits for it.
  void makeABasicCrosswordReachesTheDrawingProgram() {
    GuiFixture f(true);
    const std::string log = f.scratch("penlow.log");
    installPenlow(f.scratchRoot(), penlowArguments(f.scratch("run"), f.blockName(), log, {"--ask-ravlo"}));
    QVERIFY(f.openTemplate("model3.skb"));
    f.show();
    QVERIFY(f.window->linkListener().isListening());

    f.chooseWithMouse(cmd::MakeBasicCrossword);
    QTRY_VERIFY_WITH_TIMEOUT(!f.crosswords().empty() && !f.window->commandRunning(), 60000);
    const std::vector<std::string> written = f.crosswords();
    QCOMPARE(written.size(), size_t(1));
    QCOMPARE(f.app().build().lastWritten(), written.front());

    const bool both = waitFor([&] { return readPenlowLog(log).messages.size() >= 2; });
    const PenlowLog seen = readPenlowLog(log);
    stopStarted(log);
    if (!both) {
      for (const std::string& line : f.ui.log) qWarning("%s", line.c_str());
      qWarning("%s", readFile(log).c_str());
    }
    QVERIFY(both);
    QCOMPARE(seen.starts.size(), size_t(1));
    QCOMPARE(seen.messages.size(), size_t(2));
    QCOMPARE(seen.messages[0].name, std::string("FraRavloMsg"));
    QCOMPARE(seen.messages[0].wParam, std::int64_t(1));
    QCOMPARE(seen.messages[0].block, written.front());
    QCOMPARE(seen.messages[1].wParam, std::int64_t(2));
    QVERIFY(!seen.asked.empty());
    QCOMPARE(seen.asked.front(), std::string("1 2"));
    QVERIFY2(f.ui.messages.empty(), f.ui.messages.empty() ? "" : f.ui.messages.front().text.c_str());
  }

  // A drawing program already running gets the crossword without a start, and a message this
  // program only sends, arriving at its window, shows the "Hovsa" box from the event loop.
  void runningDrawingProgramAndTheReceivingSide() {
    GuiFixture f(true);
    const std::string log = f.scratch("penlow.log");
    installPenlow(f.scratchRoot(), {});
    FakePenlow penlow(f.scratch("run"), f.blockName(), log);
    QVERIFY(penlow.listening());
    QVERIFY(f.openTemplate("model3.skb"));
    f.show();

    f.window->runMenuCommand(cmd::MakeBasicCrossword);
    QCOMPARE(f.crosswords().size(), size_t(1));
    QVERIFY(waitFor([&] { return readPenlowLog(log).messages.size() >= 2; }));
    QCOMPARE(readPenlowLog(log).starts.size(), size_t(1));  // the one the test started
    // The program in ../DRAW would have left a note of its start there.
    QVERIFY(!QFile::exists(QString::fromStdString(f.scratch("DRAW/started.log"))));

    const platform::WindowAddress self{f.scratch("run"), drawlink::kWindowClass,
                                       f.window->linkListener().title()};
    platform::SendResult sent;
    std::atomic<bool> done{false};
    std::thread sender([&] {
      sent = platform::sendMessage(self, platform::LocalMessage{drawlink::kFromRavloMsg, 1, 0},
                                   std::chrono::seconds(10));
      done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done.load(), 15000);
    sender.join();
    QCOMPARE(sent.status, platform::SendStatus::Answered);
    QTRY_COMPARE(f.ui.messageCount("Hovsa"), 1);
  }
};

QTEST_MAIN(DrawingLinkWindowTest)
#include "DrawingLinkWindowTest.moc"
