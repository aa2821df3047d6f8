// The held messages of one step: one line for a failure, the boxes themselves for a success.
#include "ground/HeldMessages.h"

#include <gtest/gtest.h>

#include "support/FakeUi.h"

namespace ravlo {
namespace {

TEST(HeldMessages, HoldsUntilReleasedAndJoinsIntoOneLine) {
  test::FakeUi base;
  HeldMessages held(base);
  held.message("first\nline", "Load", Buttons::Ok, Icon::Warning);
  held.message("second\r\nline", "Check", Buttons::Ok, Icon::Stop);
  EXPECT_TRUE(base.messages.empty());
  EXPECT_EQ(held.reason(), "first line; second  line");

  held.release();
  ASSERT_EQ(base.messages.size(), 2u);
  EXPECT_EQ(base.messages[0].text, "first\nline");
  EXPECT_EQ(base.messages[0].caption, "Load");
  EXPECT_EQ(base.messages[0].icon, Icon::Warning);
  EXPECT_EQ(base.messages[1].caption, "Check");
  held.release();
  EXPECT_EQ(base.messages.size(), 2u);
}

// Nobody is there to agree: a question is never answered Yes, OK or Retry.
TEST(HeldMessages, AnswersQuestionsAsNobodyThereWould) {
  test::FakeUi base;
  HeldMessages held(base);
  const std::pair<Buttons, Answer> cases[] = {{Buttons::Ok, Answer::Ok},
                                              {Buttons::OkCancel, Answer::Cancel},
                                              {Buttons::RetryCancel, Answer::Cancel},
                                              {Buttons::YesNo, Answer::No},
                                              {Buttons::YesNoCancel, Answer::No}};
  for (const auto& [buttons, answer] : cases)
    EXPECT_EQ(held.message("?", "Q", buttons, Icon::Question), answer);
  EXPECT_TRUE(base.messages.empty());
}

}  // namespace
}  // namespace ravlo
