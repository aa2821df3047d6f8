// Tests of the installer's pages driven by clicks: the page flow, the texts of every language,
// the space check, the exit and German confirmations, the directory chooser.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "setup/Pages.h"
#include "setup/Wizard.h"
#include "support/FakeUi.h"

using namespace ravlo;
using namespace ravlo::setup;

// Registers std::string with Qt's meta-type system so it can be carried in a QVariant.
Q_DECLARE_METATYPE(std::string)

namespace {

constexpr std::uint64_t kMb = 1048576;

// Builds a Wizard over fakes and records every install request and program start. The freeSpace
// callback reads freeBytes each time it is asked, so a test may change freeBytes after
// construction and the wizard's next query will see the new figure.
struct Harness {
  test::FakeUi ui;
  QTemporaryDir scratch;
  // 5000 Mb is above the 1000 Mb cut-off, so the available space shows as "Enough" unless a test
  // lowers it.
  std::uint64_t freeBytes = 5000 * kMb;
  std::vector<InstallState> installs;
  std::vector<std::vector<std::string>> started;
  std::unique_ptr<Wizard> wizard;

  explicit Harness(int language = lang::English, bool browser = true) {
    WizardEnvironment env;
    env.language = language;
    env.ui = &ui;
    env.freeSpace = [this](const std::string&) { return std::optional<std::uint64_t>(freeBytes); };
    env.machine.browser = browser;
    env.mediumRoot = "/medium/";
    env.currentDirectory = scratch.path().toStdString();
    env.mountPoints = {"/"};
    // The fake install keeps a copy of the state and reports 50 percent. It always answers Done,
    // so the tests can check what the wizard itself does after an install finishes.
    env.install = [this](const InstallState& s, const ProgressSink& progress) {
      installs.push_back(s);
      progress(50);
      return InstallResult::Done;
    };
    env.startProgram = [this](const std::vector<std::string>& argv) { started.push_back(argv); };
    wizard = std::make_unique<Wizard>(std::move(env));
    wizard->start();
    // Pages come up through the event loop, so this waits until the welcome page is current
    // instead of checking once.
    QTRY_VERIFY(wizard->currentPage() == wizard->welcome);
  }

  // Clicks a button (or radio button) by object name on the window shown now.
  void click(const QString& name) {
    // The exit dialog sits on top of a page while it is shown, so clicks go to it first. A failing
    // QVERIFY2 here records the failure and returns from this helper only.
    QWidget* window = wizard->exitDialog->isVisible() ? static_cast<QWidget*>(wizard->exitDialog)
                                                      : wizard->currentPage();
    QVERIFY2(window, "no window");
    // Searches all children by object name, so buttons inside group boxes are found too.
    auto* b = window->findChild<QAbstractButton*>(name);
    QVERIFY2(b, qPrintable(name + " not on " + window->objectName()));
    // A hidden button is refused so a test cannot press something a user could not.
    QVERIFY2(b->isVisible(), qPrintable(name + " hidden on " + window->objectName()));
    QTest::mouseClick(b, Qt::LeftButton);
  }
  void clicks(const QStringList& names) {
    for (const QString& n : names) {
      click(n);
      // Each click may change the page later; this waits until the new page is visible, or until
      // there is no page after the wizard ends.
      QTRY_VERIFY(!wizard->currentPage() || wizard->currentPage()->isVisible());
    }
  }
  // Returns an empty name once the wizard has no current page.
  QString page() const {
    return wizard->currentPage() ? wizard->currentPage()->objectName() : QString();
  }
};

}  // namespace

class WizardTest : public QObject {
  Q_OBJECT
private slots:
  void pageFlow_data();
  void pageFlow();
  void installationRunsOnceAndFinishStartsPrerequisites();
  void welcomeRefusesToClose();
  void languageTexts_data();
  void languageTexts();
  void customListsMoveTogether();
  void spaceCheck_data();
  void spaceCheck();
  void nothingSelected();
  void exitConfirmation();
  void germanConfirmation_data();
  void germanConfirmation();
  void chooserShowsShortenedPath();
};

