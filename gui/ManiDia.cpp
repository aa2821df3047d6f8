// "Change the contents of the dictionary".
#include "gui/ManiDia.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/DialogKit.h"
#include "gui/GuiText.h"

namespace ravlo::gui {

// Builds a dialog with one word field and five buttons. Add, Delete and Test pass the field's text
// to the matching callback in m_actions, Clear all calls its callback with no word, and End
// accepts. Nothing else closes the dialog, so several words can be handled in one visit. A
// callback left empty makes its button do nothing.
ManiDia::ManiDia(Actions actions, QWidget* parent) : QDialog(parent), m_actions(std::move(actions)) {
  setWindowTitle("Change the contents of the dictionary");
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel("Word:", this), 0, 0);
  m_word = limitedEdit(kWordField, kWordChars, this);
  m_word->setMinimumWidth(260);
  grid->addWidget(m_word, 0, 1, 1, 4);

  QPushButton* add = idButton(kAddButton, "Add", this);
  QPushButton* remove = idButton(kDeleteButton, "Delete", this);
  QPushButton* test = idButton(kTestButton, "Test", this);
  QPushButton* clearAll = idButton(kClearAllButton, "Clear all", this);
  QPushButton* end = idButton(kOkId, "End", this);
  grid->addWidget(add, 1, 0);
  grid->addWidget(remove, 1, 1);
  grid->addWidget(test, 1, 2);
  grid->addWidget(clearAll, 1, 3);
  grid->addWidget(end, 1, 4);

  // Empty fields do nothing, as each button's Part says; the check is here so that an empty
  // word never reaches the vocabulary.
  connect(add, &QPushButton::clicked, this, [this] {
    if (!field().empty() && m_actions.add) m_actions.add(field());
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    if (!field().empty() && m_actions.remove) m_actions.remove(field());
  });
  connect(test, &QPushButton::clicked, this, [this] {
    if (!field().empty() && m_actions.test) m_actions.test(field());
  });
  connect(clearAll, &QPushButton::clicked, this, [this] {
    // Clear all runs even when the field is empty, since it takes no word.
    if (m_actions.clearAll) m_actions.clearAll();
  });
  connect(end, &QPushButton::clicked, this, &QDialog::accept);
}

// The text is read again on each call, so each click acts on the word as it stands at that moment.
std::string ManiDia::field() const { return fromQt(m_word->text()); }

}  // namespace ravlo::gui
