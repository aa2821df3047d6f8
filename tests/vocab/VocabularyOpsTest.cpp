// The dictionary commands: replace, union, sub, join, save, indicate, the change-contents
// buttons and a new vocabulary, with their exact messages.
#include "vocab/VocabularyOps.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "VocabularyOpsTestSupport.h"
#include "support/CaseName.h"
#include "support/FakeUi.h"

namespace ravlo {
namespace {

using test::FakeUi;
using test::readFile;
using test::ScratchDir;
using test::writeFile;
using Words = std::set<std::string>;

// Tests VocabularyOps, the dictionary commands that act on a shared BogPoint pointer, while FakeUi
// records every message so each test can demand exact texts, captions and icons. The fixture owns
// a scratch folder, an English language, a seeded RandomSource and a store with hint 130000, and
// builds the ops object from them. Commands that make a new store are therefore seen through the
// same pointer the tests read. The file kind comes from the extension: .dic files are
// dictionaries, here written by BogPoint::save itself, .txt files hold one word per line, and any
// other extension is ignored.
const char* const kLoadError = "Error in opening a file to load the dictionary";
const char* const kSaveError = "Error in opening a file to save the dictionary";
// This is the caption when the language cannot convert a text, and the rejected text becomes the
// message body.
const char* const kForeign = "Language and characters do not fit";

// ---------------------------------------------------------------------------------------------
// File kind by extension

struct ExtensionCase {
  const char* path;
  WordFileExtension kind;
};

class WordFileExtensionTest : public ::testing::TestWithParam<ExtensionCase> {};

// Only the part after the last dot counts, and only dic, DIC, txt and TXT match. Mixed case, a dot
// in a folder name or a trailing .bak all give Other.
TEST_P(WordFileExtensionTest, IsTakenFromTheLastDotCaseSensitively) {
  EXPECT_EQ(wordFileExtension(GetParam().path), GetParam().kind) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, WordFileExtensionTest,
    ::testing::Values(ExtensionCase{"/home/me/ord.dic", WordFileExtension::Dictionary},
                      ExtensionCase{"ORD.DIC", WordFileExtension::Dictionary},
                      ExtensionCase{"list.txt", WordFileExtension::WordList},
                      ExtensionCase{"LIST.TXT", WordFileExtension::WordList},
                      ExtensionCase{"list.Txt", WordFileExtension::Other},
                      ExtensionCase{"ord.Dic", WordFileExtension::Other},
                      ExtensionCase{"words.lst", WordFileExtension::Other},
                      ExtensionCase{"words", WordFileExtension::Other},
                      ExtensionCase{"old.dic.bak", WordFileExtension::Other},
                      ExtensionCase{"lists.txt/words", WordFileExtension::Other}),
    [](const auto& info) { return test::caseName(info.param.path); });

// The hint is the file size divided by five, rounded down, then floored at 20000 and capped at
// INT_MAX. For example, 100004/5 gives 20000, 100005/5 gives 20001, and 2^40/5 is past INT_MAX.
TEST(ReplaceCapacityHintTest, IsAFifthOfTheFileSizeButAtLeast20000) {
  EXPECT_EQ(replaceCapacityHint(0), 20000);
  EXPECT_EQ(replaceCapacityHint(40000), 20000);
  EXPECT_EQ(replaceCapacityHint(100004), 20000);
  EXPECT_EQ(replaceCapacityHint(100005), 20001);
  EXPECT_EQ(replaceCapacityHint(1000000), 200000);
  EXPECT_EQ(replaceCapacityHint(1ull << 40), INT_MAX);
}

// ---------------------------------------------------------------------------------------------

class VocabularyOpsTest : public ::testing::Test {
protected:
  VocabularyOpsTest() { vocabulary = std::make_unique<BogPoint>(130000); }

