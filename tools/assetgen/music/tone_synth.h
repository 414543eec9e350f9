#pragma once
// Additive synthesis of pitched, seamlessly looping samples. Every partial makes a
// whole number of cycles over the loop, so the loop joins without a click. One cycle
// of the note C-4 spans kTonePeriod frames at kToneRate, which the sample's relative
// note kToneRelativeNote maps to the module's C-4.

#include <cstdint>
#include <vector>

namespace assetgen::music {

constexpr double kToneRate = 16726.0;  // 8363 Hz one octave up
constexpr int kToneRelativeNote = 12;
constexpr int kTonePeriod = 64;

// Harmonic amplitudes, index 0 the fundamental.
using Spectrum = std::vector<double>;
Spectrum SawSpectrum(int harmonics);
Spectrum SquareSpectrum(int harmonics);
Spectrum TriangleSpectrum(int harmonics);
// Drawbar-like organ: partials 1, 2, 3, 4, 6, 8 with the given levels.
Spectrum OrganSpectrum(const std::vector<double>& drawbars);
// Mix of two spectra, `weight` of b.
Spectrum Blend(const Spectrum& a, const Spectrum& b, double weight);

struct Voice {
  int cycles;      // cycles of this voice's fundamental over the loop; loopPeriods is unison
  double gain;
};

struct ToneRecipe {
  Spectrum spectrum;
  std::vector<Voice> voices;  // empty means one voice in unison
  int loopPeriods = 1;        // loop length in periods of C-4
  double attackSeconds = 0;   // length of the spectral attack before the loop
  double cutoffStart = 64;    // low-pass cutoff, in harmonics, at the note start
  double cutoffEnd = 64;      // cutoff during the loop
  int topShift = 12;          // semitones above C-4 of the highest note played
  double peak = 0.9;          // output peak, of full scale
  uint32_t seed = 1;          // partial phases
};

struct ToneSample {
  std::vector<int16_t> frames;
  uint32_t loopStart;
  uint32_t loopLength;
};

ToneSample RenderTone(const ToneRecipe& recipe);

}  // namespace assetgen::music
