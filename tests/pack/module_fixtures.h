// Tiny modules of three formats for the pack tests, each sounding one looped square
// wave from its first row to its end, so that the sound stops where the song does.
// XM comes from the demo generator's writer; MOD and S3M are laid out here by hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pack_fixture {

struct Fixture {
  std::vector<uint8_t> bytes;
  double seconds;  // its playing time: rows × speed × 2.5 / tempo
};

// FastTracker 2: a pattern of `rows` rows at speed 6, 125 BPM, played `orders` times
// (the note sounds on through the repeats).
Fixture Xm(const std::string& title, int rows, int orders = 1);
// ProTracker "M.K.": one pattern of 64 rows at speed 6, 125 BPM.
Fixture Mod(const std::string& title);
// Scream Tracker 3: one pattern of 64 rows at speed 6 and the given tempo; the title
// field (28 bytes) is filled with `title` and blanks.
Fixture S3m(const std::string& title, int tempo);

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace pack_fixture