  // Each add is asserted, so a duplicate in the list stops the test.
  void fill(std::initializer_list<const char*> words) {
    for (const char* w : words) ASSERT_TRUE(vocabulary->add(w, language, ui)) << w;
  }
  // Reads the store back as upper-case text, the form every expected set uses.
  Words words() const { return test::wordsOf(*vocabulary, language); }
  std::string file(const std::string& name, const std::string& bytes) {
    const std::string p = dir.file(name);
    writeFile(p, bytes);
    return p;
  }
  // A dictionary file of the given words, written by the store itself.
  std::string dictionary(const std::string& name, std::initializer_list<const char*> list) {
    // The dictionary is saved from a separate 20000-hint store, so the vocabulary under test is
    // left untouched.
    BogPoint other(20000);
    for (const char* w : list) other.add(w, language, ui);
    const std::string p = dir.file(name);
    EXPECT_TRUE(other.save(p, language, ui, random));
    return p;
  }

  ScratchDir dir;
  FakeUi ui;
  Language language;  // English
  RandomSource random{42};
  std::unique_ptr<BogPoint> vocabulary;
  // Declared last so the members it uses are already built. Tests that reset or replace the store
  // rely on ops seeing the same unique_ptr.
  VocabularyOps ops{vocabulary, language, ui, random};
};

// ---------------------------------------------------------------------------------------------
// Replace

TEST_F(VocabularyOpsTest, ReplaceWithAMissingFileSaysSoAndKeepsTheVocabulary) {
  fill({"cat", "dog"});
  const std::string missing = dir.file("nothing.dic");
  // The message body is the path and the caption is Cannot find file, while the old words stay.
  EXPECT_FALSE(ops.replace(missing));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, missing);
  EXPECT_EQ(ui.messages[0].caption, "Cannot find file");
  EXPECT_EQ(ui.messages[0].icon, Icon::Stop);
  EXPECT_EQ(words(), (Words{"CAT", "DOG"}));
}

TEST_F(VocabularyOpsTest, ReplaceLoadsEitherKindInPlaceOfTheOldWords) {
  fill({"cat", "dog"});
  // Both file kinds replace the old words entirely, and the upper-case .DIC extension still reads
  // as a dictionary.
  EXPECT_TRUE(ops.replace(file("new.txt", "owl\nemu\n")));
  EXPECT_EQ(words(), (Words{"EMU", "OWL"}));
  EXPECT_TRUE(ops.replace(dictionary("new.DIC", {"yak", "gnu", "ibex"})));
  EXPECT_EQ(words(), (Words{"GNU", "IBEX", "YAK"}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(VocabularyOpsTest, ReplaceWithAnotherExtensionLeavesAnEmptyVocabulary) {
  fill({"cat", "dog"});
  // An ignored extension still reports success, but the old words are gone and nothing is loaded.
  EXPECT_TRUE(ops.replace(file("words.lst", "owl\nemu\n")));
  EXPECT_EQ(vocabulary->totalCount(), 0);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(VocabularyOpsTest, ReplaceSizesTheNewStoreFromTheFileSize) {
  // Only two-letter words, so the three- and twenty-letter buckets keep their first size: a
  // hundredth of the hint.
  std::string big;
  while (big.size() + 3 <= 1000000) big += "ab\n";
  // 333333 lines of ab\n fill 999999 bytes, so one newline pads the file to 1000000. That gives
  // hint 200000 and 2000 rows in the buckets no word reaches.
  big.resize(1000000, '\n');
  ASSERT_EQ(big.size(), 1000000u);
  ASSERT_TRUE(ops.replace(file("big.txt", big)));
  EXPECT_EQ(vocabulary->bucket(3).capacity(), 2000);
  EXPECT_EQ(vocabulary->bucket(20).capacity(), 2000);

  // 40000 bytes gives the floor hint of 20000, so the three-letter bucket starts at 200. The blank
  // lines add no words.
  ASSERT_TRUE(ops.replace(file("small.txt", std::string(40000, '\n').replace(0, 3, "ab\n"))));
  EXPECT_EQ(vocabulary->bucket(3).capacity(), 200);
  EXPECT_EQ(words(), (Words{"AB"}));
}

TEST_F(VocabularyOpsTest, ReplaceWithAFileThatCannotBeReadLeavesAnEmptyVocabulary) {
  fill({"cat"});
  const std::string folder = dir.file("folder.dic");
  std::filesystem::create_directory(folder);
  // A folder named .dic exists, so the file is found but cannot be read. The load error is
  // captioned with the folder, and the old words are already gone.
  EXPECT_FALSE(ops.replace(folder));
  EXPECT_EQ(ui.captions(), std::vector<std::string>{folder});
  EXPECT_EQ(ui.messages[0].text, kLoadError);
  EXPECT_EQ(vocabulary->totalCount(), 0);
}

// ---------------------------------------------------------------------------------------------
// Union

TEST_F(VocabularyOpsTest, UnionAddsNewWordsWithoutDoublingOldOnes) {
  fill({"cat", "dog"});
  // After case folding, CAT matches cat, so only COW is new and the three-letter bucket holds
  // three words.
  EXPECT_TRUE(ops.unite(file("more.txt", "dog\ncow\nCAT\n")));
  EXPECT_EQ(words(), (Words{"CAT", "COW", "DOG"}));
  EXPECT_EQ(vocabulary->bucket(3).count(), 3);
  EXPECT_TRUE(ops.unite(dictionary("more.dic", {"cow", "horse"})));
  EXPECT_EQ(words(), (Words{"CAT", "COW", "DOG", "HORSE"}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(VocabularyOpsTest, UnionIgnoresOtherExtensionsAndReportsAMissingFile) {
  fill({"cat"});
  // An ignored extension succeeds silently. A missing list gives the load error with the path as
  // caption, unlike replace's Cannot find file.
  EXPECT_TRUE(ops.unite(file("more.lst", "dog\n")));
  EXPECT_TRUE(ui.messages.empty());
  const std::string missing = dir.file("missing.txt");
  EXPECT_FALSE(ops.unite(missing));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, kLoadError);
  EXPECT_EQ(ui.messages[0].caption, missing);
  EXPECT_EQ(words(), (Words{"CAT"}));
}

TEST_F(VocabularyOpsTest, UnionWithNoVocabularyStartsFromAnEmptyOne) {
  // With no store at all, unite makes a new one in the shared pointer before it adds.
  vocabulary.reset();
  EXPECT_TRUE(ops.unite(file("more.txt", "dog\n")));
  ASSERT_NE(vocabulary, nullptr);
  EXPECT_EQ(words(), (Words{"DOG"}));
}

// ---------------------------------------------------------------------------------------------
// Sub

TEST_F(VocabularyOpsTest, SubGreetsBeforeItsFileDialog) {
  ops.announceSubtract();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Ordbog Sutraher");
  EXPECT_EQ(ui.messages[0].caption, "Hej");
}

TEST_F(VocabularyOpsTest, SubRemovesListedWordsAndPassesOthersSilently) {
  fill({"cat", "dog", "cow", "horse"});
  // yak is absent and x is too short, so both are skipped without a message. Horse removes horse
  // after case folding.
  EXPECT_TRUE(ops.subtract(file("gone.txt", "dog\nyak\nHorse\nx\n")));
  EXPECT_EQ(words(), (Words{"CAT", "COW"}));
  EXPECT_TRUE(ops.subtract(dictionary("gone.dic", {"cat", "emu"})));
  EXPECT_EQ(words(), (Words{"COW"}));
  EXPECT_TRUE(ui.messages.empty());
  // Every remaining word is still found through each of its positions.
  EXPECT_TRUE(vocabulary->contains("cow", language, ui));
  EXPECT_EQ(vocabulary->bucket(3).count(), 1);
}

TEST_F(VocabularyOpsTest, SubReportsAForeignEntryOnceAndGoesOn) {
  fill({"cat", "dog"});
  // The foreign line is reported once with its own text as body, and the lines around it are still
  // removed.
  EXPECT_TRUE(ops.subtract(file("gone.txt", "cat\n\xC6" "ble\ndog\n")));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "\xC6" "ble");
  EXPECT_EQ(ui.messages[0].caption, kForeign);
  EXPECT_TRUE(words().empty());
}

TEST_F(VocabularyOpsTest, SubIgnoresOtherExtensionsAndReportsAMissingFile) {
  fill({"cat"});
  // gone has no extension, so nothing is read and cat stays. missing.TXT counts as a word list, so
  // its absence is a load error.
  EXPECT_TRUE(ops.subtract(file("gone", "cat\n")));
  EXPECT_FALSE(ops.subtract(dir.file("missing.TXT")));
  EXPECT_EQ(ui.captions(), std::vector<std::string>{dir.file("missing.TXT")});
  EXPECT_EQ(words(), (Words{"CAT"}));
}

// ---------------------------------------------------------------------------------------------
// Join

TEST_F(VocabularyOpsTest, JoinKeepsTheCommonWordsThroughTheWorkingFile) {
  fill({"cat", "dog", "cow", "horse"});
  const std::string working = dir.file("bygtmp.dic");
  // join keeps the words found in both, writes them to the working file, then loads a new store
  // from that file.
  EXPECT_TRUE(ops.join(file("other.txt", "dog\nyak\nhorse\ncow\n"), working));
  EXPECT_EQ(words(), (Words{"COW", "DOG", "HORSE"}));
  // The joined store is a new one, sized for a join.
  EXPECT_EQ(vocabulary->bucket(3).capacity(), 1100);
  // The working file is left behind and holds the same words.
  BogPoint reread(20000);
  ASSERT_TRUE(reread.load(working, language, ui));
  EXPECT_EQ(test::wordsOf(reread, language), words());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"bygtmp.dic", "other.txt"}));
}

// The working file is saved as every file is: a link to it is followed (and stays), and the file
// it names keeps its permissions.
TEST_F(VocabularyOpsTest, JoinWritesTheTargetOfALinkedWorkingFileAndKeepsItsPermissions) {
  fill({"cat", "dog"});
  const std::string target = file("kept.dic", "=old");
  std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write);
  const std::string working = dir.file("bygtmp.dic");
  // The working path is a relative link to kept.dic. After the join, the link remains, the target
  // holds DOG, and its owner-only permissions survive.
  std::filesystem::create_symlink("kept.dic", working);
  EXPECT_TRUE(ops.join(file("other.txt", "dog\nyak\n"), working));
  EXPECT_EQ(words(), (Words{"DOG"}));
  EXPECT_TRUE(std::filesystem::is_symlink(working));
  BogPoint reread(20000);
  ASSERT_TRUE(reread.load(target, language, ui));
  EXPECT_EQ(test::wordsOf(reread, language), (Words{"DOG"}));
  EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"bygtmp.dic", "kept.dic", "other.txt"}));
}

