// The program's own file dialog, answered as a user would: in Save as model the filter chosen
// gives a name typed without an extension its extension, and with it the format written.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "gui/FileDialog.h"
#include "support/GuiHarness.h"

using namespace ravlo;
using namespace ravlo::test;

namespace {

// Answers the next file dialog: the folder, the filter chosen from the list, the name typed, OK.
void answerFileDialog(const QString& directory, const QString& filter, const QString& typed) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, timer, [=] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    dialog->setDirectory(directory);
    dialog->selectNameFilter(filter);
    // Typed into the name field (selectFile leaves a focused field alone).
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(typed);
    QMetaObject::invokeMethod(dialog, "accept");  // as its OK button does
  });
  timer->start(20);
}

}  // namespace

class FileDialogTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void saveAsModelWritesTheFormatOfTheChosenFilter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("sign");  // what the file starts with ("" = a grid file)
    QTest::newRow("ipuz") << "ipuz crossword (*.ipuz)" << "bare" << "bare.ipuz" << "{";
    QTest::newRow("xd") << "xd crossword (*.xd)" << "bare" << "bare.xd" << "Title: ";
    QTest::newRow("puz") << "Across Lite crossword (*.puz)" << "bare" << "bare.puz" << "";
    QTest::newRow("grid") << "CrossWords (*.ktd)" << "bare" << "bare.ktd" << "";
    QTest::newRow("basic crosswords") << "Pussles (*.0?" "?)" << "bare" << "bare.KTD" << "";
    QTest::newRow("all files") << "Alle Filer (*)" << "bare" << "bare.KTD" << "";
    QTest::newRow("typed extension") << "CrossWords (*.ktd)" << "typed.xd" << "typed.xd" << "Title: ";
  }

  void saveAsModelWritesTheFormatOfTheChosenFilter() {
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, sign);
    GuiFixture f;
    const std::string crossword = std::string(RAVLO_TEST_DATA) + "/grids/x10_001.010";
    QVERIFY(f.app().openModelFile(crossword));
    f.window->runMenuCommand(cmd::GoToAdvanced);
    const std::string dir = f.scratch("saved");
    std::filesystem::create_directories(dir);
    f.ui.realFileDialogs = true;
    answerFileDialog(QString::fromStdString(dir), filter, typed);
    f.window->runMenuCommand(cmd::SaveAsModel);

    QVERIFY2(f.ui.messages.empty(), f.ui.messages.empty() ? "" : f.ui.messages.front().text.c_str());
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::string listed;
    for (const std::string& n : names) listed += n + " ";
    QCOMPARE(QString::fromStdString(listed), written + " ");
    const std::string path = dir + "/" + written.toStdString();
    const std::string bytes = readFile(path);
    const bool exported = written.endsWith(".ipuz") || written.endsWith(".xd") || written.endsWith(".puz");
    if (!sign.isEmpty()) QCOMPARE(bytes.substr(0, static_cast<size_t>(sign.size())), sign.toStdString());
    if (written.endsWith(".puz")) QCOMPARE(bytes.substr(2, 11), std::string("ACROSS&DOWN"));
    // An export is a copy; a grid file becomes the model's file.
    QCOMPARE(f.app().modelFileName(), exported ? crossword : path);
    if (!exported) {
      GridDocument back;
      QVERIFY(loadGridFile(back, path, f.app().language(), f.ui));
      QCOMPARE(back.width(), f.app().model().width());
    }
  }

  // The extension a save adds to a bare name, for each entry of Save as model's filter.
  void saveExtensionOfEachFilter() {
    const std::string filter = "CrossWords (*.ktd)|*.ktd|Pussles (*.0.?" "?)|*.0?" "?|Alle Filer (*.*)|*.*|"
                               "ipuz crossword (*.ipuz)|*.ipuz|xd crossword (*.xd)|*.xd|";
    const std::vector<std::string> want = {"ktd", "KTD", "KTD", "ipuz", "xd", "KTD", "KTD"};
    for (int i = 0; i < static_cast<int>(want.size()); ++i)
      QCOMPARE(gui::saveExtension(filter, i == 6 ? -1 : i, "KTD"), want[static_cast<size_t>(i)]);
    QCOMPARE(gui::saveExtension("", 0, "dic"), std::string("dic"));
  }
};

QTEST_MAIN(FileDialogTest)
#include "FileDialogTest.moc"
