#pragma once
// One-shot percussion and noise samples, rendered at a rate chosen per sound and
// played at C-4 through the matching relative note.

#include <cstdint>
#include <vector>

namespace assetgen::music {

// Native rates that whole relative notes give: 8363 Hz × 2^(note / 12).
constexpr double kRateNote12 = 16726.0;
constexpr double kRateNote19 = 25060.6;  // 8363 × 2^(19/12), rounded as XM players compute it
constexpr double kRateNote24 = 33452.0;

struct KickRecipe {
  double startHz = 160;   // pitch at the attack
  double endHz = 48;      // pitch the body settles to
  double pitchTau = 0.035;
  double decayTau = 0.22;
  double click = 0.25;    // level of the attack transient
  double drive = 1.6;     // soft saturation, 1 = clean
  double seconds = 0.4;
};

struct SnareRecipe {
  double toneHz = 185;
  double toneTau = 0.06;
  double noiseTau = 0.12;
  double noiseLevel = 0.8;
  double brightHz = 1800;  // noise band centre
  double seconds = 0.32;
};

struct HatRecipe {
  double decayTau = 0.025;
  double seconds = 0.09;
  double metallic = 0.5;   // share of the square-wave cluster against plain noise
};

// All render at the rate the caller passes.
std::vector<double> RenderKick(const KickRecipe& recipe, double rate);
std::vector<double> RenderSnare(const SnareRecipe& recipe, double rate, uint32_t seed);
std::vector<double> RenderClap(double rate, uint32_t seed);
std::vector<double> RenderHat(const HatRecipe& recipe, double rate, uint32_t seed);
// Bright noise that loops without a period one can hear (for cymbals and risers).
std::vector<double> RenderNoiseLoop(int frames, double rate, uint32_t seed);

}  // namespace assetgen::music
