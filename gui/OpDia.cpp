// "Set up fuzzy parameters".
#include "gui/OpDia.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/DialogKit.h"
#include "gui/GuiText.h"

namespace ravlo::gui {
namespace {

// Labels in buffer order.
const char* const kLabels[OpTransport::kFields] = {
    "Accept p/c.",
    "Find no more than",
    "Stop search after:",
    "Small return (steps backwards):",
    "Time (sec.) between small returns",
    "No. of small returns before big return:",
    "Big return (steps backwards):",
};

}  // namespace

// Builds a dialog of seven line edits filled from the caller's buffer: the first three sit under
// "Selection of words", the other four under "Time-setting". Save hands the texts shown to the
// save callback. Load passes a copy of the shown texts to the load callback and displays the
// result only when the callback returns true. The caller's buffer is written only by accept, so
// Cancel, Save and Load leave it untouched.
OpDia::OpDia(OpTransport& buffer, SaveButton save, LoadButton load, QWidget* parent)
    : QDialog(parent), m_buffer(buffer), m_save(std::move(save)), m_load(std::move(load)) {
  setWindowTitle("Set up fuzzy parameters");
  auto* layout = new QVBoxLayout(this);
  auto* selection = new QGroupBox("Selection of words:", this);
  auto* timing = new QGroupBox("Time-setting:", this);
  auto* selectionGrid = new QGridLayout(selection);
  auto* timingGrid = new QGridLayout(timing);
  for (int i = 0; i < OpTransport::kFields; ++i) {
    // Index 0 to 2 fill rows 0 to 2 of the selection box; the rest go to the timing box at row i -
    // 3, so index 4 lands on row 1.
    QGroupBox* box = i < 3 ? selection : timing;
    QGridLayout* grid = i < 3 ? selectionGrid : timingGrid;
    const int row = i < 3 ? i : i - 3;
    auto* edit = limitedEdit(kOpControlIds[static_cast<size_t>(i)], kOpFieldLimit - 1, box);
    edit->setMaximumWidth(80);
    auto* label = new QLabel(kLabels[i], box);
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    m_fields[static_cast<size_t>(i)] = edit;
  }
  layout->addWidget(selection);
  layout->addWidget(timing);

  auto* buttons = new QHBoxLayout;
  QPushButton* ok = idButton(kOkId, "OK", this);
  ok->setDefault(true);
  QPushButton* cancel = idButton(kCancelId, "Cancel", this);
  QPushButton* saveButton = idButton(kSaveButton, "Save", this);
  QPushButton* loadButton = idButton(kLoadButton, "Load", this);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch();
  buttons->addWidget(saveButton);
  buttons->addWidget(loadButton);
  layout->addLayout(buttons);

  connect(ok, &QPushButton::clicked, this, &OpDia::accept);
  connect(cancel, &QPushButton::clicked, this, &OpDia::reject);
  connect(saveButton, &QPushButton::clicked, this, [this] {
    if (m_save) m_save(fieldsAsBuffer());
  });
  connect(loadButton, &QPushButton::clicked, this, [this] {
    if (!m_load) return;
    // Load starts from the texts shown, so any field the callback leaves alone keeps what the user
    // typed.
    OpTransport working = fieldsAsBuffer();
    if (m_load(working)) showBuffer(working);
  });
  // The edits must exist before this call, since it writes into m_fields and resets each length
  // limit.
  showBuffer(buffer);
}

void OpDia::showBuffer(const OpTransport& buffer) {
  for (int i = 0; i < OpTransport::kFields; ++i) {
    const QString text = toQt(buffer.fields[static_cast<size_t>(i)]);
    QLineEdit* edit = m_fields[static_cast<size_t>(i)];
    // Three digits can be typed, but a value from a file may be longer; cutting it to three
    // digits would change it without the user noticing.
    edit->setMaxLength(std::max<int>(kOpFieldLimit - 1, static_cast<int>(text.size())));
    edit->setText(text);
  }
}

OpTransport OpDia::fieldsAsBuffer() const {
  // Every field is overwritten from its edit, in the same order as kLabels.
  OpTransport buffer;
  for (int i = 0; i < OpTransport::kFields; ++i)
    buffer.fields[static_cast<size_t>(i)] = fromQt(m_fields[static_cast<size_t>(i)]->text());
  return buffer;
}

void OpDia::accept() {
  // The copy is made before closing, so the caller's buffer changes only on OK.
  m_buffer = fieldsAsBuffer();
  QDialog::accept();
}

}  // namespace ravlo::gui
