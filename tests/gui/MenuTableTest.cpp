// Both menus item by item: text, id, hint, separators, greyed start state, and the operation each
// item reaches when chosen with the mouse.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

#include "support/GuiHarness.h"

using namespace ravlo;
using namespace ravlo::test;

namespace {

// The menu bar as shown, one line per entry: "popup|id" for a pop-up, "  text|id|hint|greyed" for
// an item, "  -" for a separator.
QStringList describeMenuBar(MainWindow& w) {
  // Each pop-up becomes one line, "text|id|hint", followed by its items indented by two spaces.
  // Unlike items, a pop-up's line never gets a greyed flag.
  QStringList lines;
  for (QAction* top : w.menuBar()->actions()) {
    // Separators between pop-ups on the bar are skipped here, so the list holds only pop-ups and
    // their items. advancedMenuAfterSwitch checks those bar separators on its own.
    if (top->isSeparator()) continue;
    // A pop-up without a command id reads back as 0 from an empty data value, which is why
    // "&File|0|" and "&Help|0|" appear in the expected tables.
    lines << top->text() + QStringLiteral("|") + QString::number(top->data().toInt()) + QStringLiteral("|") + top->statusTip();
    // Every non-separator top-level action is read as owning a sub-menu, and its actions are
    // walked in display order.
    for (QAction* a : top->menu()->actions()) {
      if (a->isSeparator()) {
        lines << QStringLiteral("  -");
        continue;
      }
      // "|greyed" is added only for disabled items, so an enabled item's line ends with its hint,
      // while a disabled one reads like "&Save|24333|Save template|greyed".
      lines << QStringLiteral("  ") + a->text() + QStringLiteral("|") + QString::number(a->data().toInt()) +
                   QStringLiteral("|") + a->statusTip() + (a->isEnabled() ? QString() : QStringLiteral("|greyed"));
    }
  }
  return lines;
}

}  // namespace

