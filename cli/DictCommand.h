// `ravlo-cli dict`: a table of subcommands that each file adds itself to, and the helpers they
// share for options, typed words and saving.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Command.h"
#include "ground/UiPort.h"
#include "shell/WordTools.h"

namespace ravlo::cli {

// One subcommand: `ravlo-cli dict NAME ARGS...`; `run` gets the arguments after NAME.
struct DictSubcommand {
  std::string name;
  std::string synopsis;  // e.g. "stats FILE [--lang L]"
  std::string summary;   // one line for `ravlo-cli dict help`
  CommandFn run;
};

// The table of `ravlo-cli dict` subcommands: those of DictCommand.cpp, then the set operations.
const std::vector<DictSubcommand>& dictSubcommands();
std::vector<DictSubcommand> dictSetSubcommands();

// Sets `languageId` from --lang (-l) when given. Prints the error and returns kExitUsage for an
// unknown language or one without an alphabet (French, Dutch); -1 to go on.
int applyLanguageOption(std::string_view command, const Args& args, int& languageId);

// A remark of a shell operation, printed as "ravlo-cli COMMAND: TEXT".
Remark remarkFor(std::string_view command);

// A command-line argument (UTF-8) as the Windows-1252 text the store takes; an argument that is
// not valid UTF-8 is taken to be Windows-1252 already. False when it holds a character that
// Windows-1252 cannot hold: `bad` then holds that character (in UTF-8). Such a character must
// never stand in for anything else (a '?' would be a wildcard in a pattern).
bool argumentText(std::string_view utf8, std::string& out, std::string* bad = nullptr);

// Saves the word file for the command line and prints "OUT: N words"; when it cannot be
// written, "ravlo-cli COMMAND: cannot write the dictionary OUT: REASON". Returns the exit status.
int saveWordFile(std::string_view command, WordFile& words, const std::string& out, UiPort& ui);

// True when `path` ends in ".dic" or ".DIC", the only files the store saves to.
bool isDictionaryPath(std::string_view path);

}  // namespace ravlo::cli
