// "Change the contents of the dictionary": a word field and buttons that add, delete and test
// the word at once, and start a new empty vocabulary.
#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QLineEdit;

namespace ravlo::gui {

class ManiDia : public QDialog {
  Q_OBJECT
public:
  static constexpr int kResource = 800;
  static constexpr int kWordField = 110;
  static constexpr int kWordChars = 39;  // 40 with the terminator
  static constexpr int kAddButton = 102;
  static constexpr int kTestButton = 103;
  static constexpr int kDeleteButton = 104;
  static constexpr int kClearAllButton = 109;

  // What the buttons do (the application's contentsAdd, contentsDelete, contentsTest and
  // contentsClearAll); the dialog stays open until End.
  struct Actions {
    std::function<void(const std::string&)> add;
    std::function<void(const std::string&)> remove;
    std::function<void(const std::string&)> test;
    std::function<void()> clearAll;
  };

  explicit ManiDia(Actions actions, QWidget* parent = nullptr);

  QLineEdit* wordField() const { return m_word; }

private:
  std::string field() const;

  Actions m_actions;
  QLineEdit* m_word;
};

}  // namespace ravlo::gui