TEST_F(VocabularyOpsTest, JoinWithADictionaryFile) {
  fill({"cat", "dog", "cow"});
  EXPECT_TRUE(ops.join(dictionary("other.dic", {"dog", "emu", "cat"}), dir.file("bygtmp.dic")));
  EXPECT_EQ(words(), (Words{"CAT", "DOG"}));
}

TEST_F(VocabularyOpsTest, JoinWithNothingInCommonLeavesAnEmptyVocabularyAndABareWorkingFile) {
  fill({"cat", "dog"});
  const std::string working = dir.file("bygtmp.dic");
  EXPECT_TRUE(ops.join(file("other.txt", "yak\nemu\n"), working));
  EXPECT_EQ(vocabulary->totalCount(), 0);
  // An empty store saves as the single byte =, so that is all the working file holds.
  EXPECT_EQ(readFile(working), "=");
}

TEST_F(VocabularyOpsTest, JoinWritesForeignEntriesAndReportsThemAgainOnLoading) {
  fill({"cat"});
  EXPECT_TRUE(ops.join(file("other.txt", "cat\n\xC6" "ble\n"), dir.file("bygtmp.dic")));
  // The foreign entry is reported twice: once when the list is read, and again when the working
  // file it was written to is loaded.
  EXPECT_EQ(ui.captions(), (std::vector<std::string>{kForeign, kForeign}));
  EXPECT_EQ(words(), (Words{"CAT"}));
}

