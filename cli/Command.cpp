// Command registry and option parsing of ravlo-cli.
#include "Command.h"

#include <charconv>
#include <cstdio>

#include "ground/Win1252.h"

namespace ravlo::cli {
namespace {

// Writes to standard output and lists the commands in table order, each name padded to 10 columns
// before its summary.
void printOverview() {
  std::printf("usage: ravlo-cli COMMAND [ARGS...]\n\ncommands:\n");
  for (const auto& c : commands()) std::printf("  %-10s %s\n", c.name.c_str(), c.summary.c_str());
  std::printf("\n'ravlo-cli COMMAND --help' describes one command.\n");
}

}  // namespace

const std::vector<Command>& commands() {
  // A function-local static, so the table is built on the first call and shared afterwards. Its
  // order is the order printOverview lists the commands in.
  static const std::vector<Command> table{buildCommand(), fillCommand(), showCommand(),
                                          walkCommand(),  grepCommand(), dictCommand(),
                                          anagramCommand(),
                                          exportCommand(),
                                          importCommand()};
  return table;
}

int runCli(const std::vector<std::string>& argv) {
  // With no command at all, the overview still prints, but the status is kExitUsage rather than
  // kExitOk.
  if (argv.empty()) {
    printOverview();
    return kExitUsage;
  }
  const std::string& name = argv[0];
  if (name == "--help" || name == "-h" || name == "help") {
    printOverview();
    return kExitOk;
  }
  const std::vector<std::string> args(argv.begin() + 1, argv.end());
  for (const auto& c : commands()) {
    if (c.name != name) continue;
    // Any "--help" or "-h" among the arguments prints the usage instead of running the command.
    // This holds even after "--" or where an option value would go, so `grep -- -h` prints the
    // usage.
    for (const auto& a : args)
      if (a == "--help" || a == "-h") {
        std::printf("%s\n", c.usage.c_str());
        return kExitOk;
      }
    return c.run(args);
  }
  std::fprintf(stderr, "ravlo-cli: unknown command '%s'\n", name.c_str());
  printOverview();
  return kExitUsage;
}

bool Args::parse(const std::vector<std::string>& argv, const std::vector<Option>& options,
                 std::string& error) {
  // Both containers are cleared first, so an Args that is parsed again keeps nothing from the
  // earlier argv.
  m_values.clear();
  m_positional.clear();
  bool onlyPositional = false;
  for (size_t i = 0; i < argv.size(); ++i) {
    const std::string& a = argv[i];
    // These are taken as positional: anything after "--", a lone "-" or empty string, anything not
    // starting with '-', and a dash followed by a digit. So "-5" is a positional, not an option.
    if (onlyPositional || a.size() < 2 || a[0] != '-' ||
        (a[1] >= '0' && a[1] <= '9')) {
      m_positional.push_back(a);
      continue;
    }
    if (a == "--") {
      onlyPositional = true;
      continue;
    }
    std::string name = a;
    std::optional<std::string> inlineValue;
    // Only "--" names may carry "=value". "-n=3" is looked up whole as the name "-n=3" and fails
    // as an unknown option.
    if (const size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = a.substr(0, eq);
      inlineValue = a.substr(eq + 1);
    }
    const Option* found = nullptr;
    // If several options list the same name, the last one wins. Values are stored under the first
    // name of the group, so "-d" and "--dict" fill one entry.
    for (const Option& s : options)
      for (const std::string& n : s.names)
        if (n == name) found = &s;
    if (!found) {
      error = "unknown option " + name;
      return false;
    }
    const std::string& key = found->names.front();
    if (found->takesValue) {
      if (inlineValue) {
        m_values[key] = *inlineValue;
      } else if (i + 1 < argv.size()) {
        // The next argument is taken as the value even when it starts with a dash, so "--lang -v"
        // sets the language to "-v". A repeated option overwrites its earlier value.
        m_values[key] = argv[++i];
      } else {
        error = "option " + name + " needs a value";
        return false;
      }
    } else {
      if (inlineValue) {
        error = "option " + name + " takes no value";
        return false;
      }
      // A flag is stored with an empty value so that has() finds it.
      m_values[key] = "";
    }
  }
  return true;
}

std::optional<std::string> Args::value(std::string_view name) const {
  const auto it = m_values.find(std::string(name));
  if (it == m_values.end()) return std::nullopt;
  return it->second;
}

bool Args::intValue(std::string_view name, long lo, long hi, long& out, std::string& error) const {
  const auto v = value(name);
  // An absent option leaves `out` untouched and succeeds, so the caller's default stands.
  if (!v) return true;
  long n = 0;
  // from_chars takes an optional leading '-' but no '+' or spaces. The end-pointer check rejects
  // "12x", and an overflow gives a nonzero errc, which is also rejected.
  const auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
  if (ec != std::errc() || p != v->data() + v->size() || n < lo || n > hi) {
    error = std::string(name) + " needs a number from " + std::to_string(lo) + " to " +
            std::to_string(hi) + ", not '" + *v + "'";
    return false;
  }
  out = n;
  return true;
}

void printError(std::string_view command, std::string_view message) {
  // The views need not be null-terminated, so each is printed through %.*s with an explicit
  // length.
  std::fprintf(stderr, "ravlo-cli %.*s: %.*s\n", static_cast<int>(command.size()), command.data(),
               static_cast<int>(message.size()), message.data());
}

void printLine(std::string_view win1252Text) {
  const std::string s = win1252ToUtf8(win1252Text);
  // fwrite writes exactly s.size() bytes, so the converted text is not cut at an embedded zero
  // byte.
  std::fwrite(s.data(), 1, s.size(), stdout);
  std::fputc('\n', stdout);
}

}  // namespace ravlo::cli
