// Reading a module file whole, as BASS_MusicLoad does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bass {

// Reads `length` bytes (0: to the end) from byte `offset` of the data file `name`
// (named as the program names it), as crt::ReadDataFile reads a module. False when
// it cannot be read, which crt::ReadDataFile has reported on standard error (`error`
// empty), or when it is shorter than asked for (the reason in `error`).
bool ReadModuleFile(const char* name, uint32_t offset, uint32_t length,
                    std::vector<std::uint8_t>& data, std::string& error);

}  // namespace bass
