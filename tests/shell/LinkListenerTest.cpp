// Tests of the main window's answers to the link's messages, as another program sends them.
#include "shell/LinkListener.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <thread>

#include "shell/DrawingLink.h"
#include "support/FakePenlowRun.h"
#include "support/FakeUi.h"
#include "support/ScratchDir.h"

namespace ravlo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Sends from another thread (as another program would) while the listener answers here.
platform::SendResult sendWhileHandling(LinkListener& listener, const std::string& dir,
                                       const std::string& title, platform::LocalMessage message,
                                       int* handled = nullptr) {
  // The send runs on its own thread while this thread polls the future with a zero wait, calling
  // handlePending every 5 ms until the sender has its result, so the answer and the send both
  // complete within this one call.
  auto sent = std::async(std::launch::async, [&] {
    return platform::sendMessage({dir, "OWL_Window", title}, message, 5000ms);
  });
  // count sums what every handlePending call returned during the polling; it reaches the caller
  // only when handled is non-null.
  int count = 0;
  while (sent.wait_for(0ms) != std::future_status::ready) {
    count += listener.handlePending();
    std::this_thread::sleep_for(5ms);
  }
  if (handled) *handled = count;
  return sent.get();
}

// One row of the table: the registered message name, the wParam sent with it, the answer the
// sender must get, and whether a box captioned Hovsa must be shown.
struct AnswerCase {
  const char* name;
  std::int64_t wParam;
  std::int64_t answer;
  bool hovsa;
};

class LinkListenerAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(LinkListenerAnswers, AnswersWhateverTheParameters) {
  test::ScratchDir dir;
  test::FakeUi ui;
  LinkListener listener(ui, dir.str());
  ASSERT_TRUE(listener.open());
  EXPECT_EQ(listener.title(), "Ravlo");
  // lParam is the same negative value in every row, so the rows differ only by message name and
  // wParam.
  const AnswerCase c = GetParam();
  const platform::SendResult r =
      sendWhileHandling(listener, dir.str(), "Ravlo", {c.name, c.wParam, -123456789});
  ASSERT_EQ(r.status, platform::SendStatus::Answered);
  EXPECT_EQ(r.answer, c.answer);
  // Only the FraRavloMsg rows set hovsa: they expect exactly one box with this text and caption,
  // and every other row expects no box at all.
  if (c.hovsa) {
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Denne funktion burde v\xE6re umulig at kalde");
    EXPECT_EQ(ui.messages[0].caption, "Hovsa");
  } else {
    EXPECT_TRUE(ui.messages.empty());
  }
}

// OlvarAndTbqMsg answers 2 for wParam 0 and 77 alike; FraRavloMsg answers 0 and shows the box;
// MRUFILEMESSAGE and an unregistered name answer 0 without any box.
INSTANTIATE_TEST_SUITE_P(LinkListener, LinkListenerAnswers,
                         ::testing::Values(AnswerCase{"OlvarAndTbqMsg", 0, 2, false},
                                           AnswerCase{"OlvarAndTbqMsg", 77, 2, false},
                                           AnswerCase{"FraRavloMsg", 1, 0, true},
                                           AnswerCase{"FraRavloMsg", 2, 0, true},
                                           AnswerCase{"MRUFILEMESSAGE", 5, 0, false},
                                           AnswerCase{"SomethingElse", 1, 0, false}),
                         [](const auto& info) {
                           // Test names join message name and wParam, e.g. FraRavloMsg_2; each
                           // name/wParam pair in the table is distinct, so the names are unique.
                           return std::string(info.param.name) + "_" + std::to_string(info.param.wParam);
                         });

// The message box of a stray message waits for the user; the sender must not wait with it, and
// the window's event loop running inside the box must not answer the next message twice.
class BoxWatchingUi : public test::FakeUi {
public:
  // Hook run inside message() before FakeUi records the box; left empty, the class behaves as
  // FakeUi.
  std::function<void()> duringBox;
  Answer message(std::string_view text, std::string_view caption, Buttons buttons, Icon icon) override {
    if (duringBox) duringBox();
    return FakeUi::message(text, caption, buttons, icon);
  }
};

