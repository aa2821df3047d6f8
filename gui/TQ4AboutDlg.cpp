// "About the crossword Ravlo".
#include "gui/TQ4AboutDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/DialogKit.h"

namespace ravlo::gui {
namespace {

// The picture button: a small crossword drawn in the colours of the grid view.
QIcon aboutPicture() {
  // Draws a 3 by 3 crossword of 16-pixel squares on a white 48-pixel picture: each '#' in rows
  // becomes a black square, and any other character is centred as a letter in its square.
  QPixmap picture(48, 48);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  const char* rows[] = {"R#V", "A#L", "VLO"};
  painter.setFont(QFont("DejaVu Sans", 9, QFont::Bold));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const QRect square(c * 16, r * 16, 16, 16);
      if (rows[r][c] == '#')
        painter.fillRect(square, Qt::black);
      else
        painter.drawText(square, Qt::AlignCenter, QString(QChar(rows[r][c])));
    }
  // The red frame, 2 pixels wide, is drawn last and lies inside the 48 by 48 edge (from 1,1 with
  // side 46), so the letters and black squares are beneath it.
  painter.setPen(QPen(QColor(200, 0, 0), 2));
  painter.drawRect(1, 1, 46, 46);
  return QIcon(picture);
}

}  // namespace

// The " 5.0" and the date are fixed in the format; only the product name comes from kProductName.
QString TQ4AboutDlg::versionText() {
  return QStringLiteral("%1 5.0\nMay 28 2003").arg(kProductName);
}

TQ4AboutDlg::TQ4AboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("About the crossword Ravlo");
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* picture = new QPushButton(this);
  picture->setObjectName("picture");
  picture->setIcon(aboutPicture());
  // Matches the 48 by 48 picture, so the icon is shown at its own size.
  picture->setIconSize(QSize(48, 48));
  picture->setFlat(true);
  top->addWidget(picture);
  auto* name = new QLabel("Crossword Ravlo", this);
  QFont big = name->font();
  big.setPointSize(big.pointSize() + 4);
  big.setBold(true);
  name->setFont(big);
  top->addWidget(name);
  top->addStretch();
  layout->addLayout(top);
  auto* version = new QLabel(versionText(), this);
  version->setObjectName("version");
  layout->addWidget(version);
  auto* legal = new QLabel(
      "A crossword construction suite.\nFree software; it comes with no warranty.", this);
  legal->setObjectName("legal");
  layout->addWidget(legal);
  // The special-build line is always created, but it is shown only when kSpecialBuild holds at
  // least one character.
  auto* special = new QLabel(kSpecialBuild, this);
  special->setObjectName("special");
  special->setVisible(*kSpecialBuild != '\0');
  layout->addWidget(special);
  auto* row = new QHBoxLayout;
  // This is the only button; because it is the default, Enter also closes the dialog through
  // accept.
  QPushButton* ok = idButton(kOkId, "OK", this);
  ok->setDefault(true);
  row->addStretch();
  row->addWidget(ok);
  layout->addLayout(row);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace ravlo::gui
