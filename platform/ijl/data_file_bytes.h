// Reads a whole data file, named as the program names it, into memory.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace ijl {

// The file's bytes, opened through crt::OpenDataFile; nothing when the file cannot be
// opened or read (a folder, a read error).
std::optional<std::vector<uint8_t>> ReadDataFileBytes(const char* name);

}  // namespace ijl
