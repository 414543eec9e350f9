// Test support: the loudness of rendered sound over short windows, for checks on
// where sound starts and ends and how it ends.
#pragma once

#include <cstddef>
#include <vector>

namespace scn_test {

// Below this RMS level (dB full scale) a window counts as silent.
constexpr double kSilenceDb = -60.0;

// RMS level in dB full scale of each whole window of `windowFrames` stereo frames
// of interleaved L R samples; an all-zero window gives -200.
std::vector<double> WindowLevelsDb(const float* stereo, size_t frames, size_t windowFrames);

// Index of the last window louder than kSilenceDb, or -1 when all are silent.
int LastSoundingWindow(const std::vector<double>& levels);

}  // namespace scn_test
