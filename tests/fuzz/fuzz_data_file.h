// File-reading fuzz targets: the input is written to a data file in a private
// working directory, where the code under test opens it by name as the program does.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

// Makes a fresh temporary folder the working directory (once per process).
void EnterScratchDirectory();

// Writes the input as `name` in the working directory (creating or replacing it).
void WriteDataFile(const char* name, const uint8_t* data, size_t size);

}  // namespace fuzzsupport
