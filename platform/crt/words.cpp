/*
 * Cuts settings text into short words, loads a settings file into a string through the byte-vector
 * reader, and turns a word into an eight-bit value.
 */
#include "platform/crt/words.h"

#include <cmath>

#include "platform/crt/crt.h"

namespace crt {
namespace {
constexpr size_t kWordLength = 19;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

std::vector<std::string> SplitWords(const std::string& text, size_t limit) {
  std::vector<std::string> words;
  size_t i = 0;
  while (words.size() < limit) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    // Reached after trailing white space, which would otherwise add an empty word.
    if (i == text.size()) break;
    const size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    words.push_back(text.substr(start, std::min(i - start, kWordLength)));
  }
  return words;
}

bool ReadDataFile(const char* name, std::string& bytes, IfMissing ifMissing) {
  std::vector<uint8_t> read;
  const bool done = ReadDataFile(name, DataFileKind::settings, read, ifMissing);
  // A failed read leaves the vector empty, so the caller's old contents go then too.
  bytes.assign(read.begin(), read.end());
  return done;
}

uint8_t AtofLowByte(const std::string& word) {
  const double value = std::trunc(atof(word.c_str()));
  // Negated so that NaN, which fails both comparisons, also gives 0.
  if (!(value >= -2147483648.0 && value <= 2147483647.0)) return 0;
  return static_cast<uint8_t>(static_cast<uint32_t>(static_cast<int32_t>(value)) & 0xFFu);
}

}  // namespace crt
