// The word store: sizing, adding, removing, membership, growth and the chain invariant.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "StoreTestSupport.h"
#include "support/CaseName.h"
#include "support/FakeUi.h"
#include "vocab/BogPoint.h"

namespace ravlo {
namespace {

using test::expectChainInvariant;
using test::FakeUi;
using test::ucodes;

// Checks BogPoint, the word store that keeps one Ordstribe bucket per word length from 2 to 25,
// together with the shared chain check in StoreTestSupport.h. Each bucket starts at a capacity and
// growth step taken from the store's hint. Stored rows are linked into one chain for each letter
// at each position, and each add puts its row at the head of those chains. The tests add, remove
// and look up words through BogPoint. After each run, expectChainInvariant walks every chain and
// compares what it finds with the set of words the test expects.
struct SizingCase {
  int hint;
  int length;
  int capacity;
  int growth;
};

class SizingTable : public ::testing::TestWithParam<SizingCase> {};

// Each row gives the starting capacity and growth step of one length's bucket for one hint, and a
// new bucket holds no words.
TEST_P(SizingTable, BucketStartsWithTheTableCapacityAndGrowth) {
  const SizingCase c = GetParam();
  const BogPoint store(c.hint);
  EXPECT_EQ(store.bucket(c.length).capacity(), c.capacity);
  EXPECT_EQ(store.bucket(c.length).growth(), c.growth);
  EXPECT_EQ(store.bucket(c.length).count(), 0);
}

// Length 2 starts at 400 with growth 50 for both hint 130000 and hint 0. Lengths 3 and 9 get
// capacity 0 for hints 0 and -5, and the three-letter bucket gets a hundredth of the hint: 130000
// gives 1300.
INSTANTIATE_TEST_SUITE_P(
    Hints, SizingTable,
    ::testing::Values(SizingCase{130000, 2, 400, 50}, SizingCase{130000, 3, 1300, 100},
                      SizingCase{130000, 4, 3333, 500}, SizingCase{130000, 7, 14444, 1000},
                      SizingCase{130000, 12, 7777, 500}, SizingCase{130000, 17, 3900, 500},
                      SizingCase{130000, 19, 2222, 250}, SizingCase{130000, 20, 1300, 100},
                      SizingCase{130000, 25, 650, 100}, SizingCase{20000, 4, 512, 500},
                      SizingCase{20000, 17, 600, 500}, SizingCase{0, 2, 400, 50},
                      SizingCase{0, 3, 0, 100}, SizingCase{-5, 9, 0, 1000}),
    [](const auto& info) {
      return "hint" + test::caseName(std::to_string(info.param.hint)) + "_length" +
             std::to_string(info.param.length);
    });

// Statistics print two lengths per line, each as length, word count, capacity and growth with zero
// padding, then a total line. The first line is exactly 50 characters: 22 for each entry, 5 for
// the separator and 1 for the newline.
TEST(StoreStatistics, EmptyStoreShowsZeroCountsAndTheTotalCapacity) {
  const BogPoint store(130000);
  const std::string text = store.statistics();
  EXPECT_EQ(text.substr(0, 50), "02: 00000 (00400/0050)  |  03: 00000 (01300/0100)\n");
  EXPECT_NE(text.find("06: 00000 (10000/0500)  |  07: 00000 (14444/1000)\n"), std::string::npos);
  EXPECT_NE(text.find("24: 00000 (00650/0100)  |  25: 00000 (00650/0100)\n"), std::string::npos);
  // 400+1300+3333+5555+10000+14444+13333+13333+12222+10000+7777+7777+5555+4444+4444+3900
  // +2222+2222+1300+5*650
  EXPECT_EQ(text.substr(text.rfind('\n') + 1), "In all:  Words : 0  Current capacity 126811 ");
  // Twelve lines of 50 characters plus the total line keep the text well under 4000 bytes.
  EXPECT_LT(text.size(), 4000u);
}

class StoreTest : public ::testing::Test {
protected:
  FakeUi ui;
  Language english;
};

// For texts that cannot be stored, contains answers true while add refuses them, and the store
// stays empty. Only the text the language cannot convert produces messages.
TEST_F(StoreTest, TextsOutsideTwoToTwentyFiveLettersCountAsPresentAndAreNotStored) {
  BogPoint store(1000);
  const std::string longWord(26, 'A');
  for (const std::string& text : {std::string("A"), longWord, std::string("\xC6" "BLE")}) {
    EXPECT_TRUE(store.contains(text, english, ui)) << text;
    EXPECT_FALSE(store.add(text, english, ui)) << text;
  }
  EXPECT_EQ(store.totalCount(), 0);
  // The rejected text is reported by the conversion, once for contains and once for add.
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].caption, "Language and characters do not fit");
  EXPECT_EQ(ui.messages[0].text, "\xC6" "BLE");
}

