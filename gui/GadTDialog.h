// "Make your first crossword wizard ": six pictures of the bundled models, a click on one
// chooses it, and the number of crosswords to make.
#pragma once

#include <QDialog>
#include <QPixmap>

#include <functional>
#include <string>

class QComboBox;
class QLabel;

namespace ravlo::gui {

class GadTDialog : public QDialog {
  Q_OBJECT
public:
  static constexpr int kResource = 5;
  static constexpr int kFirstPicture = 102;  // 102..107
  static constexpr int kPictureCount = 6;
  static constexpr int kAnagramPicture = 105;
  static constexpr int kCountList = 114;

  struct Picture {
    int id;
    const char* caption;
    const char* model;     // the grid file drawn
    const char* templateFile;
  };
  static const Picture kPictures[kPictureCount];

  // dataDirectory holds the bundled models (model1.ktd .. model6.ktd).
  explicit GadTDialog(const std::string& dataDirectory, QWidget* parent = nullptr);
  // locate gives the path of each model by its file name ("" when there is none).
  explicit GadTDialog(const std::function<std::string(const std::string&)>& locate,
                      QWidget* parent = nullptr);

  // After a click: the picture's id and the count (at least 1).
  int pictureId() const { return m_picture; }
  int count() const { return m_count; }

  // The picture of a grid file: clue squares dark, letter squares white, fitted into
  // size x size pixels. A file that cannot be read gives a plain grey square.
  static QPixmap modelPicture(const std::string& gridFile, int size);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QComboBox* m_countList;
  int m_picture = 0;
  int m_count = 0;
};

}  // namespace ravlo::gui