TEST_F(VocabularyOpsTest, JoinThatCannotReadItsFileKeepsTheVocabularyAndTheOldWorkingFile) {
  fill({"cat", "dog"});
  const std::string working = file("bygtmp.dic", "=old");
  const std::string missing = dir.file("missing.txt");
  // The vocabulary and the old working file bytes =old both stay unchanged.
  EXPECT_FALSE(ops.join(missing, working));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, kLoadError);
  EXPECT_EQ(ui.messages[0].caption, missing);
  EXPECT_EQ(words(), (Words{"CAT", "DOG"}));
  EXPECT_EQ(readFile(working), "=old");
}

TEST_F(VocabularyOpsTest, JoinThatCannotCreateItsWorkingFileKeepsTheVocabulary) {
  fill({"cat", "dog"});
  const std::string other = file("other.txt", "dog\n");
  // The working file cannot be created in a missing folder, yet the message is the load error
  // captioned with the list's path.
  EXPECT_FALSE(ops.join(other, dir.file("no/such/folder/bygtmp.dic")));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, kLoadError);
  EXPECT_EQ(ui.messages[0].caption, other);
  EXPECT_EQ(words(), (Words{"CAT", "DOG"}));
}

TEST_F(VocabularyOpsTest, JoinWhoseWorkingFileFailsPartWayKeepsEverythingAsItWas) {
  std::string list;
  for (char a = 'a'; a <= 'z'; ++a)
    for (char b = 'a'; b <= 'z'; ++b) {
      const std::string w{a, b, 'x'};
      vocabulary->add(w, language, ui);
      list += w + "\n";
    }
  const Words before = words();
  const std::string other = file("other.txt", list);
  const std::string working = file("bygtmp.dic", "=old");
  {
    // Writes are capped at 512 bytes only inside this block, so writing the 676 common words fails
    // part way. The old vocabulary, the bytes =old and a folder with no extra file show that
    // nothing was swapped in.
    test::FileSizeLimit limit(512);
    EXPECT_FALSE(ops.join(other, working));
  }
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, kLoadError);
  EXPECT_EQ(words(), before);
  EXPECT_EQ(readFile(working), "=old");
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"bygtmp.dic", "other.txt"}));
}

