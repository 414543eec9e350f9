// Deterministic randomness for procedural pictures: an integer hash, smooth value
// noise with fractal sums, and a small seeded generator. Same inputs, same bits.
#pragma once

#include <cstdint>

namespace assetgen {

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed);
float HashUnit(uint32_t x, uint32_t y, uint32_t seed);  // 0..1

// Smooth value noise in 0..1 with a lattice of period `period` cells (tiles when the
// picture size is a multiple of the cell size times the period); period 0 = no tiling.
float ValueNoise(float x, float y, uint32_t seed, int period = 0);
// Sum of `octaves` noises, each twice the frequency and half the weight; 0..1.
float Fbm(float x, float y, uint32_t seed, int octaves, int period = 0);

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 2862933555777941757ull + 3037000493ull) {}
  uint32_t Next();
  float Unit();                     // 0..1
  float Range(float lo, float hi);  // lo..hi
  int Below(int n);                 // 0..n-1

 private:
  uint64_t state_;
};

}  // namespace assetgen