TEST(LinkListener, SenderHasItsAnswerBeforeTheBoxAndTheBoxIsNotReentered) {
  test::ScratchDir dir;
  BoxWatchingUi ui;
  LinkListener listener(ui, dir.str());
  ASSERT_TRUE(listener.open());
  std::future<platform::SendResult> sent;
  bool answeredBeforeBox = false;
  // Starts at -1 so the later check of 0 also proves that the hook ran and called handlePending.
  int nested = -1;
  ui.duringBox = [&] {
    // Waits up to 2000 ms from inside the box; ready means the listener had already answered the
    // sender before it showed the box.
    answeredBeforeBox = sent.wait_for(2000ms) == std::future_status::ready;
    nested = listener.handlePending();
  };
  // The hook captures sent by reference, so it sees this future, assigned after the hook was set.
  sent = std::async(std::launch::async, [&] {
    return platform::sendMessage({dir.str(), "OWL_Window", "Ravlo"}, {"FraRavloMsg", 1, 1}, 5000ms);
  });
  // waitFor keeps calling handlePending until one call handles the message; the box, and with it
  // the nested handlePending, runs inside that call.
  ASSERT_TRUE(test::waitFor([&] { return listener.handlePending() > 0; }));
  EXPECT_TRUE(answeredBeforeBox);
  EXPECT_EQ(nested, 0);
  EXPECT_EQ(sent.get().answer, 0);
  EXPECT_EQ(ui.captions(), std::vector<std::string>{"Hovsa"});
}

// A second instance listens under a name of its own; both answer the presence query.
TEST(LinkListener, TwoInstancesBothAnswer) {
  test::ScratchDir dir;
  test::FakeUi ui1;
  test::FakeUi ui2;
  LinkListener first(ui1, dir.str());
  LinkListener second(ui2, dir.str());
  ASSERT_TRUE(first.open());
  ASSERT_TRUE(second.open());
  EXPECT_EQ(first.title(), "Ravlo");
  // The plain title is held by first, so second, in the same process, gets the title with the
  // process id appended.
  EXPECT_EQ(second.title(), "Ravlo " + std::to_string(::getpid()));
  EXPECT_EQ(sendWhileHandling(first, dir.str(), first.title(), {"OlvarAndTbqMsg", 0, 0}).answer, 2);
  EXPECT_EQ(sendWhileHandling(second, dir.str(), second.title(), {"OlvarAndTbqMsg", 0, 0}).answer, 2);

  // When the first instance ends, the next one to start takes the plain name again.
  first.close();
  // After first.close(), the plain name is free again while second still holds its own, so third
  // takes Ravlo.
  test::FakeUi ui3;
  LinkListener third(ui3, dir.str());
  ASSERT_TRUE(third.open());
  EXPECT_EQ(third.title(), "Ravlo");
}

TEST(LinkListener, SocketFileOfACrashedInstanceIsTakenOver) {
  test::ScratchDir dir;
  {
    test::TestBlockName block;
    // A fake program listens under the plain title and is stopped without tidying up.
    test::FakePenlow crashed(dir.str(), block.str(), dir.file("log"), {}, "Ravlo");
    ASSERT_TRUE(crashed.listening());
    crashed.stop();
  }
  // The stopped fake must have left its socket file behind; otherwise the takeover below would not
  // be tested.
  ASSERT_TRUE(fs::exists(platform::WindowAddress{dir.str(), "OWL_Window", "Ravlo"}.socketPath()));
  test::FakeUi ui;
  LinkListener listener(ui, dir.str());
  ASSERT_TRUE(listener.open());
  EXPECT_EQ(listener.title(), "Ravlo");
  EXPECT_EQ(sendWhileHandling(listener, dir.str(), "Ravlo", {"OlvarAndTbqMsg", 0, 0}).answer, 2);
}

}  // namespace
}  // namespace ravlo