TEST_F(VocabularyOpsTest, JoinAndSubReadTheWholeEntriesOfACutOffDictionary) {
  fill({"cat", "dog", "cow"});
  const std::string full = dictionary("other.dic", {"dog", "cow", "cat"});
  const std::string bytes = readFile(full);
  // Cut inside the last entry's terminator: two whole entries remain.
  const std::string cut = file("cut.dic", bytes.substr(0, bytes.size() - 1));
  // join keeps the two whole entries, which are both in the vocabulary. subtract then removes
  // both, leaving no words and no message.
  EXPECT_TRUE(ops.join(cut, dir.file("bygtmp.dic")));
  EXPECT_EQ(words().size(), 2u);
  EXPECT_TRUE(ops.subtract(cut));
  EXPECT_TRUE(words().empty());
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(VocabularyOpsTest, JoinAndSubSurviveAGarbledDictionary) {
  fill({"cat", "dog"});
  std::string garbage = "=";
  RandomSource noise(3);
  // Seed 3 makes the 4000 bytes after = repeat exactly. Neither command may bring in a word other
  // than CAT or DOG.
  for (int i = 0; i < 4000; ++i) garbage.push_back(static_cast<char>(noise.next() & 0xFF));
  const std::string bad = file("bad.dic", garbage);
  EXPECT_TRUE(ops.subtract(bad));
  EXPECT_TRUE(ops.join(bad, dir.file("bygtmp.dic")));
  for (const std::string& w : words()) EXPECT_TRUE(w == "CAT" || w == "DOG") << w;
}

// ---------------------------------------------------------------------------------------------
// Save and indicate

TEST_F(VocabularyOpsTest, SaveWritesOnlyDicFilesAndTheyLoadBack) {
  fill({"cat", "horse", "zebra"});
  // save returns true for a .txt path but writes nothing. Only the .DIC file is written, and
  // replace loads it back to the same words.
  EXPECT_TRUE(ops.save(dir.file("vocab.txt")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("vocab.txt")));
  EXPECT_TRUE(ops.save(dir.file("vocab.DIC")));
  EXPECT_TRUE(ui.messages.empty());
  const Words saved = words();
  EXPECT_TRUE(ops.replace(dir.file("vocab.DIC")));
  EXPECT_EQ(words(), saved);
}

TEST_F(VocabularyOpsTest, AFailedSaveLeavesTheExistingDictionaryIntact) {
  fill({"cat"});
  const std::string path = dir.file("vocab.dic");
  ASSERT_TRUE(ops.save(path));
  const std::string before = readFile(path);
  for (char a = 'a'; a <= 'z'; ++a)
    for (char b = 'a'; b <= 'z'; ++b) vocabulary->add(std::string{a, b, 'y', 'z'}, language, ui);
  {
    // With writes capped at 1024 bytes, saving 677 words fails. The save error names the path, the
    // earlier file keeps its bytes, and no partial file is left beside it.
    test::FileSizeLimit limit(1024);
    EXPECT_FALSE(ops.save(path));
  }
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, kSaveError);
  EXPECT_EQ(ui.messages[0].caption, path);
  EXPECT_EQ(readFile(path), before);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"vocab.dic"});
}

