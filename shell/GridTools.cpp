// Grid files, walks, fill tries and the open formats for the command line.
#include "shell/GridTools.h"

#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>

#include "construct/FuzzyParameters.h"
#include "construct/GridFile.h"
#include "construct/Search.h"
#include "construct/Simpelarr.h"
#include "ground/HeldMessages.h"
#include "ground/Win1252.h"
#include "shell/InputFiles.h"
#include "shell/WordLoading.h"
#include "vocab/Alphabet.h"
#include "vocab/BogPoint.h"

namespace ravlo {
namespace {

namespace fs = std::filesystem;

// One character per square, so the rows stay aligned whatever the letters are.
char squareChar(const Kpoint& k) {
  // Control bytes and 0x7F become '?', so each square still prints as one visible character and
  // the rows keep their width. Bytes 0x80 and above pass through unchanged as Windows-1252. For
  // example, a tab becomes '?' and 'A' stays 'A'.
  if (k.isClue()) return '#';
  const unsigned char ch = static_cast<unsigned char>(k.letter);
  if (ch == 0 || ch == ' ') return '.';
  if (ch < 0x20 || ch == 0x7F) return '?';
  return k.letter;
}

// Loads a grid file; when it cannot be used the remark is "cannot read the grid file PATH:
// REASON". The loader's warnings about a file it could read go to `ui`.
bool loadGrid(const std::string& path, const Language& language, UiPort& ui,
              const Remark& remark, GridDocument& doc) {
  std::string error;
  // readGridInput has already built the whole one-line message, so the remark only passes it on,
  // once.
  if (readGridInput(path, language, ui, doc, error)) return true;
  remark(error);
  return false;
}

bool loadWalkFile(const std::string& path, Walk& walk, const Remark& remark) {
  std::string error;
  if (readWalkInput(path, walk, error)) return true;
  remark(error);
  return false;
}

bool saveWalkFile(const std::string& path, const Walk& walk, const Remark& remark) {
  if (writeWalk(path, walk)) return true;
  // writeWalk gives no reason, so the remark names only the path.
  remark("cannot write the walk " + path);
  return false;
}

WalkStopLine stopLine(const Vejstop& s, Simpelarr* grid) {
  WalkStopLine line;
  line.column = s.column;
  line.row = s.row;
  line.down = s.direction == kVertical;
  line.rc = s.rc;
  line.type = s.type;
  // The slot is looked up only when a grid is given, the bounds test passes and the square is not
  // a clue square. Otherwise, or when findSlot finds nothing, hasSlot stays false and the slot
  // fields stay 0.
  if (grid) {
    const bool inside = s.column < grid->width() && s.row >= 0 && s.row < grid->height() &&
                        grid->get(s.column, s.row) != Simpelarr::kClue;
    if (const EtOrd* slot = inside ? grid->findSlot(s.column, s.row, s.direction) : nullptr) {
      line.hasSlot = true;
      line.slotColumn = slot->column;
      line.slotRow = slot->row;
      line.slotLength = slot->length;
    }
  }
  return line;
}

std::vector<WalkStopLine> stopLines(const Walk& walk, Simpelarr* grid) {
  std::vector<WalkStopLine> lines;
  // Only the stops below endIndex are listed.
  for (size_t i = 0; i < walk.endIndex(); ++i) lines.push_back(stopLine(walk.stops[i], grid));
  return lines;
}

// The model and walk read, and the working grid of the model (without its letters) with its
// slots scanned.
bool loadModelAndWalk(const WalkFiles& files, UiPort& ui, const Remark& remark, Walk& walk,
                      Simpelarr& grid) {
  const Language language = quietLanguage(files.language);
  GridDocument doc;
  if (!loadGrid(files.model, language, ui, remark, doc) ||
      !loadWalkFile(files.walk, walk, remark))
    return false;
  // scanSlots must follow fromModel, so that findSlot in stopLine has slots to find. A failed
  // fromModel returns with no remark here.
  if (!grid.fromModel(doc.grid, false)) return false;
  grid.scanSlots();
  return true;
}

}  // namespace

void announceLanguage(int languageId, UiPort& ui) {
  // The Language is thrown away; only what applyLanguage tells through `ui` remains.
  Language language;
  language.applyLanguage(languageId, ui);
}

std::optional<SearchEngine> searchEngineNamed(std::string_view name) {
  return parseSearchEngine(name);
}

std::optional<OpenFormat> openFormatNamed(std::string_view name) {
  return openFormatFromName(name);
}

std::optional<std::vector<std::string>> gridRows(const std::string& path, int languageId,
                                                 UiPort& ui, const Remark& remark) {
  const Language language = quietLanguage(languageId);
  GridDocument doc;
  if (!loadGrid(path, language, ui, remark, doc)) return std::nullopt;
  std::vector<std::string> rows;
  // Each row string is one character per column, so a 3-wide, 2-high grid gives two strings of
  // three characters.
  for (int r = 1; r <= doc.height(); ++r) {
    std::string row;
    for (int c = 1; c <= doc.width(); ++c) row.push_back(squareChar(*doc.grid.square(c, r)));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::optional<std::size_t> makeAutomaticWalkFile(const WalkFiles& files, UiPort& ui,
                                                 const Remark& remark) {
  const Language language = quietLanguage(files.language);
  GridDocument doc;
  if (!loadGrid(files.model, language, ui, remark, doc)) return std::nullopt;
  Walk walk;
  // A failed automatic walk gives no remark here; the command tells through `ui`.
  if (!automaticWalkCommand(walk, doc.grid, ui)) return std::nullopt;
  if (!saveWalkFile(files.output, walk, remark)) return std::nullopt;
  return walk.endIndex();
}

std::optional<OptimizedWalk> optimizeWalkFile(const WalkFiles& files, UiPort& ui,
                                              const Remark& remark) {
  const Language language = quietLanguage(files.language);
  GridDocument doc;
  Walk walk;
  if (!loadGrid(files.model, language, ui, remark, doc) || !loadWalkFile(files.walk, walk, remark))
    return std::nullopt;
  // The stop count before optimizing. With 40 stops before and 37 after, `removed` is 3.
  const size_t before = walk.endIndex();
  optimizeWalk(walk, doc.grid, ui);
  // The stops are renumbered after optimizing.
  walk.renumber();
  OptimizedWalk result;
  result.stops = stopLines(walk, nullptr);
  result.removed = before - walk.endIndex();
  // An empty output writes the walk back over the file it was read from. The result is returned
  // even when the write fails, with `saved` false.
  result.saved = saveWalkFile(files.output.empty() ? files.walk : files.output, walk, remark);
  return result;
}

std::optional<WalkListing> listWalkFile(const WalkFiles& files, UiPort& ui, const Remark& remark) {
  Walk walk;
  Simpelarr grid(ui);
  if (!loadModelAndWalk(files, ui, remark, walk, grid)) return std::nullopt;
  WalkListing listing;
  listing.seeds = walk.header;
  listing.seed1Down = walk.header.seed1Direction == kVertical;
  listing.seed2Down = walk.header.seed2Direction == kVertical;
  // The listing passes the grid, so each stop carries its slot. checkWalkFile lists stops without
  // slots, because only checkWalk there uses the grid.
  listing.stops = stopLines(walk, &grid);
  return listing;
}

std::optional<WalkCheck> checkWalkFile(const WalkFiles& files, UiPort& ui, const Remark& remark) {
  Walk walk;
  Simpelarr grid(ui);
  if (!loadModelAndWalk(files, ui, remark, walk, grid)) return std::nullopt;
  WalkCheck check;
  check.faults = checkWalk(walk, grid);
  check.stops = stopLines(walk, nullptr);
  return check;
}

FillOutcome fillOnce(const FillRequest& request, UiPort& ui, const Remark& remark) {
  FillOutcome outcome;
  const Language language = quietLanguage(request.language);
  GridDocument doc;
  std::string error;
  FuzzyParameters params;
  Walk walk;
  // All three readers share one `error`. The short-circuit stops at the first one that fails, so
  // only that file is told. The parameter file and the walk are read only when they are named.
  if (!readGridInput(request.model, language, ui, doc, error) ||
      (request.parameters && !readParameterInput(*request.parameters, ui, params, error)) ||
      (request.walk && !readWalkInput(*request.walk, walk, error))) {
    remark(error);
    return outcome;
  }
  // With no walk named, an automatic walk is made from the model. A failure returns with
  // `searched` false and no remark here.
  if (!request.walk && !automaticWalkCommand(walk, doc.grid, ui)) return outcome;
  Simpelarr grid(ui);
  if (!grid.fromModel(doc.grid, false) || !slotsFitSearch(grid, ui)) return outcome;
  // The walk search fills only the slots the walk names; a walk that misses one is refused as
  // the build refuses it, before the words are loaded.
  if (request.engine == SearchEngine::Walk) {
    HeldMessages held(ui);
    // HeldMessages keeps the check's message back, and its reason is turned from Windows-1252 into
    // UTF-8 for one remark.
    if (!walkFillsModel(walk, doc.grid, false, held)) {
      remark(win1252ToUtf8(held.reason()));
      return outcome;
    }
  }

  // The words are loaded only after every check on the model and walk has passed.
  BogPoint store(capacityHintFor(request.dictionary));
  if (!loadWordsInto(store, request.dictionary, language, request.verbose, ui, remark))
    return outcome;

  SearchContext search(store, language, ui, request.seed);
  search.setParameters(params);
  search.tryCount = 1;
  search.startTime = formatStartTime(std::time(nullptr));
  // Called after the words are loaded, so the face starts reading keys only once the search is
  // about to run.
  if (request.searchStarts) request.searchStarts();
  FillSearch fill(search);
  // `searched` is set before the run; only the blank-square check below clears it again.
  outcome.searched = true;
  // The Arc engine runs FillSearch on the grid alone. Any other engine runs the walk search with
  // the walk.
  outcome.result = request.engine == SearchEngine::Arc ? fill.run(grid)
                                                       : search.runSearch(grid, walk, true);
  // `stopped` comes only from the result falling below kInterruptBelow; rows are kept only when
  // the result is above 0.
  outcome.stopped = outcome.result < kInterruptBelow;
  if (outcome.result > 0) {
    // A grid with a blank square is no crossword, whatever the search said.
    HeldMessages held(ui);
    if (!gridIsComplete(grid, held)) {
      remark(win1252ToUtf8(held.reason()));
      outcome.searched = false;
      // A grid with a blank square leaves `rows` empty.
      return outcome;
    }
    // Simpelarr rows are numbered from 0.
    for (int r = 0; r < grid.height(); ++r) outcome.rows.emplace_back(grid.row(r));
  }
  return outcome;
}

bool exportCrosswordFiles(const std::vector<std::string>& inputs, OpenFormat format,
                          const std::string& outDir, int languageId, UiPort& ui,
                          const Remark& remark,
                          const std::function<void(const std::string&)>& written) {
  if (!outDir.empty()) {
    std::error_code ec;
    // The error of create_directories is kept, but whether to go on rests only on is_directory.
    // The reason given is the create error if there is one, else the is_directory error, else
    // not_a_directory.
    fs::create_directories(outDir, ec);
    std::error_code isDir;
    if (!fs::is_directory(outDir, isDir)) {
      const std::error_code why =
          ec ? ec : isDir ? isDir : std::make_error_code(std::errc::not_a_directory);
      remark("cannot make the folder " + outDir + ": " + why.message());
      return false;
    }
  }
  const Language language = quietLanguage(languageId);
  std::set<std::string> done;
  bool all = true;
  std::string error;
  for (const std::string& in : inputs) {
    const fs::path name = fs::path(in).filename();
    // With no outDir, each output goes into its input's own folder.
    const fs::path dir = outDir.empty() ? fs::path(in).parent_path() : fs::path(outDir);
    // The format's extension is added after the whole input file name, so the input's own
    // extension stays in the name.
    const std::string out = (dir / name).string() + std::string(openFormatExtension(format));
    // Two inputs of one name from different folders would meet in one output.
    if (!done.insert(fs::weakly_canonical(out).string()).second) {
      remark(in + ": " + out + " was already written from another file of that name");
      all = false;
      continue;
    }
    // A failed file is remarked and the loop goes on to the next input; the result becomes false.
    if (!exportFile(in, out, language, format, ui, error)) {
      remark(error);
      all = false;
      continue;
    }
    // `written` hears only of files that were actually written.
    written(out);
  }
  return all;
}

bool importModelFile(const std::string& input, const std::string& output, int languageId,
                     bool solution, const Remark& remark) {
  const Language language = quietLanguage(languageId);
  std::string error;
  // `solution` chooses between the solution letters and the given letters.
  if (!importGridFile(input, output, language,
                      solution ? ImportLetters::Solution : ImportLetters::Given, error)) {
    remark(error);
    return false;
  }
  return true;
}

}  // namespace ravlo
