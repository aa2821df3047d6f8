// " Size of crossword to build ".
#include "gui/TSizeDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

#include "gui/DialogKit.h"
#include "gui/GuiText.h"

namespace ravlo::gui {
namespace {

// The number a text starts with (as atoi reads it), without overflow: anything far out of range
// reads as a large number.
long leadingNumber(const std::string& text) {
  // Skips leading spaces and tabs, takes one sign, then reads digits up to the first non-digit.
  // Each step clamps at 1000000000, so "  +7x" gives 7, "-5" gives -5, an empty text gives 0, and
  // "99999999999" gives 1000000000, which the size check refuses.
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    n = std::min(n * 10 + (text[i] - '0'), 1000000000L);
  return negative ? -n : n;
}

}  // namespace

TSizeDialog::TSizeDialog(int width, int height, UiPort& ui, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_width(width), m_height(height) {
  setWindowTitle(" Size of crossword to build ");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Give width and height of crossword:", this));
  auto* grid = new QGridLayout;
  // Both edits take at most 10 characters and start with the sizes passed in.
  m_heightEdit = limitedEdit(kHeightEdit, 10, this);
  m_widthEdit = limitedEdit(kWidthEdit, 10, this);
  m_heightEdit->setText(QString::number(height));
  m_widthEdit->setText(QString::number(width));
  grid->addWidget(new QLabel("Heigh:", this), 0, 0);
  grid->addWidget(m_heightEdit, 0, 1);
  grid->addWidget(new QLabel("Width:", this), 1, 0);
  grid->addWidget(m_widthEdit, 1, 1);
  layout->addLayout(grid);
  auto* row = new QHBoxLayout;
  QPushButton* cancel = idButton(kCancelId, "Cancel", this);
  QPushButton* ok = idButton(kOkId, " OK ", this);
  ok->setDefault(true);
  row->addWidget(cancel);
  row->addWidget(ok);
  layout->addLayout(row);
  // OK goes to the overridden accept, which checks before closing; Cancel closes at once and
  // leaves width and height as they were passed.
  connect(ok, &QPushButton::clicked, this, &TSizeDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<std::pair<int, int>> TSizeDialog::checkSize(const std::string& widthText,
                                                         const std::string& heightText, UiPort& ui) {
  const long width = leadingNumber(widthText);
  const long height = leadingNumber(heightText);
  // Width is checked before height, so when both are wrong only the width message appears; for
  // example, a width of "41" stops at the first entry.
  const std::pair<const char*, long> checks[] = {{"Width", width}, {"Hight", height}};
  for (const auto& [name, value] : checks) {
    if (value >= kMinSide && value <= kMaxSide) continue;
    char text[128];
    std::snprintf(text, sizeof text, "The value for %s has to be between %d and %d", name,
                  kMinSide, kMaxSide);
    ui.message(text, "Wrong input", Buttons::Ok, Icon::Stop);
    return std::nullopt;
  }
  // Both values lie within 3..40 here, so they fit in int.
  return std::make_pair(static_cast<int>(width), static_cast<int>(height));
}

void TSizeDialog::accept() {
  // The sizes are stored and the dialog closed only when both pass; after the message the dialog
  // stays open with the texts as typed.
  const auto size = checkSize(fromQt(m_widthEdit->text()), fromQt(m_heightEdit->text()), m_ui);
  if (!size) return;
  m_width = size->first;
  m_height = size->second;
  QDialog::accept();
}

}  // namespace ravlo::gui
