/*
 * Turns interleaved stereo samples into one decibel level per window, then finds the last window
 * above the silence threshold.
 */
#include "tests/support/sound_levels.h"

#include <algorithm>
#include <cmath>

namespace scn_test {

std::vector<double> WindowLevelsDb(const float* stereo, size_t frames, size_t windowFrames) {
  std::vector<double> levels;
  for (size_t start = 0; windowFrames > 0 && start + windowFrames <= frames; start += windowFrames) {
    double energy = 0.0;
    // Both channels share one sum, so frame numbers are doubled: start 100 with 50 frames covers
    // samples 200 to 299.
    for (size_t i = 2 * start; i < 2 * (start + windowFrames); ++i) energy += static_cast<double>(stereo[i]) * stereo[i];
    const double mean = energy / static_cast<double>(2 * windowFrames);
    levels.push_back(mean > 0.0 ? std::max(-200.0, 10.0 * std::log10(mean)) : -200.0);
  }
  return levels;
}

int LastSoundingWindow(const std::vector<double>& levels) {
  for (int i = static_cast<int>(levels.size()) - 1; i >= 0; --i) {
    if (levels[static_cast<size_t>(i)] > kSilenceDb) return i;
  }
  return -1;
}

}  // namespace scn_test
