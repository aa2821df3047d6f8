// In-process tests of what `ravlo-cli build` and `ravlo-cli fill` make of their arguments: an
// argument vector gives the request the command runs, or the usage error it ends with (status 2).
#include "cli/CommandArguments.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "vocab/Alphabet.h"

namespace ravlo::cli {
namespace {

// Unset optionals show as "-", so an unset field and one set to an empty string describe
// differently.
template <typename T>
std::string text(const std::optional<T>& v) {
  if (!v) return "-";
  std::ostringstream out;
  out << *v;
  return out.str();
}

// A plain overload beats the template for engines, which have no stream output of their own here.
std::string text(const std::optional<SearchEngine>& e) {
  return !e ? "-" : *e == SearchEngine::Walk ? "walk" : "arc";
}

// Every field, so that a row shows all that differs from what it expects.
std::string describe(const BuildArguments& a) {
  const BatchBuildRequest& r = a.request;
  std::ostringstream out;
  out << "template=" << text(r.templatePath) << " model=" << text(r.model)
      << " dict=" << text(r.dictionary) << " walk=" << text(r.walk) << " par=" << text(r.parameters)
      << " output=" << text(r.output) << " lang=" << text(r.language) << " engine=" << text(r.engine)
      << " forced=" << text(r.forced) << " draw=" << r.draw << " count=" << r.count
      << " jobs=" << r.jobs << " seed=" << r.seed << " timeout=" << r.timeoutSeconds
      << " restart=" << text(r.restartSteps) << " given=" << r.givenLetters
      << " verbose=" << r.verbose << " giveUp=" << a.giveUpSeconds;
  return out.str();
}

// FillRequest's engine is not optional, so it is wrapped to reuse the engine overload; seed is the
// only optional field of FillArguments itself.
std::string describe(const FillArguments& a) {
  const FillRequest& r = a.request;
  std::ostringstream out;
  out << "model=" << r.model << " dict=" << r.dictionary << " walk=" << text(r.walk)
      << " par=" << text(r.parameters) << " engine=" << text(std::optional(r.engine))
      << " lang=" << r.language << " verbose=" << r.verbose << " seed=" << text(a.seed);
  return out.str();
}

template <typename Parsed>
struct Case {
  Case(const char* name, std::vector<std::string> argv, std::string error,
       std::function<void(Parsed&)> expect = nullptr)
      : name(name), argv(std::move(argv)), error(std::move(error)), expect(std::move(expect)) {}

