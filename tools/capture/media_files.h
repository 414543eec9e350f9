// Files the capture tool writes: PNG pictures and WAV sound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace capture {

// `argb` is 0xAARRGGBB, top row first; written opaque (the frame's alpha is ignored).
bool WritePng(const std::string& path, const std::vector<uint32_t>& argb, unsigned width, unsigned height);

// Interleaved stereo float samples in −1..1 as 16-bit PCM (clipped).
bool WriteWav(const std::string& path, const std::vector<float>& stereo, int rate);

}  // namespace capture
