// Tests of the crossword model: squares, text layout values and clue-field records.
#include "construct/CellGrid.h"

#include <gtest/gtest.h>

#include <string>

#include "support/FakeUi.h"

namespace ravlo {
namespace {

using test::FakeUi;

TEST(CellGrid, NewSquaresAreBlankLetterSquaresWithDefaultLayout) {
  CellGrid g(3, 2);
  EXPECT_EQ(g.width(), 3);
  EXPECT_EQ(g.height(), 2);
  const Kpoint& k = *g.square(3, 2);
  EXPECT_FALSE(k.isClue());
  EXPECT_EQ(k.letterOf(), 0);
  EXPECT_TRUE(k.displayFlag1);
  EXPECT_TRUE(k.displayFlag2);
  EXPECT_EQ(k.height[0], 45.0);
  EXPECT_EQ(k.height[9], 45.0);
  EXPECT_FALSE(k.weightSet[4]);
  EXPECT_EQ(k.weight[4], 0.36);
  EXPECT_EQ(k.offset[0], 0.0);
  EXPECT_EQ(k.offset[1], -0.1);
  EXPECT_EQ(k.extra, 0.0);
  // Column 0, column 4 (past width 3) and row 3 (past height 2) all lie outside the grid, so
  // square() gives nullptr there rather than a square.
  EXPECT_EQ(g.square(0, 1), nullptr);
  EXPECT_EQ(g.square(4, 1), nullptr);
  EXPECT_EQ(g.square(1, 3), nullptr);
}

TEST(CellGrid, ResizeKeepsOverlapAndRefusesBadSizes) {
  CellGrid g(3, 3);
  g.square(2, 3)->setLetter('Q');
  g.square(3, 1)->setText("clue");
  // Shrinking to 2 by 5 keeps every square that lies inside both sizes, such as the 'Q' at (2,3).
  // Column 3 drops out, and the new row 5 comes up as a default Kpoint.
  ASSERT_TRUE(g.resize(2, 5));
  EXPECT_EQ(g.square(2, 3)->letterOf(), 'Q');
  EXPECT_EQ(g.square(3, 1), nullptr);
  EXPECT_EQ(*g.square(1, 5), Kpoint());
  // Growing back to 4 by 4 brings column 3 back as fresh default squares, so the clue text once at
  // (3,1) is gone for good.
  ASSERT_TRUE(g.resize(4, 4));
  EXPECT_EQ(g.square(2, 3)->letterOf(), 'Q');
  EXPECT_EQ(*g.square(3, 1), Kpoint());
  // Width 0 and height 51 are refused and leave the grid 4 wide, while 50 by 50 is accepted. The
  // constructor clamps instead of refusing: width 0 becomes 1 and height 99 becomes 50.
  EXPECT_FALSE(g.resize(0, 4));
  EXPECT_FALSE(g.resize(4, 51));
  EXPECT_EQ(g.width(), 4);
  EXPECT_TRUE(g.resize(50, 50));
  EXPECT_EQ(CellGrid(0, 99).width(), 1);
  EXPECT_EQ(CellGrid(0, 99).height(), 50);
}

TEST(CellGrid, RowAndColumnTextStopAtBlankClueAndMarkerSquares) {
  CellGrid g(6, 3);
  // Row 1 holds C, A, T, then the byte 0x7F in column 4, then X and Y.
  const char* row1 = "CAT\x7FXY";
  for (int c = 1; c <= 6; ++c) g.square(c, 1)->setLetter(row1[c - 1]);
  g.square(1, 2)->setLetter('O');
  g.square(1, 3)->setText("clue");
  // A run read from column 1 stops at the 0x7F square. A run read from column 5 stops only at the
  // grid's edge.
  EXPECT_EQ(g.rowText(1, 1), "CAT");
  EXPECT_EQ(g.rowText(5, 1), "XY");  // to the edge
  // Column 1 reads C, then O, and stops at the clue square (1,3).
  EXPECT_EQ(g.columnText(1, 1), "CO");
  EXPECT_EQ(g.columnText(2, 1), "A");  // (2,2) has letter 0
  // A blank ' ' square and a '#' square end a column run just as letter 0 does, so columns 2 and 3
  // still give one letter each.
  g.square(2, 2)->setLetter(' ');
  g.square(3, 2)->setLetter('#');
  EXPECT_EQ(g.columnText(2, 1), "A");
  EXPECT_EQ(g.columnText(3, 1), "T");
  // A start column of 7, past width 6, gives an empty string.
  EXPECT_EQ(g.rowText(7, 1), "");
}

TEST(Kpoint, LetterAndClueContent) {
  Kpoint k;
  // setText keeps the text only up to the first NUL, so "ab\0cd" becomes "ab". A square with text
  // counts as a clue and has letter 0.
  k.setText(std::string("ab\0cd", 5));
  EXPECT_TRUE(k.isClue());
  EXPECT_EQ(k.text, "ab");
  EXPECT_EQ(k.letterOf(), 0);
  // Text longer than kMaxClueText is cut to that length. A later setLetter clears the text and the
  // clue state.
  k.setText(std::string(5000, 'x'));
  EXPECT_EQ(k.text.size(), Kpoint::kMaxClueText);
  k.setLetter('Z');
  EXPECT_FALSE(k.isClue());
  EXPECT_EQ(k.letterOf(), 'Z');
  EXPECT_TRUE(k.text.empty());
}

TEST(RelaFont, SettingOneLineGivesTheOthersTheSmallDefault) {
  RelaFont f;
  ASSERT_TRUE(f.setLine(2, 12, 6, 40));
  EXPECT_DOUBLE_EQ(f.height[1], 30.0);
  EXPECT_TRUE(f.weightSet[1]);
  EXPECT_DOUBLE_EQ(f.weight[1], 0.5);
  for (int i : {0, 2, 9}) {
    EXPECT_DOUBLE_EQ(f.height[i], 20.0);
    EXPECT_FALSE(f.weightSet[i]);
    EXPECT_DOUBLE_EQ(f.weight[i], 0.36);
  }
  for (int i = 0; i < RelaFont::kLines; ++i) EXPECT_EQ(f.offset[i], 0.0);

  ASSERT_TRUE(f.setLine(0, 20, 0, 50));
  for (int i = 0; i < RelaFont::kLines; ++i) {
    EXPECT_DOUBLE_EQ(f.height[i], 40.0);
    EXPECT_FALSE(f.weightSet[i]);
  }
  const RelaFont before = f;
  EXPECT_FALSE(f.setLine(1, 12, 0, 0));  // square size 0
  EXPECT_FALSE(f.setLine(1, 0, 3, 40));  // weight over a zero size
  EXPECT_FALSE(f.setLine(11, 1, 1, 1));
  EXPECT_EQ(f, before);
}

TEST(RelaFont, SizesInASquare) {
  RelaFont f;
  f.offset[0] = 0.25;
  f.offset[2] = -0.5;
  EXPECT_EQ(f.pixelOffset(0, 40), 10);
  EXPECT_EQ(f.pixelOffset(1, 40), 10);
  EXPECT_EQ(f.pixelOffset(3, 40), -20);
  // textHeight is 0 while the line's weight is unset.
  EXPECT_EQ(f.textHeight(1, 40), 0);  // no weight set
  f.setLine(1, 12, 6, 40);             // height 30, weight 0.5
  EXPECT_EQ(f.textHeight(1, 40), 6);   // 40 * 30 * 0.01 * 0.5 = 6, + 0.5 truncated
  EXPECT_EQ(f.textHeight(1, 41), 6);   // 6.15 + 0.5
  EXPECT_EQ(f.textHeight(1, 44), 7);   // 6.6 + 0.5
  // Values from a damaged file must not turn into undefined pixel counts.
  f.height[0] = 1e300;
  // After setLine(1, ...), slot 0 is read. 40 * 1e300 * 0.01 * 0.5 is far beyond int, and the
  // result must still come out positive.
  EXPECT_GT(f.textHeight(1, 40), 0);
  f.offset[0] = -1e300;
  EXPECT_LT(f.pixelOffset(0, 40), 0);
}

TEST(RelaFont, ScalingMovingAndResetting) {
  RelaFont f;
  f.scaleHeight(1, RelaFont::kGrow);
  EXPECT_DOUBLE_EQ(f.height[0], 45.9);
  EXPECT_DOUBLE_EQ(f.height[1], 45.0);
  f.scaleHeight(0, RelaFont::kShrink);
  EXPECT_DOUBLE_EQ(f.height[0], 45.9 * 0.98);
  EXPECT_DOUBLE_EQ(f.height[9], 45.0 * 0.98);

  f.scaleWeight(3, RelaFont::kGrow);  // not set: set to the default instead of scaling
  EXPECT_TRUE(f.weightSet[2]);
  EXPECT_DOUBLE_EQ(f.weight[2], 0.36);
  f.scaleWeight(3, RelaFont::kGrow);
  EXPECT_DOUBLE_EQ(f.weight[2], 0.36 * 1.02);
  // resetWeight(0) returns every line to an unset weight of 0.36.
  f.resetWeight(0);
  EXPECT_FALSE(f.weightSet[2]);
  EXPECT_DOUBLE_EQ(f.weight[2], 0.36);

  f.moveOffset(0, RelaFont::kOffsetStep);
  EXPECT_DOUBLE_EQ(f.offset[0], 0.03);
  EXPECT_DOUBLE_EQ(f.offset[5], -0.07);
  EXPECT_TRUE(f.setOffset(2, 4, 1));
  EXPECT_DOUBLE_EQ(f.offset[1], 0.25);
  EXPECT_FALSE(f.setOffset(2, 0, 1));
  EXPECT_DOUBLE_EQ(f.offset[1], 0.25);
}

TEST(RelaFont, LookUpShowsEveryLine) {
  FakeUi ui;
  RelaFont f;
  f.weightSet[3] = true;
  f.lookUp(ui);
  ASSERT_EQ(ui.messages.size(), 10u);
  for (const auto& m : ui.messages) EXPECT_EQ(m.caption, "Relafont Look-up");
  EXPECT_EQ(ui.messages[0].text,
            "Lin: 0, Hoj:45.000000\nV\xE6gt:0.360000\ndefv\xE6gt:0\nOp:0.000000");
  EXPECT_EQ(ui.messages[3].text,
            "Lin: 3, Hoj:45.000000\nV\xE6gt:0.360000\ndefv\xE6gt:1\nOp:-0.100000");
}

TEST(KodeFeltList, RecordsForSquaresAndRemovalOfTheFirstMatch) {
  KodeFeltList list;
  // A new record for square (3,4) holds the given kind, height 30 on every line, an unset weight
  // and offset 0.
  const KodeFelt& a = list.addForSquare(3, 4, 2);
  EXPECT_EQ(a.kind, 2);
  EXPECT_DOUBLE_EQ(a.height[0], 30.0);
  EXPECT_DOUBLE_EQ(a.height[9], 30.0);
  EXPECT_FALSE(a.weightSet[0]);
  EXPECT_EQ(a.offset[5], 0.0);
  list.addForSquare(1, 1, 0);
  list.addForSquare(3, 4, 7);
  // remove drops only the first record at (3,4), so the kind-7 record at the same square stays. A
  // square with no record gives false.
  EXPECT_TRUE(list.remove(3, 4));
  ASSERT_EQ(list.records().size(), 2u);
  EXPECT_EQ(list.records()[0].column, 1);
  EXPECT_EQ(list.records()[1].kind, 7);
  EXPECT_FALSE(list.remove(9, 9));
}

}  // namespace
}  // namespace ravlo
