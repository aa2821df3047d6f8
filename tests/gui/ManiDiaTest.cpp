// "Change the contents of the dictionary", "New vocabolary" and "Words from grep" driven by
// typing and clicking on a Danish vocabulary: words with Æ Ø Å added, deleted and tested,
// saved to a dictionary file and read back, the size asked again until it is in range, and a
// typed pattern listing its words.
#include "gui/ManiDia.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "gui/GuiText.h"
#include "gui/InputDialog.h"
#include "support/DialogDriver.h"
#include "support/FakeUi.h"
#include "vocab/PatternSearch.h"
#include "vocab/VocabularyOps.h"

using namespace ravlo;
using ravlo::test::click;
using ravlo::test::FakeUi;
using ravlo::test::playDialogs;
using ravlo::test::retype;
using Step = std::function<void(QWidget*)>;

namespace {

// The Danish vocabulary of each test and the dialog over it, wired as the application wires it.
struct Rig {
  Rig() {
    danish.applyLanguage(lang::Danish, ui);
    vocabulary = std::make_unique<BogPoint>(20000);
    for (const char* w : {"HUS", "B\xC5" "D", "S\xD8"}) vocabulary->add(w, danish, ui);
  }
  gui::ManiDia::Actions actions() {
    return {[this](const std::string& f) { ops.addWord(f); },
            [this](const std::string& f) { ops.deleteWord(f); },
            [this](const std::string& f) { ops.testWord(f); },
            [this] { ops.newVocabulary(askWithDialog); }};
  }
  // The input dialog of the program answers the vocabulary's questions.
  static std::optional<std::string> askWithDialog(const InputRequest& r) {
    return gui::InputDialog::ask(TextRequest{r.title, r.prompt, r.initial, r.maxChars});
  }
  bool holds(const char* utf8) {
    FakeUi quiet;
    return vocabulary->contains(gui::fromQt(QString::fromUtf8(utf8)), danish, quiet);
  }
  QStringList shown() const {
    QStringList s;
    for (const auto& m : ui.messages) s << gui::toQt(m.caption + ": " + m.text);
    return s;
  }

  FakeUi ui;
  Language danish;
  RandomSource random;
  std::unique_ptr<BogPoint> vocabulary;
  VocabularyOps ops{vocabulary, danish, ui, random};
};

// Types into the word field and presses a button.
Step press(const char* word, int button) {
  return [=](QWidget* d) {
    retype(d, gui::ManiDia::kWordField, QString::fromUtf8(word));
    click(d, button);
  };
}

}  // namespace

Q_DECLARE_METATYPE(std::vector<Step>)

class ManiDiaTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void buttons_data() {
    QTest::addColumn<std::vector<Step>>("steps");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    const QString member = "Word is a member: Check if word is in the vocabulary";
    const QString notMember = "Word is NOT a member: Check if word is in the vocabulary";
    QTest::newRow("add with Æ, then test") << std::vector<Step>{press("æble", 102), press("ÆBLE", 103)}
                                           << QStringList{member} << QStringList{"ÆBLE", "HUS"} << QStringList{};
    QTest::newRow("test a word not there") << std::vector<Step>{press("ørne", 103)} << QStringList{notMember}
                                           << QStringList{} << QStringList{"ØRNE"};
    QTest::newRow("delete with Å, then test") << std::vector<Step>{press("båd", 104), press("BÅD", 103)}
                                              << QStringList{notMember} << QStringList{"SØ"} << QStringList{"BÅD"};
    QTest::newRow("delete a word not there") << std::vector<Step>{press("ÆG", 104)} << QStringList{}
                                             << QStringList{"HUS", "BÅD", "SØ"} << QStringList{"ÆG"};
    QTest::newRow("empty field does nothing")
        << std::vector<Step>{press("", 102), press("", 104), press("", 103)} << QStringList{}
        << QStringList{"HUS", "BÅD", "SØ"} << QStringList{};
  }

  void buttons() {
    QFETCH(std::vector<Step>, steps);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    Rig rig;
    gui::ManiDia dialog(rig.actions());
    QCOMPARE(dialog.windowTitle(), QString("Change the contents of the dictionary"));
    playDialogs({[&](QWidget* d) {
      for (const Step& s : steps) s(d);
      QVERIFY(d->isVisible());  // the buttons act at once and the dialog stays
      click(d, 1);
    }});
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(rig.shown(), messages);
    for (const QString& w : present) QVERIFY2(rig.holds(w.toUtf8()), qPrintable(w));
    for (const QString& w : absent) QVERIFY2(!rig.holds(w.toUtf8()), qPrintable(w));
  }

  // The word field takes 39 characters.
  void wordFieldLimit() {
    Rig rig;
    gui::ManiDia dialog(rig.actions());
    ravlo::test::typeText(dialog.wordField(), QString(45, 'A'));
    QCOMPARE(dialog.wordField()->text(), QString(39, 'A'));
  }

  // Clear all: the size is asked in "New vocabolary" until it lies in 1000..2000000.
  void clearAll_data() {
    QTest::addColumn<QStringList>("typed");  // one entry per showing of the input dialog; "" = Cancel
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("emptied");
    const QString range = "Wrong input: The value for Size of vocabolary has to be between 1000 and 2000000";
    const QString done = "Done: New empty vocabolary is made";
    QTest::newRow("1000") << QStringList{"1000"} << QStringList{done} << true;
    QTest::newRow("999 then 2000001 then 2000000") << QStringList{"999", "2000001", "2000000"}
                                                   << QStringList{range, range, done} << true;
    QTest::newRow("Cancel") << QStringList{""} << QStringList{} << false;
    QTest::newRow("999 then Cancel") << QStringList{"999", ""} << QStringList{range} << false;
  }

  void clearAll() {
    QFETCH(QStringList, typed);
    QFETCH(QStringList, messages);
    QFETCH(bool, emptied);
    Rig rig;
    std::vector<Step> steps;
    // The click returns when Clear all is through with its dialogs; End then closes.
    steps.push_back([](QWidget* d) {
      click(d, gui::ManiDia::kClearAllButton);
      click(d, 1);
    });
    for (const QString& t : typed)
      steps.push_back([t](QWidget* d) {
        QCOMPARE(d->windowTitle(), QString("New vocabolary"));
        auto* edit = d->findChild<QLineEdit*>("edit");
        QCOMPARE(edit->maxLength(), 7);
        if (t.isEmpty()) return click(d, 2);
        retype(edit, t);
        click(d, 1);
      });
    gui::ManiDia dialog(rig.actions());
    playDialogs(steps);
    dialog.exec();
    QCOMPARE(rig.shown(), messages);
    QCOMPARE(rig.holds("HUS"), !emptied);
  }

  // Words typed with Æ Ø Å are saved to a dictionary file and read back into a new store.
  void danishRoundTripThroughSave() {
    Rig rig;
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/dansk.dic";
    gui::ManiDia dialog(rig.actions());
    playDialogs({[](QWidget* d) {
      press("æble", 102)(d);
      press("ØRNE", 102)(d);
      press("ål", 102)(d);
      press("hus", 104)(d);
      click(d, 1);
    }});
    dialog.exec();
    QVERIFY(rig.ops.save(path));
    auto reread = std::make_unique<BogPoint>(20000);
    QVERIFY(reread->load(path, rig.danish, rig.ui));
    rig.vocabulary = std::move(reread);
    for (const char* w : {"ÆBLE", "ØRNE", "ÅL", "BÅD", "SØ"}) QVERIFY2(rig.holds(w), w);
    QVERIFY(!rig.holds("HUS"));
    QVERIFY(rig.ui.messages.empty());

    // "Words from grep" typed with a Danish letter lists the word in its Danish form.
    TextRequest grep{"Words from grep", "Write the letters you know, and write ? or . for unknown letters", "", 29};
    playDialogs({[](QWidget* d) {
      QCOMPARE(d->windowTitle(), QString("Words from grep"));
      ravlo::test::typeText(d->findChild<QLineEdit*>("edit"), QString::fromUtf8("Æ??e"));
      click(d, 1);
    }});
    const auto pattern = gui::InputDialog::ask(grep);
    QVERIFY(pattern);
    QCOMPARE(*pattern, std::string("\xC6??e"));
    SearchRotor rotor;
    std::string text;
    QVERIFY(grepText(*rig.vocabulary, *pattern, rig.danish, rotor, text));
    QCOMPARE(gui::toQt(text), QString::fromUtf8("ÆBLE "));
  }
};

QTEST_MAIN(ManiDiaTest)
#include "ManiDiaTest.moc"
