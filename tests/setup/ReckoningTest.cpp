// Tests of the disk-space reckoning, the destination and its shortened display.
#include "setup/Reckoning.h"

#include <gtest/gtest.h>

#include "setup/Texts.h"
#include "support/CaseName.h"

namespace ravlo::setup {
namespace {

// One binary megabyte, 2^20 bytes, as the functions under test count it.
constexpr std::uint64_t kMb = 1048576;

TEST(FreeMegabytes, RoundsToTheNearestWithHalvesToEven) {
  // Halves round to the even neighbour: 1.5 gives 2, 2.5 gives 2, and one byte over 2.5 gives 3.
  EXPECT_EQ(freeMegabytes(kMb * 3 / 2), 2);      // 1.5
  EXPECT_EQ(freeMegabytes(kMb * 5 / 2), 2);      // 2.5
  EXPECT_EQ(freeMegabytes(kMb * 5 / 2 + 1), 3);  // just above 2.5
  // 0.5 Mb rounds to the even 0; unknown free space (nullopt) also counts as 0.
  EXPECT_EQ(freeMegabytes(kMb / 2), 0);
  EXPECT_EQ(freeMegabytes(std::nullopt), 0);
  // 2^62 bytes is 2^42 Mb, which is clamped to the largest int, 2147483647.
  EXPECT_EQ(freeMegabytes(std::uint64_t{1} << 62), 2147483647);
}

struct NeedCase {
  ComponentSelection selection;
  bool prerequisites;
  double megabytes;
  const char* text;
};

class MegabytesNeeded : public ::testing::TestWithParam<NeedCase> {};

TEST_P(MegabytesNeeded, AddsWhatTheSelectionTakes) {
  const NeedCase& c = GetParam();
  EXPECT_NEAR(megabytesNeeded(c.selection, c.prerequisites), c.megabytes, 1e-9);
  EXPECT_EQ(sizeText(megabytesNeeded(c.selection, c.prerequisites)), c.text);
}

// Comparing the first two rows shows that prerequisites add 160 Mb (23 becomes 183). sizeText
// rounds 12.7 to "13 Mb". Zero and negative amounts are shown in Kb: -85 × 1024 = -87040. Each row
// is named after its expected text.
INSTANTIATE_TEST_SUITE_P(
    Selections, MegabytesNeeded,
    ::testing::Values(
        NeedCase{{false, false, true, false, false, false}, false, 23, "23 Mb"},
        NeedCase{{false, false, true, false, false, false}, true, 183, "183 Mb"},
        NeedCase{{false, false, true, true, false, false}, false, 12.7, "13 Mb"},
        NeedCase{{true, false, true, false, true, false}, false, 271, "271 Mb"},
        NeedCase{{true, true, true, false, true, false}, false, 186, "186 Mb"},
        NeedCase{{false, false, false, false, false, false}, true, 0, "0 Kb"},
        // A compact box without its program: the sum falls below zero and stays there.
        NeedCase{{false, true, false, false, false, false}, false, -85, "-87040 Kb"}),
    [](const auto& info) { return ravlo::test::caseName(info.param.text); });

// The cut-off lies between 1000 and 1001: 1000 still shows a number, and 1001 shows the word in
// the chosen language. Language 3 has no text of its own and gets the English word.
TEST(FreeSpaceText, AboveAThousandMegabytesSaysEnough) {
  EXPECT_EQ(freeSpaceText(1000, lang::English), "1000 Mb");
  EXPECT_EQ(freeSpaceText(0, lang::English), "0 Mb");
  EXPECT_EQ(freeSpaceText(1001, lang::English), "Enough");
  EXPECT_EQ(freeSpaceText(1001, lang::Danish), "Rigeligt");
  EXPECT_EQ(freeSpaceText(1001, lang::German), "Genug");
  EXPECT_EQ(freeSpaceText(1001, lang::Spanish), "Suficiente");
  EXPECT_EQ(freeSpaceText(1001, 3), "Enough");
}

// Passes only when the need is at most the free amount; 12.7 against 12 fails, so the need is not
// rounded down before the check.
TEST(SpaceCheck, NeedsNoMoreThanIsFree) {
  EXPECT_TRUE(enoughSpace(23, 23));
  EXPECT_FALSE(enoughSpace(23, 22));
  EXPECT_FALSE(enoughSpace(12.7, 12));
  EXPECT_TRUE(enoughSpace(0, 0));
}

TEST(SetDestination, MakesTheRootFullAndTheFolderBare) {
  InstallState s;
  // The folder "\Tavrik\" loses its backslashes on both ends, and the drive letter is set to 'c'.
  setDestination(s, "/opt", "\\Tavrik\\", "/home/u");
  EXPECT_EQ(s.destinationRoot, "/opt/");
  EXPECT_EQ(s.installationFolder, "Tavrik");
  EXPECT_EQ(s.destinationDrive, 'c');
  // A relative root is resolved against the home argument and ".." is collapsed, giving
  // /home/u/apps/. An inner slash in the folder is kept.
  setDestination(s, "games/../apps/", "/Tav/rik/", "/home/u");
  EXPECT_EQ(s.destinationRoot, "/home/u/apps/");
  EXPECT_EQ(s.installationFolder, "Tav/rik");
  // Only one leading separator is taken off "//x", and a bare "/" root stays as it is.
  setDestination(s, "/", "//x", "/home/u");
  EXPECT_EQ(s.destinationRoot, "/");
  EXPECT_EQ(s.installationFolder, "/x");
}

struct DisplayCase {
  const char* root;
  const char* folder;
  const char* shown;
};

class DisplayPath : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayPath, ShortensLongPathsAfterTheFirstFolder) {
  InstallState s;
  s.destinationRoot = GetParam().root;
  s.installationFolder = GetParam().folder;
  EXPECT_EQ(displayPath(s, 30), GetParam().shown);
}

// Width is 30: "/home/user/programs/Tavrik" has 26 characters and is kept whole, while the
// 33-character "/home/someone/.local/share/Tavrik" becomes "/home/.../Tavrik". A 31-character
// folder with root "/" shows only "/".
INSTANTIATE_TEST_SUITE_P(
    Paths, DisplayPath,
    ::testing::Values(DisplayCase{"/opt/", "Tavrik", "/opt/Tavrik"},
                      DisplayCase{"/home/user/programs/", "Tavrik", "/home/user/programs/Tavrik"},
                      DisplayCase{"/home/someone/.local/share/", "Tavrik", "/home/.../Tavrik"},
                      DisplayCase{"/a/b/c/dddddddddddddddddddddd/", "Tavrik", "/a/b/.../Tavrik"},
                      DisplayCase{"/ab/cdefghijklmnopqrstuvwxyz0/", "Tavrik", "/ab/.../Tavrik"},
                      DisplayCase{"/", "A-folder-name-of-thirty-one-chr", "/"}),
    [](const auto& info) { return ravlo::test::caseName(info.param.root, "Root"); });

TEST(Texts, OtherLanguagesAreEnglishAndPagesSpaceTheirLines) {
  // The two calls return the same object, so an unknown language shares the English table rather
  // than getting a copy of it.
  EXPECT_EQ(&setupTexts(8), &setupTexts(lang::English));
  EXPECT_EQ(setupTexts(lang::Spanish).destinationGroup, "Sitio de destinación.");
  EXPECT_EQ(setupTexts(lang::German).destinationGroup, "Platz auf der Festplatte angeben");
  // The lines are joined with one empty line between each pair, and nothing is added after the
  // last line.
  EXPECT_EQ(spacedLines({"a", "b", "c"}), "a\n\nb\n\nc");
}

}  // namespace
}  // namespace ravlo::setup
