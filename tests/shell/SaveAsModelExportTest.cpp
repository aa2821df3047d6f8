// Save as model with an open-crossword extension exports the crossword shown (ipuz, xd, puz)
// instead of saving a grid file; any other name still saves the grid file.
#include <gtest/gtest.h>

#include <filesystem>

#include "construct/OpenCrossword.h"
#include "shell/Application.h"
#include "shell/ShellFixture.h"

namespace ravlo {
namespace {

namespace fs = std::filesystem;

class SaveAsModelExport : public test::ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    install();
    program.start(start);
    ASSERT_TRUE(program.openModelFile(kCrossword));
    ui.messages.clear();
  }
  // A basic crossword of 10 rows, every letter square filled.
  const std::string kCrossword = std::string(RAVLO_TEST_DATA) + "/grids/x10_001.010";
  Application program{ui, registry};
};

struct ExportCase {
  const char* name;
  const char* sign;     // what the file holds at `offset`
  std::size_t offset;
};

class SaveAsModelFormats : public SaveAsModelExport, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(SaveAsModelFormats, ExportsTheShownCrosswordAndKeepsTheModelName) {
  const std::string target = scratch.file(GetParam().name);
  ui.files = {target};
  ASSERT_TRUE(program.saveAsModel()) << (ui.messages.empty() ? "" : ui.messages.front().text);
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  const std::string& filter = ui.fileRequests[0].filter;
  ASSERT_GE(filter.size(), kExportFilter.size());
  EXPECT_EQ(filter.substr(filter.size() - kExportFilter.size()), kExportFilter);
  EXPECT_EQ(filter.rfind("CrossWords (*.ktd)|*.ktd|", 0), 0u);

  const std::string bytes = test::readFile(target);
  ASSERT_GT(bytes.size(), GetParam().offset);
  EXPECT_EQ(bytes.substr(GetParam().offset, std::string_view(GetParam().sign).size()), GetParam().sign);
  // The title is the shown crossword's file name, not the export's.
  if (std::string_view(GetParam().name).ends_with(".xd")) {
    EXPECT_NE(bytes.find("Title: x10_001.010\n"), std::string::npos);
  }
  // The export is a copy: the model still names its grid file.
  EXPECT_EQ(program.modelFileName(), kCrossword);
  EXPECT_TRUE(ui.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Formats, SaveAsModelFormats,
                         ::testing::Values(ExportCase{"out.ipuz", "{", 0},
                                           ExportCase{"out.xd", "Title: ", 0},
                                           ExportCase{"out.PUZ", "ACROSS&DOWN", 2}),
                         [](const auto& info) {
                           std::string n = fs::path(info.param.name).extension().string().substr(1);
                           return n;
                         });

TEST_F(SaveAsModelExport, AGridFileNameStillSavesTheModel) {
  const std::string target = scratch.file("copy.ktd");
  ui.files = {target};
  ASSERT_TRUE(program.saveAsModel());
  EXPECT_TRUE(fs::exists(target));
  EXPECT_EQ(program.modelFileName(), target);
  GridDocument back;
  ASSERT_TRUE(loadGridFile(back, target, program.language(), ui));
  EXPECT_EQ(back.width(), program.model().width());
  EXPECT_EQ(back.height(), program.model().height());
}

// A model with an empty letter square has no solution to carry: refused with the reason, and
// nothing is left at the target.
TEST_F(SaveAsModelExport, AnUnfinishedModelIsRefusedAndNothingIsWritten) {
  CellGrid& grid = program.model().grid;
  bool emptied = false;
  for (int c = 1; c <= grid.width() && !emptied; ++c)
    for (int r = 1; r <= grid.height() && !emptied; ++r)
      if (!grid.square(c, r)->isClue()) {
        grid.square(c, r)->setLetter(' ');
        emptied = true;
      }
  ASSERT_TRUE(emptied);
  const std::string target = scratch.file("unfinished.ipuz");
  ui.files = {target};
  EXPECT_FALSE(program.saveAsModel());
  EXPECT_FALSE(fs::exists(target));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(program.modelFileName(), kCrossword);
}

}  // namespace
}  // namespace ravlo
