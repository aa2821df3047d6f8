// "Make (basic) crossword with defined words" driven by typing and clicking: what reaches
// tvang.txt and the settings, Danish words round-tripped, Browse, Help, Cancel and a
// tvang.txt that cannot be written.
#include "gui/TTvangDialog.h"

#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>

#include "gui/GuiText.h"
#include "support/DialogDriver.h"
#include "support/FakeUi.h"
#include "support/Files.h"

using namespace ravlo;
using ravlo::test::click;
using ravlo::test::FakeUi;
using ravlo::test::playDialogs;
using ravlo::test::readFile;
using ravlo::test::retype;
using ravlo::test::textOf;
using ravlo::test::typeText;
using ravlo::test::writeFile;
using Step = std::function<void(QWidget*)>;

// Registered so that a step can be a data column of dialog_data.
Q_DECLARE_METATYPE(Step)

namespace {

// The dialog as the forced-words build shows it: opened from tvang.txt and the settings, and
// on OK written back.
bool runDialog(const std::string& tvang, ForcedWordSettings& settings, const Language& language,
               FakeUi& ui, Step step) {
  // The order matters. Opening reads tvang.txt and the settings into data, the queued step plays
  // during exec, and only an accepted dialog writes back. On Cancel the file and settings are left
  // untouched.
  ForcedWordDialogData data = openForcedWordDialog(tvang, settings, language, ui);
  playDialogs({std::move(step)});
  gui::TTvangDialog dialog(data, ui);
  if (dialog.exec() != QDialog::Accepted) return false;
  return acceptForcedWordDialog(data, tvang, settings, ui);
}

}  // namespace

class TTvangDialogTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // "tvang" is the file's exact bytes afterwards. "useFile" and "drawCount" are the settings
  // afterwards, and "message" is the one expected message, if any.
  void dialog_data() {
    QTest::addColumn<Step>("step");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("tvang");  // tvang.txt afterwards, Windows-1252 bytes
    QTest::addColumn<bool>("useFile");
    QTest::addColumn<int>("drawCount");
    QTest::addColumn<QString>("message");

    // tvang.txt holds "ÆBLE\nØRE\n" (Windows-1252) before each row.
    QTest::newRow("a Danish word added") << Step([](QWidget* d) {
      // The file's Windows-1252 words appear one per line, with no trailing line break.
      QCOMPARE(textOf(d, 101), QString::fromUtf8("ÆBLE\nØRE"));
      auto* words = ravlo::test::control(d, 101);
      // Ctrl+End puts the cursor after the last word, so the typed text is appended.
      QTest::keyClick(words, Qt::Key_End, Qt::ControlModifier);
      typeText(words, QString::fromUtf8("\nMÅGE"));
      // On OK the lines are written joined by "\r\n" and ended by a single "\n", as the expected
      // bytes show.
      click(d, 1);
    }) << true << QByteArray("\xC6" "BLE\r\n\xD8" "RE\r\nM\xC5" "GE\n") << true << 0 << QString();

    // Toggling checkbox 109 turns useFile off. "12 words" is read as 12 from its leading digits.
    // The words are rewritten with "\r\n" even though they were not edited.
    QTest::newRow("file settings") << Step([](QWidget* d) {
      QTest::mouseClick(ravlo::test::control<QCheckBox>(d, 109), Qt::LeftButton);
      retype(d, 105, "12 words");
      click(d, 1);
    }) << true << QByteArray("\xC6" "BLE\r\n\xD8" "RE\n") << false << 12 << QString();

    // The file keeps its original "\n" line ends because nothing is written on Cancel.
    QTest::newRow("Cancel changes nothing") << Step([](QWidget* d) {
      retype(d, 101, "OTHER");
      retype(d, 105, "7");
      click(d, 2);
    }) << false << QByteArray("\xC6" "BLE\n\xD8" "RE\n") << true << 0 << QString();

    // Help only shows a message, in Danish because the language is Danish; Cancel then leaves
    // everything as it was.
    QTest::newRow("Help") << Step([](QWidget* d) {
      click(d, 9);
      click(d, 2);
    }) << false << QByteArray("\xC6" "BLE\n\xD8" "RE\n") << true << 0
       << QString::fromUtf8("Endnu ikke implementeret: Denne hjælpefunktion er endnu ikke implementeret");

    // The words edit takes 2000 characters; typing more keeps the first 2000.
    QTest::newRow("2000 characters") << Step([](QWidget* d) {
      // 1990 characters plus 20 more: only 10 of the B's fit under the 2000 limit.
      retype(d, 101, QString(1990, 'A'));
      typeText(ravlo::test::control(d, 101), QString(20, 'B'));
      QCOMPARE(textOf(d, 101).size(), 2000);
      click(d, 1);
    }) << true << (QByteArray(1990, 'A') + QByteArray(10, 'B') + "\n") << true << 0 << QString();
  }

  void dialog() {
    QFETCH(Step, step);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, tvang);
    QFETCH(bool, useFile);
    QFETCH(int, drawCount);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/tvang.txt";
    // The same two Windows-1252 words start every row.
    writeFile(path, "\xC6" "BLE\n\xD8" "RE\n");
    Language danish;
    FakeUi ui;
    // Applying Danish here decides the language of the Help message.
    danish.applyLanguage(lang::Danish, ui);
    ForcedWordSettings settings;
    QCOMPARE(runDialog(path, settings, danish, ui, step), accepted);
    QCOMPARE(QByteArray::fromStdString(readFile(path)), tvang);
    QCOMPARE(settings.useFile, useFile);
    QCOMPARE(settings.drawCount, drawCount);
    QStringList shown;
    for (const auto& m : ui.messages) shown << gui::toQt(m.caption + ": " + m.text);
    QCOMPARE(shown, message.isEmpty() ? QStringList{} : QStringList{message});
  }

  // The words typed with Æ Ø Å come back in the dialog's next opening as typed.
  void danishWordsRoundTrip() {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/tvang.txt";
    Language danish;
    FakeUi ui;
    danish.applyLanguage(lang::Danish, ui);
    ForcedWordSettings settings;
    // Typed in lower case; the next opening shows the words in upper case, so they are stored
    // upper-cased.
    QVERIFY(runDialog(path, settings, danish, ui, [](QWidget* d) {
      QCOMPARE(textOf(d, 101), QString());
      typeText(ravlo::test::control(d, 101), QString::fromUtf8("æble\nøre\nål"));
      click(d, 1);
    }));
    QVERIFY(!runDialog(path, settings, danish, ui, [](QWidget* d) {
      QCOMPARE(textOf(d, 101), QString::fromUtf8("ÆBLE\nØRE\nÅL"));
      click(d, 2);
    }));
    QVERIFY(ui.messages.empty());
  }

  // Browse puts the chosen file into edit 107, and OK makes it the word file.
  void browse() {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/tvang.txt";
    Language english;
    FakeUi ui;
    // The single queued path answers the one file dialog that Browse opens.
    ui.files = {std::string("/data/ord/liste.txt")};
    ForcedWordSettings settings;
    QVERIFY(runDialog(path, settings, english, ui, [](QWidget* d) {
      click(d, 108);
      QCOMPARE(textOf(d, 107), QString("/data/ord/liste.txt"));
      click(d, 1);
    }));
    QCOMPARE(settings.wordFile, std::string("/data/ord/liste.txt"));
    QCOMPARE(static_cast<int>(ui.fileRequests.size()), 1);
    // Browse asks for a file to open, not to save.
    QCOMPARE(ui.fileRequests[0].mode, FileMode::Open);
  }

  // A tvang.txt that cannot be written: "FEJL", and the settings stay.
  void tvangCannotBeWritten() {
    QTemporaryDir dir;
    // The parent directory does not exist, so writing tvang.txt fails.
    const std::string path = dir.path().toStdString() + "/missing/tvang.txt";
    Language english;
    FakeUi ui;
    ForcedWordSettings settings;
    // The failure makes runDialog return false even though OK was pressed. The unchecked box and
    // the typed 4 are not stored, so useFile stays set and drawCount stays 0.
    QVERIFY(!runDialog(path, settings, english, ui, [](QWidget* d) {
      typeText(ravlo::test::control(d, 101), "WORD");
      QTest::mouseClick(ravlo::test::control<QCheckBox>(d, 109), Qt::LeftButton);
      retype(d, 105, "4");
      click(d, 1);
    }));
    QCOMPARE(static_cast<int>(ui.messages.size()), 1);
    QCOMPARE(ui.messages[0].caption, std::string("FEJL"));
    QVERIFY(settings.useFile);
    QCOMPARE(settings.drawCount, 0);
  }
};

QTEST_MAIN(TTvangDialogTest)
#include "TTvangDialogTest.moc"
