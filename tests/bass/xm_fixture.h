// Small XM modules built in memory for tests and benchmarks: one pattern repeated
// through the order list, optionally one instrument (a looped 8-bit sine cycle)
// that starts a note on every channel in the first row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bass_fixture {

struct XmOptions {
  int channels = 4;      // 2..32
  int rows = 16;         // rows of the one pattern, 1..256
  int orders = 1;        // entries of the order list, each playing the pattern
  int speed = 6;         // ticks per row
  int bpm = 125;         // a tick lasts 2.5 / bpm seconds
  bool notes = true;     // false: an empty pattern and no instrument (silence)
};

// The module's bytes.
std::vector<std::uint8_t> BuildXm(const XmOptions& options);

// Its playing time in seconds: orders × rows × speed × 2.5 / bpm.
double XmSeconds(const XmOptions& options);

// Writes bytes to `path`; false on failure.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace bass_fixture
