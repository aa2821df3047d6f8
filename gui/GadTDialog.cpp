// "Make your first crossword wizard ".
#include "gui/GadTDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "gui/DialogKit.h"
#include "gui/GuiText.h"
#include "shell/DialogModels.h"

namespace ravlo::gui {
namespace {

// Side of each model picture in pixels. Each caption is 40 pixels wider (190) so that it can wrap
// under its picture.
constexpr int kPictureSize = 150;

}  // namespace

// The pictures are laid out in this order, three to a row, so 107 ("Model 4") comes last.
// pictureId reports the id and not the position, and the model and template names travel with it.
const GadTDialog::Picture GadTDialog::kPictures[kPictureCount] = {
    {102, "Model 1 10x10\nA little teaser - harder than it seems", "model1.ktd", "model1.skb"},
    {103, "Model 2: 10x13\nSmall crossword with long words", "model2.ktd", "model2.skb"},
    {104, "Model 3: 15x15: Traditional English, very easy to construct", "model3.ktd",
     "model3.skb"},
    {105, "No crossword now:\ngo directly to the anagram search\n(names, words and sentences)",
     "model5.ktd", "model5.skb"},
    {106, "Model 6: 10x24\nA funny tall one\njust for a change", "model6.ktd", "model6.skb"},
    {107, "Model 4: 18x15\nStandard crossword as you find in magazines", "model4.ktd",
     "model4.skb"},
};

// Cells are square and of one size on both axes, chosen so that the longer side fits in size - 2
// pixels, and the grid is centred. For size 150 and a 10x13 grid: cell = 148 / 13 = 11, left =
// (150 - 110) / 2 = 20, top = (150 - 143) / 2 = 3. When readModelShape gives nothing, the result
// is a flat grey square.
QPixmap GadTDialog::modelPicture(const std::string& gridFile, int size) {
  QPixmap picture(size, size);
  // Transparent, so the strips beside a grid that is not square show the label's own background.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  const std::optional<dialogs::ModelShape> shape = dialogs::readModelShape(gridFile);
  if (!shape) {
    painter.fillRect(picture.rect(), QColor(200, 200, 200));
    return picture;
  }
  const int w = shape->width;
  const int h = shape->height;
  // The max with 1 keeps the cell positive when the longer side exceeds size - 2 pixels.
  const int cell = std::max(1, (size - 2) / std::max(w, h));
  const int left = (size - cell * w) / 2;
  const int top = (size - cell * h) / 2;
  painter.fillRect(left, top, cell * w, cell * h, Qt::white);
  // isClue takes a 1-based column and row, like the loops.
  for (int c = 1; c <= w; ++c)
    for (int r = 1; r <= h; ++r)
      if (shape->isClue(c, r))
        painter.fillRect(left + (c - 1) * cell, top + (r - 1) * cell, cell, cell,
                         QColor(40, 40, 110));
  // Pen width 0 draws a one-pixel line at any scale. These loops draw w + 1 vertical lines and h +
  // 1 horizontal lines, outer edges included.
  painter.setPen(QPen(QColor(160, 160, 160), 0));
  for (int c = 0; c <= w; ++c)
    painter.drawLine(left + c * cell, top, left + c * cell, top + h * cell);
  for (int r = 0; r <= h; ++r)
    painter.drawLine(left, top + r * cell, left + w * cell, top + r * cell);
  // The red frame is drawn last so that it covers the grey outer lines.
  painter.setPen(QPen(QColor(200, 0, 0), 2));
  painter.drawRect(left, top, cell * w, cell * h);
  return picture;
}

// Delegates to the locate constructor. Each model name is joined to dataDirectory with a '/'.
GadTDialog::GadTDialog(const std::string& dataDirectory, QWidget* parent)
    : GadTDialog([dataDirectory](const std::string& name) { return dataDirectory + "/" + name; },
                 parent) {}

// The dialog has no OK button. A left click on a picture accepts it through eventFilter, and
// Cancel rejects it, leaving pictureId and count at 0.
GadTDialog::GadTDialog(const std::function<std::string(const std::string&)>& locate, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle("Make your first crossword wizard ");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  int i = 0;
  for (const Picture& p : kPictures) {
    auto* picture = new QLabel(this);
    picture->setObjectName(controlName(p.id));
    picture->setPixmap(modelPicture(locate(p.model), kPictureSize));
    picture->setAlignment(Qt::AlignCenter);
    picture->setCursor(Qt::PointingHandCursor);
    picture->setFrameShape(QFrame::Panel);
    picture->setFrameShadow(QFrame::Raised);
    // Labels emit no click signal, so their mouse presses are caught in this dialog's eventFilter.
    picture->installEventFilter(this);
    auto* caption = new QLabel(p.caption, this);
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    caption->setWordWrap(true);
    caption->setFixedWidth(kPictureSize + 40);
    // Each picture takes an even grid row and its caption the odd row below it. For i = 4, the
    // picture goes to row 2, column 1 and the caption to row 3, column 1.
    grid->addWidget(picture, (i / 3) * 2, i % 3, Qt::AlignHCenter);
    grid->addWidget(caption, (i / 3) * 2 + 1, i % 3, Qt::AlignHCenter | Qt::AlignTop);
    ++i;
  }
  layout->addLayout(grid);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("How many crosswords do you wish to make ?", this));
  m_countList = new QComboBox(this);
  m_countList->setObjectName(controlName(kCountList));
  for (int n = 1; n <= 9; ++n) m_countList->addItem(QString::number(n));
  // Index 2 is the item "3", the count offered by default.
  m_countList->setCurrentIndex(2);
  row->addWidget(m_countList);
  row->addStretch();
  QPushButton* cancel = idButton(kCancelId, "Cancel", this);
  row->addWidget(cancel);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  layout->addLayout(row);
}

// The clicked label is matched by the object name the constructor gave it. Any other event, or a
// press on another object, goes on to QDialog.
bool GadTDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // Pictures are tested in id order; the first that holds the click wins.
    for (const Picture& p : kPictures) {
      if (watched->objectName() != controlName(p.id)) continue;
      m_picture = p.id;
      // The items are "1".."9". The max keeps a failed parse, which gives 0, at 1.
      m_count = std::max(1, m_countList->currentText().toInt());
      accept();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace ravlo::gui
