/*
 * Keeps a number between runs and draws the start cover from it; a failed read counts as 0 and a
 * failed write is only reported, so neither stops the show.
 */
#include "player/run_counter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/crt/crt.h"

namespace {
constexpr const char* kCounterFile = "srnd.rnd";
}  // namespace

uint32_t ReadRunCounter() {
  // Missing on a disk's first run: nothing to say then.
  std::vector<uint8_t> bytes;
  if (!crt::ReadDataFile(kCounterFile, crt::DataFileKind::settings, bytes, crt::IfMissing::quiet) ||
      bytes.size() < 4) {
    return 0;
  }
  // Each byte is widened before its shift, since a high byte of 0x80 or more would not fit a
  // signed int. The bytes 2C 01 00 00 give 300.
  return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
         (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

bool WriteRunCounter(uint32_t value) {
  const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                  static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
  std::FILE* file = crt::OpenDataFile(kCounterFile, "wb");
  bool written = file != nullptr && std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
  // fclose writes out what is still buffered, so its result counts too. It stands before the && so
  // that the file is closed even after a short write.
  if (file != nullptr) written = std::fclose(file) == 0 && written;
  if (!written) {
    std::fprintf(stderr, "scenotron: cannot write the run counter %s: %s (the show goes on)\n",
                 crt::DataFileFullPath(kCounterFile).c_str(), std::strerror(errno));
  }
  return written;
}

const char* ChooseStartCover(uint32_t counter) {
  // The same counter always gives the same cover, and later draws from this generator follow from
  // it too.
  crt::srand(counter);
  return (crt::rand() & 1) != 0 ? kStartCoverFiles[0] : kStartCoverFiles[1];
}
