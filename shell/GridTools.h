// The grid work of the command line: a grid file as rows of text, the walk of a model made,
// optimized, checked and listed, one fill try, and the open crossword formats out and in.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The search kinds (SearchEngine) and the open formats (OpenFormat) a face chooses from.
#include "construct/FillSearch.h"
#include "construct/OpenCrossword.h"
#include "construct/Walk.h"
#include "ground/UiPort.h"
#include "shell/WordTools.h"

namespace ravlo {

// The search named on the command line ("walk" or "arc").
std::optional<SearchEngine> searchEngineNamed(std::string_view name);
// The open format named on the command line ("ipuz", "xd" or "puz").
std::optional<OpenFormat> openFormatNamed(std::string_view name);

// Sets a language for the grid reads that follow as the program does, so that a language
// without an alphabet is told through `ui`; the operations below then take its id quietly.
void announceLanguage(int languageId, UiPort& ui);

// The rows of a grid file (or basic crossword), one character a square: '#' for a clue square,
// '.' for a blank letter square, the letter (Windows-1252) otherwise. Nullopt when the file cannot be read (a remark says why).
std::optional<std::vector<std::string>> gridRows(const std::string& path, int languageId,
                                                 UiPort& ui, const Remark& remark);

// One stop of a walk, with the slot it names on its model when it names one.
struct WalkStopLine {
  int column = 0;
  int row = 0;
  bool down = false;
  int rc = 0;
  int type = 0;
  bool hasSlot = false;
  int slotColumn = 0;
  int slotRow = 0;
  int slotLength = 0;
};

// The files of the walk commands and the language of the model's letters.
struct WalkFiles {
  std::string model;
  std::string walk;    // the walk read (not for the automatic walk)
  std::string output;  // the walk written ("" = back to `walk`)
  int language = 0;
};

// Makes the automatic walk of the model, optimized, and writes it; its stop count, or nullopt.
std::optional<std::size_t> makeAutomaticWalkFile(const WalkFiles& files, UiPort& ui,
                                                 const Remark& remark);

// Removes stops that name a slot twice, sets the return counts and writes the walk. `saved` is
// false when the walk could not be written (a remark says so).
struct OptimizedWalk {
  std::vector<WalkStopLine> stops;
  std::size_t removed = 0;
  bool saved = false;
};
std::optional<OptimizedWalk> optimizeWalkFile(const WalkFiles& files, UiPort& ui,
                                              const Remark& remark);

// The seeds and stops of a walk, each with the slot it names on the model.
struct WalkListing {
  WalkHeader seeds;
  bool seed1Down = false;
  bool seed2Down = false;
  std::vector<WalkStopLine> stops;
};
std::optional<WalkListing> listWalkFile(const WalkFiles& files, UiPort& ui, const Remark& remark);

// The faults of a walk on its model; `stops` lists the walk, for naming a fault's stop.
struct WalkCheck {
  std::vector<WalkStopLine> stops;
  std::vector<WalkFault> faults;
};
std::optional<WalkCheck> checkWalkFile(const WalkFiles& files, UiPort& ui, const Remark& remark);

// One try of the all-letters build on a model. A file that cannot be used is a remark that names
// it and the reason ("cannot read the walk W.vej: it holds no walk stop"), told once.
struct FillRequest {
  std::string model;
  std::string dictionary;
  std::optional<std::string> walk;        // none: an automatic walk
  std::optional<std::string> parameters;  // none: the start values
  std::uint64_t seed = 0;
  SearchEngine engine = SearchEngine::Walk;
  int language = 0;
  bool verbose = false;
  // Called just before the search starts (the face starts reading keys).
  std::function<void()> searchStarts;
};
struct FillOutcome {
  // false: an input could not be used, the walk misses a slot (walk search), or the search
  // left a square blank; a remark says why
  bool searched = false;
  std::vector<std::string> rows;  // the filled grid (Windows-1252) when result > 0
  int result = 0;                 // the search's result
  bool stopped = false;           // the person stopped the search
};
FillOutcome fillOnce(const FillRequest& request, UiPort& ui, const Remark& remark);

// Writes each file in an open format beside it (or into `outDir`, made when missing), handing
// each path written to `written`. False when some file was not written (a remark says why).
bool exportCrosswordFiles(const std::vector<std::string>& inputs, OpenFormat format,
                          const std::string& outDir, int languageId, UiPort& ui,
                          const Remark& remark,
                          const std::function<void(const std::string&)>& written);

// Makes a model from a published grid; `solution` keeps its whole solution as letters.
bool importModelFile(const std::string& input, const std::string& output, int languageId,
                     bool solution, const Remark& remark);

}  // namespace ravlo
