// The runtime's text-file input as the settings files use it: white-space separated
// words of at most 19 characters, and whole data files read into memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/crt/crt.h"

namespace crt {

// Splits `text` at blanks, tabs and line ends into at most `limit` words; a longer word
// is cut after its 19th character and the rest of it skipped.
std::vector<std::string> SplitWords(const std::string& text, size_t limit);

// The whole of a settings file (named as the program names it): crt::ReadDataFile
// with the settings files' limit. False, with its line on standard error, when it
// cannot be read (a missing file says nothing with IfMissing::quiet).
bool ReadDataFile(const char* name, std::string& bytes, IfMissing ifMissing = IfMissing::report);

// An integer setting: the atof value truncated toward zero, of which the low eight bits
// are kept (300 gives 44, −1 gives 255); a value outside the 32-bit range, or no
// number, gives 0.
uint8_t AtofLowByte(const std::string& word);

}  // namespace crt
