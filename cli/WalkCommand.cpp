// ravlo-cli walk: makes, optimizes, checks and shows the walk of a model.
#include <cstdio>
#include <string>
#include <vector>

#include "Command.h"
#include "ConsoleUi.h"
#include "DictCommand.h"
#include "shell/GridTools.h"

namespace ravlo::cli {
namespace {

// Registered as the help text for walk. Its verbs are the ones run dispatches to below.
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

// Turns a stop's down flag into the word printed in stop lines and seed lines.
const char* directionName(bool down) { return down ? "down" : "across"; }

// pos still holds the verb at index 0, so 3 entries means verb, MODEL and OUT. The request gets an
// empty walk path, because the walk is made, not read.
int runAuto(const std::vector<std::string>& pos, int language, UiPort& ui) {
  if (pos.size() != 3) {
    printError("walk", "auto needs MODEL.ktd and OUT.vej");
    return kExitUsage;
  }
  const auto stops = makeAutomaticWalkFile({pos[1], "", pos[2], language}, ui, remarkFor("walk"));
  if (!stops) return kExitFailure;
  std::printf("%zu stops written to %s\n", *stops, pos[2].c_str());
  return kExitOk;
}

// With 3 entries there is no OUT, so WALK.vej is both the input and the output path.
int runOptimize(const std::vector<std::string>& pos, int language, UiPort& ui) {
  if (pos.size() != 3 && pos.size() != 4) {
    printError("walk", "optimize needs MODEL.ktd, WALK.vej and at most one OUT.vej");
    return kExitUsage;
  }
  const auto walk = optimizeWalkFile({pos[1], pos[2], pos.size() == 4 ? pos[3] : pos[2], language},
                                     ui, remarkFor("walk"));
  if (!walk) return kExitFailure;
  // Stops are numbered from 1 in walk order, with their squares 0-based, as the usage states.
  for (size_t i = 0; i < walk->stops.size(); ++i) {
    const WalkStopLine& s = walk->stops[i];
    std::printf("%4zu  (%d,%d) %-6s  rc %d\n", i + 1, s.column, s.row, directionName(s.down), s.rc);
  }
  if (walk->removed > 0)
    std::printf("%zu stops naming a slot named before were removed\n", walk->removed);
  // The stops are printed even when saving failed. The exit status depends only on saved.
  return walk->saved ? kExitOk : kExitFailure;
}

// Shared by check and show, which both need exactly the verb, MODEL and WALK.
bool modelAndWalkGiven(const char* verb, const std::vector<std::string>& pos) {
  if (pos.size() == 3) return true;
  printError("walk", std::string(verb) + " needs MODEL.ktd and WALK.vej");
  return false;
}

// Prints one line for each fault of a walk on its model.
int runCheck(const std::vector<std::string>& pos, int language, UiPort& ui) {
  if (!modelAndWalkGiven("check", pos)) return kExitUsage;
  // No output path is given, since check writes nothing.
  const auto check = checkWalkFile({pos[1], pos[2], "", language}, ui, remarkFor("walk"));
  if (!check) return kExitFailure;
  for (const WalkFault& f : check->faults) {
    // A missed square belongs to no stop, so it is handled before f.stop is used to index stops.
    if (f.kind == WalkFault::Kind::SquareMissed) {
      std::printf("square (%d,%d): no stop fills it\n", f.column, f.row);
      continue;
    }
    const WalkStopLine& s = check->stops[f.stop];
    const auto where = "stop " + std::to_string(f.stop + 1) + " (" + std::to_string(s.column) +
                       "," + std::to_string(s.row) + ") " + directionName(s.down);
    switch (f.kind) {
      case WalkFault::Kind::Outside: std::printf("%s: outside the model\n", where.c_str()); break;
      case WalkFault::Kind::OnClue: std::printf("%s: on a clue square\n", where.c_str()); break;
      case WalkFault::Kind::NamedTwice:
        std::printf("%s: names the slot at (%d,%d) a second time\n", where.c_str(), f.slot.column,
                    f.slot.row);
        break;
      // This case is listed only so that the switch names every kind. Missed squares never reach
      // it because of the continue above.
      case WalkFault::Kind::SquareMissed: break;
    }
  }
  const int faults = static_cast<int>(check->faults.size());
  // Exit 0 only with no faults at all. Any fault, of any kind, gives 1.
  if (faults == 0) {
    std::printf("every square is filled and no slot is named twice\n");
    return kExitOk;
  }
  std::printf("%d faults\n", faults);
  return kExitFailure;
}

int runShow(const std::vector<std::string>& pos, int language, UiPort& ui) {
  if (!modelAndWalkGiven("show", pos)) return kExitUsage;
  const auto walk = listWalkFile({pos[1], pos[2], "", language}, ui, remarkFor("walk"));
  if (!walk) return kExitFailure;
  // The two seed slots are printed first, with their directions taken from the walk rather than
  // the header.
  const WalkHeader& h = walk->seeds;
  std::printf("seeds: (%d,%d) %s, (%d,%d) %s\n", h.seed1Column, h.seed1Row,
              directionName(walk->seed1Down), h.seed2Column, h.seed2Row,
              directionName(walk->seed2Down));
  for (size_t i = 0; i < walk->stops.size(); ++i) {
    const WalkStopLine& s = walk->stops[i];
    std::printf("%4zu  (%d,%d) %-6s  rc %d  type %d", i + 1, s.column, s.row,
                directionName(s.down), s.rc, s.type);
    // A stop with no slot gets "no slot" in place of the slot's position and length.
    if (s.hasSlot)
      std::printf("  slot (%d,%d) %d squares\n", s.slotColumn, s.slotRow, s.slotLength);
    else
      std::printf("  no slot\n");
  }
  std::printf("%zu stops\n", walk->stops.size());
  return kExitOk;
}

// --lang is parsed before the verb is dispatched, so it may stand anywhere among the arguments.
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
  // A --lang that gridLanguageId does not know is a usage error for every verb.
  int languageId = defaultLanguageId();
  if (const auto name = args.value("--lang")) {
    languageId = gridLanguageId(*name);
    if (languageId < 0) {
      printError("walk", "unknown language '" + *name + "'");
      return kExitUsage;
    }
  }
  ConsoleUi ui;
  announceLanguage(languageId, ui);
  // The whole positional list is passed on, so each verb checks its own count, including the verb
  // itself.
  if (pos[0] == "auto") return runAuto(pos, languageId, ui);
  if (pos[0] == "optimize") return runOptimize(pos, languageId, ui);
  if (pos[0] == "check") return runCheck(pos, languageId, ui);
  if (pos[0] == "show") return runShow(pos, languageId, ui);
  // A verb outside the four is a usage error, found only after the language was announced.
  printError("walk", "unknown walk command '" + pos[0] + "'");
  return kExitUsage;
}


}  // namespace
// Registers walk with its summary, help text and the dispatching run.
Command walkCommand() {
  return Command{"walk", "make, optimize, check or show the walk of a model", kUsage, run};
}

}  // namespace ravlo::cli
