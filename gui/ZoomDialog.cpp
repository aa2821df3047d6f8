// The "Zoom" input dialog.
#include "gui/ZoomDialog.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "gui/InputDialog.h"

namespace ravlo::gui {

// Writes the whole percent, a point, then zoom*10000 modulo 100: 0.5 gives "50.0".
std::string ZoomDialog::zoomText(double zoom) {
  char text[64];
  std::snprintf(text, sizeof text, "%d.%d", static_cast<int>(zoom * 100),
                static_cast<int>(zoom * 10000) % 100);
  return text;
}

std::optional<double> ZoomDialog::zoomFromText(const std::string& text, UiPort& ui) {
  // Text that does not start with a number reads as 0 and is refused; "250" gives 2.5 and is
  // taken, while "4" gives 0.04 and is refused.
  const double zoom = std::strtod(text.c_str(), nullptr) / 100.0;
  if (std::isfinite(zoom) && zoom >= kMinZoom && zoom <= kMaxZoom) return zoom;
  ui.message("The value for Zoom-value has to be between 5 and 3000", "Wrong input", Buttons::Ok,
             Icon::Stop);
  return std::nullopt;
}

TextRequest ZoomDialog::request(double zoom) {
  TextRequest r;
  r.title = "Zoom";
  r.prompt = "Set Zomm";
  r.initial = zoomText(zoom);
  r.maxLength = kChars;
  return r;
}

std::optional<double> ZoomDialog::ask(double zoom, UiPort& ui, QWidget* parent) {
  std::optional<double> result;
  // The check runs on each entry the dialog passes and keeps its last result; a nullopt text means
  // Cancel.
  const auto text = InputDialog::ask(request(zoom), parent, [&](const std::string& entered) {
    result = zoomFromText(entered, ui);
    return result.has_value();
  });
  if (!text) return std::nullopt;
  return result;
}

}  // namespace ravlo::gui
