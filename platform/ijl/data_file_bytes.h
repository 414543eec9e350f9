// Reads a whole picture file, named as the program names it, into memory.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace ijl {

// The file's bytes as crt::ReadDataFile reads a picture; nothing when it cannot be
// read (missing, not a regular file, over the pictures' limit, a read error), which
// has been reported on standard error.
std::optional<std::vector<uint8_t>> ReadDataFileBytes(const char* name);

}  // namespace ijl
