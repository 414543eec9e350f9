/*
 * Renders tones and drums and judges them by measurement. Tones are measured one frequency at a
 * time over a whole number of periods, and their loops are checked for a smooth join and the right
 * pitch. Drums are judged by the share of their energy that passes a low-pass filter, by how quiet
 * their last value is, and by whether the seed decides the noise.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <numbers>

#include "tools/assetgen/music/drum_synth.h"
#include "tools/assetgen/music/dsp.h"
#include "tools/assetgen/music/tone_synth.h"

namespace assetgen::music {
namespace {

// Magnitude of the signal's component at `cycles` cycles over its length.
double ComponentAt(const std::vector<int16_t>& frames, size_t from, size_t count, double cycles) {
  // Computes a single bin of a Fourier transform by turning the signal against a rotating unit
  // vector. The factor 2 / length makes a sine of amplitude 1000 measure as 1000, provided that it
  // fits a whole number of cycles into the window; otherwise it leaks into neighbouring bins.
  std::complex<double> sum;
  const auto length = static_cast<double>(count);
  for (size_t n = 0; n < count; ++n) {
    const double angle = -2.0 * std::numbers::pi * cycles * static_cast<double>(n) / length;
    sum += static_cast<double>(frames[from + n]) * std::polar(1.0, angle);
  }
  return std::abs(sum) * 2.0 / length;
}

// Looks at steps between neighbours within [from, to), so the step into `from` does not count. The
// subtraction is done in int, where even 32767 - (-32768) fits. Fewer than two frames give 0.
int LargestStep(const std::vector<int16_t>& frames, size_t from, size_t to) {
  int largest = 0;
  for (size_t n = from + 1; n < to; ++n) largest = std::max(largest, std::abs(frames[n] - frames[n - 1]));
  return largest;
}

struct ToneCase {
  const char* name;
  ToneRecipe recipe;
};

class AssetgenMusicToneLoops : public ::testing::TestWithParam<ToneCase> {};

// The jump from the loop's last frame back to its first is no larger than the
// steps inside the loop: the loop joins without a click.
TEST_P(AssetgenMusicToneLoops, JoinWithoutAClick) {
  const ToneSample tone = RenderTone(GetParam().recipe);
  // The sample ends exactly where its loop ends; whatever comes before loopStart is the attack,
  // played once.
  ASSERT_EQ(tone.frames.size(), tone.loopStart + tone.loopLength);
  const size_t end = tone.loopStart + tone.loopLength;
  const int join = std::abs(tone.frames[tone.loopStart] - tone.frames[end - 1]);
  // The extra 1 leaves room for the rounding of frames to whole numbers.
  EXPECT_LE(join, LargestStep(tone.frames, tone.loopStart, end) + 1);
  EXPECT_EQ(tone.loopLength, static_cast<uint32_t>(GetParam().recipe.loopPeriods * kTonePeriod));
}

// The loop's strongest component is the fundamental, one cycle per kTonePeriod:
// stronger than its harmonics and than the neighbouring detuned voices.
TEST_P(AssetgenMusicToneLoops, SoundAtTheirNote) {
  const ToneRecipe& recipe = GetParam().recipe;
  const ToneSample tone = RenderTone(recipe);
  // The window is the whole loop, so the fundamental is found at as many cycles as the loop has
  // periods. For the detuned case that is 128, with its side voices at 127 and 129.
  const double periods = recipe.loopPeriods;
  const double fundamental = ComponentAt(tone.frames, tone.loopStart, tone.loopLength, periods);
  for (double other : {periods - 1, periods + 1, periods * 2, periods * 3}) {
    // With a one-period loop, periods - 1 is 0, which is the constant offset and not a tone.
    if (other <= 0) continue;
    EXPECT_GT(fundamental, ComponentAt(tone.frames, tone.loopStart, tone.loopLength, other)) << other;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Timbres, AssetgenMusicToneLoops,
    ::testing::Values(
        ToneCase{"PlainSaw", {.spectrum = SawSpectrum(32), .loopPeriods = 1}},
        ToneCase{"FilteredAttack", {.spectrum = SquareSpectrum(32), .loopPeriods = 1, .attackSeconds = 0.2,
                                    .cutoffStart = 20, .cutoffEnd = 3}},
        ToneCase{"DetunedVoices", {.spectrum = SawSpectrum(32), .voices = {{127, 0.5}, {128, 0.6}, {129, 0.5}},
                                   .loopPeriods = 128, .cutoffEnd = 8}},
        ToneCase{"Organ", {.spectrum = OrganSpectrum({1, 0.7, 0.5}), .loopPeriods = 2}}),
    [](const ::testing::TestParamInfo<ToneCase>& param) { return param.param.name; });

TEST(AssetgenMusicSynth, ToneAttackGetsDarker) {
  const ToneRecipe recipe{.spectrum = SawSpectrum(32), .loopPeriods = 1, .attackSeconds = 0.3, .cutoffStart = 24,
                      .cutoffEnd = 2};
  const ToneSample tone = RenderTone(recipe);
  // Fifth harmonic in the first period against the loop.
  const double early = ComponentAt(tone.frames, 0, kTonePeriod, 5) / ComponentAt(tone.frames, 0, kTonePeriod, 1);
  // Dividing by the first harmonic cancels the loudness, so a quieter or louder attack does not
  // pass for a change of timbre.
  const double late = ComponentAt(tone.frames, tone.loopStart, kTonePeriod, 5) /
                      ComponentAt(tone.frames, tone.loopStart, kTonePeriod, 1);
  EXPECT_GT(early, 4 * late);
}

TEST(AssetgenMusicSynth, PartialsStayBelowTheTopNotesLimit) {
  // Played two octaves up, partials above 17 kHz would alias: at C-4 that is
  // 4250 Hz, partial 16 of 261 Hz.
  const ToneSample tone = RenderTone({.spectrum = SawSpectrum(32), .loopPeriods = 1, .topShift = 24});
  // Partial 16 lies at about 4186 Hz and must remain; partial 17, at about 4447 Hz, must be gone.
  // The bound of 2.0 instead of 0 tolerates the rounding of frames.
  EXPECT_GT(ComponentAt(tone.frames, 0, kTonePeriod, 16), 100.0);
  for (int h = 17; h <= 31; ++h) EXPECT_LT(ComponentAt(tone.frames, 0, kTonePeriod, h), 2.0) << h;
}

TEST(AssetgenMusicSynth, ToFramesScalesToThePeak) {
  // The largest magnitude, 2.0, is brought to half of full scale, 16384, and the rest follows in
  // proportion: 0.5 becomes 4096 and 1.0 becomes 8192.
  const std::vector<int16_t> frames = ToFrames({0.0, 0.5, -2.0, 1.0}, 0.5);
  EXPECT_EQ(frames, (std::vector<int16_t>{0, 4096, -16384, 8192}));
  // Silence has no peak to scale by and must come out as zeros.
  EXPECT_EQ(ToFrames({0.0, 0.0}, 0.9), (std::vector<int16_t>{0, 0}));
}

double EnergyBelow(const std::vector<double>& signal, double rate, double hz) {
  // One-pole split: energy of the low-passed signal against the whole.
  Biquad low = Biquad::LowPass(rate, hz, 0.707);
  double lowEnergy = 0, total = 0;
  for (double v : signal) {
    // The filter carries its state from one call to the next, so the values have to go through it
    // in order.
    const double l = low.Process(v);
    lowEnergy += l * l;
    total += v * v;
  }
  // The signal must not be all zeros, or this is 0 / 0. The filter falls off gradually, so some
  // energy from just above `hz` is counted as well.
  return lowEnergy / total;
}

TEST(AssetgenMusicSynth, KickIsMostlyLowEnd) {
  const std::vector<double> kick = RenderKick(KickRecipe{}, kRateNote12);
  EXPECT_GT(EnergyBelow(kick, kRateNote12, 150.0), 0.6);
  // A one-shot that stops well away from zero would end in a click.
  EXPECT_LT(std::fabs(kick.back()), 1e-3);
}

TEST(AssetgenMusicSynth, HatsAreBright) {
  const std::vector<double> hat = RenderHat(HatRecipe{}, kRateNote24, 7);
  EXPECT_LT(EnergyBelow(hat, kRateNote24, 2000.0), 0.05);
  EXPECT_LT(std::fabs(hat.back()), 1e-3);
}

TEST(AssetgenMusicSynth, SnareAndClapEndSilentAndAreSeeded) {
  const std::vector<double> snare = RenderSnare(SnareRecipe{}, kRateNote19, 3);
  const std::vector<double> clap = RenderClap(kRateNote19, 3);
  EXPECT_LT(std::fabs(snare.back()), 1e-3);
  EXPECT_LT(std::fabs(clap.back()), 1e-3);
  EXPECT_EQ(snare, RenderSnare(SnareRecipe{}, kRateNote19, 3));
  // A different seed must reach the noise; without this line a generator that ignored its seed
  // would pass.
  EXPECT_NE(snare, RenderSnare(SnareRecipe{}, kRateNote19, 4));
}

}  // namespace
}  // namespace assetgen::music