// Each row is a click sequence, the page object name expected after it, and whether solver and
// drawing end up selected. Going straight from destination to folder skips the setup type page and
// leaves both false; going back onto setup type with Typical sets all three. rgSetupTypeItem1 is
// the custom choice.
void WizardTest::pageFlow_data() {
  QTest::addColumn<QStringList>("clicks");
  QTest::addColumn<QString>("page");
  QTest::addColumn<bool>("allThree");
  const QString n = "btnNext", b = "btnBack";
  QTest::newRow("welcome next") << QStringList{n} << "TfrmDestination" << false;
  QTest::newRow("destination back") << QStringList{n, b} << "TfrmMain" << false;
  QTest::newRow("destination next") << QStringList{n, n} << "TfrmFolder" << false;
  QTest::newRow("folder back is setup type, typical") << QStringList{n, n, b} << "TfrmSetupType" << true;
  QTest::newRow("setup type back") << QStringList{n, n, b, b} << "TfrmDestination" << true;
  QTest::newRow("setup type next") << QStringList{n, n, b, n} << "TfrmFolder" << true;
  QTest::newRow("custom") << QStringList{n, n, b, "rgSetupTypeItem1", n} << "TfrmCustomSetup" << true;
  QTest::newRow("custom back") << QStringList{n, n, b, "rgSetupTypeItem1", n, b} << "TfrmSetupType" << true;
  QTest::newRow("custom next, folder back") << QStringList{n, n, b, "rgSetupTypeItem1", n, n, b}
                                            << "TfrmCustomSetup" << true;
  QTest::newRow("ready") << QStringList{n, n, n} << "TfrmStartCopying" << false;
  QTest::newRow("ready back") << QStringList{n, n, n, b} << "TfrmFolder" << false;
}

void WizardTest::pageFlow() {
  QFETCH(QStringList, clicks);
  QFETCH(QString, page);
  QFETCH(bool, allThree);
  Harness h;
  h.clicks(clicks);
  QCOMPARE(h.page(), page);
  // Construction is selected in every row and no message is ever shown, whatever the path taken.
  const ComponentSelection& s = h.wizard->state().selection;
  QCOMPARE(s.construction, true);
  QCOMPARE(s.solver, allThree);
  QCOMPARE(s.drawing, allThree);
  QVERIFY(h.ui.messages.empty());
}

void WizardTest::installationRunsOnceAndFinishStartsPrerequisites() {
  // With no browser, Finish is expected to start the browser setup program from the medium.
  Harness h(lang::English, /*browser=*/false);
  h.wizard->folder->edProgramFolder->setText("My Group");
  h.clicks({"btnNext", "btnNext", "btnNext"});
  // The summary on the ready page lists the setup type, destinationRoot followed by Tavrik, and
  // the group that was typed in.
  QCOMPARE(h.wizard->ready->Memo2->toPlainText(),
           QString("Setup Type:\n   Typical\n\nTarget Directory:\n   %1Tavrik\n\nTarget Folder:\n"
                   "   My Group")
               .arg(QString::fromStdString(h.wizard->state().destinationRoot)));
  h.click("btnNext");
  QTRY_COMPARE(h.page(), QString("TfrmComplete"));
  QCOMPARE(h.installs.size(), size_t{1});
  QCOMPARE(h.installs[0].programGroup, std::string("My Group"));
  // Typical installs with a default-constructed selection, even though the setup type page was
  // never visited.
  QCOMPARE(h.installs[0].selection, ComponentSelection{});
  // The fake reported only 50, so the bar reaching 100 shows the wizard fills it once the install
  // is Done.
  QCOMPARE(h.wizard->copying->ProgressBar1->value(), 100);
  h.click("btnNext");  // "&Finish"
  QVERIFY(h.wizard->terminated());
  QCOMPARE(h.wizard->exitCode(), 0);
  QCOMPARE(h.started.size(), size_t{1});
  // Exactly one program is started, the English browser setup under the medium root, and the exit
  // code is 0.
  QCOMPARE(h.started[0], std::vector<std::string>{"/medium/ie5/en/ie5setup"});
}

