#pragma once
// The ten music modules of the demo set, "muza\01.xm" to "muza\10.xm".

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

constexpr int kModuleCount = 10;

// The bytes of module `index` (0..9), composed from scratch; the same on every run.
std::vector<uint8_t> BuildModule(int index);

// Creates dataDir/muza/ and writes 01.xm to 10.xm into it. On failure returns false
// with `error` saying which file and why.
bool WriteModules(const std::string& dataDir, std::string& error);

}  // namespace assetgen
