// "Deleting - Wizard" driven by clicks: the counts shown, a model's crosswords deleted after the
// question (and kept on No), and the hand-made deletions of the file dialog counted afresh.
#include "gui/Sletdia.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "gui/GuiText.h"
#include "support/DialogDriver.h"
#include "support/FakeUi.h"

using namespace ravlo;
using ravlo::test::click;
using ravlo::test::FakeUi;
using ravlo::test::textOf;

namespace {

// Six files go into a fresh directory before each test. The tests expect five of them counted as
// crosswords and notes.txt not counted. Model 1 covers the three ending in .010, including the
// four-digit x10_1000.010. Model 3 covers only x15_000.015.
const std::vector<std::string> kFiles = {"x10_000.010", "x10_001.010", "x10_1000.010", "x10_000.013",
                                         "x15_000.015", "notes.txt"};

// Sorted by name, so the expected lists in the data rows must be in that same order, with
// notes.txt first.
QStringList remaining(const QString& dir) {
  QStringList names = QDir(dir).entryList(QDir::Files, QDir::Name);
  return names;
}

}  // namespace

// Drives a real Sletdia over a temporary directory. A FakeUi stands in for message boxes and
// answers, and the browser callback stands in for the file dialog.
class SletdiaTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // Each row gives the model button to click, whether the Yes/No question is answered Yes, and the
  // question with %1 for the directory path. It also gives the files expected to remain and the
  // button's caption afterwards.
  void modelButton_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("caption");  // the button's caption afterwards

    // Yes removes Model 1's three files, and the caption's count is recomputed to 0.
    QTest::newRow("Model 1, Yes") << 107 << true << "You are deleting 3 files\nfrom %1"
                                  << QStringList{"notes.txt", "x10_000.013", "x15_000.015"}
                                  << "Delete\n0\nModel 1";
    // No keeps all six files, and the caption still counts 3.
    QTest::newRow("Model 1, No") << 107 << false << "You are deleting 3 files\nfrom %1"
                                 << QStringList{"notes.txt", "x10_000.010", "x10_000.013", "x10_001.010",
                                                "x10_1000.010", "x15_000.015"}
                                 << "Delete\n3\nModel 1";
    // Model 3 deletes its one file and leaves Model 1's files alone.
    QTest::newRow("Model 3, Yes") << 109 << true << "You are deleting 1 files\nfrom %1"
                                  << QStringList{"notes.txt", "x10_000.010", "x10_000.013", "x10_001.010",
                                                 "x10_1000.010"}
                                  << "Delete\n0\nModel 3";
  }

  void modelButton() {
    QFETCH(int, button);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(QStringList, left);
    QFETCH(QString, caption);
    QTemporaryDir dir;
    // Only the file names matter to the counts; every file gets the same short content.
    for (const auto& f : kFiles) std::ofstream(dir.path().toStdString() + "/" + f) << "10\t10\n";
    FakeUi ui;
    // One queued answer, since exactly one question is expected.
    ui.answers = {yes ? Answer::Yes : Answer::No};
    gui::Sletdia wizard(dir.path().toStdString(), ui);
    wizard.show();
    QCOMPARE(wizard.windowTitle(), QString("Deleting - Wizard"));
    QCOMPARE(textOf(&wizard, 104), dir.path());
    QCOMPARE(textOf(&wizard, 106), QString("Total 5 crosswords"));
    QCOMPARE(textOf(&wizard, 107), QString("Delete\n3\nModel 1"));
    QCOMPARE(textOf(&wizard, 108), QString("Delete\n1\nModel 2"));
    QCOMPARE(textOf(&wizard, 112), QString("Delete\n0\nModel 6"));
    click(&wizard, button);
    // Only the confirmation is shown; no further message follows the deletion.
    QCOMPARE(static_cast<int>(ui.messages.size()), 1);
    QCOMPARE(gui::toQt(ui.messages[0].text), question.arg(dir.path()));
    QCOMPARE(gui::toQt(ui.messages[0].caption), QString("Confirm delete of basic crosswords"));
    QCOMPARE(ui.messages[0].buttons, Buttons::YesNo);
    QCOMPARE(remaining(dir.path()), left);
    QCOMPARE(textOf(&wizard, button), caption);
  }

  // Browse and Change dir. open the file dialog in the saving place; what the user deleted
  // there is counted afresh, and the program's current directory is as before.
  void browseAndChangeDir_data() {
    QTest::addColumn<int>("button");
    QTest::newRow("Browse and delete yourself") << 102;
    QTest::newRow("Change dir.") << 105;
  }
  // The browser stub stands for the user working in the file dialog. It changes the current
  // directory and deletes one Model 1 file. The wizard must restore the directory and recount:
  // total 5 becomes 4, and Model 1's count 3 becomes 2.
  void browseAndChangeDir() {
    QFETCH(int, button);
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    for (const auto& f : kFiles) std::ofstream(dir.path().toStdString() + "/" + f) << "10\t10\n";
    FakeUi ui;
    gui::Sletdia wizard(dir.path().toStdString(), ui);
    std::string openedIn;
    const QString before = QDir::currentPath();
    wizard.setBrowser([&](const std::string& where) {
      openedIn = where;
      QDir::setCurrent(elsewhere.path());
      std::filesystem::remove(where + "/x10_000.010");
    });
    click(&wizard, button);
    QCOMPARE(QString::fromStdString(openedIn), dir.path());
    QCOMPARE(QDir::currentPath(), before);
    QCOMPARE(textOf(&wizard, 106), QString("Total 4 crosswords"));
    QCOMPARE(textOf(&wizard, 107), QString("Delete\n2\nModel 1"));
    QVERIFY(ui.messages.empty());
  }

  // A saving place that does not exist shows nothing to delete and deletes nothing.
  void missingSavingPlace() {
    FakeUi ui;
    // Counting a directory that does not exist gives zero rather than failing.
    gui::Sletdia wizard("/nonexistent/place", ui);
    QCOMPARE(textOf(&wizard, 106), QString("Total 0 crosswords"));
    // With nothing counted, clicking Model 1 leaves its caption at 0.
    click(&wizard, 107);
    QCOMPARE(textOf(&wizard, 107), QString("Delete\n0\nModel 1"));
  }
};

QTEST_MAIN(SletdiaTest)
#include "SletdiaTest.moc"
