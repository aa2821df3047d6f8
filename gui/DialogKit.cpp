// The parts the dialogs share.
#include "gui/DialogKit.h"

#include "gui/GuiText.h"

namespace ravlo::gui {

// Id 1 gives the object name "1".
QString controlName(int id) { return QString::number(id); }

QValidator::State Win1252Validator::validate(QString& input, int& /*pos*/) const {
  // Any character canEncode refuses makes the whole input Invalid (never Intermediate), so the
  // edit rejects that keystroke or paste outright.
  return canEncode(input) ? Acceptable : Invalid;
}

QLineEdit* limitedEdit(int id, int maxChars, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(controlName(id));
  edit->setMaxLength(maxChars);
  // The validator is parented to the edit and is destroyed with it.
  edit->setValidator(new Win1252Validator(edit));
  return edit;
}

QPushButton* idButton(int id, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(controlName(id));
  // With auto-default off, a focused button does not take Enter; only a button set as default
  // does.
  button->setAutoDefault(false);
  return button;
}

}  // namespace ravlo::gui