  const char* name;
  std::vector<std::string> argv;
  // The usage error's message; empty when the arguments parse into what `expect` makes of the
  // defaults of an empty request.
  std::string error;
  // May stay null, which means the expected result is the default-constructed Parsed with nothing
  // changed.
  std::function<void(Parsed&)> expect;
};

// Lets googletest print a failing row by its name instead of dumping the object's bytes.
template <typename Parsed>
void PrintTo(const Case<Parsed>& c, std::ostream* os) {
  *os << c.name;
}

// Expected errors are compared by whole message; expected successes are compared field by field
// through describe.
template <typename Parsed>
void check(const Case<Parsed>& c, const std::variant<Parsed, UsageError>& got) {
  if (!c.error.empty()) {
    // The streamed text is evaluated only when the assertion fails, that is, when got holds
    // Parsed, so std::get cannot throw here.
    ASSERT_TRUE(std::holds_alternative<UsageError>(got)) << describe(std::get<Parsed>(got));
    EXPECT_EQ(std::get<UsageError>(got).message, c.error);
    return;
  }
  // As above, the message is read only when got holds a UsageError.
  ASSERT_TRUE(std::holds_alternative<Parsed>(got)) << std::get<UsageError>(got).message;
  // Starts from defaults and applies the row's changes, so any field the row leaves alone must
  // keep its default after parsing.
  Parsed expected;
  if (c.expect) c.expect(expected);
  EXPECT_EQ(describe(std::get<Parsed>(got)), describe(expected));
}

using BuildCase = Case<BuildArguments>;
class BuildArgumentsTable : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BuildArgumentsTable, GiveTheRequestOrTheUsageError) {
  check(GetParam(), parseBuildArguments(GetParam().argv));
}

// Shared by the rows that start with "t.skb" as their only positional argument.
const auto withTemplate = [](BuildArguments& a) { a.request.templatePath = "t.skb"; };

INSTANTIATE_TEST_SUITE_P(
    Rows, BuildArgumentsTable,
    ::testing::Values(
        BuildCase{"TemplateAlone", {"t.skb"}, "", withTemplate},
        BuildCase{"NamedFilesInsteadOfATemplate",
                  {"--model", "m.ktd", "-d", "d.dic", "-w", "w.vej", "-p", "p.par", "-o", "out"},
                  "",
                  [](BuildArguments& a) {
                    // The short options -d, -w, -p and -o fill the dictionary, walk, parameters
                    // and output fields.
                    a.request.model = "m.ktd";
                    a.request.dictionary = "d.dic";
                    a.request.walk = "w.vej";
                    a.request.parameters = "p.par";
                    a.request.output = "out";
                  }},
        BuildCase{"NumbersInBothSpellings",
                  {"t.skb", "--jobs", "2", "-s", "7", "-n", "5", "--timeout=0", "--restart", "0",
                   "--give-up", "30"},
                  "",
                  [](BuildArguments& a) {
                    // The row mixes "--timeout=0" with separate values to check that both
                    // spellings set the same fields.
                    withTemplate(a);
                    a.request.jobs = 2;
                    a.request.seed = 7;
                    a.request.count = 5;
                    a.request.timeoutSeconds = 0;
                    a.request.restartSteps = 0;  // given, so not the engine's default
                    a.giveUpSeconds = 30;
                  }},
        BuildCase{"EngineWalk", {"t.skb", "--engine", "walk"}, "",
                  [](BuildArguments& a) {
                    withTemplate(a);
                    a.request.engine = SearchEngine::Walk;
                  }},
        BuildCase{"EngineInCapitals", {"t.skb", "-e", "ARC"}, "",
                  [](BuildArguments& a) {
                    withTemplate(a);
                    a.request.engine = SearchEngine::Arc;
                  }},
        BuildCase{"ForcedWordsDrawnAndFlags",
                  {"t.skb", "--forced", "f.txt", "--draw", "3", "--given-letters", "-v", "-l", "da"},
                  "",
                  [](BuildArguments& a) {
                    withTemplate(a);
                    a.request.forced = "f.txt";
                    a.request.draw = 3;
                    a.request.givenLetters = true;
                    a.request.verbose = true;
                    a.request.language = "da";  // checked by the run, not here
                  }},
        BuildCase{"TemplateNamedLikeAnOptionAfterDashDash", {"--", "-odd.skb"}, "",
                  [](BuildArguments& a) { a.request.templatePath = "-odd.skb"; }},
        BuildCase{"NoJobs", {"t.skb", "--jobs", "0"}, "--jobs needs a number from 1 to 64, not '0'"},
        BuildCase{"TooManyJobs", {"t.skb", "-j", "65"}, "--jobs needs a number from 1 to 64, not '65'"},
        BuildCase{"SeedNotANumber", {"t.skb", "--seed", "x"},
                  "--seed needs a number from 0 to 2147483647, not 'x'"},
        BuildCase{"NegativeSeed", {"t.skb", "--seed", "-1"},
                  "--seed needs a number from 0 to 2147483647, not '-1'"},
        BuildCase{"SeedPastItsRange", {"t.skb", "--seed", "2147483648"},
                  "--seed needs a number from 0 to 2147483647, not '2147483648'"},
        BuildCase{"RestartWithTrailingLetters", {"t.skb", "--restart", "10x"},
                  "--restart needs a number from 0 to 1000000000, not '10x'"},
        BuildCase{"NoCrosswords", {"t.skb", "-n", "0"},
                  "--count needs a number from 1 to 1000000, not '0'"},
        BuildCase{"UnknownEngine", {"t.skb", "--engine", "fast"}, "--engine takes walk or arc, not fast"},
        BuildCase{"UnknownOption", {"t.skb", "--frobnicate"}, "unknown option --frobnicate"},
        BuildCase{"MissingValue", {"t.skb", "--jobs"}, "option --jobs needs a value"},
        BuildCase{"FlagWithAValue", {"t.skb", "--verbose=1"}, "option --verbose takes no value"},
        BuildCase{"TwoTemplates", {"a.skb", "b.skb"}, "takes at most one TEMPLATE.skb"},
        BuildCase{"NothingToBuild", {}, "needs a TEMPLATE.skb, or --model and --dict"},
        BuildCase{"ModelWithoutDictionary", {"--model", "m.ktd"},
                  "needs a TEMPLATE.skb, or --model and --dict"},
        BuildCase{"DrawWithoutForcedWords", {"t.skb", "--draw", "2"}, "--draw needs --forced FILE"}),
    [](const auto& info) { return std::string(info.param.name); });

using FillCase = Case<FillArguments>;
class FillArgumentsTable : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillArgumentsTable, GiveTheRequestOrTheUsageError) {
  check(GetParam(), parseFillArguments(GetParam().argv));
}

