// "srnd.rnd": the run counter, four bytes little-endian, read at start-up as the seed
// of the start cover's choice and written back increased by one.
#pragma once

#include <cstdint>

// The counter in the working directory; 0 when the file is missing or shorter than
// four bytes.
uint32_t ReadRunCounter();

// Writes `value` (four bytes little-endian), creating the file. False, with one line
// on standard error, when it cannot be written; the show goes on.
bool WriteRunCounter(uint32_t value);

inline constexpr const char* kStartCoverFiles[2] = {"!textures\\vinyxc.jpg", "!textures\\vinyxc2.jpg"};

// Seeds the program's generator with the counter and takes its next value: odd picks
// "!textures\vinyxc.jpg", even "!textures\vinyxc2.jpg".
const char* ChooseStartCover(uint32_t counter);
