#pragma once
// Test support: the info window's bass level and the picture show's beats, computed
// from rendered sound the way the show sees it. Each video frame (60 per second)
// takes the 1024 stereo frames that end at its time, a Hann-windowed FFT per
// channel scaled |X_k| × 2 / 1024, interleaved L0 R0 L1 R1 ...; the bass sum is
// 100 × the first ten values (bins 0 to 4 of both channels). The level jumps up to
// each higher sum and falls by 2.5 per frame; a frame whose level rose is a beat.

#include <cstddef>
#include <vector>

namespace assetgen::music::testing {

constexpr int kVideoFramesPerSecond = 60;

// 100 × the sum of the ten lowest spectrum values, for each video frame that has
// a full window of sound behind it (frame i ends at sample i × rate / 60).
std::vector<float> BassSums(const std::vector<float>& stereo, int rate);

struct BeatTrace {
  std::vector<float> levels;  // the bass level after each frame
  std::vector<bool> beats;    // the level rose in this frame
};

// Runs the level rule over all frames, from a level of 0.
BeatTrace TraceBeats(const std::vector<float>& sums);

// Beats in frames [from, to).
int CountBeats(const BeatTrace& trace, std::size_t from, std::size_t to);

}  // namespace assetgen::music::testing
