// A scripted stand-in for the user: records every message box and answers from a script.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ground/UiPort.h"

namespace ravlo::test {

struct RecordedMessage {
  std::string text;
  std::string caption;
  Buttons buttons;
  Icon icon;
};

class FakeUi : public UiPort {
public:
  // Answers given to message boxes in order; when the script runs out, Ok / Yes / Ok.
  std::deque<Answer> answers;
  // Keys handed out by pollKey in order; keys::None after that.
  std::deque<int> keys;
  std::vector<RecordedMessage> messages;
  std::vector<std::string> statuses;
  std::vector<ProgressView> progress;
  // Answers of file and input dialogs in order (nullopt = Cancel); Cancel when they run out.
  std::deque<std::optional<std::string>> files;
  std::deque<std::optional<std::string>> texts;
  std::vector<FileRequest> fileRequests;
  std::vector<TextRequest> textRequests;
  std::vector<std::string> editedFiles;
  std::vector<bool> waitCursors;
  int beeps = 0;
  int pollCount = 0;
  bool cursorVisible = true;

  Answer message(std::string_view text, std::string_view caption, Buttons buttons,
                 Icon icon) override {
    messages.push_back({std::string(text), std::string(caption), buttons, icon});
    if (!answers.empty()) {
      const Answer a = answers.front();
      answers.pop_front();
      return a;
    }
    return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
  }
  void status(std::string_view text) override { statuses.emplace_back(text); }
  void beep() override { ++beeps; }
  void showCursor(bool visible) override { cursorVisible = visible; }
  int pollKey() override {
    ++pollCount;
    if (keys.empty()) return keys::None;
    const int k = keys.front();
    keys.pop_front();
    return k;
  }
  void drawProgress(const ProgressView& view) override { progress.push_back(view); }
  void waitCursor(bool on) override { waitCursors.push_back(on); }
  std::optional<std::string> chooseFile(const FileRequest& request) override {
    fileRequests.push_back(request);
    return next(files);
  }
  std::optional<std::string> inputText(const TextRequest& request) override {
    textRequests.push_back(request);
    std::optional<std::string> t = next(texts);
    if (t && t->size() > request.maxLength) t->resize(request.maxLength);
    return t;
  }
  bool openTextEditor(const std::string& path) override {
    editedFiles.push_back(path);
    return true;
  }

  static std::optional<std::string> next(std::deque<std::optional<std::string>>& q) {
    if (q.empty()) return std::nullopt;
    std::optional<std::string> v = q.front();
    q.pop_front();
    return v;
  }

  // The captions of all messages so far, for compact assertions.
  std::vector<std::string> captions() const {
    std::vector<std::string> c;
    for (const auto& m : messages) c.push_back(m.caption);
    return c;
  }
};

}  // namespace ravlo::test
