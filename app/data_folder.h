// Whether the working directory holds any of the disk's data files at all: a folder
// with none of them is the wrong folder, and the show would be empty boxes on black.
#pragma once

namespace data_folder {

// True when "Engine.cfg" or "point.bmp" exists, or "!models", "!textures" or "muza"
// holds a file; names are found as the program finds its data files (whatever their
// case).
bool HoldsDataFiles();

// What to say when it does not: the folder looked in and how to get the demo data.
void ReportNoDataFiles(const char* programName);

}  // namespace data_folder
