// The one-line input dialog of the program.
#include "gui/InputDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

#include "gui/DialogKit.h"
#include "gui/GuiText.h"

namespace ravlo::gui {

// The limit is clamped to the int range because the line edit takes an int. The start text is cut
// to the same limit and selected, so typing replaces it.
InputDialog::InputDialog(const TextRequest& request, QWidget* parent, Check check)
    : QDialog(parent), m_check(std::move(check)) {
  setWindowTitle(toQt(request.title));
  auto* layout = new QVBoxLayout(this);
  auto* prompt = new QLabel(toQt(request.prompt), this);
  prompt->setObjectName("prompt");
  layout->addWidget(prompt);
  const size_t limit = std::min<size_t>(request.maxLength, std::numeric_limits<int>::max());
  m_edit = limitedEdit(101, static_cast<int>(limit), this);
  m_edit->setObjectName("edit");
  m_edit->setText(toQt(request.initial).left(static_cast<qsizetype>(limit)));
  m_edit->selectAll();
  m_edit->setMinimumWidth(320);
  layout->addWidget(m_edit);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
  ok->setObjectName(controlName(kOkId));
  ok->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(controlName(kCancelId));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

std::string InputDialog::text() const { return fromQt(m_edit->text()); }

// QDialog::accept is virtual, so both the OK button and Enter come here. The check sees the
// Windows-1252 text. When it fails, the dialog stays open and focus goes back to the edit.
void InputDialog::accept() {
  if (m_check && !m_check(text())) {
    m_edit->setFocus();
    return;
  }
  QDialog::accept();
}

// The text is read after exec returns, while the dialog still exists on this stack.
std::optional<std::string> InputDialog::ask(const TextRequest& request, QWidget* parent,
                                            Check check) {
  InputDialog dialog(request, parent, std::move(check));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.text();
}

}  // namespace ravlo::gui
