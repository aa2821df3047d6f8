// Pictures of the wizard, the anagram dialog and the parameter dialog as they appear on screen;
// written as PNG files into $RAVLO_SCREENSHOT_DIR when it is set (scripts/screenshot-dialogs.sh).
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include "gui/AnaDialog.h"
#include "gui/GadTDialog.h"
#include "gui/OpDia.h"
#include "support/FakeUi.h"

using namespace ravlo;

namespace {

std::string dataDir() {
  const char* env = std::getenv("RAVLO_DATA_DIR");
  return env ? env : RAVLO_BUILD_DATA;
}

// Shows the dialog, lets it lay out, grabs it and checks the picture is not blank.
void shoot(QWidget& dialog, const char* name) {
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QTest::qWait(200);
  const QImage image = dialog.grab().toImage();
  QVERIFY(image.width() > 100 && image.height() > 100);
  const QString dir = qEnvironmentVariable("RAVLO_SCREENSHOT_DIR");
  if (!dir.isEmpty()) QVERIFY(image.save(QDir(dir).filePath(name)));
  dialog.hide();
}

}  // namespace

class DialogScreenshotsTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void wizard() {
    gui::GadTDialog dialog(dataDir());
    shoot(dialog, "wizard.png");
  }
  void anagramDialog() {
    test::FakeUi ui;
    gui::AnaDialog dialog([](int) {}, ui);
    shoot(dialog, "anagram-dialog.png");
  }
  void parameterDialog() {
    OpTransport buffer;
    FuzzyParameters params;
    params.smallReturn = 3;
    params.smallReturnSeconds = 2;
    params.smallReturnsBeforeBig = 5;
    params.bigReturn = 8;
    formatParameters(params, buffer);
    gui::OpDia dialog(buffer, {}, {});
    shoot(dialog, "parameter-dialog.png");
  }
};

QTEST_MAIN(DialogScreenshotsTest)
#include "DialogScreenshotsTest.moc"
