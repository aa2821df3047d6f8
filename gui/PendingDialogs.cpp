// Plain stand-ins for the dialogs of the desktop program that are drawn elsewhere: each asks for
// what its dialog asks for, with the dialog's title and texts, in the simplest widgets.
#include "gui/Modals.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/QtUi.h"

namespace ravlo {
namespace {

// Pairs the id a wizard picture button reports with its caption; the id is also set as the
// button's object name and becomes the picture of the returned WizardChoice.
struct WizardPicture {
  int id;
  const char* caption;
};

// Six pictures, laid out three per row by firstCrosswordWizard, fill grid rows 0 and 1 and leave
// row 2 for the count.
constexpr WizardPicture kPictures[] = {
    {102, "Model 1 10x10\nA little teaser - harder than it seems"},
    {103, "Model 2: 10x13\nSmall crossword with long words"},
    {104, "Model 3: 15x15: Traditional English, very easy to construct"},
    {105, "Anagrams\nGo directly to the anagram search"},
    {106, "Model 6: 10x24\nA funny tall one\njust for a change"},
    {107, "Model 4: 18x15\nStandard crossword as you find in magazines"},
};

// Answers the anagram search's requests for text with plain Qt input dialogs; each method returns
// false on Cancel and then leaves its strings untouched.
class AnagramInputs : public AnagramDialogHost {
public:
  explicit AnagramInputs(QWidget* parent) : m_parent(parent) {}
  bool inputText(std::string_view title, std::string_view prompt, int capacity,
                 std::string& text) override {
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(fromWin1252(title));
    dialog.setLabelText(fromWin1252(prompt));
    dialog.setTextValue(fromWin1252(text));
    // The edit accepts at most capacity - 1 characters, and never fewer than one: a capacity of 41
    // allows 40, and a capacity of 0 or 1 allows 1. Text enters the dialog through fromWin1252 and
    // leaves it through toWin1252, so the application keeps its own byte encoding.
    if (QLineEdit* edit = dialog.findChild<QLineEdit*>()) edit->setMaxLength(std::max(1, capacity - 1));
    if (dialog.exec() != QDialog::Accepted) return false;
    text = toWin1252(dialog.textValue());
    return true;
  }
  bool runGivenWordDialog(GivenWordEntries& entries) override {
    return twoFields(anadialog::kGivenWordCaption, anadialog::kTextLabel, entries.text,
                     anadialog::kGivenLabel, entries.given);
  }
  bool runListDialog(ListDialogEntries& entries) override {
    return twoFields(anadialog::kListCaption, anadialog::kTextLabel, entries.text,
                     anadialog::kListPathLabel, entries.path);
  }
  // The preset texts are handed back as they are, with no dialog shown.
  AnaParamTexts parameterTexts() override { return anaParamPresets(); }

private:
  // Builds a form with two labelled line edits and OK/Cancel. Both strings are overwritten
  // together from the edits, and only on OK.
  bool twoFields(const char* caption, const char* label1, std::string& text1, const char* label2,
                 std::string& text2) {
    QDialog dialog(m_parent);
    dialog.setWindowTitle(fromWin1252(caption));
    // The layout and its widgets are parented to the dialog on the stack, so they are deleted with
    // it when the method returns.
    auto* form = new QFormLayout(&dialog);
    auto* e1 = new QLineEdit(fromWin1252(text1));
    auto* e2 = new QLineEdit(fromWin1252(text2));
    form->addRow(fromWin1252(label1), e1);
    form->addRow(fromWin1252(label2), e2);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(box);
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return false;
    text1 = toWin1252(e1->text());
    text2 = toWin1252(e2->text());
    return true;
  }
  QWidget* m_parent;
};

class PendingModals : public Modals {
public:
  // The modals and the anagram inputs open their dialogs over the same parent widget, which they
  // only point to.
  explicit PendingModals(QWidget* parent) : m_parent(parent), m_anagrams(parent) {}

