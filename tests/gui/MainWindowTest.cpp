// The frame around the grid: dropped files, the recent-files entries above Exit, the Where-to-put
// dialog, and the Windows-1252 text at the Qt edge.
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "gui/GuiText.h"
#include "support/GuiHarness.h"

using namespace ravlo;
using namespace ravlo::test;

class MainWindowTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void init() { GridView::setPaintedBefore(true); }

  void droppedGridFileBecomesTheModel() {
    GuiFixture f;
    f.window->acceptDroppedPaths({QString::fromStdString(f.dataDir() + "/model2.ktd"),
                                  QString::fromStdString(f.dataDir() + "/model1.ktd")});
    QCOMPARE(f.app().model().width(), 10);
    QCOMPARE(f.app().model().height(), 13);
  }

  void droppedTemplateHeadsTheRecentFilesAndIsNotLoaded() {
    GuiFixture f;
    QVERIFY(f.openTemplate("model1.skb"));
    const std::string dropped = f.dataDir() + "/model2.skb";
    f.window->acceptDroppedPaths({QString::fromStdString(dropped)});
    QCOMPARE(f.app().state().templateDialog.fileName, dropped);
    QCOMPARE(f.app().model().height(), 10);  // still model 1
    f.show();
    QMenu* file = f.window->menuBar()->actions().front()->menu();
    QMetaObject::invokeMethod(file, "aboutToShow");
    QStringList texts;
    for (QAction* a : file->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(texts.join(QLatin1Char('|')),
             QStringLiteral("Wizard|-|&1 %1|-|E&xit").arg(QString::fromStdString(dropped)));
    // Choosing the entry opens the template.
    file->actions()[2]->trigger();
    QCOMPARE(f.app().model().height(), 13);
    // Showing the menu again does not pile up entries.
    QMetaObject::invokeMethod(file, "aboutToShow");
    QMetaObject::invokeMethod(file, "aboutToShow");
    QCOMPARE(file->actions().size(), qsizetype(texts.size()) + 0);
  }

  void whereToPutTakesAtMost127Characters() {
    GuiFixture f;
    f.window->runMenuCommand(cmd::GoToAdvanced);
    const std::string place = f.scratch("elsewhere");
    f.ui.texts = {place};
    f.window->runMenuCommand(cmd::SavingPlace);
    QCOMPARE(f.ui.textRequests.size(), size_t(1));
    QCOMPARE(f.ui.textRequests[0].title, std::string("Where to put"));
    QCOMPARE(f.ui.textRequests[0].prompt,
             std::string("Specify the path where you want to put the final generated crossword"));
    QCOMPARE(f.ui.textRequests[0].maxLength, size_t(127));
    QCOMPARE(f.app().state().savingPlace, place);
  }

  // The window seeds the search's random numbers from the clock when it is made, so two starts
  // of the program do not repeat their crosswords.
  void twoWindowsDrawDifferentRandomNumbers() {
    auto draws = [] {
      GuiFixture f;
      std::vector<int> numbers;
      for (int i = 0; i < 8; ++i) numbers.push_back(f.app().search().random().next());
      return numbers;
    };
    const std::vector<int> first = draws();
    QVERIFY(draws() != first);
  }

  void windows1252TextCrossesTheQtEdgeUnchanged() {
    // Every byte but the five Windows-1252 leaves undefined comes back as it went in.
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    QCOMPARE(gui::fromQt(gui::toQt(all)), all);
    QCOMPARE(gui::toQt("\x80\xC6\xD8\xC5\x9C"), QStringLiteral(u"€ÆØÅœ"));
    QCOMPARE(gui::fromQt(QStringLiteral(u"Ωx")), std::string("?x"));
  }

  // The three lock indicators start grey; Scroll Lock is kept by the window itself and lights
  // SCRL at each press, on every platform (CAPS and NUM follow the X server's modifier mask).
  void scrollLockLightsItsIndicator() {
    GuiFixture f;
    f.show();
    QCOMPARE(f.window->capsIndicator()->text(), QStringLiteral("CAPS"));
    QCOMPARE(f.window->numIndicator()->text(), QStringLiteral("NUM"));
    QCOMPARE(f.window->scrollIndicator()->text(), QStringLiteral("SCRL"));
    for (QLabel* label : {f.window->capsIndicator(), f.window->numIndicator(), f.window->scrollIndicator()})
      QVERIFY(!label->isEnabled());
    QTest::keyClick(&f.window->gridView(), Qt::Key_ScrollLock);
    QVERIFY(f.window->scrollIndicator()->isEnabled());
    QTest::keyClick(&f.window->gridView(), Qt::Key_ScrollLock);
    QVERIFY(!f.window->scrollIndicator()->isEnabled());
  }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