// Checks both menu layouts against hand-written tables, shows that hidden command ids still run,
// shows that hints reach the status bar, and shows that every item, chosen with the mouse, reaches
// the operation its row names.
class MenuTableTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // The resources as the program's users know them, written out here rather than taken from
  // the program's own tables, so that a slip in those tables shows.
  void simpleMenuAtStart() {
    // Each slot builds a fresh fixture, so the window starts in the simple menu with its start-up
    // enabled states.
    GuiFixture f;
    // Joining with newlines makes a mismatch print the whole table, so a single wrong id or hint
    // can be found by eye.
    const QString shown = describeMenuBar(*f.window).join(QLatin1Char('\n'));
    // The spelling and spacing are compared exactly, including the two trailing spaces after the
    // Help Topics hint and the empty hint of the pop-ups with id 0.
    const QString want = QStringLiteral(
        "&File|0|\n"
        "  Wizard|11852|Starts the wizard\n"
        "  -\n"
        "  E&xit|24310|Leave the Ravlo\n"
        "&Run|0|\n"
        "  &Make 5 and call in The Penlow|11849|Building 5 basic-crosswords and put them in the Penlow to finishing.\n"
        "  &Save 500 in ...|11850|Make 500 basic-crosswords and save them in a directory\n"
        "  &Make a basic crossword|11851|Make one basic-crossword and show it (here and in the Penlow)\n"
        "Options|11844|Options for deleting and calling\n"
        "  &Delete ...|11855|Stars a wizard that will help you deleting old basic-crossword on the disk\n"
        "  Call in The Penlow|18873|Take the actual basic-crossword over to the Penlow\n"
        "&Advanced|11846|Entry to the more advanced and difficult parts of the Ravlo\n"
        "  &Write and correct|11847|Permission to write and change the crossword model on the screen - Can easy take long time to produce\n"
        "  &Go to Advanced menu|11848|Change to Advanced menu with a lot off possibilities and pitfalls\n"
        "&Help|0|\n"
        "  &Help Topics|901|Go to the contents of the help-text  \n"
        "  -\n"
        "  &About the Ravlo...|11856|About the Ravlo and its version");
    QCOMPARE(shown, want);
    // The title is checked once, in the simple state, after the table comparison.
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Crossword-Ravlo"));
  }

  void advancedMenuAfterSwitch() {
    GuiFixture f;
    // The switch is made through the command id, not the mouse, so this test depends only on the
    // command handling and not on menu geometry.
    f.window->runMenuCommand(cmd::GoToAdvanced);
    QVERIFY(f.window->advancedMenuShown());
    const QString shown = describeMenuBar(*f.window).join(QLatin1Char('\n'));
    const QString want = QStringLiteral(
        "&Template|0|\n"
        "  &Open...|24332|Open readymade template\n"
        "  -\n"
        "  &Save|24333|Save template|greyed\n"
        "  Save &as..|24334|Save template as...|greyed\n"
        "  -\n"
        "  E&xit\tAlt+F4|24310|Leave the Ravlo\n"
        "&Crossword|0|\n"
        "  &Change size|51695|Change size of  this crossword\n"
        "  &Zoom|51708|Set Zoom\n"
        "  &Swap|51709|Swap vertical and horizontal in this crossword\n"
        "  &Clean|51701| Delete all solution words and letters in this crossword\n"
        "  &Load as model|51682|Open crossword as model\n"
        "  &Save as model|51687|Save model crossword\n"
        "&Dictionary|0|\n"
        "  &Load new dictionary (replace)|51673|Load dictionary from hard disk\n"
        "  &Add words from another dictionary (union)|11857|Add word from a text-file ord a '*.dic'-file to the dictionary\n"
        "  &Delete from the dictionary (sub)|11860|Delete the word given i a text-file (one word a line)\n"
        "  &Join with another dictionary (join)|11862|Make a dictionary only containing the common words in a textfile AND the existing dictionary\n"
        "  -\n"
        "  &Save vocabolary|51689|Save dictionary on hard disk\n"
        "  &Change contens|51702|Delete, submit and check word in the dictionary\n"
        "  &Indicate|51703|About  the dictionary\n"
        "  Search &word|51707|Find words in the dictionary (GREP)\n"
        "  Change &language|51688|Switch to another language\n"
        "  Make &Anagrams|11842|Led the computer find anagrams to names, words and sentens\n"
        "&Walk|0|\n"
        "  &New walk|51670|Create a new (beginning of) a walk\n"
        "  &Look and change|51691|Look, pass through and change the walk\n"
        "  &Optimize/Control|51663|Automatic control and optimizing of the walk\n"
        "  &Automated walk|11859|Automatic walk-making - only possible in simple crossword\n"
        "  &Load walk|51664|Load a walk from the disk (has to be related to the model)\n"
        "  &Save walk|51704|Save the current walk to a file named ....\n"
        "&Fuzzy|0|\n"
        "  &Change Parameters|51677|Look and change fuzzy-parameters\n"
        "  &Load Parameters|51698|Load Fuzzy-parameters from disk\n"
        "  &Save Parameters|51699|Save Fuzzy-parameters on disk\n"
        "&Generate|0|\n"
        "  Go to &simple|11858|Go to the easy-to-use menu\n"
        "  &Check|51760|Check if crossword is ready to be generated\n"
        "  &Saving place for newmade crosswords|51696| Specify in which directory you want to save the completed  crosswords\n"
        "  Generate with respect for given letters|51692|Build crossword from squares already solved\n"
        "  Generer with given words in a file|11843|\n"
        "  Generate all letters|51686|Build new crossword regardless of solved squares\n"
        "&Help|0|\n"
        "  &Contens|2001|Help table of contents\n"
        "  -\n"
        "  &About the pussler|2009|About The Ravlo application");
    // In the advanced state only the two template save items start greyed, and Exit carries its
    // Alt+F4 shortcut text after a tab.
    QCOMPARE(shown, want);
    // A separator stands between consecutive pop-ups on the menu bar.
    QStringList popups;
    // Here the bar's separators are kept as "-" so that the alternation of pop-ups and separators
    // can be checked.
    for (QAction* top : f.window->menuBar()->actions()) popups << (top->isSeparator() ? QStringLiteral("-") : top->text());
    QCOMPARE(popups.join(QLatin1Char(' ')),
             QStringLiteral("&Template - &Crossword - &Dictionary - &Walk - &Fuzzy - &Generate - &Help"));
  }

  // The chain export has no item in either menu and no hint; its two ids still run it when the
  // window gets them as a menu command, writing "2til6.txt" into the current directory.
  void hiddenChainCommandsRunWithoutAnItem() {
    // One fixture serves both passes: the first pass checks the simple menu and the second
    // switches to advanced before checking.
    GuiFixture f;
    for (bool advanced : {false, true}) {
      if (advanced) f.window->runMenuCommand(cmd::GoToAdvanced);
      QCOMPARE(f.window->advancedMenuShown(), advanced);
      for (int id : {cmd::ExportChains, cmd::ExportChainsToo}) {
        // No action exists for either id in either menu, so the commands can only be reached
        // through runMenuCommand.
        QVERIFY(!f.window->commandAction(id));
        QCOMPARE(commandHint(id), "");
      }
    }
    const std::string words = f.scratch("chain.txt");
    // The dictionary loaded from this list is the input for the export. The assertion below
    // expects the written file to hold exactly " DCABAT".
    writeFile(words, "AT\nBAT\nABAT\nCABAT\nDCABAT\nQQQQQQ\n");
    // The queued path answers the file dialog that Load dictionary opens.
    f.ui.files.push_back(words);
    f.window->runMenuCommand(cmd::LoadDictionary);
    const std::string here = f.scratch("here");
    std::filesystem::create_directories(here);
    // The export writes "2til6.txt" relative to the current directory, so the test moves into a
    // scratch directory first.
    QVERIFY(platform::changeDirectory(here));
    for (int id : {cmd::ExportChains, cmd::ExportChainsToo}) {
      // Removing the file before each run shows that each of the two ids writes it again on its
      // own.
      std::filesystem::remove(here + "/2til6.txt");
      f.window->runMenuCommand(id);
      QCOMPARE(readFile(here + "/2til6.txt"), std::string(" DCABAT"));
    }
    // Neither the load nor the two exports may raise a message.
    QVERIFY(f.ui.messages.empty());
    // The working directory goes back to the data directory, so later fixture steps that open
    // bundled files are not run from the scratch directory.
    platform::changeDirectory(f.dataDir());
  }

  void hintShownWhileHighlighted() {
    GuiFixture f;
    f.show();
    QMenuBar* bar = f.window->menuBar();
    QAction* entry = f.window->commandAction(cmd::AdvancedEntry);
    // Clicking the Advanced pop-up's title opens it. Because this pop-up has a hint of its own,
    // the status bar shows that hint.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(entry).center());
    QTRY_VERIFY(entry->menu()->isVisible());
    // QTRY_COMPARE polls, because the hint reaches the status bar only after the menu has opened
    // and processed events.
    QTRY_COMPARE(f.window->statusBar()->currentMessage(),
                 QStringLiteral("Entry to the more advanced and difficult parts of the Ravlo"));
    // The first pop-up is closed before the second is opened, so the next status message comes
    // only from the Run menu.
    entry->menu()->close();
    QAction* action = f.window->commandAction(cmd::Save500);
    // Index 1 takes Run to be the second bar action, which holds while the simple bar has File and
    // then Run with no separator between them.
    QMenu* run = bar->actions()[1]->menu();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(run->menuAction()).center());
    QTRY_VERIFY(run->isVisible());
    // Moving the mouse over the item, without clicking, highlights it, and the highlight alone
    // must put its hint into the status bar.
    QTest::mouseMove(run, run->actionGeometry(action).center());
    QTRY_COMPARE(f.window->statusBar()->currentMessage(),
                 QStringLiteral("Make 500 basic-crosswords and save them in a directory"));
    run->close();
  }

  void saveItemsEnabledOnceATemplateIsOpen() {
    GuiFixture f;
    f.window->runMenuCommand(cmd::GoToAdvanced);
    // Before any template is open, Save is disabled in the advanced menu.
    QVERIFY(!f.window->commandAction(cmd::SaveTemplate)->isEnabled());
    QVERIFY(f.openTemplate("model1.skb"));
    // Another command is run after the template opens, and the enabled states are read only once
    // that command has been handled.
    f.window->runMenuCommand(cmd::Indicate);
    QVERIFY(f.window->commandAction(cmd::SaveTemplate)->isEnabled());
    QVERIFY(f.window->commandAction(cmd::SaveTemplateAs)->isEnabled());
  }

  // Every item chosen with the mouse over the first bundled template; each row names what the
  // operation shows first (every dialog is cancelled, every build stopped at its first key poll
  // and not continued).
  void eachItemReachesItsOperation_data() {
    QTest::addColumn<bool>("advanced");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("observed");
    auto row = [](bool adv, int id, const char* observed) {
      // Row names join the menu state and the id, for example "simple 11852" for Wizard, so a
      // failing row names the item it tried.
      QTest::addRow("%s %d", adv ? "advanced" : "simple", id) << adv << id << QString::fromLatin1(observed);
    };
    // An observed value is either a special word handled directly in the test or a prefix-and-text
    // entry looked for in the fake UI's log. The prefixes are modal, status, message, input, file,
    // help and handover.
    row(false, cmd::Wizard, "modal:wizard");
    row(false, cmd::MakeFive, "status:Building crossword - stop with esc-key - 1-9 keys tear down");
    row(false, cmd::Save500, "message:Making more?");
    row(false, cmd::MakeBasicCrossword, "message:Making more?");
    row(false, cmd::DeleteWizard, "modal:delete");
    row(false, cmd::CallInPenlow, "handover:activate");
    row(false, cmd::WriteAndCorrect, "respect:on");
    row(false, cmd::GoToAdvanced, "menu:advanced");
    row(false, cmd::HelpContents, "help:index.html");
    row(false, cmd::AboutSimple, "modal:about");
    row(false, cmd::Exit, "closed");
    row(true, cmd::OpenTemplate, "file:template:open");
    row(true, cmd::SaveTemplate, "file:template:save");
    row(true, cmd::SaveTemplateAs, "file:template:save");
    // Exit has the same id, 24310, in both menus, so it is tried once from each.
    row(true, cmd::Exit, "closed");
    row(true, cmd::ChangeSize, "modal:size");
    row(true, cmd::Zoom, "input:Zoom");
    row(true, cmd::Swap, "swapped");
    row(true, cmd::Clean, "cleaned");
    // A bare "message:" has nothing after the colon and is passed to logged unchanged, just like
    // the longer entries.
    row(true, cmd::LoadAsModel, "message:");
    row(true, cmd::SaveAsModel, "file:model:save");
    row(true, cmd::LoadDictionary, "file:vocabulary:open");
    row(true, cmd::UnionDictionary, "file:vocabulary:open");
    row(true, cmd::SubDictionary, "file:vocabulary:open");
    row(true, cmd::JoinDictionary, "file:vocabulary:open");
    row(true, cmd::SaveDictionary, "file:vocabulary:save");
    row(true, cmd::ChangeContents, "modal:contents");
    row(true, cmd::Indicate, "message:");
    row(true, cmd::SearchWord, "input:Words from grep");
    row(true, cmd::ChangeLanguage, "modal:language");
    row(true, cmd::MakeAnagrams, "modal:anagramsearch");
    row(true, cmd::NewWalk, "modal:walkeditor");
    row(true, cmd::LookAndChange, "modal:walkeditor");
    row(true, cmd::OptimizeControl, "message:");
    row(true, cmd::AutomatedWalk, "wait");
    row(true, cmd::LoadWalk, "file:walk:open");
    row(true, cmd::SaveWalk, "file:walk:save");
    row(true, cmd::ChangeParameters, "modal:parameters");
    row(true, cmd::LoadParameters, "file:parameters:open");
    row(true, cmd::SaveParameters, "file:parameters:save");
    row(true, cmd::GoToSimple, "menu:simple");
    row(true, cmd::Check, "message:Cannot build");
    row(true, cmd::SavingPlace, "input:Where to put");
    row(true, cmd::GenerateGivenLetters, "message:Making more?");
    row(true, cmd::GenerateGivenWords, "modal:forced");
    row(true, cmd::GenerateAllLetters, "message:Making more?");
    row(true, cmd::HelpIndex, "help:index.html");
    row(true, cmd::About, "modal:about");
  }

  void eachItemReachesItsOperation() {
    QFETCH(bool, advanced);
    QFETCH(int, id);
    QFETCH(QString, observed);
    GuiFixture f;
    // Every row starts from the first bundled template, so the commands that act on the grid have
    // a model to work on.
    QVERIFY(f.openTemplate("model1.skb"));
    // Save must ask for a name rather than write over the bundled template.
    f.app().state().templateDialog.fileName.clear();
    if (advanced) f.window->runMenuCommand(cmd::GoToAdvanced);
    f.show();
    // The log is cleared after setup, so only entries caused by the chosen item can satisfy the
    // check.
    f.ui.log.clear();
    // Each key poll now reports escape, so every build stops at its first poll and the "Making
    // more?" question is answered by the fake UI.
    f.ui.escapeAlways = true;
    // Check says nothing when model and walk are ready; without a walk it names what is missing.
    if (id == cmd::Check) f.app().state().walk = Walk();
    // The model is copied before the command, so the swap check can compare the new sizes with the
    // old ones, for example 10 wide by 13 high becoming 13 by 10.
    const GridDocument before = f.app().model();
    const bool respectBefore = f.app().respectGivenLetters();
    f.chooseWithMouse(id);
    // Commands run from a menu may still be active when the click returns, so the test waits until
    // none is running before it checks anything.
    QTRY_VERIFY(!f.window->commandRunning());
    const std::string want = observed.toStdString();
    if (want == "closed") {
      QTRY_VERIFY(!f.window->isVisible());
    } else if (want == "respect:on") {
      // The comparison is against the negated earlier value, so this passes whichever way Write
      // and correct toggles the setting.
      QCOMPARE(f.app().respectGivenLetters(), !respectBefore);
    } else if (want == "menu:advanced") {
      QVERIFY(f.window->advancedMenuShown());
    } else if (want == "menu:simple") {
      QVERIFY(!f.window->advancedMenuShown());
    } else if (want == "swapped") {
      QCOMPARE(f.app().model().width(), before.height());
      QCOMPARE(f.app().model().height(), before.width());
    } else if (want == "cleaned") {
      // Clean is shown only by the model being marked modified, not by comparing cells.
      QVERIFY(f.app().model().modified);
    } else {
      // On failure, the message lists every log entry separated by " / ", so the wrong first
      // operation can be seen.
      QVERIFY2(f.ui.logged(want), qPrintable(QString::fromStdString("wanted " + want + " in: " + [&] {
                 std::string all;
                 for (const auto& l : f.ui.log) all += l + " / ";
                 return all;
               }())));
    }
    // Nothing was built: every build was stopped at its first poll.
    QVERIFY(f.crosswords().size() <= 1);
  }
};

// QTEST_MAIN supplies main and runs each private slot. Any slot that has a matching _data slot
// runs once per row.
QTEST_MAIN(MenuTableTest)
#include "MenuTableTest.moc"