TEST_F(VocabularyOpsTest, IndicateShowsTheStatistics) {
  fill({"cat", "dog", "horse"});
  // The body is the store's statistics text unchanged, and cat and dog make 00002 in the
  // three-letter entry.
  ops.indicate();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, "Words i vocabolary split to word len.");
  EXPECT_EQ(ui.messages[0].text, vocabulary->statistics());
  EXPECT_NE(ui.messages[0].text.find("In all:  Words : 3  "), std::string::npos);
  EXPECT_NE(ui.messages[0].text.find("03: 00002 "), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Change contents

TEST_F(VocabularyOpsTest, TheButtonsAddTestAndDeleteAWord) {
  // addWord is silent. testWord puts a fixed text in the body and the result in the caption,
  // ignoring the case of the typed word.
  ops.addWord("Kayak");
  EXPECT_TRUE(ui.messages.empty());
  ops.testWord("KAYAK");
  ops.deleteWord("kayak");
  ops.testWord("kayak");
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, "Check if word is in the vocabulary");
  EXPECT_EQ(ui.messages[0].caption, "Word is a member");
  EXPECT_EQ(ui.messages[1].text, "Check if word is in the vocabulary");
  EXPECT_EQ(ui.messages[1].caption, "Word is NOT a member");
  EXPECT_EQ(vocabulary->totalCount(), 0);
}

TEST_F(VocabularyOpsTest, AnEmptyFieldDoesNothing) {
  fill({"cat"});
  // All three buttons ignore empty input and show no message.
  ops.addWord("");
  ops.deleteWord("");
  ops.testWord("");
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(words(), (Words{"CAT"}));
}

TEST_F(VocabularyOpsTest, DeletingAWordThatIsNotThereSaysNothing) {
  fill({"cat"});
  // Unlike the store's remove, which shows Fail to delete, deleteWord is silent for an absent word
  // or a one-letter text.
  ops.deleteWord("dog");
  ops.deleteWord("x");
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(words(), (Words{"CAT"}));
}

