/*
 * Turns interleaved stereo sound into one bass value per video frame and then into beats. BassSums
 * feeds windows of sound to a single ChannelFft, TraceBeats applies the level rule to the sums in
 * order, and CountBeats counts within the trace.
 */
#include "tests/assetgen/music/bass_beats.h"

#include <kiss_fftr.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace assetgen::music::testing {
namespace {

constexpr int kWindow = 1024;
constexpr int kBassBins = 5;

// Holds the FFT setup and its buffers for reuse, so each BassSum call overwrites the results of
// the one before.
class ChannelFft {
 public:
  ChannelFft() : config_(kiss_fftr_alloc(kWindow, 0, nullptr, nullptr), kiss_fftr_free) {
    for (int n = 0; n < kWindow; ++n) {
      hann_[static_cast<size_t>(n)] = static_cast<float>(0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * n / kWindow)));
    }
  }

  // Sum of |X_k| × 2 / N over the bass bins of one channel of the window at `stereo`.
  float BassSum(const float* stereo, int channel) {
    for (int n = 0; n < kWindow; ++n) {
      windowed_[static_cast<size_t>(n)] = stereo[2 * n + channel] * hann_[static_cast<size_t>(n)];
    }
    kiss_fftr(config_.get(), windowed_.data(), bins_.data());
    float sum = 0.0f;
    for (size_t k = 0; k < kBassBins; ++k) sum += std::hypot(bins_[k].r, bins_[k].i) * 2.0f / kWindow;
    return sum;
  }

 private:
  std::unique_ptr<kiss_fftr_state, decltype(&kiss_fftr_free)> config_;
  std::vector<float> hann_ = std::vector<float>(kWindow);
  std::vector<float> windowed_ = std::vector<float>(kWindow);
  std::vector<kiss_fft_cpx> bins_ = std::vector<kiss_fft_cpx>(kWindow / 2 + 1);
};

}  // namespace

std::vector<float> BassSums(const std::vector<float>& stereo, int rate) {
  ChannelFft fft;
  std::vector<float> sums;
  const size_t frames = stereo.size() / 2;
  for (size_t i = 0;; ++i) {
    // Multiplying before dividing keeps rounding from adding up. At 44100, frame 2 ends at 1470
    // and its window covers 446 to 1469.
    const size_t end = i * static_cast<size_t>(rate) / kVideoFramesPerSecond;
    if (end > frames) break;
    // A zero holds the place of a frame without a full window, so an index stays a video frame
    // number.
    if (end < kWindow) {
      sums.push_back(0.0f);
      continue;
    }
    const float* window = stereo.data() + 2 * (end - kWindow);
    sums.push_back(100.0f * (fft.BassSum(window, 0) + fft.BassSum(window, 1)));
  }
  return sums;
}

BeatTrace TraceBeats(const std::vector<float>& sums) {
  BeatTrace trace;
  float level = 0.0f;
  for (float sum : sums) {
    const float previous = level;
    if (level < sum) level = sum;
    level -= 2.5f;
    trace.levels.push_back(level);
    // The fall is already taken off, so a rise must exceed 2.5: from 7.5, a sum of 9 leaves 6.5
    // and is no beat, while 12 leaves 9.5 and is one.
    trace.beats.push_back(previous - level < 0.0f);
  }
  return trace;
}

int CountBeats(const BeatTrace& trace, size_t from, size_t to) {
  int count = 0;
  for (size_t i = from; i < to && i < trace.beats.size(); ++i) count += trace.beats[i] ? 1 : 0;
  return count;
}

}  // namespace assetgen::music::testing
