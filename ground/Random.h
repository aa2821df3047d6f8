// The random source of a search context: seedable, so a run can be repeated, and drawn from like
// the C library's rand() (values 0..32767, used with modulo).
#pragma once

#include <cstdint>

namespace ravlo {

class RandomSource {
public:
  static constexpr int kMax = 0x7FFF;

  explicit RandomSource(std::uint64_t seed = 1) { this->seed(seed); }
  void seed(std::uint64_t seed) { m_state = seed ^ 0x9E3779B97F4A7C15ull; }

  // 0..kMax, like rand().
  int next() { return static_cast<int>(step() >> 49); }
  // next() mod n for n > 0 (the modulo draw the engine uses); 0 when n <= 0.
  int below(int n) { return n > 0 ? next() % n : 0; }

private:
  // splitmix64: small, fast and good enough for sampling words.
  std::uint64_t step() {
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::uint64_t m_state;
};

}  // namespace ravlo
