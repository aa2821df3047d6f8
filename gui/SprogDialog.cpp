// "Change language".
#include "gui/SprogDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "gui/DialogKit.h"
#include "shell/DialogModels.h"

namespace ravlo::gui {

// Ten language buttons, each with its control id, caption and language id; only the last one is
// disabled.
const SprogDialog::LanguageButton SprogDialog::kButtons[10] = {
    {11, "Danish", lang::Danish, true},        {14, "Swedish", lang::Swedish, true},
    {101, "Norwedish", lang::Norwegian, true}, {12, "Icelandish", lang::Icelandic, true},
    {102, "German", lang::German, true},       {13, "English", lang::English, true},
    {103, "Spanish", lang::Spanish, true},     {104, "French", lang::French, true},
    {105, "Dutch", lang::Dutch, true},         {106, "Italien", lang::Italian, false},
};

SprogDialog::SprogDialog(int current, QWidget* parent) : QDialog(parent), m_chosen(current) {
  setWindowTitle("Change language");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  int i = 0;
  for (const LanguageButton& b : kButtons) {
    QPushButton* button = idButton(b.controlId, b.text, this);
    button->setEnabled(b.enabled);
    button->setCheckable(false);
    // The current language's button is the default, so Enter picks it.
    if (b.languageId == current) button->setDefault(true);
    // Two buttons per row: entry i sits at row i / 2, column i % 2, which gives five rows.
    grid->addWidget(button, i / 2, i % 2);
    ++i;
    const int id = b.languageId;
    // A language button stores its id in m_chosen and closes the dialog as accepted.
    connect(button, &QPushButton::clicked, this, [this, id] {
      m_chosen = id;
      accept();
    });
  }
  layout->addLayout(grid);
  auto* row = new QHBoxLayout;
  QPushButton* ok = idButton(kOkId, "OK", this);
  ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  QPushButton* cancel = idButton(kCancelId, "Cancel", this);
  cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  layout->addLayout(row);
  // OK accepts with m_chosen still at current, so it keeps the current language. Cancel rejects,
  // which makes ask return nullopt.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<int> SprogDialog::ask(int current, QWidget* parent) {
  SprogDialog dialog(current, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.chosen();
}

}  // namespace ravlo::gui
