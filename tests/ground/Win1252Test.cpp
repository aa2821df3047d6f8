// Windows-1252 <-> UTF-8 at the edges.
#include "ground/Win1252.h"

#include <gtest/gtest.h>

namespace ravlo {
namespace {

TEST(Win1252, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  std::string back;
  ASSERT_TRUE(utf8ToWin1252(win1252ToUtf8(all), back));
  EXPECT_EQ(back, all);
}

TEST(Win1252, KnownCharacters) {
  EXPECT_EQ(win1252ToUtf8("\x80"), "\xE2\x82\xAC");  // euro sign
  EXPECT_EQ(win1252ToUtf8("\xC6"), "\xC3\x86");      // AE
  EXPECT_EQ(win1252ToUtf8("\x9F"), "\xC5\xB8");      // Y with diaeresis
  std::string out;
  ASSERT_TRUE(utf8ToWin1252("\xC3\xA6" "ble", out));
  EXPECT_EQ(out, "\xE6" "ble");
}

TEST(Win1252, RejectsWhatItCannotHold) {
  std::string out;
  size_t at = 99;
  EXPECT_FALSE(utf8ToWin1252("ab\xC4\x8D", out, &at));  // c with caron
  EXPECT_EQ(at, 2u);
  EXPECT_EQ(out, "ab");
  EXPECT_FALSE(utf8ToWin1252("x\xE6y", out, &at));  // a Latin-1 byte is not UTF-8
  EXPECT_EQ(at, 1u);
  EXPECT_FALSE(utf8ToWin1252("\xE2\x82", out, &at));  // truncated sequence
  EXPECT_FALSE(utf8ToWin1252("\xC0\x80", out, &at));  // overlong
}

TEST(Win1252, RecognisesUtf8Lists) {
  EXPECT_TRUE(looksLikeUtf8("abe\nk\xC3\xB8" "d\n"));
  EXPECT_FALSE(looksLikeUtf8("abe\nk\xF8" "d\n"));
  EXPECT_FALSE(looksLikeUtf8("plain ascii\n"));
}

}  // namespace
}  // namespace ravlo
