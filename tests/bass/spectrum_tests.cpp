// The analyser on synthesized signals, and the sample history that feeds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/bass/sample_history.h"
#include "platform/bass/spectrum.h"

namespace {

constexpr int kN = bass::SpectrumAnalyser::kWindowFrames;
constexpr int kBins = bass::SpectrumAnalyser::kBins;
constexpr double kPi = 3.14159265358979323846;

// kN stereo frames: a sine of `cycles` periods per window on each channel.
std::vector<float> StereoSines(double leftCycles, float leftAmplitude, double rightCycles,
                               float rightAmplitude) {
  // Samples are interleaved, left at 2n and right at 2n + 1. A whole number of cycles fits the
  // window exactly and so sits on a bin centre; a fractional one, such as k1000Hz, falls between
  // two bins.
  std::vector<float> stereo(2 * kN);
  for (int n = 0; n < kN; ++n) {
    stereo[2 * n] = leftAmplitude * static_cast<float>(std::sin(2.0 * kPi * leftCycles * n / kN));
    stereo[2 * n + 1] = rightAmplitude * static_cast<float>(std::sin(2.0 * kPi * rightCycles * n / kN));
  }
  return stereo;
}

std::vector<float> Analyse(const std::vector<float>& stereo) {
  bass::SpectrumAnalyser analyser;
  // The -1 fill cannot come from a magnitude, so a value the analyser failed to write is caught by
  // the tests that require values of at least 0 or equal to 0.
  std::vector<float> out(bass::SpectrumAnalyser::kOutputFloats, -1.0f);
  analyser.Analyse(stereo.data(), out.data());
  return out;
}

// Bin of the largest value of one channel (0 left, 1 right).
int PeakBin(const std::vector<float>& out, int channel) {
  // The comparison is strict, so equal values keep the lowest bin and an all-zero channel reports
  // bin 0. That is why silence is checked through ChannelMax instead of a bin number.
  int best = 0;
  for (int k = 1; k < kBins; ++k) {
    if (out[2 * k + channel] > out[2 * best + channel]) best = k;
  }
  return best;
}

float ChannelMax(const std::vector<float>& out, int channel) { return out[2 * PeakBin(out, channel) + channel]; }

// One row of the tone test: what to synthesize on each channel, and the bin and height expected
// there. A sine of amplitude A on a bin centre is expected to peak at A / 2, so 0.25 gives 0.125.
struct ToneCase {
  const char* name;
  double leftCycles;
  float leftAmplitude;
  double rightCycles;
  float rightAmplitude;
  int leftPeakBin;      // -1: the channel is silent
  float leftPeak;
  int rightPeakBin;
  float rightPeak;
};

class BassSpectrumTone : public ::testing::TestWithParam<ToneCase> {};

TEST_P(BassSpectrumTone, PeaksInTheRightBinOfTheRightChannel) {
  const ToneCase& c = GetParam();
  const std::vector<float> out = Analyse(StereoSines(c.leftCycles, c.leftAmplitude, c.rightCycles, c.rightAmplitude));
  for (float value : out) ASSERT_GE(value, 0.0f);
  const int peakBins[2] = {c.leftPeakBin, c.rightPeakBin};
  const float peaks[2] = {c.leftPeak, c.rightPeak};
  for (int channel = 0; channel < 2; ++channel) {
    SCOPED_TRACE(channel == 0 ? "left" : "right");
    // A silent channel has no meaningful peak bin, so only its largest value is bounded. This also
    // shows that the other channel's tone does not leak across.
    if (peakBins[channel] < 0) {
      EXPECT_LT(ChannelMax(out, channel), 1e-6f);
      continue;
    }
    EXPECT_EQ(PeakBin(out, channel), peakBins[channel]);
    EXPECT_NEAR(out[2 * peakBins[channel] + channel], peaks[channel], 1e-4f);
  }
}

// 1000 Hz at 44100 Hz lies at bin 23.2 (1000 × 1024 / 44100): the peak falls in bin
// 23 below the bin-centred value, with the rest leaking into bin 24.
constexpr double k1000Hz = 1000.0 * kN / 44100.0;

INSTANTIATE_TEST_SUITE_P(
    Tones, BassSpectrumTone,
    ::testing::Values(
        ToneCase{"FullScaleBothChannelsBin10", 10, 1.0f, 10, 1.0f, 10, 0.5f, 10, 0.5f},
        ToneCase{"LeftOnlyBin43", 43, 1.0f, 0, 0.0f, 43, 0.5f, -1, 0.0f},
        ToneCase{"RightOnlyBin100", 0, 0.0f, 100, 1.0f, -1, 0.0f, 100, 0.5f},
        ToneCase{"DifferentToneEachChannel", 5, 1.0f, 200, 0.5f, 5, 0.5f, 200, 0.25f},
        ToneCase{"QuarterScaleScalesLinearly", 64, 0.25f, 64, 0.25f, 64, 0.125f, 64, 0.125f},
        ToneCase{"HighestBin", 511, 1.0f, 1, 1.0f, 511, 0.5f, 1, 0.5f}),
    [](const ::testing::TestParamInfo<ToneCase>& row) { return row.param.name; });

// The tone lies 0.22 bins above bin 23. Under a Hann window a unit sine then leaves about 0.485 in
// bin 23 and 0.33 in bin 24, which the loose bounds below allow for.
TEST(BassSpectrum, ToneBetweenBinsPeaksInTheNearestLowerBin) {
  const std::vector<float> out = Analyse(StereoSines(k1000Hz, 1.0f, k1000Hz, 1.0f));
  EXPECT_EQ(PeakBin(out, 0), 23);
  EXPECT_EQ(PeakBin(out, 1), 23);
  EXPECT_GT(out[2 * 23], 0.3f);
  EXPECT_LT(out[2 * 23], 0.5f);
  EXPECT_GT(out[2 * 24], 0.1f);
}

TEST(BassSpectrum, SilenceGivesZeros) {
  const std::vector<float> out = Analyse(std::vector<float>(2 * kN, 0.0f));
  for (float value : out) EXPECT_EQ(value, 0.0f);
}

TEST(BassSpectrum, ConstantLandsInTheLowestBins) {
  // The Hann window spreads a constant over bins 0 and 1 (half of it in bin 1).
  const std::vector<float> out = Analyse(std::vector<float>(2 * kN, 0.5f));
  EXPECT_NEAR(out[0], 0.5f, 1e-5f);
  EXPECT_NEAR(out[2], 0.25f, 1e-5f);
  // Index 4 is bin 2 of the left channel, the first bin the window's spread no longer reaches.
  EXPECT_LT(out[4], 1e-5f);
}

// Frame i holds (i, -i), so a window shows exactly which frames it was cut from.
std::vector<float> Ramp(int first, int count) {
  std::vector<float> stereo;
  for (int i = first; i < first + count; ++i) {
    stereo.push_back(static_cast<float>(i));
    stereo.push_back(static_cast<float>(-i));
  }
  return stereo;
}

// One row of the history test: how the ring is filled, and which window is then asked of it.
struct WindowCase {
  const char* name;
  int capacity;
  int appended;   // frames 1..appended, in blocks of `block`
  int block;
  int delay;
  int frames;
  int firstFrame; // expected value of the window's first frame (0 where silent)
};

class BassSampleHistoryWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(BassSampleHistoryWindow, CopiesTheFramesEndingAtTheDelay) {
  const WindowCase& c = GetParam();
  bass::SampleHistory history(c.capacity);
  for (int first = 1; first <= c.appended; first += c.block) {
    // The last block is cut so that exactly `appended` frames go in: with 40 frames in blocks of
    // 7, the block starting at 36 holds 40 - 36 + 1 = 5 frames.
    const std::vector<float> block = Ramp(first, std::min(c.block, c.appended - first + 1));
    history.Append(block.data(), static_cast<int>(block.size() / 2));
  }
  // No row expects the value 99, so a frame that CopyWindow leaves untouched fails, including one
  // that should have been overwritten with silence.
  std::vector<float> window(2 * c.frames, 99.0f);
  history.CopyWindow(c.delay, window.data(), c.frames);
  for (int i = 0; i < c.frames; ++i) {
    // Appended frames count from 1, so positions at or below 0 lie before the first one and must
    // read as silence. With firstFrame -4 and 8 frames, the first five are 0 and the rest are 1,
    // 2, 3.
    const int expected = c.firstFrame + i <= 0 ? 0 : c.firstFrame + i;
    ASSERT_EQ(window[2 * i], static_cast<float>(expected)) << "frame " << i;
    ASSERT_EQ(window[2 * i + 1], -static_cast<float>(expected)) << "frame " << i;
  }
}

// While the ring still holds the window, firstFrame is appended - delay - frames + 1: 40 - 5 - 8 +
// 1 = 28 in the second row. In the last row a ring of 16 keeps only frames 85 to 100, so the delay
// of 1000 must stop at the oldest four, starting at 85.
INSTANTIATE_TEST_SUITE_P(
    Windows, BassSampleHistoryWindow,
    ::testing::Values(
        WindowCase{"NewestFrames", 64, 40, 7, 0, 8, 33},
        WindowCase{"DelayedByQueue", 64, 40, 7, 5, 8, 28},
        WindowCase{"AcrossTheRingEnd", 16, 40, 3, 2, 10, 29},
        WindowCase{"BlockLargerThanRing", 16, 100, 50, 0, 16, 85},
        WindowCase{"BeforeAnythingAppended", 64, 3, 3, 0, 8, -4},
        WindowCase{"DelayPastCapacityGivesOldestKept", 16, 100, 10, 1000, 4, 85}),
    [](const ::testing::TestParamInfo<WindowCase>& row) { return row.param.name; });

}  // namespace
