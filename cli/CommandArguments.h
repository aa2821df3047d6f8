// What `ravlo-cli build` and `ravlo-cli fill` make of their arguments, apart from running: pure
// functions from the argument vector to a request or to the usage error that ends the command
// with exit status 2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "shell/BatchBuild.h"
#include "shell/GridTools.h"

namespace ravlo::cli {

// A usage error: the message printed after "ravlo-cli NAME: ".
struct UsageError {
  std::string message;
};

// `ravlo-cli build ARGS`: the request of the run and when it gives up (--give-up, seconds).
// The language stays as typed; the run checks it.
struct BuildArguments {
  BatchBuildRequest request;
  long giveUpSeconds = 600;
};
std::variant<BuildArguments, UsageError> parseBuildArguments(const std::vector<std::string>& argv);

// `ravlo-cli fill ARGS`: the request of the try; `seed` is none when a new one is to be drawn.
struct FillArguments {
  FillRequest request;
  std::optional<std::uint64_t> seed;
};
std::variant<FillArguments, UsageError> parseFillArguments(const std::vector<std::string>& argv);

}  // namespace ravlo::cli
