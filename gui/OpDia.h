// "Set up fuzzy parameters": the seven fields of the fuzzy parameters with Save and Load inside
// the dialog.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "shell/DialogModels.h"

class QLineEdit;

namespace ravlo::gui {

class OpDia : public QDialog {
  Q_OBJECT
public:
  // What the Save and Load buttons do with the buffer (the application's
  // saveParametersFromDialog and loadParametersIntoDialog): the path, or nullopt.
  using SaveButton = std::function<std::optional<std::string>(const OpTransport&)>;
  using LoadButton = std::function<std::optional<std::string>(OpTransport&)>;

  static constexpr int kSaveButton = 112;
  static constexpr int kLoadButton = 113;

  // The dialog edits `buffer`: OK copies the fields into it, Cancel leaves it as it was.
  OpDia(OpTransport& buffer, SaveButton save, LoadButton load, QWidget* parent = nullptr);

  // The field of buffer position i (0..6).
  QLineEdit* field(int i) const { return m_fields[static_cast<size_t>(i)]; }

  void accept() override;

private:
  void showBuffer(const OpTransport& buffer);
  OpTransport fieldsAsBuffer() const;

  OpTransport& m_buffer;
  SaveButton m_save;
  LoadButton m_load;
  std::array<QLineEdit*, OpTransport::kFields> m_fields{};
};

}  // namespace ravlo::gui
