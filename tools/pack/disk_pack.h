// Makes a disk's data directory from a user's modules: the modules as muza\01.xm …,
// their measured lengths and titles in muza\playlist.txt, the track menu drawn from
// them, the covers with the disk's title, and the demo content's other files (with
// the user's pictures and scene where given).
#pragma once

#include <ostream>
#include <string>

#include "tools/pack/module_info.h"
#include "tools/pack/pack_options.h"

namespace pack {

// Writes the disk and prints one line per module on `out` (number, title, length,
// format). Every mistake found is one line on `err`. Returns 0 when the disk was
// made, 1 when it was not (nothing is written when a module does not play).
int PackDisk(const PackOptions& options, std::ostream& out, std::ostream& err);

// The title a track gets: the module's own, or its file's name without the
// extension when that is empty; control characters become blanks.
std::string TrackTitle(const ModuleInfo& info, const std::string& modulePath);

}  // namespace pack
