// " Size of crossword to build ": the model's width and height, refused outside 3..40 and asked
// again.
#pragma once

#include <QDialog>

#include <optional>
#include <string>
#include <utility>

#include "ground/UiPort.h"

class QLineEdit;

namespace ravlo::gui {

class TSizeDialog : public QDialog {
  Q_OBJECT
public:
  static constexpr int kResource = 302;
  static constexpr int kHeightEdit = 107;
  static constexpr int kWidthEdit = 108;
  // The message names 3 as the smallest size; the check agrees with it.
  static constexpr int kMinSide = 3;
  static constexpr int kMaxSide = 40;

  TSizeDialog(int width, int height, UiPort& ui, QWidget* parent = nullptr);

  int width() const { return m_width; }
  int height() const { return m_height; }

  // OK checks the width, then the height; the first bad one is reported and the dialog stays.
  void accept() override;
  // That check on the two texts as typed: {width, height}, or nullopt after the message.
  static std::optional<std::pair<int, int>> checkSize(const std::string& widthText,
                                                      const std::string& heightText, UiPort& ui);

private:
  UiPort& m_ui;
  QLineEdit* m_heightEdit;
  QLineEdit* m_widthEdit;
  int m_width;
  int m_height;
};

}  // namespace ravlo::gui
