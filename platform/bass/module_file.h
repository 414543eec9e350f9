// Reading a module file whole, as BASS_MusicLoad does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bass {

// Reads `length` bytes (0: to the end) from byte `offset` of the data file `name`
// (named as the program names it, see crt::OpenDataFile). False with a reason in
// `error` when the file cannot be opened or is shorter than asked for.
bool ReadModuleFile(const char* name, uint32_t offset, uint32_t length,
                    std::vector<std::uint8_t>& data, std::string& error);

}  // namespace bass
