// The walk editor on a widget standing in for the grid view: a bundled model's walk edited by
// key and mouse events (step, delete, insert by drag, mark), saved, read back and built; what
// the layer draws; and the editor ending when the window goes.
#include "gui/WalkEditorWidget.h"

#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "construct/Build.h"
#include "construct/FuzzyParameters.h"
#include "construct/GridFile.h"
#include "construct/Search.h"
#include "support/FakeUi.h"
#include "vocab/BogPoint.h"

using namespace ravlo;
using ravlo::test::FakeUi;

namespace {

constexpr double kLeft = 10;
constexpr double kTop = 10;
constexpr double kSquare = 30;

QPointF centre(int column, int row) {
  return {kLeft + (column + 0.5) * kSquare, kTop + (row + 0.5) * kSquare};
}

void mouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

std::string dataDir() {
  const char* env = std::getenv("RAVLO_DATA_DIR");
  return env ? env : RAVLO_BUILD_DATA;
}

}  // namespace

class WalkEditorWidgetTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void editSaveAndBuild() {
    FakeUi ui;
    Language english;
    GridDocument model;
    QVERIFY(loadGridFile(model, dataDir() + "/model1.ktd", english, ui));
    Walk walk;
    QVERIFY(readWalk(dataDir() + "/model1.vej", walk));
    const size_t stops = walk.activeCount();
    QVERIFY(stops > 3);
    const Vejstop second = walk.stops[1];

    QWidget host;
    host.resize(400, 400);
    host.show();
    gui::WalkEditorWidget editor(&host, [&] {
      return gui::GridGeometry{kLeft, kTop, kSquare, kSquare, &model.grid};
    });

    // Down to the second stop, delete it, insert it again by dragging along its slot, mark it
    // twice with F1, and leave with Esc.
    QTimer::singleShot(0, &host, [&] {
      QTest::keyClick(&host, Qt::Key_Down);
      QTest::keyClick(&host, Qt::Key_Delete);
      QTest::keyClick(&host, Qt::Key_Insert);
      const QPointF from = centre(second.column, second.row);
      const QPointF to = second.direction == 1 ? from + QPointF(2, 2 * kSquare) : from + QPointF(2 * kSquare, 2);
      mouse(&host, QEvent::MouseMove, from, Qt::NoButton, Qt::LeftButton);
      mouse(&host, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
      mouse(&host, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
      QTest::keyClick(&host, Qt::Key_F1);
      QTest::keyClick(&host, Qt::Key_F1);
      QTest::keyClick(&host, Qt::Key_Escape);
    });
    walkEditor(walk, model.grid, editor, ui);

    QCOMPARE(walk.activeCount(), stops);
    const Vejstop& inserted = walk.stops[1];
    QCOMPARE(inserted.column, second.column);
    QCOMPARE(inserted.row, second.row);
    QCOMPARE(int(inserted.direction), int(second.direction));
    QCOMPARE(inserted.type, 2);
    QCOMPARE(inserted.nr, 2);
    // The layer drew the clue squares and the stops up to the current one.
    QVERIFY(editor.clueSquaresMarked());
    QVERIFY(!editor.lines().empty());
    QVERIFY(QString::fromStdString(editor.stopText()).startsWith("Step"));
    QVERIFY(ui.messages.empty());

    // Saved and read back, the walk keeps the mark and builds a crossword.
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/edited.vej";
    QVERIFY(writeWalk(path, walk));
    Walk reread;
    QVERIFY(readWalk(path, reread));
    QCOMPARE(reread.activeCount(), stops);
    QCOMPARE(reread.stops[1].type, 2);

    BogPoint vocabulary(130000);
    QVERIFY(vocabulary.load(dataDir() + "/dict/english.dic", english, ui));
    SearchContext search(vocabulary, english, ui, 7);
    FuzzyParameters params;
    QVERIFY(readParameterFile(dataDir() + "/Wizard.par", params, ui));
    search.setParameters(params);
    BuildState state;
    QuietBuildHost host2;
    BuildJob job{model, english, reread, search, state, host2, dir.path().toStdString(), {}, false, nullptr};
    int result = 0;
    for (int tries = 0; tries < 200 && result <= 0; ++tries) result = allLettersBuild(job);
    QVERIFY2(result > 0, "no crossword from the edited walk");
    QCOMPARE(state.writtenCount.load(), 1);
    QVERIFY(!state.lastWritten().empty());
  }

  // The grid view going away ends the editor; events after it reach the view again.
  void hidingTheViewEndsTheEditor() {
    FakeUi ui;
    Language english;
    GridDocument model;
    QVERIFY(loadGridFile(model, dataDir() + "/model2.ktd", english, ui));
    Walk walk;
    QVERIFY(readWalk(dataDir() + "/model2.vej", walk));
    const Walk before = walk;
    QWidget host;
    host.resize(300, 500);
    host.show();
    gui::WalkEditorWidget editor(&host, [&] { return gui::GridGeometry{kLeft, kTop, 20, 20, &model.grid}; });
    QTimer::singleShot(0, &host, [&] { host.hide(); });
    walkEditor(walk, model.grid, editor, ui);
    QCOMPARE(walk.activeCount(), before.activeCount());
    editor.clearDrawing();
    QVERIFY(editor.lines().empty());
  }
};

QTEST_MAIN(WalkEditorWidgetTest)
#include "WalkEditorWidgetTest.moc"
