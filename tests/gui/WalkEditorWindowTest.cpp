// The walk editor as the program opens it: Look and change on the main window's grid view, the
// keys reaching the editor past the window's key queue for builds, and the drawing gone after.
#include <QTest>
#include <QTimer>

#include "support/GuiHarness.h"

using namespace ravlo;
using namespace ravlo::test;

class WalkEditorWindowTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void init() { GridView::setPaintedBefore(true); }

  void lookAndChangeEditsTheWalkOnTheGridView() {
    GuiFixture f(true);
    QVERIFY(f.openTemplate("model1.skb"));
    f.show();
    f.window->runMenuCommand(cmd::GoToAdvanced);
    const size_t stops = f.app().state().walk.activeCount();
    QVERIFY(stops > 3);

    GridView& view = f.window->gridView();
    view.setFocus();
    bool drawnWhileEditing = false;
    // The keys go to the view once the editor waits for them.
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, &view, [&] {
      if (!view.walkEditor().waiting()) return;
      typist.stop();
      drawnWhileEditing = view.walkEditor().clueSquaresMarked() && !view.walkEditor().lines().empty();
      QTest::keyClick(&view, Qt::Key_Down);
      QTest::keyClick(&view, Qt::Key_Delete);
      QTest::keyClick(&view, Qt::Key_Escape);
    });
    typist.start(10);
    f.chooseWithMouse(cmd::LookAndChange);
    QTRY_VERIFY(!f.window->commandRunning());

    QVERIFY(drawnWhileEditing);
    QCOMPARE(f.app().state().walk.activeCount(), stops - 1);
    QVERIFY(view.walkEditor().lines().empty());
    QVERIFY(!view.walkEditor().clueSquaresMarked());
  }
};

QTEST_MAIN(WalkEditorWindowTest)
#include "WalkEditorWindowTest.moc"
