/*
 * Turns integer coordinates and a seed into repeatable pseudo-random values and builds smooth
 * noise from them. ValueNoise blends the hashed values of the four lattice corners around a point,
 * and Fbm sums such noises at doubling frequency. Random is independent of these: its state
 * advances with each draw, so results depend on the order of calls.
 */
#include "tools/assetgen/noise.h"

#include <cmath>

namespace assetgen {

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

float HashUnit(uint32_t x, uint32_t y, uint32_t seed) {
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>(Hash(x, y, seed) >> 8) / 16777216.0f;
}

namespace {

uint32_t Wrap(int v, int period) {
  if (period <= 0) return static_cast<uint32_t>(v);
  // The remainder takes the sign of v: -1 with period 4 must become 3.
  const int m = v % period;
  return static_cast<uint32_t>(m < 0 ? m + period : m);
}

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

float ValueNoise(float x, float y, uint32_t seed, int period) {
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const float tx = Smooth(x - fx);
  const float ty = Smooth(y - fy);
  const float a = HashUnit(Wrap(ix, period), Wrap(iy, period), seed);
  const float b = HashUnit(Wrap(ix + 1, period), Wrap(iy, period), seed);
  const float c = HashUnit(Wrap(ix, period), Wrap(iy + 1, period), seed);
  const float d = HashUnit(Wrap(ix + 1, period), Wrap(iy + 1, period), seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Fbm(float x, float y, uint32_t seed, int octaves, int period) {
  float sum = 0, weight = 0.5f, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(x, y, seed + static_cast<uint32_t>(i) * 101u, period) * weight;
    total += weight;
    x *= 2.0f;
    y *= 2.0f;
    // Doubles with the coordinates, so all octaves tile over the same span; 0 stays 0.
    period *= 2;
    weight *= 0.5f;
  }
  // Dividing by the weights used keeps the range; octaves must be at least 1.
  return sum / total;
}

uint32_t Random::Next() {
  state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
  const auto xorshifted = static_cast<uint32_t>(((state_ >> 18u) ^ state_) >> 27u);
  const auto rot = static_cast<uint32_t>(state_ >> 59u);
  // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }

float Random::Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

// n must be positive, as it is the divisor.
int Random::Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

}  // namespace assetgen
