// The subcommands of ravlo-cli: the table of them, and a small long-option parser shared by all.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravlo::cli {

// Exit statuses of every subcommand.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// A subcommand gets its arguments without the program and command names.
using CommandFn = int (*)(const std::vector<std::string>& args);

struct Command {
  std::string name;
  std::string summary;  // one line for `ravlo-cli --help`
  std::string usage;    // the full text for `ravlo-cli NAME --help`
  CommandFn run;
};

// Each command file hands out its entry; commands() is the table of all of them, in the order
// `ravlo-cli --help` lists them.
Command buildCommand();
Command fillCommand();
Command showCommand();
Command walkCommand();
Command grepCommand();
Command dictCommand();
Command anagramCommand();
Command exportCommand();
Command importCommand();
const std::vector<Command>& commands();

// The whole program: argv without the program name; returns the exit status.
int runCli(const std::vector<std::string>& argv);

// Parses "--name value", "--name=value", "-n value" and flags; the rest is positional.
// Option names are given with their dashes; aliases map to the first name of their group.
class Args {
public:
  struct Option {
    std::vector<std::string> names;  // e.g. {"--dict", "-d"}
    bool takesValue;
  };

  // Returns false and sets error on an unknown option or a missing value.
  bool parse(const std::vector<std::string>& argv, const std::vector<Option>& options,
             std::string& error);

  bool has(std::string_view name) const { return m_values.count(std::string(name)) != 0; }
  std::optional<std::string> value(std::string_view name) const;
  // The value parsed as a non-negative integer within [lo, hi]; false with error if it is not.
  bool intValue(std::string_view name, long lo, long hi, long& out, std::string& error) const;
  const std::vector<std::string>& positional() const { return m_positional; }

private:
  std::map<std::string, std::string> m_values;
  std::vector<std::string> m_positional;
};

// Prints "ravlo-cli NAME: message" on standard error (text in UTF-8).
void printError(std::string_view command, std::string_view message);
// Writes Windows-1252 text to standard output as UTF-8.
void printLine(std::string_view win1252Text);

}  // namespace ravlo::cli
