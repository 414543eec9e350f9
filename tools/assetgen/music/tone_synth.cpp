/*
 * Builds a looping sample by adding sine waves. The partials are chosen once, with their
 * frequencies, levels and random phases fixed, and then summed frame by frame through a low-pass
 * whose cutoff moves only during the attack. The attack frames come first and the loop follows
 * with the phases running on, so the attack length is also the loop start.
 */
#include "tools/assetgen/music/tone_synth.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/music/dsp.h"
#include "tools/assetgen/music/rng.h"

namespace assetgen::music {
namespace {

// Partials stay below this frequency at the highest note played, and below this
// fraction of the native rate.
constexpr double kHighestHz = 17000.0;
constexpr double kHighestPerFrame = 0.45;

// Transposing up raises the playback rate, so the limit tightens. At topShift 12 the rate is 33452
// and 17000 Hz would be about 0.508 cycles per frame, so the 0.45 cap applies; at 24 the limit is
// about 0.254.
double HighestCyclesPerFrame(int topShift) {
  const double atTop = kHighestHz / (kToneRate * std::exp2(topShift / 12.0));
  return std::min(kHighestPerFrame, atTop);
}

// Gain is about 0.71 at the cutoff and 0.24 one octave above it. The cutoff must not be zero.
double LowPassGain(double harmonic, double cutoff) {
  const double r = harmonic / cutoff;
  return 1.0 / std::sqrt(1.0 + r * r * r * r);
}

struct Partial {
  double step;      // radians per frame
  double phase;
  double level;     // spectrum amplitude times voice gain
  double harmonic;
};

std::vector<Partial> Partials(const ToneRecipe& recipe, uint32_t loopLength) {
  std::vector<Voice> voices = recipe.voices;
  if (voices.empty()) voices.push_back({recipe.loopPeriods, 1.0});
  Rng rng(recipe.seed);
  const double highest = HighestCyclesPerFrame(recipe.topShift);
  std::vector<Partial> partials;
  for (const Voice& voice : voices) {
    for (size_t i = 0; i < recipe.spectrum.size(); ++i) {
      const double harmonic = static_cast<double>(i + 1);
      // Both factors are whole numbers, so the partial closes exactly over the loop. With one
      // period and one cycle in 64 frames, harmonic 28 gives 0.4375 and stays under a 0.45 limit,
      // while 29 gives 0.453 and is left out.
      const double cyclesPerFrame = harmonic * voice.cycles / loopLength;
      if (cyclesPerFrame >= highest || recipe.spectrum[i] == 0.0) continue;
      // Skipped partials draw no random number, so changing the spectrum or topShift can also
      // change the phases of later partials.
      partials.push_back({2.0 * kPi * cyclesPerFrame, 2.0 * kPi * rng.Unit(),
                          recipe.spectrum[i] * voice.gain, harmonic});
    }
  }
  return partials;
}

}  // namespace

Spectrum SawSpectrum(int harmonics) {
  Spectrum s(static_cast<size_t>(harmonics));
  for (int h = 1; h <= harmonics; ++h) s[static_cast<size_t>(h - 1)] = 1.0 / h;
  return s;
}

Spectrum SquareSpectrum(int harmonics) {
  Spectrum s(static_cast<size_t>(harmonics));
  for (int h = 1; h <= harmonics; h += 2) s[static_cast<size_t>(h - 1)] = 1.0 / h;
  return s;
}

Spectrum TriangleSpectrum(int harmonics) {
  Spectrum s(static_cast<size_t>(harmonics));
  // Only magnitudes matter here: the alternating signs of a true triangle would be lost in the
  // random phases anyway.
  for (int h = 1; h <= harmonics; h += 2) s[static_cast<size_t>(h - 1)] = 1.0 / (h * h);
  return s;
}

Spectrum OrganSpectrum(const std::vector<double>& drawbars) {
  static constexpr int kPartials[] = {1, 2, 3, 4, 6, 8};
  Spectrum s(8);
  for (size_t i = 0; i < drawbars.size() && i < std::size(kPartials); ++i) {
    s[static_cast<size_t>(kPartials[i] - 1)] = drawbars[i];
  }
  return s;
}

Spectrum Blend(const Spectrum& a, const Spectrum& b, double weight) {
  Spectrum s(std::max(a.size(), b.size()));
  for (size_t i = 0; i < s.size(); ++i) {
    const double va = i < a.size() ? a[i] : 0.0;
    const double vb = i < b.size() ? b[i] : 0.0;
    s[i] = (1.0 - weight) * va + weight * vb;
  }
  return s;
}

ToneSample RenderTone(const ToneRecipe& recipe) {
  const auto loopLength = static_cast<uint32_t>(recipe.loopPeriods * kTonePeriod);
  const auto attack = static_cast<uint32_t>(std::lround(recipe.attackSeconds * kToneRate));
  std::vector<Partial> partials = Partials(recipe, loopLength);
  std::vector<double> signal(attack + loopLength);
  for (uint32_t n = 0; n < signal.size(); ++n) {
    // The cutoff glides to its end value over the attack and stays there in the loop.
    double cutoff = recipe.cutoffEnd;
    // With no attack this branch is never entered, which also avoids dividing by zero.
    if (n < attack) {
      const double remaining = 1.0 - static_cast<double>(n) / attack;
      // The squared glide moves fastest at the start: from 20 to 5, the cutoff is already 8.75
      // halfway through the attack.
      cutoff += (recipe.cutoffStart - recipe.cutoffEnd) * remaining * remaining;
    }
    double sum = 0.0;
    for (const Partial& p : partials) {
      sum += p.level * LowPassGain(p.harmonic, cutoff) * std::sin(p.phase + p.step * n);
    }
    signal[n] = sum;
  }
  return {ToFrames(signal, recipe.peak), attack, loopLength};
}

}  // namespace assetgen::music
