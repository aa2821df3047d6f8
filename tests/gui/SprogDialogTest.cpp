// "Change language" driven by clicks: each button's language, the disabled Italian button, OK
// and Cancel, and the chosen language applied.
#include "gui/SprogDialog.h"

#include <QPushButton>
#include <QTest>

#include "support/DialogDriver.h"
#include "support/FakeUi.h"
#include "vocab/Alphabet.h"

using namespace ravlo;
using ravlo::test::click;
using ravlo::test::FakeUi;
using ravlo::test::playDialogs;

// Each case opens the dialog through ask, with a queued step that clicks one button. It then
// applies the returned language to a Language that starts as Swedish.
class SprogDialogTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // "chosen" is the id that ask returns, and -1 means no answer. "applied" is the id in force
  // after applying it. "message" is the caption of a message shown while applying, if any.
  void choose_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("chosen");  // -1: Cancel
    QTest::addColumn<int>("applied");  // the language in force afterwards
    QTest::addColumn<QString>("message");
    QTest::newRow("Danish") << 11 << 0 << 0 << QString();
    QTest::newRow("Icelandish") << 12 << 5 << 5 << QString();
    QTest::newRow("English") << 13 << 10 << 10 << QString();
    QTest::newRow("Swedish") << 14 << 3 << 3 << QString();
    QTest::newRow("Norwedish") << 101 << 4 << 4 << QString();
    QTest::newRow("German") << 102 << 2 << 2 << QString();
    QTest::newRow("Spanish") << 103 << 9 << 9 << QString();
    // French and Dutch are recorded but their tables are not ready.
    QTest::newRow("French") << 104 << 6 << 6 << "Not ready";
    // The id is still returned and applied; only a "Not ready" message is added.
    QTest::newRow("Dutch") << 105 << 7 << 7 << "Not ready";
    // OK with no language button pressed returns the language the dialog was opened with, Swedish
    // (3).
    QTest::newRow("OK keeps the language") << 1 << 3 << 3 << QString();
    // Cancel returns no value, so nothing is applied and Swedish (3) stays.
    QTest::newRow("Cancel") << 2 << -1 << 3 << QString();
  }

  void choose() {
    QFETCH(int, button);
    QFETCH(int, chosen);
    QFETCH(int, applied);
    QFETCH(QString, message);
    FakeUi ui;
    Language language;
    // Starting from Swedish lets the OK and Cancel rows be told apart from rows that choose a
    // language.
    language.applyLanguage(lang::Swedish, ui);
    playDialogs({[button](QWidget* d) {
      QCOMPARE(d->windowTitle(), QString("Change language"));
      click(d, button);
    }});
    // The current id is passed in, which is what OK hands back unchanged.
    const std::optional<int> answer = gui::SprogDialog::ask(language.id());
    QCOMPARE(answer.value_or(-1), chosen);
    if (answer) language.applyLanguage(*answer, ui);
    QCOMPARE(language.id(), applied);
    // A message is expected exactly when the row names one.
    QCOMPARE(ui.messages.empty(), message.isEmpty());
    if (!message.isEmpty()) QCOMPARE(QString::fromStdString(ui.messages[0].caption), message);
  }

  // Italien is shown but cannot be pressed; the dialog stays until OK or Cancel.
  void italianIsDisabled() {
    // Built directly rather than through ask, so its buttons can be inspected before exec.
    gui::SprogDialog dialog(lang::English);
    auto* italian = ravlo::test::control<QPushButton>(&dialog, 106);
    QVERIFY(italian);
    QCOMPARE(italian->text(), QString("Italien"));
    QVERIFY(!italian->isEnabled());
    playDialogs({[](QWidget* d) {
      click(d, 106);
      QVERIFY(d->isVisible());
      click(d, 2);
    }});
    // Clicking the disabled button had no effect; only Cancel closed the dialog, hence Rejected.
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    int buttons = 0;
    // Each entry of kButtons is looked up by control id as a push button; ten must be found.
    for (const auto& b : gui::SprogDialog::kButtons) buttons += ravlo::test::control<QPushButton>(&dialog, b.controlId) != nullptr;
    QCOMPARE(buttons, 10);
  }
};

QTEST_MAIN(SprogDialogTest)
#include "SprogDialogTest.moc"
