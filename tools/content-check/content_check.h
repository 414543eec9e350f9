// The content check: reads a data directory as the program will (its data-file names
// and lookup, its scene reader, its picture decoders) and reports, one line each, what
// the show will do differently from what the content intends.
#pragma once

#include <filesystem>
#include <ostream>

namespace contentcheck {

// Writes one line per finding to `report`. Returns 0 when the show will run as
// intended (no finding), 1 when it found a problem. Reads only; writes nothing in `dir`.
int CheckDataDirectory(const std::filesystem::path& dir, std::ostream& report);

}  // namespace contentcheck
