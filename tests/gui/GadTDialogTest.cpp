// "Make your first crossword wizard " and the About box driven by clicks: the picture chosen with
// the count, Cancel, and pictures drawn from the bundled models' shapes.
#include "gui/GadTDialog.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "gui/TQ4AboutDlg.h"
#include "support/DialogDriver.h"

using namespace ravlo;
using ravlo::test::click;
using ravlo::test::playDialogs;

namespace {

std::string dataDir() {
  const char* env = std::getenv("RAVLO_DATA_DIR");
  return env ? env : RAVLO_BUILD_DATA;
}

}  // namespace

class GadTDialogTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void choose_data() {
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("countIndex");  // -1: leave the preselected 3
    QTest::addColumn<int>("count");
    QTest::newRow("model 1, preselected 3") << 102 << -1 << 3;
    QTest::newRow("model 2, 1") << 103 << 0 << 1;
    QTest::newRow("model 3, 9") << 104 << 8 << 9;
    QTest::newRow("anagram picture") << 105 << -1 << 3;
    QTest::newRow("model 6, 5") << 106 << 4 << 5;
    QTest::newRow("model 4, 2") << 107 << 1 << 2;
  }

  void choose() {
    QFETCH(int, picture);
    QFETCH(int, countIndex);
    QFETCH(int, count);
    gui::GadTDialog wizard(dataDir());
    QCOMPARE(wizard.windowTitle(), QString("Make your first crossword wizard "));
    playDialogs({[=](QWidget* d) {
      auto* list = ravlo::test::control<QComboBox>(d, 114);
      QCOMPARE(list->count(), 9);
      QCOMPARE(list->currentText(), QString("3"));
      if (countIndex >= 0) list->setCurrentIndex(countIndex);
      QTest::mouseClick(ravlo::test::control<QLabel>(d, picture), Qt::LeftButton);
    }});
    QCOMPARE(wizard.exec(), int(QDialog::Accepted));
    QCOMPARE(wizard.pictureId(), picture);
    QCOMPARE(wizard.count(), count);
  }

  void cancel() {
    gui::GadTDialog wizard(dataDir());
    playDialogs({[](QWidget* d) { click(d, 2); }});
    QCOMPARE(wizard.exec(), int(QDialog::Rejected));
    QCOMPARE(wizard.pictureId(), 0);
  }

  // A picture shows the model's shape: model 1 (10 x 10) has clue squares, drawn dark, and
  // letter squares, drawn white; a missing model is a plain grey square.
  void picturesFromTheModels() {
    const QImage picture = gui::GadTDialog::modelPicture(dataDir() + "/model1.ktd", 102).toImage();
    int dark = 0;
    int white = 0;
    for (int y = 5; y < 100; y += 10)
      for (int x = 5; x < 100; x += 10) {
        const QColor c = picture.pixelColor(x, y);
        dark += c == QColor(40, 40, 110);
        white += c == QColor(Qt::white);
      }
    QVERIFY(dark > 0);
    QVERIFY(white > dark);
    const QImage missing = gui::GadTDialog::modelPicture("/nonexistent.ktd", 50).toImage();
    QCOMPARE(missing.pixelColor(25, 25), QColor(200, 200, 200));
  }

  void about() {
    gui::TQ4AboutDlg about;
    QCOMPARE(about.windowTitle(), QString("About the crossword Ravlo"));
    QCOMPARE(about.findChild<QLabel*>("version")->text(), QString("Ravlo 5.0\nMay 28 2003"));
    playDialogs({[](QWidget* d) { click(d, 1); }});
    QCOMPARE(about.exec(), int(QDialog::Accepted));
  }
};

QTEST_MAIN(GadTDialogTest)
#include "GadTDialogTest.moc"