// Words are stored case-folded, so HEST duplicates hest and add returns false.
TEST_F(StoreTest, AddingAWordTwiceStoresItOnce) {
  BogPoint store(1000);
  EXPECT_TRUE(store.add("hest", english, ui));
  EXPECT_FALSE(store.add("HEST", english, ui));
  EXPECT_EQ(store.bucket(4).count(), 1);
  EXPECT_TRUE(store.contains("Hest", english, ui));
  EXPECT_FALSE(store.contains("hast", english, ui));
}

// Everything after the first blank is dropped, so this stores KO alone.
TEST_F(StoreTest, OnlyThePartBeforeABlankIsTheWord) {
  BogPoint store(1000);
  EXPECT_TRUE(store.add("ko hest", english, ui));
  EXPECT_TRUE(store.contains("KO", english, ui));
  EXPECT_EQ(store.totalCount(), 1);
}

// Hint 117 gives room for five five-letter words, so the sixth add must grow the bucket by its
// step, 5 to 505. Every earlier word must still be linked afterwards, with no message.
TEST_F(StoreTest, GrowingKeepsEveryEarlierWordOnEveryChain) {
  BogPoint store(117);  // five-letter bucket: capacity 5, growth 500
  ASSERT_EQ(store.bucket(5).capacity(), 5);
  const std::set<std::string> words = {"ABCDE", "ABCDF", "BBCDE", "EDCBA", "AAAAA", "ZZZZA"};
  for (const std::string& w : words) ASSERT_TRUE(store.add(w, english, ui)) << w;
  EXPECT_EQ(store.bucket(5).capacity(), 505);
  expectChainInvariant(store, words);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StoreTest, FirstWordStaysAtTheEndOfItsChain) {
  BogPoint store(1000);
  for (const char* w : {"ABCD", "AXYZ", "AQRS"}) store.add(w, english, ui);
  std::vector<std::string> chain;
  // 'A' & 0x1F is 1, the chain of letter A at position 0. The walk yields rows newest first, so
  // ABCD, added first, comes last; returning true continues the walk.
  store.bucket(4).walkChain(0, 'A' & 0x1F, [&](const std::uint32_t* row) {
    std::string w;
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>(Ordstribe::codeOf(row[i])));
    chain.push_back(w);
    return true;
  });
  EXPECT_EQ(chain, (std::vector<std::string>{"AQRS", "AXYZ", "ABCD"}));
}

// Removing AAA frees a row that later adds may reuse. DDD and EEE must land there without
// overwriting BBB or CCC.
TEST_F(StoreTest, ReusedRowsNeverOverwriteAStoredWord) {
  BogPoint store(1000);
  for (const char* w : {"AAA", "BBB", "CCC"}) store.add(w, english, ui);
  ASSERT_TRUE(store.remove("AAA", english, ui));
  ASSERT_TRUE(store.add("DDD", english, ui));
  ASSERT_TRUE(store.add("EEE", english, ui));
  for (const char* w : {"BBB", "CCC", "DDD", "EEE"}) EXPECT_TRUE(store.contains(w, english, ui)) << w;
  EXPECT_FALSE(store.contains("AAA", english, ui));
  expectChainInvariant(store, {"BBB", "CCC", "DDD", "EEE"});
}