  std::optional<WizardChoice> firstCrosswordWizard() override {
    QDialog dialog(m_parent);
    dialog.setWindowTitle(QStringLiteral("Make your first crossword wizard "));
    auto* grid = new QGridLayout(&dialog);
    auto* count = new QComboBox;
    for (int i = 1; i <= 9; ++i) count->addItem(QString::number(i));
    // Index 2 preselects a count of 3. The result adds 1 to the index, so the nine entries give
    // counts 1 to 9.
    count->setCurrentIndex(2);
    int chosen = 0;
    int i = 0;
    for (const WizardPicture& p : kPictures) {
      auto* button = new QPushButton(QString::fromUtf8(p.caption));
      button->setObjectName(QString::number(p.id));
      // The lambda holds the stack dialog and chosen by reference; both stay valid because the
      // buttons can only fire while exec runs.
      QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &chosen, id = p.id] {
        chosen = id;
        dialog.accept();
      });
      // Button i goes to row i / 3, column i % 3, so the fifth picture (i = 4) lands at row 1,
      // column 1.
      grid->addWidget(button, i / 3, i % 3);
      ++i;
    }
    grid->addWidget(new QLabel(QStringLiteral("How many crosswords do you wish to make ?")), 2, 0, 1, 2);
    grid->addWidget(count, 2, 2);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    grid->addWidget(cancel, 3, 2);
    // Only a picture button sets chosen, so a nonzero id is required as well as acceptance.
    // Cancel, Escape or closing the window yield nullopt.
    if (dialog.exec() != QDialog::Accepted || chosen == 0) return std::nullopt;
    return WizardChoice{chosen, count->currentIndex() + 1};
  }

  void aboutBox() override {
    QMessageBox::about(m_parent, QStringLiteral("About the crossword Ravlo"),
                       QStringLiteral("Crossword Ravlo\nRavlo 5.0\nMay 28 2003"));
  }

  // Returns the height and width texts exactly as typed, with no checks, or nullopt on Cancel.
  std::optional<SizeTexts> sizeDialog(const SizeTexts& start) override {
    QDialog dialog(m_parent);
    dialog.setWindowTitle(QStringLiteral(" Size of crossword to build "));
    auto* form = new QFormLayout(&dialog);
    form->addRow(new QLabel(QStringLiteral("Give width and height of crossword:")));
    auto* height = new QLineEdit(fromWin1252(start.height));
    auto* width = new QLineEdit(fromWin1252(start.width));
    form->addRow(QStringLiteral("Heigh:"), height);
    form->addRow(QStringLiteral("Width:"), width);
    auto* box = new QDialogButtonBox;
    box->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    box->addButton(QStringLiteral(" OK "), QDialogButtonBox::AcceptRole);
    form->addRow(box);
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return SizeTexts{toWin1252(height->text()), toWin1252(width->text())};
  }

