// " Size of crossword to build ", the zoom dialog, the input dialog and the file dialogs' filters
// driven by typing and clicking: sizes and zoom values refused with their messages and asked
// again, and Windows-1252 text (0x80..0x9F included) typed and returned whole.
#include "gui/TSizeDialog.h"

#include <QLineEdit>
#include <QTest>

#include "gui/FileDialog.h"
#include "gui/GuiText.h"
#include "gui/InputDialog.h"
#include "gui/ZoomDialog.h"
#include "support/DialogDriver.h"
#include "support/FakeUi.h"

using namespace ravlo;
using ravlo::test::click;
using ravlo::test::FakeUi;
using ravlo::test::playDialogs;
using ravlo::test::retype;

namespace {

// Joins caption and text as "caption: text" so whole messages compare in a single list.
QStringList shown(const FakeUi& ui) {
  QStringList s;
  for (const auto& m : ui.messages) s << gui::toQt(m.caption + ": " + m.text);
  return s;
}

}  // namespace

// Covers the size, zoom and input dialogs and the filter and extension helpers of the file
// dialogs.
class TSizeDialogTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // Each "width,height" pair is typed into the same open dialog before OK. An empty entry presses
  // Cancel, and width 0 marks a cancelled dialog.
  void size_data() {
    QTest::addColumn<QStringList>("tries");  // "width,height" typed before each OK; "" = Cancel
    QTest::addColumn<int>("width");           // 0: cancelled
    QTest::addColumn<int>("height");
    QTest::addColumn<QStringList>("messages");
    const QString w = "Wrong input: The value for Width has to be between 3 and 40";
    const QString h = "Wrong input: The value for Hight has to be between 3 and 40";
    QTest::newRow("in range") << QStringList{"15,12"} << 15 << 12 << QStringList{};
    QTest::newRow("bounds") << QStringList{"3,40"} << 3 << 40 << QStringList{};
    // Width 2 is below 3 and is refused with one message. The dialog stays open, and the second
    // try is accepted.
    QTest::newRow("width 2, then good") << QStringList{"2,10", "4,10"} << 4 << 10 << QStringList{w};
    // Only the first bad value is reported per OK. 41,0 reports width; 5,0 then reports height;
    // 5,5 is accepted.
    QTest::newRow("both bad: width first") << QStringList{"41,0", "5,0", "5,5"} << 5 << 5 << QStringList{w, h};
    // "ab" is refused as a width out of range. Cancel then ends the dialog with no result.
    QTest::newRow("letters, then Cancel") << QStringList{"ab,10", ""} << 0 << 0 << QStringList{w};
  }

  void size() {
    QFETCH(QStringList, tries);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QStringList, messages);
    FakeUi ui;
    // The asserts below show field 108 starting at 10 and field 107 at 13. The loop types widths
    // into 108 and heights into 107.
    gui::TSizeDialog dialog(10, 13, ui);
    QCOMPARE(dialog.windowTitle(), QString(" Size of crossword to build "));
    playDialogs({[&](QWidget* d) {
      QCOMPARE(ravlo::test::textOf(d, 107), QString("13"));
      QCOMPARE(ravlo::test::textOf(d, 108), QString("10"));
      for (const QString& t : tries) {
        // Returning the click's void result stops the loop, so tries after a Cancel are never
        // typed.
        if (t.isEmpty()) return click(d, 2);
        retype(d, 108, t.section(',', 0, 0));
        retype(d, 107, t.section(',', 1, 1));
        click(d, 1);
      }
    }});
    // A refused OK leaves the dialog running, which is why every try in the list is played inside
    // one exec.
    const bool ok = dialog.exec() == QDialog::Accepted;
    QCOMPARE(ok, width != 0);
    if (ok) {
      QCOMPARE(dialog.width(), width);
      QCOMPARE(dialog.height(), height);
    }
    QCOMPARE(shown(ui), messages);
  }

  void zoom_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("shows");
    QTest::addColumn<QStringList>("typed");  // "" = Cancel
    QTest::addColumn<double>("zoom");        // 0: cancelled
    QTest::addColumn<int>("messages");
    // The start factor is shown as a percent with one decimal: 1.09 shows "109.0". Typed percents
    // come back divided by 100: 200 gives 2.0, and 5 gives 0.05.
    QTest::newRow("start value") << 1.09 << "109.0" << QStringList{"200"} << 2.0 << 0;
    QTest::newRow("4 refused, then 5") << 1.09 << "109.0" << QStringList{"4", "5"} << 0.05 << 1;
    QTest::newRow("3000 accepted") << 2.5 << "250.0" << QStringList{"3000"} << 30.0 << 0;
    // 3001 is just over the 3000 limit. After the refusal, Cancel gives no value, which value_or
    // turns into 0.0.
    QTest::newRow("3001 refused, then Cancel") << 1.0 << "100.0" << QStringList{"3001", ""} << 0.0 << 1;
  }

  void zoom() {
    QFETCH(double, start);
    QFETCH(QString, shows);
    QFETCH(QStringList, typed);
    QFETCH(double, zoom);
    QFETCH(int, messages);
    FakeUi ui;
    playDialogs({[&](QWidget* d) {
      QCOMPARE(d->windowTitle(), QString("Zoom"));
      auto* edit = d->findChild<QLineEdit*>("edit");
      QCOMPARE(edit->text(), shows);
      // The edit accepts at most seven characters.
      QCOMPARE(edit->maxLength(), 7);
      for (const QString& t : typed) {
        if (t.isEmpty()) return click(d, 2);
        retype(edit, t);
        click(d, 1);
      }
    }});
    const std::optional<double> result = gui::ZoomDialog::ask(start, ui);
    QCOMPARE(result.value_or(0.0), zoom);
    QCOMPARE(int(ui.messages.size()), messages);
    for (const auto& m : ui.messages) {
      QCOMPARE(m.text, std::string("The value for Zoom-value has to be between 5 and 3000"));
      QCOMPARE(m.caption, std::string("Wrong input"));
    }
  }

  // Every Windows-1252 character typed into an input dialog comes back as its byte; the limit
  // counts characters, and a character Windows-1252 lacks is refused as typed.
  void inputDialogText() {
    // The 127 here is the limit the edit's maxLength must show.
    TextRequest request{"Where to put", "Specify the path where you want to put the final generated crossword",
                        "", 127};
    playDialogs({[](QWidget* d) {
      auto* edit = d->findChild<QLineEdit*>("edit");
      QCOMPARE(edit->maxLength(), 127);
      ravlo::test::typeText(edit, QString::fromUtf8("€‰Šœ ÆØÅÐÞ ü"));
      // A character with no Windows-1252 byte is refused as typed, so it is absent from the
      // result.
      ravlo::test::typeText(edit, QString::fromUtf8("Ω"));  // no Windows-1252 byte
      click(d, 1);
    }});
    const auto text = gui::InputDialog::ask(request);
    QVERIFY(text);
    // One byte per typed character comes back, including bytes in 0x80..0x9F, with nothing for the
    // refused character.
    QCOMPARE(QByteArray::fromStdString(*text), QByteArray("\x80\x89\x8A\x9C \xC6\xD8\xC5\xD0\xDE \xFC"));
    // Converting the bytes back through toQt gives the typed text unchanged.
    QCOMPARE(gui::toQt(*text), QString::fromUtf8("€‰Šœ ÆØÅÐÞ ü"));
  }

  // Filters are "label|pattern|" pairs. Only the labels become Qt filters, with "(*.*)" written
  // "(*)". The trailing bar is optional, and an empty string gives no filters.
  void fileFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("qt");
    QTest::newRow("template") << "Templates (*.skb)|*.skb|All Files (*.*)|*.*|"
                              << QStringList{"Templates (*.skb)", "All Files (*)"};
    QTest::newRow("vocabulary") << "Vocabolary (*.dic)|*.dic|Word-file (*.txt)|*.txt|All files (*.*)|*.*|"
                                << QStringList{"Vocabolary (*.dic)", "Word-file (*.txt)", "All files (*)"};
    QTest::newRow("grid") << "CrossWords (*.ktd)|*.ktd|Pussles (*.0.?" "?)|*.0?" "?|Alle Filer (*.*)|*.*|"
                          << QStringList{"CrossWords (*.ktd)", "Pussles (*.0?" "?)", "Alle Filer (*)"};
    QTest::newRow("parameters") << "Fuzzy (*.par)|*.par|" << QStringList{"Fuzzy (*.par)"};
    QTest::newRow("no bar at the end") << "Fuzzy (*.par)|*.par" << QStringList{"Fuzzy (*.par)"};
    QTest::newRow("empty") << "" << QStringList{};
  }
  void fileFilters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, qt);
    QCOMPARE(gui::qtFilters(filter.toStdString()), qt);
    QCOMPARE(gui::withDefaultExtension("/x/model", "ktd"), std::string("/x/model.ktd"));
    QCOMPARE(gui::withDefaultExtension("/x.d/model.KTD", "ktd"), std::string("/x.d/model.KTD"));
    QCOMPARE(gui::withDefaultExtension("/x.d/model", "0??"), std::string("/x.d/model"));
  }
};

QTEST_MAIN(TSizeDialogTest)
#include "TSizeDialogTest.moc"
