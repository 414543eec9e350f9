#pragma once
// A small deterministic pseudo-random generator (xorshift32), so that every run of
// the generator composes and synthesizes the same bytes.

#include <cstdint>

namespace assetgen::music {

class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 8) / 16777216.0; }
  // Uniform in [-1, 1).
  double Signed() { return Unit() * 2.0 - 1.0; }
  // Uniform integer in [low, high].
  int Range(int low, int high) {
    return low + static_cast<int>(Next() % static_cast<uint32_t>(high - low + 1));
  }
  bool Chance(double probability) { return Unit() < probability; }

 private:
  uint32_t state_;
};

}  // namespace assetgen::music
