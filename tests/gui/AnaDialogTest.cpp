// "Find anagrams", "Anagram with a specific word" and "Find anagrams containing words from a
// list" driven by typing and clicking: the answers written for each search button, the
// parameter boxes read, the messages of the given-word and list searches, Cancel, and a long
// search cancelled from its progress display keeping the answers found so far.
#include "gui/AnaDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <filesystem>

#include "gui/GuiText.h"
#include "gui/InputDialog.h"
#include "support/DialogDriver.h"
#include "support/FakeUi.h"
#include "support/Files.h"
#include "vocab/BogPoint.h"

using namespace ravlo;
using ravlo::test::click;
using ravlo::test::FakeUi;
using ravlo::test::playDialogs;
using ravlo::test::retype;
using Step = std::function<void(QWidget*)>;

namespace {

class RecordingEditor : public TextEditorLauncher {
public:
  std::vector<std::string> opened;
  bool openTextFile(const std::string& path) override {
    opened.push_back(path);
    return true;
  }
};

// The test port with the desktop program's input dialog: the search buttons ask their text
// through the port, and it is typed into the real dialog.
class DialogUi : public FakeUi {
public:
  std::optional<std::string> inputText(const TextRequest& request) override {
    textRequests.push_back(request);
    return gui::InputDialog::ask(request, QApplication::activeModalWidget());
  }
};

QStringList linesOf(const std::string& path) {
  if (!std::filesystem::exists(path)) return {"<no file>"};
  QStringList lines = gui::toQt(ravlo::test::readFile(path)).split('\n', Qt::SkipEmptyParts);
  lines.sort();
  return lines;
}

struct Rig {
  explicit Rig(std::vector<std::string> words = {"LISTEN", "SILENT", "ENLIST", "TINSEL", "INLETS", "CAT", "ACT"})
      : session(dir.path().toStdString() + "/anagram.txt", dir.path().toStdString() + "/verbs.txt") {
    vocabulary = std::make_unique<BogPoint>(20000);
    for (const auto& w : words) vocabulary->add(w, language, ui);
  }
  std::string file(const char* name) const { return dir.path().toStdString() + "/" + name; }

  // Runs the anagram dialog with `steps` (the first acts on "Find anagrams" itself).
  template <class Dialog = gui::AnaDialog>
  int run(std::vector<Step> steps) {
    Dialog* self = nullptr;
    const VocabularyWords words(*vocabulary);
    Dialog dialog(
        [&](int id) { outcome = pressAnagramButton(id, *self, session, words, language, ui, editor); }, ui);
    self = &dialog;
    playDialogs(std::move(steps));
    return dialog.exec();
  }

  QTemporaryDir dir;
  DialogUi ui;
  Language language;
  std::unique_ptr<BogPoint> vocabulary;
  AnagramSession session;
  RecordingEditor editor;
  AnagramButtonOutcome outcome;
};

Step inEdit(int id, const char* text, Step then) {
  return [=](QWidget* d) {
    retype(d, id, QString::fromUtf8(text));
    then(d);
  };
}
Step pressing(int id) {
  return [=](QWidget* d) { click(d, id); };
}
Step pressingBoth(int first, int second) {
  return [=](QWidget* d) {
    click(d, first);
    click(d, second);
  };
}
Step typing(const char* text, int button = 1) {
  return [=](QWidget* d) {
    QCOMPARE(d->findChild<QLineEdit*>("edit")->maxLength(), anagram::kTextCapacity - 1);
    ravlo::test::typeText(d->findChild<QLineEdit*>("edit"), QString::fromUtf8(text));
    click(d, button);
  };
}
Step setBox(int id, const char* text, Step then) {
  return [=](QWidget* d) {
    auto* box = ravlo::test::control<QComboBox>(d, id);
    retype(box->lineEdit(), text);
    then(d);
  };
}

bool g_sawProgress = false;

// Clicks Cancel on the progress display (a real click) once the search has found something.
class CancellingDialog : public gui::AnaDialog {
public:
  using gui::AnaDialog::AnaDialog;
  bool searchGoesOn(int answersSoFar) override {
    setProgressDelay(0);
    if (answersSoFar > 0 && progress() && !m_clicked) {
      m_clicked = true;
      g_sawProgress = progress()->isVisible();
      QTest::mouseClick(progress()->findChild<QPushButton*>(), Qt::LeftButton);
    }
    return gui::AnaDialog::searchGoesOn(answersSoFar);
  }

private:
  bool m_clicked = false;
};

}  // namespace

Q_DECLARE_METATYPE(std::vector<Step>)

class AnaDialogTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void search_data() {
    QTest::addColumn<std::vector<Step>>("steps");
    QTest::addColumn<QString>("listFile");  // written as "list.txt" and verbs.txt before the run
    QTest::addColumn<int>("result");        // the dialog's result: the button, 0 for Cancel
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("editor");

    const QStringList five = {"ENLIST", "INLETS", "LISTEN", "SILENT", "TINSEL"};
    QStringList withCat;
    for (const QString& w : five) withCat << "CAT " + w;
    QStringList withAct;
    for (const QString& w : five) withAct << "ACT " + w;