void WizardTest::welcomeRefusesToClose() {
  Harness h;
  h.wizard->welcome->close();
  // Gives the event loop time to handle the close request, which the welcome page must ignore
  // without bringing up the exit dialog.
  QTest::qWait(10);
  QVERIFY(h.wizard->welcome->isVisible());
  QVERIFY(!h.wizard->exitDialog->isVisible());
  QCOMPARE(h.wizard->applicationTitle(), std::string("Setup"));
}

void WizardTest::languageTexts_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("welcomeNext");
  QTest::addColumn<QString>("destinationNext");
  QTest::addColumn<QString>("destinationWindow");
  QTest::addColumn<QString>("firstEntry");
  QTest::addColumn<QString>("resume");
  QTest::addColumn<QString>("background");
  // The first column is the language number handed to the wizard; 8 has no texts of its own and
  // gets every English text. Only German uses a different Next caption on the destination page.
  QTest::newRow("English") << 9 << "&Next >" << "&Next >" << "Choose destination location"
                           << "English" << "&Resume" << "CROSSWORD";
  QTest::newRow("Danish") << 6 << "&Fortsæt >" << "&Fortsæt >" << "Udpeg plads på harddisk"
                          << "Dansk" << "&Fortsæt" << "KRYDS OG TVÆRS";
  QTest::newRow("German") << 7 << "&Weiter >" << "&Nächste >" << "Platz auf der Festplatte angeben"
                          << "Deutsch" << "&Fortsetzen >" << "KREUZWORTRÄTSEL";
  QTest::newRow("Spanish") << 10 << "&Próximo >" << "&Próximo >" << "Elegir el sitio de destinación"
                           << "Castellano" << "&Reanudar" << "CRUCIGRAMAS";
  QTest::newRow("other is English") << 8 << "&Next >" << "&Next >" << "Choose destination location"
                                    << "English" << "&Resume" << "CROSSWORD";
}

void WizardTest::languageTexts() {
  QFETCH(int, language);
  QFETCH(QString, welcomeNext);
  QFETCH(QString, destinationNext);
  QFETCH(QString, destinationWindow);
  QFETCH(QString, firstEntry);
  QFETCH(QString, resume);
  QFETCH(QString, background);
  Harness h(language);
  Wizard& w = *h.wizard;
  QCOMPARE(w.welcome->btnNext->text(), welcomeNext);
  QCOMPARE(w.destination->btnNext->text(), destinationNext);
  QCOMPARE(w.destination->windowTitle(), destinationWindow);
  QCOMPARE(w.exitDialog->btnResume->text(), resume);
  QCOMPARE(w.background->title->text(), background);
  const SetupTexts& t = setupTexts(language);
  // The texts are compared with the table itself, so this test does not depend on the wording of
  // the longer texts.
  QCOMPARE(w.welcome->Memo1->toPlainText(), qs(spacedLines(t.welcomeLines)));
  QCOMPARE(w.folder->edProgramFolder->text(), qs(t.defaultProgramGroup));
  QCOMPARE(w.setupType->choices[1]->text(), qs(t.setupTypeChoices[1]));
  h.clicks({"btnNext", "btnNext", "btnBack"});
  // The German installer goes back from the setup type to the welcome page.
  h.click("btnBack");
  // From the destination page Back leads to the welcome page in German only, so the German run
  // needs one more Next to get back to the destination page.
  QCOMPARE(h.page(), QString(language == lang::German ? "TfrmMain" : "TfrmDestination"));
  if (language == lang::German) h.click("btnNext");
  // Next from the destination page goes to the folder page, Back from there reaches setup type,
  // and the custom choice then leads on to the custom page.
  h.clicks({"btnNext", "btnBack", "rgSetupTypeItem1", "btnNext"});
  QCOMPARE(w.custom->cdMainLanguageRavlo->itemText(0), firstEntry);
  // The first entry of the language list is the installer's own language, and it becomes the
  // solver's main language.
  QCOMPARE(w.state().solverMainLanguage, t.languageOrder[0]);
}

