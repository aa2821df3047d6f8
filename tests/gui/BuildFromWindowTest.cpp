// Builds started from the window: the wizard's counted build with its hand-over, picture 105,
// the respect flag across the menu switches, Save 500 stopped by the user, context help in front
// of a build, and a build that keeps the window painting while Esc comes through the event queue.
#include <QKeyEvent>
#include <QTimer>

#include <sstream>

#include "support/GuiHarness.h"
#include "ground/Win1252.h"

using namespace ravlo;
using namespace ravlo::test;

namespace {

// A basic crossword file is "width\theight\n" and one row of letters or '#' per line; every run
// of two or more letters across or down is a word of the dictionary.
QString crosswordProblem(const std::string& path, Application& app) {
  std::istringstream in(readFile(path));
  int width = 0;
  int height = 0;
  in >> width >> height;
  if (width < 1 || height < 1) return QStringLiteral("bad header");
  std::string line;
  std::getline(in, line);
  std::vector<std::string> rows;
  while (std::getline(in, line)) rows.push_back(line);
  if (static_cast<int>(rows.size()) != height) return QStringLiteral("wrong number of rows");
  for (const std::string& r : rows) {
    if (static_cast<int>(r.size()) != width) return QStringLiteral("wrong row width");
    for (char c : r)
      if (c == ' ') return QStringLiteral("blank square");
  }
  std::vector<std::string> words;
  auto collect = [&](const std::string& cells) {
    std::string run;
    for (char c : cells + "#") {
      if (c == '#') {
        if (run.size() >= 2) words.push_back(run);
        run.clear();
      } else {
        run.push_back(c);
      }
    }
  };
  for (const std::string& r : rows) collect(r);
  for (int c = 0; c < width; ++c) {
    std::string column;
    for (const std::string& r : rows) column.push_back(r[static_cast<size_t>(c)]);
    collect(column);
  }
  for (const std::string& w : words) {
    if (!app.vocabulary().contains(w, app.language(), app.ui()))
      return QStringLiteral("not a word: ") + QString::fromStdString(w);
  }
  return {};
}

}  // namespace

class BuildFromWindowTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void init() { GridView::setPaintedBefore(true); }

  void wizardWithCountOneBuildsOneAndHandsItOverWithActivation() {
    GuiFixture f;
    f.show();
    f.dialogs->wizardChoices = {WizardChoice{102, 1}};
    f.chooseWithMouse(cmd::Wizard);
    QTRY_VERIFY(!f.window->commandRunning());
    const auto written = f.crosswords();
    QCOMPARE(written.size(), size_t(1));
    QCOMPARE(f.handOvers.size(), size_t(1));
    QVERIFY(f.handOvers[0].activate);
    QCOMPARE(f.handOvers[0].path, written[0]);
    QCOMPARE(crosswordProblem(written[0], f.app()), QString());
    QVERIFY(f.window->windowTitle().startsWith(QStringLiteral("Ravlo - ")));
    QVERIFY(f.window->windowTitle().contains(QStringLiteral("model1.skb")));
  }

  void wizardPicture105OpensModelFiveAndTheAnagramsAndBuildsNothing() {
    GuiFixture f;
    f.show();
    f.dialogs->wizardChoices = {WizardChoice{105, 3}};
    f.chooseWithMouse(cmd::Wizard);
    QTRY_VERIFY(!f.window->commandRunning());
    QVERIFY(QString::fromStdString(f.app().state().templateDialog.fileName).endsWith(QStringLiteral("model5.skb")));
    QVERIFY(f.ui.logged("modal:anagramsearch"));
    QVERIFY(f.crosswords().empty());
    QVERIFY(f.handOvers.empty());
  }

  void writeAndCorrectSurvivesTheAdvancedMenu() {
    GuiFixture f;
    f.show();
    f.chooseWithMouse(cmd::WriteAndCorrect);
    QVERIFY(f.app().respectGivenLetters());
    f.chooseWithMouse(cmd::WriteAndCorrect);
    QVERIFY(!f.app().respectGivenLetters());
    f.chooseWithMouse(cmd::GoToAdvanced);
    QVERIFY(f.window->advancedMenuShown());
    QVERIFY(f.app().respectGivenLetters());  // always on in the advanced menu
    f.chooseWithMouse(cmd::GoToSimple);
    QVERIFY(!f.app().respectGivenLetters());
    f.chooseWithMouse(cmd::WriteAndCorrect);
    f.chooseWithMouse(cmd::GoToAdvanced);
    f.chooseWithMouse(cmd::GoToSimple);
    QVERIFY(!f.window->advancedMenuShown());
    QVERIFY(f.app().respectGivenLetters());
  }

  void save500StopsAtNoToMakingMore() {
    GuiFixture f;
    QVERIFY(f.openTemplate("model1.skb"));
    f.show();
    f.app().automatedWalk();
    f.ui.answers = {Answer::No};
    QTimer::singleShot(300, f.window.get(), [&f] { QTest::keyClick(&f.window->gridView(), Qt::Key_Escape); });
    f.chooseWithMouse(cmd::Save500);
    QTRY_VERIFY(!f.window->commandRunning());
    QCOMPARE(f.ui.messageCount("Making more?"), 1);
    const size_t written = f.crosswords().size();
    QVERIFY(written < 500);
    // "Done!" reports the saving place once something was written.
    QCOMPARE(f.ui.messageCount("Done!"), written > 0 ? 1 : 0);
    for (const auto& path : f.crosswords()) QCOMPARE(crosswordProblem(path, f.app()), QString());
  }

  // The limit lowered to 4 so that the run stays short: exactly that many crosswords, each whole,
  // no question on the way, and "Done!" once.
  void save500StopsAtExactlyTheLimit() {
    GuiFixture f;
    QVERIFY(f.openTemplate("model1.skb"));
    f.show();
    f.app().automatedWalk();
    f.app().setSave500Limit(4);
    f.chooseWithMouse(cmd::Save500);
    QTRY_VERIFY(!f.window->commandRunning());
    QCOMPARE(f.crosswords().size(), size_t(4));
    QCOMPARE(f.ui.messageCount("Making more?"), 0);
    QCOMPARE(f.ui.messageCount("Done!"), 1);
    for (const auto& path : f.crosswords()) QCOMPARE(crosswordProblem(path, f.app()), QString());
  }

  void contextHelpThenSave500OpensHelpAndBuildsNothing() {
    GuiFixture f;
    QVERIFY(f.openTemplate("model1.skb"));
    f.show();
    QTest::keyClick(f.window.get(), Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(f.window->contextHelpMode());
    f.chooseWithMouse(cmd::Save500);
    QVERIFY(!f.window->contextHelpMode());
    QCOMPARE(f.helpOpened.size(), size_t(1));
    QCOMPARE(f.helpOpened[0].fileName(), QStringLiteral("building.html"));
    QVERIFY(f.crosswords().empty());
    QCOMPARE(f.ui.polls, 0);
    QVERIFY(!f.ui.logged("status:Building"));
  }

  // F1 on a highlighted item of an open menu: context help, the item is chosen, and its help
  // page opens instead of the command.
  void f1InAnOpenMenuOpensTheItemsHelp() {
    GuiFixture f;
    QVERIFY(f.openTemplate("model1.skb"));
    f.show();
    QMenuBar* bar = f.window->menuBar();
    QAction* save500 = f.window->commandAction(cmd::Save500);
    QMenu* run = nullptr;
    for (QAction* top : bar->actions())
      if (top->menu() && top->menu()->actions().contains(save500)) run = top->menu();
    QVERIFY(run);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(run->menuAction()).center());
    QTRY_VERIFY(run->isVisible());
    QTest::mouseMove(run, run->actionGeometry(save500).center());
    QTRY_COMPARE(run->activeAction(), save500);
    QTest::keyClick(run, Qt::Key_F1);
    QTRY_COMPARE(f.helpOpened.size(), size_t(1));
    QCOMPARE(f.helpOpened[0].fileName(), QStringLiteral("building.html"));
    QVERIFY(!f.window->contextHelpMode());
    QVERIFY(f.crosswords().empty());
    QVERIFY(!f.ui.logged("status:Building"));
  }

  void escapeLeavesContextHelpAndF1OpensHelp() {
    GuiFixture f;
    f.show();
    QTest::keyClick(f.window.get(), Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(f.window->contextHelpMode());
    QTest::keyClick(f.window.get(), Qt::Key_Escape);
    QVERIFY(!f.window->contextHelpMode());
    f.chooseWithMouse(cmd::WriteAndCorrect);
    QVERIFY(f.app().respectGivenLetters());  // ran normally
    QTest::keyClick(&f.window->gridView(), Qt::Key_F1);
    QCOMPARE(f.helpOpened.size(), size_t(1));
    QCOMPARE(f.helpOpened[0].fileName(), QStringLiteral("index.html"));
  }

  // Make 5 on the first bundled model; once the window has painted a few times during the build,
  // Esc is posted to the grid window (through the event queue, as a key press reaches it) and
  // the build asked whether to go on says No. A timer that ticks while the build runs shows that
  // the window keeps handling its events, however fast the build is.
  void buildKeepsPaintingAndStopsAtEscapeFromTheQueue() {
    GuiFixture f;
    QVERIFY(f.openTemplate("model1.skb"));
    f.show();
    f.ui.answers = {Answer::No};
    int paintsDuringBuild = -1;
    bool runningAtEscape = false;
    int paintsBefore = -1;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, f.window.get(), [&] {
      if (!f.window->commandRunning() || runningAtEscape) return;
      if (paintsBefore < 0) paintsBefore = f.window->gridView().paintCount();
      paintsDuringBuild = f.window->gridView().paintCount() - paintsBefore;
      if (paintsDuringBuild > 2) {
        runningAtEscape = true;
        QCoreApplication::postEvent(&f.window->gridView(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
      }
    });
    watch.start();
    f.chooseWithMouse(cmd::MakeFive);
    QTRY_VERIFY(!f.window->commandRunning());
    QVERIFY2(paintsDuringBuild > 2, qPrintable(QString::number(paintsDuringBuild)));
    const auto written = f.crosswords();
    if (runningAtEscape) {
      QCOMPARE(f.ui.messageCount("Making more?"), 1);
      QVERIFY(written.size() < 5);
    } else {
      QCOMPARE(written.size(), size_t(5));
    }
    QCOMPARE(f.handOvers.size(), written.size());
    for (const auto& path : written) QCOMPARE(crosswordProblem(path, f.app()), QString());
    // The window is usable again: the menus answer and the progress display is gone.
    QVERIFY(f.window->menuBar()->isEnabled());
  }

  void closingDuringABuildStopsItFirst() {
    GuiFixture f;
    QVERIFY(f.openTemplate("model1.skb"));
    f.show();
    f.ui.answers = {Answer::No, Answer::No};
    QTimer::singleShot(300, f.window.get(), [&f] { f.window->close(); });
    f.chooseWithMouse(cmd::MakeFive);
    QTRY_VERIFY(!f.window->commandRunning());
    QTRY_VERIFY(!f.window->isVisible());
  }
};

QTEST_MAIN(BuildFromWindowTest)
#include "BuildFromWindowTest.moc"