    QTest::newRow("standard") << std::vector<Step>{pressing(5), typing("listen")} << QString() << 5 << five
                              << QStringList{} << true;
    QTest::newRow("standard, Cancel in the input") << std::vector<Step>{pressing(5), typing("listen", 2)}
                                                   << QString() << 5 << QStringList{"<no file>"} << QStringList{}
                                                   << false;
    QTest::newRow("Cancel") << std::vector<Step>{pressing(2)} << QString() << 0 << QStringList{"<no file>"}
                            << QStringList{} << false;
    // One word at most: the two-word answers are not listed.
    QTest::newRow("max words 1") << std::vector<Step>{setBox(111, "1", pressing(5)), typing("cat listen")}
                                 << QString() << 5
                                 << QStringList{"Cannot find any anagrams to the word(s) you specify"}
                                 << QStringList{} << true;
    QTest::newRow("minimum length 4") << std::vector<Step>{setBox(101, "4", pressing(5)), typing("cat listen")}
                                      << QString() << 5
                                      << QStringList{"Cannot find any anagrams to the word(s) you specify"}
                                      << QStringList{} << true;
    QTest::newRow("specific word") << std::vector<Step>{pressing(104), inEdit(101, "cat listen", inEdit(103, "cat", pressing(1)))}
                                   << QString() << 104 << withCat << QStringList{} << true;
    QTest::newRow("specific word not in the text")
        << std::vector<Step>{pressing(104), inEdit(101, "cat listen", inEdit(103, "dog", pressing(1)))} << QString()
        << 104 << QStringList{"<no file>"}
        << QStringList{"Anagram Error: The word you specify cannot be made from the letters available from the word(s) you gave"}
        << true;
    QTest::newRow("verb") << std::vector<Step>{pressing(105), typing("act listen")} << QString("ACT\n") << 105
                          << withAct << QStringList{} << true;
    QTest::newRow("list, browsed") << std::vector<Step>{pressing(103), inEdit(101, "cat listen", pressingBoth(104, 1))}
                                   << QString("CAT\n") << 103 << withCat << QStringList{"%1: cat listen"} << true;
    // The list dialog answers with the typed words under the file even on Cancel.
    QTest::newRow("list, Cancel") << std::vector<Step>{pressing(103), inEdit(101, "cat listen", pressingBoth(104, 2))}
                                  << QString("CAT\n") << 103 << QStringList{"<no file>"}
                                  << QStringList{"%1: cat listen"} << false;
  }

  void search() {
    QFETCH(std::vector<Step>, steps);
    QFETCH(QString, listFile);
    QFETCH(int, result);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, messages);
    QFETCH(bool, editor);
    Rig rig;
    std::vector<Step> all = {[](QWidget* d) {
      QCOMPARE(d->windowTitle(), QString("Find anagrams"));
      QCOMPARE(ravlo::test::control<QComboBox>(d, 101)->currentText(), QString("3"));
      QCOMPARE(ravlo::test::control<QComboBox>(d, 106)->currentText(), QString("25"));
      QCOMPARE(ravlo::test::control<QComboBox>(d, 109)->currentText(), QString("2000"));
      QCOMPARE(ravlo::test::control<QComboBox>(d, 111)->currentText(), QString("3"));
    }};
    // The first step acts on "Find anagrams" after the presets are checked.
    Step first = steps.front();
    all[0] = [check = all[0], first](QWidget* d) {
      check(d);
      first(d);
    };
    all.insert(all.end(), steps.begin() + 1, steps.end());
    if (!listFile.isEmpty()) {
      ravlo::test::writeFile(rig.file("list.txt"), listFile.toStdString());
      ravlo::test::writeFile(rig.file("verbs.txt"), listFile.toStdString());
      rig.ui.files = {rig.file("list.txt")};
    }
    QCOMPARE(rig.run(all), result);
    QCOMPARE(linesOf(rig.file("anagram.txt")), lines);
    QStringList shown;
    for (const auto& m : rig.ui.messages) shown << gui::toQt(m.caption + ": " + m.text);
    for (QString& m : messages) m = m.arg(QString::fromStdString(rig.file("list.txt")));
    QCOMPARE(shown, messages);
    QCOMPARE(rig.editor.opened.size(), size_t(editor ? 1 : 0));
    QVERIFY(!gui::AnaDialog::active());
  }

  // AnaGivOrd keeps its entries from one use to the next; its fields take 99 and 79 characters.
  void givenWordEntriesStay() {
    Rig rig;
    rig.run({pressing(104), inEdit(101, "cat listen", inEdit(103, "cat", pressing(1)))});
    rig.run({pressing(104), [](QWidget* d) {
               QCOMPARE(ravlo::test::textOf(d, 101), QString("cat listen"));
               QCOMPARE(ravlo::test::textOf(d, 103), QString("cat"));
               QCOMPARE(ravlo::test::control<QLineEdit>(d, 101)->maxLength(), 99);
               QCOMPARE(ravlo::test::control<QLineEdit>(d, 103)->maxLength(), 79);
               click(d, 2);
             }});
  }

  // A search that runs long shows its progress; Cancel there stops it and the answers found
  // so far stay in the file, each a true anagram, and go to the editor.
  void longSearchCancelled() {
    std::vector<std::string> words;
    const std::string letters = "ABCDEFGH";
    for (char a : letters)
      for (char b : letters)
        for (char c : letters) words.push_back({a, b, c});
    Rig rig(words);

    QCOMPARE(rig.run<CancellingDialog>({setBox(111, "5", setBox(109, "10000", pressing(5))),
                                        typing("abcdefghabcdefg")}),
             5);
    QVERIFY(g_sawProgress);
    QCOMPARE(rig.outcome.result.status, AnagramStatus::Cancelled);
    const QStringList lines = linesOf(rig.file("anagram.txt"));
    QVERIFY(lines.size() > 0);
    QVERIFY(lines.size() < 10000);
    QCOMPARE(rig.outcome.result.answers, int(lines.size()));
    for (const QString& line : lines) {
      QString letters = line;
      letters.remove(' ');
      std::sort(letters.begin(), letters.end());
      QCOMPARE(letters, QString("AABBCCDDEEFFGGH"));
    }
    QCOMPARE(rig.editor.opened.size(), size_t(1));
  }
};

QTEST_MAIN(AnaDialogTest)
#include "AnaDialogTest.moc"
