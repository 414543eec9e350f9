#pragma once
// Test support: a module rendered by libopenmpt as the audio layer plays it
// (default render settings, stereo float at 44100 Hz, played once), with the log
// that libopenmpt wrote while loading and playing it.

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen::music::testing {

constexpr int kRenderRate = 44100;

struct RenderedModule {
  std::string title;
  double durationSeconds = 0;  // as libopenmpt computes it
  std::vector<float> stereo;   // interleaved L R
  std::string log;             // libopenmpt's messages; empty for a clean module
};

// Throws what libopenmpt throws when it cannot load the bytes.
RenderedModule RenderModule(const std::vector<uint8_t>& bytes);

}  // namespace assetgen::music::testing
