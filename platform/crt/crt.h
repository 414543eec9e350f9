// The C runtime services the program uses, with the original runtime's behaviour:
// one shared pseudo-random generator, atof-style decimal conversion, and data files
// named as the program names them (backslashes, Windows-style case insensitivity).
//
// One thread. Nothing here allocates beyond what the returned objects own.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace crt {

// The program's one generator: 32 bits of state, 1 at program start.
// srand(n) sets the state to n; rand() steps state = state * 214013 + 2531011
// (mod 2^32) and returns bits 16..30 of the new state (0..32767).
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

// fopen on ResolveDataPath(name). Same modes and results as fopen.
std::FILE* OpenDataFile(const char* name, const char* mode);

}  // namespace crt
