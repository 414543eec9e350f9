// Crafted broken files and what reading each must give: a line in the log, or the
// message the program ends with. Shared by the tests and the fuzzing seed corpus.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MalformedFile {
  std::string name;
  std::vector<uint8_t> bytes;
  std::string logLine;  // a line the log must contain; empty for none in particular
  std::string fatal;    // the message the program ends with; empty when the read completes
};

std::vector<MalformedFile> MalformedFiles();
