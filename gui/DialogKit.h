// The parts the dialogs share: controls named by their ids, edits that take only Windows-1252
// text up to a limit, and the buttons OK and Cancel.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QValidator>

class QWidget;

namespace ravlo::gui {

// The object name of a control: its id as a decimal number, so tests and the main window find
// controls the way the dialogs' Parts number them.
QString controlName(int id);

// The common ids of OK and Cancel.
inline constexpr int kOkId = 1;
inline constexpr int kCancelId = 2;

// Refuses characters that Windows-1252 cannot hold, so a typed text always reaches the
// program whole.
class Win1252Validator : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

// A one-line edit named `id` that takes at most maxChars Windows-1252 characters.
QLineEdit* limitedEdit(int id, int maxChars, QWidget* parent);

// A push button named `id`.
QPushButton* idButton(int id, const QString& text, QWidget* parent);

}  // namespace ravlo::gui
