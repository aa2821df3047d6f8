// ravlo-cli walk: makes, optimizes, checks and shows the walk of a model.
#include <cstdio>
#include <string>
#include <vector>

#include "Command.h"
#include "ConsoleUi.h"
#include "InputFiles.h"
#include "construct/GridFile.h"
#include "construct/Simpelarr.h"
#include "construct/Walk.h"
#include "vocab/Alphabet.h"

namespace ravlo::cli {
namespace {

constexpr const char* kUsage =
    "usage: ravlo-cli walk auto MODEL.ktd OUT.vej [--lang ID]\n"
    "       ravlo-cli walk optimize MODEL.ktd WALK.vej [OUT.vej] [--lang ID]\n"
    "       ravlo-cli walk check MODEL.ktd WALK.vej [--lang ID]\n"
    "       ravlo-cli walk show MODEL.ktd WALK.vej [--lang ID]\n"
    "\n"
    "The walk is the order in which the search fills the word slots of a model.\n"
    "\n"
    "  auto      makes the automatic walk (most determined slot first), optimizes it and\n"
    "            writes it to OUT.vej\n"
    "  optimize  removes stops that name a slot twice, sets every stop's return count and\n"
    "            writes the walk to OUT.vej (or back to WALK.vej); prints the return counts\n"
    "  check     tells the stops that lie outside the model, on clue squares or on a slot\n"
    "            named before, and the squares that no stop fills\n"
    "  show      prints the stops with the slots they name\n"
    "\n"
    "  --lang ID   the language of the letters in a picture-form model: 0..10 or\n"
    "              da, de, sv, no, is, es, en (default en)\n"
    "\n"
    "Stops are printed 1-based in walk order, squares 0-based as (column,row).\n"
    "Exit status: 0 done (check: no fault found), 1 a file could not be read or written\n"
    "(check: faults found), 2 bad usage.";

const char* directionName(int direction) { return direction == kVertical ? "down" : "across"; }

bool loadModel(const std::string& path, const Language& language, UiPort& ui, GridDocument& doc) {
  return loadGridFileOrSay("walk", path, language, ui, doc);
}

bool loadWalk(const std::string& path, Walk& walk) {
  std::string why;
  if (readWalk(path, walk, &why)) return true;
  printError("walk", "cannot read the walk " + path + ": " + why);
  return false;
}

bool saveWalk(const std::string& path, const Walk& walk) {
  if (writeWalk(path, walk)) return true;
  printError("walk", "cannot write the walk " + path);
  return false;
}

int runAuto(const std::vector<std::string>& pos, const Language& language, UiPort& ui) {
  if (pos.size() != 3) {
    printError("walk", "auto needs MODEL.ktd and OUT.vej");
    return kExitUsage;
  }
  GridDocument doc;
  if (!loadModel(pos[1], language, ui, doc)) return kExitFailure;
  Walk walk;
  if (!automaticWalkCommand(walk, doc.grid, ui)) return kExitFailure;
  if (!saveWalk(pos[2], walk)) return kExitFailure;
  std::printf("%zu stops written to %s\n", walk.endIndex(), pos[2].c_str());
  return kExitOk;
}

int runOptimize(const std::vector<std::string>& pos, const Language& language, UiPort& ui) {
  if (pos.size() != 3 && pos.size() != 4) {
    printError("walk", "optimize needs MODEL.ktd, WALK.vej and at most one OUT.vej");
    return kExitUsage;
  }
  GridDocument doc;
  Walk walk;
  if (!loadModel(pos[1], language, ui, doc) || !loadWalk(pos[2], walk)) return kExitFailure;
  const size_t before = walk.endIndex();
  optimizeWalk(walk, doc.grid, ui);
  walk.renumber();
  for (size_t i = 0; i < walk.endIndex(); ++i) {
    const Vejstop& s = walk.stops[i];
    std::printf("%4zu  (%d,%d) %-6s  rc %d\n", i + 1, s.column, s.row, directionName(s.direction),
                s.rc);
  }
  if (before != walk.endIndex())
    std::printf("%zu stops naming a slot named before were removed\n", before - walk.endIndex());
  return saveWalk(pos.size() == 4 ? pos[3] : pos[2], walk) ? kExitOk : kExitFailure;
}

// check and show: MODEL.ktd and WALK.vej read, and the working grid of the model (without its
// letters) with its slots scanned. -1 when all is there, else the exit status.
int loadModelAndWalk(const char* verb, const std::vector<std::string>& pos,
                     const Language& language, UiPort& ui, GridDocument& doc, Walk& walk,
                     Simpelarr& grid) {
  if (pos.size() != 3) {
    printError("walk", std::string(verb) + " needs MODEL.ktd and WALK.vej");
    return kExitUsage;
  }
  if (!loadModel(pos[1], language, ui, doc) || !loadWalk(pos[2], walk)) return kExitFailure;
  if (!grid.fromModel(doc.grid, false)) return kExitFailure;
  grid.scanSlots();
  return -1;
}

// Counts the faults of a walk on its model and prints one line for each.
int runCheck(const std::vector<std::string>& pos, const Language& language, UiPort& ui) {
  GridDocument doc;
  Walk walk;
  Simpelarr grid(ui);
  if (const int status = loadModelAndWalk("check", pos, language, ui, doc, walk, grid); status >= 0)
    return status;

  const std::vector<WalkFault> found = checkWalk(walk, grid);
  for (const WalkFault& f : found) {
    if (f.kind == WalkFault::Kind::SquareMissed) {
      std::printf("square (%d,%d): no stop fills it\n", f.column, f.row);
      continue;
    }
    const Vejstop& s = walk.stops[f.stop];
    const auto where = "stop " + std::to_string(f.stop + 1) + " (" + std::to_string(s.column) +
                       "," + std::to_string(s.row) + ") " + directionName(s.direction);
    switch (f.kind) {
      case WalkFault::Kind::Outside: std::printf("%s: outside the model\n", where.c_str()); break;
      case WalkFault::Kind::OnClue: std::printf("%s: on a clue square\n", where.c_str()); break;
      case WalkFault::Kind::NamedTwice:
        std::printf("%s: names the slot at (%d,%d) a second time\n", where.c_str(), f.slot.column,
                    f.slot.row);
        break;
      case WalkFault::Kind::SquareMissed: break;
    }
  }
  const int faults = static_cast<int>(found.size());
  if (faults == 0) {
    std::printf("every square is filled and no slot is named twice\n");
    return kExitOk;
  }
  std::printf("%d faults\n", faults);
  return kExitFailure;
}

int runShow(const std::vector<std::string>& pos, const Language& language, UiPort& ui) {
  GridDocument doc;
  Walk walk;
  Simpelarr grid(ui);
  if (const int status = loadModelAndWalk("show", pos, language, ui, doc, walk, grid); status >= 0)
    return status;
  const WalkHeader& h = walk.header;
  std::printf("seeds: (%d,%d) %s, (%d,%d) %s\n", h.seed1Column, h.seed1Row,
              directionName(h.seed1Direction), h.seed2Column, h.seed2Row,
              directionName(h.seed2Direction));
  for (size_t i = 0; i < walk.endIndex(); ++i) {
    const Vejstop& s = walk.stops[i];
    std::printf("%4zu  (%d,%d) %-6s  rc %d  type %d", i + 1, s.column, s.row,
                directionName(s.direction), s.rc, s.type);
    const bool inside = s.column < grid.width() && s.row >= 0 && s.row < grid.height() &&
                        grid.get(s.column, s.row) != Simpelarr::kClue;
    const EtOrd* slot = inside ? grid.findSlot(s.column, s.row, s.direction) : nullptr;
    if (slot)
      std::printf("  slot (%d,%d) %d squares\n", slot->column, slot->row, slot->length);
    else
      std::printf("  no slot\n");
  }
  std::printf("%zu stops\n", walk.endIndex());
  return kExitOk;
}

int run(const std::vector<std::string>& argv) {
  Args args;
  std::string error;
  if (!args.parse(argv, {{{"--lang", "-l"}, true}}, error)) {
    printError("walk", error);
    return kExitUsage;
  }
  const auto& pos = args.positional();
  if (pos.empty()) {
    printError("walk", "auto, optimize, check or show is needed");
    return kExitUsage;
  }
  int languageId = lang::English;
  if (const auto name = args.value("--lang")) {
    languageId = Language::idFromName(*name);
    if (languageId < 0) {
      printError("walk", "unknown language '" + *name + "'");
      return kExitUsage;
    }
  }
  ConsoleUi ui;
  Language language;
  language.applyLanguage(languageId, ui);
  if (pos[0] == "auto") return runAuto(pos, language, ui);
  if (pos[0] == "optimize") return runOptimize(pos, language, ui);
  if (pos[0] == "check") return runCheck(pos, language, ui);
  if (pos[0] == "show") return runShow(pos, language, ui);
  printError("walk", "unknown walk command '" + pos[0] + "'");
  return kExitUsage;
}


}  // namespace
Command walkCommand() {
  return Command{"walk", "make, optimize, check or show the walk of a model", kUsage, run};
}

}  // namespace ravlo::cli