// Choosing index 2 in the Ravlo list and firing activated moves every linked list to index 2, but
// the solver's two lists stay at 0. Unticking cbPenlow disables its group, takes its share off the
// size, and clears selection.drawing. After Next, construction and drawing use Spanish (index 2)
// and the solver keeps English.
void WizardTest::customListsMoveTogether() {
  Harness h;
  h.clicks({"btnNext", "btnNext", "btnBack", "rgSetupTypeItem1", "btnNext"});
  TfrmCustomSetup& c = *h.wizard->custom;
  QCOMPARE(c.cdMainLanguageRavlo->count(), 4);
  c.cdMainLanguageRavlo->setCurrentIndex(2);
  emit c.cdMainLanguageRavlo->activated(2);
  for (QComboBox* list : c.linkedLists()) QCOMPARE(list->currentIndex(), 2);
  QCOMPARE(c.cdMainLanguageSolver->currentIndex(), 0);
  QCOMPARE(c.cbDictionaryLanguageSolver->currentIndex(), 0);
  c.cbPenlow->click();
  QVERIFY(!c.gbPenlow->isEnabled());
  QCOMPARE(c.lbSizeNeeded->text(), QString("111 Mb"));  // 88 + 20 + 3
  h.click("btnNext");
  QCOMPARE(h.page(), QString("TfrmFolder"));
  QCOMPARE(h.wizard->state().constructionLanguage, lang::Spanish);
  QCOMPARE(h.wizard->state().drawingLanguage, lang::Spanish);
  QCOMPARE(h.wizard->state().solverMainLanguage, lang::English);
  QVERIFY(!h.wizard->state().selection.drawing);
}

// Each row gives the free space shown on the setup type page, whether Next goes on, and the text
// shown for it.
void WizardTest::spaceCheck_data() {
  QTest::addColumn<int>("freeMb");
  QTest::addColumn<bool>("passes");
  QTest::addColumn<QString>("available");
  QTest::newRow("enough") << 274 << true << "274 Mb";
  QTest::newRow("one short") << 273 << false << "273 Mb";
  QTest::newRow("plenty") << 1001 << true << "Enough";
}

void WizardTest::spaceCheck() {
  QFETCH(int, freeMb);
  QFETCH(bool, passes);
  QFETCH(QString, available);
  Harness h;
  h.freeBytes = static_cast<std::uint64_t>(freeMb) * kMb;
  // Typical needs 271 Mb, which is 88 + 20 + 160 + 3.
  h.clicks({"btnNext", "btnNext", "btnBack"});  // setup type, Typical: 88 + 20 + 160 + 3
  QCOMPARE(h.wizard->setupType->lbSizeNeeded->text(), QString("271 Mb"));
  QCOMPARE(h.wizard->setupType->lbSizeAvailable->text(), available);
  // Free space drops by 3 Mb before Next, so the check asks again instead of using the figure on
  // screen. With 274 shown, 271 is left, which equals the need and passes; with 273 shown, 270 is
  // left and the check fails.
  h.freeBytes = static_cast<std::uint64_t>(freeMb - 3) * kMb;
  h.click("btnNext");
  QCOMPARE(h.page(), QString(passes ? "TfrmFolder" : "TfrmSetupType"));
  if (passes) {
    QVERIFY(h.ui.messages.empty());
  } else {
    QCOMPARE(h.ui.messages.size(), size_t{1});
    QCOMPARE(h.ui.messages[0].text,
             std::string("There is not enough space on the selected drive to install the programs. "
                         "Use compact installation instead, or select another drive with more space."));
    QCOMPARE(h.ui.messages[0].caption, std::string("CROSSWORD"));
  }
}

void WizardTest::nothingSelected() {
  Harness h;
  h.clicks({"btnNext", "btnNext", "btnBack", "rgSetupTypeItem1", "btnNext"});
  // Unticking all three programs brings the need to "0 Kb"; Next then stays on the custom page and
  // shows one message whose caption ends in a space.
  for (QCheckBox* c : {h.wizard->custom->cbMorvex, h.wizard->custom->cbRavlo, h.wizard->custom->cbPenlow})
    c->click();
  QCOMPARE(h.wizard->custom->lbSizeNeeded->text(), QString("0 Kb"));
  h.click("btnNext");
  QCOMPARE(h.page(), QString("TfrmCustomSetup"));
  QCOMPARE(h.ui.messages.size(), size_t{1});
  QCOMPARE(h.ui.messages[0].text,
           std::string("You have to choose to install one or more programs, before you can continue."));
  QCOMPARE(h.ui.messages[0].caption, std::string("Crossword "));
}