// A text that can never be stored is not a member, though the fill search's membership test
// lets it pass; a foreign one is reported first, once.
TEST_F(VocabularyOpsTest, TestingATextThatCannotBeAWordAnswersNotAMember) {
  fill({"cat"});
  // testWord answers NOT a member even for texts the store's contains accepts, and it reports the
  // foreign text before its answer. deleteWord on that text adds only the foreign report, which
  // makes five messages.
  ops.testWord("a");
  ops.testWord("abcdefghijklmnopqrstuvwxyz");
  ops.testWord("\xC6" "ble");
  EXPECT_EQ(ui.captions(), (std::vector<std::string>{"Word is NOT a member", "Word is NOT a member",
                                                     kForeign, "Word is NOT a member"}));
  ops.deleteWord("\xC6" "ble");
  EXPECT_EQ(ui.messages.size(), 5u);
  EXPECT_EQ(ui.messages[4].caption, kForeign);
}

// ---------------------------------------------------------------------------------------------
// New vocabulary

struct SizeCase {
  // The answers in typing order; only the last one is in range.
  std::vector<std::string> typed;  // answers, the last one accepted
  // The number of Wrong input messages expected before Done, one for each rejected answer.
  size_t rangeMessages;
};

class NewVocabularyTest : public VocabularyOpsTest,
                          public ::testing::WithParamInterface<SizeCase> {};

TEST_P(NewVocabularyTest, AsksAgainUntilTheSizeIsInRange) {
  fill({"cat"});
  std::vector<std::string> typed = GetParam().typed;
  size_t asked = 0;
  // The callback checks each request and hands out the answers in order. typed.at throws if the
  // callback is asked once too often, which fails the test.
  const bool made = ops.newVocabulary([&](const InputRequest& r) -> std::optional<std::string> {
    EXPECT_EQ(r.title, "New vocabolary");
    EXPECT_EQ(r.prompt, "How many word you want space for in the new vocabolary ?");
    EXPECT_EQ(r.initial, "110000");
    EXPECT_EQ(r.maxChars, 7u);
    return typed.at(asked++);
  });
  EXPECT_TRUE(made);
  EXPECT_EQ(asked, typed.size());
  ASSERT_EQ(ui.messages.size(), GetParam().rangeMessages + 1);
  for (size_t i = 0; i < GetParam().rangeMessages; ++i) {
    EXPECT_EQ(ui.messages[i].text,
              "The value for Size of vocabolary has to be between 1000 and 2000000");
    EXPECT_EQ(ui.messages[i].caption, "Wrong input");
    EXPECT_EQ(ui.messages[i].icon, Icon::Stop);
  }
  EXPECT_EQ(ui.messages.back().text, "New empty vocabolary is made");
  EXPECT_EQ(ui.messages.back().caption, "Done");
  EXPECT_EQ(vocabulary->totalCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, NewVocabularyTest,
    ::testing::Values(SizeCase{{"1000"}, 0}, SizeCase{{"2000000"}, 0},
                      SizeCase{{"999", "1000"}, 1}, SizeCase{{"2000001", "5000"}, 1},
                      SizeCase{{"", "abc", "-5000", "12x", "110000"}, 4}),
    [](const auto& info) {
      std::string typed;
      for (const std::string& t : info.param.typed) typed += (typed.empty() ? "" : " ") + t;
      return test::caseName(typed);
    });

TEST_F(VocabularyOpsTest, NewVocabularyHasTheSizeAskedFor) {
  // Size 1000 gives the three-letter bucket a hundredth, 10 rows, while the two-letter bucket
  // keeps the 400 it had at hints 130000 and 0.
  ASSERT_TRUE(ops.newVocabulary([](const InputRequest&) { return std::string("1000"); }));
  EXPECT_EQ(vocabulary->bucket(3).capacity(), 10);
  EXPECT_EQ(vocabulary->bucket(2).capacity(), 400);
}

TEST_F(VocabularyOpsTest, CancellingTheNewVocabularyChangesNothing) {
  fill({"cat"});
  BogPoint* before = vocabulary.get();
  // An empty optional counts as cancel: the same store object stays with its words, and nothing is
  // shown.
  EXPECT_FALSE(ops.newVocabulary([](const InputRequest&) { return std::optional<std::string>(); }));
  EXPECT_EQ(vocabulary.get(), before);
  EXPECT_EQ(words(), (Words{"CAT"}));
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace ravlo
