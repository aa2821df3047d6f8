// Whole-file reads and writes for tests: the bytes exactly as they are on disk.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace ravlo::test {

// Replaces the file with these bytes.
inline void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The file's bytes; empty when it cannot be read.
inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace ravlo::test