// The defaults a fill request gets from "m.ktd -d w.txt" alone: English is the language when
// --lang is not given.
const auto modelAndWords = [](FillArguments& a) {
  a.request.model = "m.ktd";
  a.request.dictionary = "w.txt";
  a.request.language = lang::English;
};

// Fill knows no build options such as --jobs; "klingon" is not a language at all, while "fr" is
// one without an alphabet, and each gives its own message.
INSTANTIATE_TEST_SUITE_P(
    Rows, FillArgumentsTable,
    ::testing::Values(
        FillCase{"ModelAndWordsWithTheWalkSearch", {"m.ktd", "-d", "w.txt"}, "", modelAndWords},
        FillCase{"EveryOption",
                 {"m.ktd", "--dict=w.txt", "--seed", "5", "-e", "arc", "--lang", "da", "-w", "x.vej",
                  "-p", "p.par", "-v"},
                 "",
                 [](FillArguments& a) {
                   modelAndWords(a);
                   a.seed = 5;
                   a.request.engine = SearchEngine::Arc;
                   // "da" on the command line becomes the Danish language id.
                   a.request.language = lang::Danish;
                   a.request.walk = "x.vej";
                   a.request.parameters = "p.par";
                   a.request.verbose = true;
                 }},
        FillCase{"NoModel", {"-d", "w.txt"}, "needs exactly one MODEL.ktd"},
        FillCase{"TwoModels", {"a.ktd", "b.ktd", "-d", "w.txt"}, "needs exactly one MODEL.ktd"},
        FillCase{"NoWords", {"m.ktd"}, "needs --dict FILE"},
        FillCase{"SeedNotANumber", {"m.ktd", "-d", "w.txt", "-s", "x"},
                 "--seed needs a number from 0 to 2147483647, not 'x'"},
        FillCase{"UnknownEngine", {"m.ktd", "-d", "w.txt", "--engine", "fast"},
                 "--engine takes walk or arc, not fast"},
        FillCase{"UnknownLanguage", {"m.ktd", "-d", "w.txt", "--lang", "klingon"},
                 "unknown language 'klingon'"},
        FillCase{"LanguageWithoutAlphabet", {"m.ktd", "-d", "w.txt", "--lang", "fr"},
                 "Not ready: no alphabet for French"},
        FillCase{"OptionOfBuild", {"m.ktd", "-d", "w.txt", "--jobs", "2"}, "unknown option --jobs"},
        FillCase{"MissingValue", {"m.ktd", "--dict"}, "option --dict needs a value"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ravlo::cli