// Cancel only opens the exit dialog. Resume hides it and leaves the current page unchanged, and
// only Exit ends the wizard, before any install has run.
void WizardTest::exitConfirmation() {
  Harness h;
  h.click("btnNext");
  h.click("btnCancel");
  QVERIFY(h.wizard->exitDialog->isVisible());
  QCOMPARE(h.wizard->exitDialog->windowTitle(), QString("Exit Setup"));
  h.click("btnResume");
  QVERIFY(!h.wizard->exitDialog->isVisible());
  QCOMPARE(h.page(), QString("TfrmDestination"));
  QVERIFY(!h.wizard->terminated());
  h.click("btnCancel");
  h.click("btnExit");
  QVERIFY(h.wizard->terminated());
  QVERIFY(h.installs.empty());
}

void WizardTest::germanConfirmation_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<int>("result");
  // Ja gives 6; Nein and closing the window both give 7.
  QTest::newRow("Ja") << "OKBtn" << 6;
  QTest::newRow("Nein") << "CancelBtn" << 7;
  QTest::newRow("closed") << "" << 7;
}

void WizardTest::germanConfirmation() {
  QFETCH(QString, button);
  QFETCH(int, result);
  TfrmGermanDlg dialog;
  QCOMPARE(dialog.windowTitle(), QString("Bestätigung"));
  QCOMPARE(dialog.OKBtn->text(), QString("&Ja"));
  QCOMPARE(dialog.CancelBtn->text(), QString("&Nein"));
  // confirm does not return until the dialog is answered, so the click or close is queued to run
  // once confirm's own event loop starts.
  QTimer::singleShot(0, &dialog, [&] {
    if (button.isEmpty())
      dialog.close();
    else
      QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
  });
  QCOMPARE(dialog.confirm("Möchten Sie?"), result);
  // The question is appended to the dialog's text, not put in place of it.
  QVERIFY(dialog.Memo1->toPlainText().endsWith("Möchten Sie?"));
}

void WizardTest::chooserShowsShortenedPath() {
  Harness h;
  QTemporaryDir deep;
  const QString dir = deep.path() + "/a-rather-long-folder-name/inner";
  QVERIFY(QDir().mkpath(dir));
  h.click("btnNext");
  h.click("btnBrowse");
  TfrmChooseDir& c = *h.wizard->chooser;
  QVERIFY(c.isVisible());
  // The chooser writes the new root into the wizard state at once, with a trailing slash added.
  c.setDirectory(dir.toStdString());
  QCOMPARE(h.wizard->state().destinationRoot, dir.toStdString() + "/");
  QCOMPARE(c.lbFullPath->text(), QString::fromStdString(displayPath(h.wizard->state(), 30)));
  // The deep temporary path is longer than 30 characters, so its middle is shortened before the
  // folder name.
  QVERIFY(c.lbFullPath->text().contains("/.../Tavrik"));
  QCOMPARE(c.Label4->text(), QString("Enough"));
  // The folder field is stripped as setDestination strips it, so "/Other/" is stored as "Other".
  c.edXWordFolder->setText("/Other/");
  QCOMPARE(h.wizard->state().installationFolder, std::string("Other"));
  QTest::mouseClick(c.btnCancelx, Qt::LeftButton);
  QVERIFY(!c.isVisible());
  // Cancel puts the folder name back to Tavrik; the destination page's label then matches
  // displayPath of the state as it stands.
  QCOMPARE(h.wizard->state().installationFolder, std::string("Tavrik"));
  QCOMPARE(h.wizard->destination->lbProgramFilesDir->text(),
           QString::fromStdString(displayPath(h.wizard->state(), 30)));
}

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(WizardTest)
#include "WizardTest.moc"