// ABD matches ABC at positions 0 and 1 and matches XBD at positions 1 and 2, so the chains hold
// partial matches. remove must still fail, show Fail to delete with the word as caption, and leave
// every chain unchanged.
TEST_F(StoreTest, RemovingAWordThatIsNotStoredChangesNothing) {
  BogPoint store(1000);
  store.add("ABC", english, ui);
  store.add("XBD", english, ui);
  EXPECT_FALSE(store.remove("ABD", english, ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Fail to delete");
  EXPECT_EQ(ui.messages[0].caption, "ABD");
  expectChainInvariant(store, {"ABC", "XBD"});
}

TEST_F(StoreTest, RandomAddsAndRemovesKeepTheChainsExact) {
  BogPoint store(1000);  // small buckets, so they grow on the way
  std::set<std::string> expected;
  // Seed 7 makes the run repeat exactly. Four letters and lengths of 2 to 5 make duplicates and
  // removals of stored words frequent.
  std::mt19937 random(7);
  const std::string letters = "ABCD";
  for (int step = 1; step <= 4000; ++step) {
    std::string w;
    const int length = 2 + static_cast<int>(random() % 4);
    for (int i = 0; i < length; ++i) w.push_back(letters[random() % letters.size()]);
    // About one step in three checks membership against the expected set and removes a stored
    // word. The other steps add and expect true only for a new word.
    if (random() % 3 == 0) {
      const bool stored = store.contains(w, english, ui);
      ASSERT_EQ(stored, expected.count(w) == 1) << w;
      if (stored) {
        ASSERT_TRUE(store.remove(w, english, ui)) << w;
        expected.erase(w);
      }
    } else {
      ASSERT_EQ(store.add(w, english, ui), expected.insert(w).second) << w;
    }
    if (step % 1000 == 0) expectChainInvariant(store, expected);
  }
  // The invariant is checked again after refreshPairMasks, including the exact mask comparison
  // whenever the bucket reports pairsExact.
  store.refreshPairMasks();
  expectChainInvariant(store, expected);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StoreTest, BucketRejectsCodesThatAreNoLetters) {
  Ordstribe bucket(3, 10, 10);
  EXPECT_FALSE(bucket.add(ucodes(std::string("A B")), ui));
  EXPECT_FALSE(bucket.add(ucodes(std::string("A\x7F" "B")), ui));
  EXPECT_EQ(bucket.count(), 0);
}

// The test first asserts that maxRows(25) rows of 25 cells stay within kEndMark. Starting three
// rows short, one grow stops exactly at the limit, and the next grow fails with a single Stop
// message and leaves the capacity unchanged.
TEST_F(StoreTest, GrowthStopsWhereLinksCanNoLongerReach) {
  const int limit = Ordstribe::maxRows(25);
  ASSERT_LE(static_cast<long>(limit) * 25, static_cast<long>(Ordstribe::kEndMark));
  Ordstribe bucket(25, limit - 3, 500);
  ASSERT_EQ(bucket.capacity(), limit - 3);
  EXPECT_TRUE(bucket.grow(ui));
  EXPECT_EQ(bucket.capacity(), limit);
  EXPECT_FALSE(bucket.grow(ui));
  EXPECT_EQ(bucket.capacity(), limit);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "No more memory/nStop reading words");
  EXPECT_EQ(ui.messages[0].caption, "FATAL ERROR");
  EXPECT_EQ(ui.messages[0].icon, Icon::Stop);
}

// containsCodes takes letter codes and an explicit length. Like contains, it answers true for a
// one-letter text that no bucket can hold.
TEST_F(StoreTest, ContainsCodesIsTheMembershipTestOnLetterCodes) {
  BogPoint store(1000);
  store.add("ODE", english, ui);
  EXPECT_TRUE(store.containsCodes(ucodes(std::string("ODE")), 3));
  EXPECT_FALSE(store.containsCodes(ucodes(std::string("ODA")), 3));
  EXPECT_TRUE(store.containsCodes(ucodes(std::string("O")), 1));
}

}  // namespace
}  // namespace ravlo
