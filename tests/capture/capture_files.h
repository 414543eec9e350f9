// Reading back what the capture writes, for its tests: PNG pictures and the raw picture
// stream a stand-in for ffmpeg keeps.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace capturetest {

using Frame = std::vector<uint32_t>;  // 0xAARRGGBB, top row first

// A PNG as 0xFFRRGGBB pixels; empty when it does not decode at width × height.
Frame DecodePng(const std::filesystem::path& path, unsigned width, unsigned height);

// The frame with every alpha byte opaque, as the pictures store it.
Frame Opaque(Frame frame);

// Writes a stand-in for ffmpeg into dir: it keeps the raw picture stream it is fed in
// the file named by its last argument. Returns its path.
std::filesystem::path WriteStreamKeeper(const std::filesystem::path& dir);

// Frame `index` of a raw rgb24 stream of width × height pictures, as 0xFFRRGGBB.
Frame StreamFrame(const std::string& stream, size_t index, unsigned width, unsigned height);

}  // namespace capturetest