  // Offers one list item per model with its current count, and deletes the chosen model's
  // crosswords only when the list is confirmed.
  void deleteWizard(Application& app) override {
    const DeleteWizardCounts counts = app.deleteWizardCounts();
    QStringList items;
    for (int m = 0; m < kModelCount; ++m) {
      // A caption can span several lines but a list item shows only one, so line breaks become
      // spaces.
      items << fromWin1252(modelButtonCaption(m, counts.perModel[static_cast<size_t>(m)])).replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    bool ok = false;
    const QString item = QInputDialog::getItem(m_parent, QStringLiteral("Deleting - Wizard"),
                                               fromWin1252(totalCaption(counts.total)), items, 0, false, &ok);
    // Items are appended in model order, so the chosen item's index is the model number: the third
    // item deletes model 2.
    if (ok) app.deleteModelCrosswords(static_cast<int>(items.indexOf(item)));
  }

  // The dialog stays open until End. Each other button acts at once on the word in the edit, and
  // the dialog's result is ignored.
  void contentsDialog(Application& app) override {
    QDialog dialog(m_parent);
    dialog.setWindowTitle(QStringLiteral("Change the contents of the dictionary"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* word = new QLineEdit;
    word->setMaxLength(40);
    layout->addWidget(word);
    auto* row = new QDialogButtonBox;
    // Adds an action-role button whose click runs action; the actions capture the word edit and
    // app by reference, which stay valid for the whole exec.
    auto add = [&](const char* text, auto action) {
      QPushButton* b = row->addButton(QString::fromLatin1(text), QDialogButtonBox::ActionRole);
      QObject::connect(b, &QPushButton::clicked, &dialog, action);
    };
    add("Add", [&] { app.contentsAdd(toWin1252(word->text())); });
    add("Delete", [&] { app.contentsDelete(toWin1252(word->text())); });
    add("Test", [&] { app.contentsTest(toWin1252(word->text())); });
    add("Clear all", [&] { app.contentsClearAll(); });
    add("End", [&] { dialog.accept(); });
    layout->addWidget(row);
    dialog.exec();
  }

  // Shows one edit per buffer field, labelled with that field's control id. Returns true only on
  // OK, after copying the edits into buffer.
  bool parameterDialog(Application& app, OpTransport& buffer) override {
    QDialog dialog(m_parent);
    dialog.setWindowTitle(QStringLiteral("Fuzzy parameters"));
    auto* form = new QFormLayout(&dialog);
    QLineEdit* edits[OpTransport::kFields];
    for (int i = 0; i < OpTransport::kFields; ++i) {
      edits[i] = new QLineEdit(fromWin1252(buffer.fields[static_cast<size_t>(i)]));
      edits[i]->setMaxLength(kOpFieldLimit);
      form->addRow(QString::number(kOpControlIds[static_cast<size_t>(i)]), edits[i]);
    }
    // read copies the edits into buffer and fill copies buffer into the edits: Save and OK use
    // read, Load uses fill.
    auto read = [&] {
      for (int i = 0; i < OpTransport::kFields; ++i) buffer.fields[static_cast<size_t>(i)] = toWin1252(edits[i]->text());
    };
    auto fill = [&] {
      for (int i = 0; i < OpTransport::kFields; ++i) edits[i]->setText(fromWin1252(buffer.fields[static_cast<size_t>(i)]));
    };
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QPushButton* save = box->addButton(QStringLiteral("Save"), QDialogButtonBox::ActionRole);
    QPushButton* load = box->addButton(QStringLiteral("Load"), QDialogButtonBox::ActionRole);
    // Save first writes the current edits into buffer and then hands buffer to the application.
    // The saved values are therefore the ones on screen, and buffer already holds them once Save
    // returns.
    QObject::connect(save, &QPushButton::clicked, &dialog, [&] { read(); app.saveParametersFromDialog(buffer); });
    // The edits are refilled only when the application reports a load; otherwise they keep what
    // was typed.
    QObject::connect(load, &QPushButton::clicked, &dialog, [&] { if (app.loadParametersIntoDialog(buffer)) fill(); });
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(box);
    if (dialog.exec() != QDialog::Accepted) return false;
    read();
    return true;
  }

  // The words of tvang.txt and the settings are used as they stand.
  bool forcedWordDialog(ForcedWordDialogData&) override { return true; }

  // Lists seven language ids by name and returns the id of the chosen name, or nullopt on Cancel.
  std::optional<int> languageDialog(int current) override {
    QStringList names;
    QList<int> ids;
    for (int id : {0, 2, 3, 4, 5, 9, 10}) {
      names << QString::fromLatin1(Language::name(id));
      ids << id;
    }
    bool ok = false;
    // The current language is preselected. If current is not among the seven ids, indexOf gives -1
    // and std::max falls back to the first entry.
    const QString chosen = QInputDialog::getItem(m_parent, QStringLiteral("Language"), QStringLiteral("Language"),
                                                 names, std::max<qsizetype>(0, ids.indexOf(current)), false, &ok);
    if (!ok) return std::nullopt;
    // names and ids were filled in step, so the name's index picks the matching id. The list is
    // not editable, so a confirmed choice is always one of names.
    return ids[names.indexOf(chosen)];
  }

  // Every call returns the same AnagramInputs, which lives as long as these modals.
  AnagramDialogHost* anagramDialogs(Application&) override { return &m_anagrams; }

  void anagramSearch(Application& app) override {
    QDialog dialog(m_parent);
    dialog.setWindowTitle(QString::fromLatin1(anadialog::kCaption));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QString::fromLatin1(anadialog::kChooseLabel)));
    // pressed starts as Cancel, so closing the window or pressing Escape, which set nothing, runs
    // no search.
    int pressed = anadialog::kCancelButton;
    const std::pair<int, const char*> buttons[] = {
        {anadialog::kStandardButton, anadialog::kStandardText},
        {anadialog::kGivenWordButton, anadialog::kGivenWordText},
        {anadialog::kVerbButton, anadialog::kVerbText},
        {anadialog::kListButton, anadialog::kListText},
        {anadialog::kCancelButton, anadialog::kCancelText}};
    for (const auto& [id, text] : buttons) {
      auto* button = new QPushButton(QString::fromLatin1(text));
      // The init-capture copies the button's id into the lambda. pressed is written through a
      // reference that lives until exec returns.
      QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &pressed, id = id] {
        pressed = id;
        dialog.accept();
      });
      layout->addWidget(button);
    }
    dialog.exec();
    // The dialog closes after any button, as AnaDialog did; the search runs afterwards.
    if (pressed != anadialog::kCancelButton) app.pressAnagramButton(pressed);
  }
  WalkEditorView* walkEditorView() override { return nullptr; }

private:
  QWidget* m_parent;
  AnagramInputs m_anagrams;
};

}  // namespace

// The modals keep parent only as a plain pointer, so that widget has to outlive the returned
// object.
std::unique_ptr<Modals> makeModals(QWidget* parent) { return std::make_unique<PendingModals>(parent); }

}  // namespace ravlo
