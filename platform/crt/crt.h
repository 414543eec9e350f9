// The C runtime services the program uses, with the original runtime's behaviour:
// one shared pseudo-random generator, atof-style decimal conversion, and data files
// named as the program names them (backslashes, Windows-style case insensitivity).
//
// One thread. Nothing here allocates beyond what the returned objects own.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace crt {

// The program's one generator: 32 bits of state, kRandStartState at program start.
// srand(n) sets the state to n; rand() steps state = state * 214013 + 2531011
// (mod 2^32) and returns bits 16..30 of the new state (0..32767).
inline constexpr uint32_t kRandStartState = 1;
void srand(uint32_t seed);
int rand();
uint32_t RandState();  // for tests and tools

// Decimal conversion as atof: leading white space skipped, an optional sign, digits
// with an optional decimal point and exponent (also "inf"/"nan" as the C library
// reads them); stops at the first character that does not fit; 0.0 for no number.
double atof(const char* text);

// Maps a data-file name as the program writes it ("!models\Scene.3ds") to a path on
// this file system: backslashes become '/', and where the exact name does not exist
// each path component is matched case-insensitively against its folder's entries
// (first match in sorted order). Relative names resolve against the working directory.
// Returns the mapped path even when nothing matches (so that a write creates it).
std::string ResolveDataPath(const char* name);

// fopen on ResolveDataPath(name), with the same modes and results, except that the
// open itself never waits: a FIFO with no writer opens for reading at once, one with
// no reader fails to open for writing (ENXIO). Reads and writes then block as usual.
std::FILE* OpenDataFile(const char* name, const char* mode);

// ResolveDataPath(name) made absolute against the working directory: the name that
// messages give.
std::string DataFileFullPath(const char* name);

// What a data file holds, for the size it may have. Each limit lies far above any
// real file of the kind, so that only a broken file (a link to a device, a runaway
// copy) reaches it: settings files 4 KiB, pictures 96 MiB (a 4096 x 4096 picture
// of 32-bit pixels uncompressed fits), scenes 64 MiB, modules 256 MiB.
enum class DataFileKind { settings, picture, scene, module };
uint64_t DataFileLimit(DataFileKind kind);

// Whether a missing file is worth a message: the run counter, for one, is missing
// on a disk's first run.
enum class IfMissing { report, quiet };

// Reads the whole data file `name` into bytes. The open never waits, and only a
// regular file (a link is followed) of at most the kind's limit is read; its size is
// checked before anything is read. Anything else (missing, a folder, a FIFO, a
// device, a file over the limit, a read error) gives false, bytes empty, and one line
// on standard error: the program's name, the file's full path and why it was not
// read (a missing file says nothing with IfMissing::quiet).
bool ReadDataFile(const char* name, DataFileKind kind, std::vector<uint8_t>& bytes,
                  IfMissing ifMissing = IfMissing::report);

}  // namespace crt
