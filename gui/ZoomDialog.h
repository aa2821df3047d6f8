// The "Zoom" input dialog: the zoom factor in percent, refused outside 5..3000 and asked again.
#pragma once

#include <optional>
#include <string>

#include "ground/UiPort.h"

class QWidget;

namespace ravlo::gui {

class ZoomDialog {
public:
  static constexpr double kMinZoom = 0.05;
  static constexpr double kMaxZoom = 30.0;
  static constexpr std::size_t kChars = 7;

  // "%d.%d": the zoom times 100, a point and the next two digits (1.09 shows as "109.0").
  static std::string zoomText(double zoom);
  // The zoom a text gives (the number it starts with, divided by 100), or nullopt when it lies
  // outside 0.05..30, after "The value for Zoom-value has to be between 5 and 3000".
  static std::optional<double> zoomFromText(const std::string& text, UiPort& ui);

  // The input dialog's request: "Zoom", "Set Zomm", the zoom as zoomText shows it, 7 characters.
  static TextRequest request(double zoom);
  // Shows the dialog until the value is good or the user cancels: the new zoom, or nullopt.
  static std::optional<double> ask(double zoom, UiPort& ui, QWidget* parent = nullptr);
};

}  // namespace ravlo::gui
