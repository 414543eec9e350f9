// Fuzzes "srnd.rnd": the counter read, the start cover chosen from it, and the
// counter written back one higher and read again.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "player/run_counter.h"
#include "tests/fuzz/fuzz_data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::EnterScratchDirectory();
  fuzzsupport::WriteDataFile("srnd.rnd", data, size);
  const uint32_t counter = ReadRunCounter();
  uint32_t expected = 0;
  if (size >= 4) std::memcpy(&expected, data, 4);  // little-endian host
  if (counter != expected) __builtin_trap();
  const char* cover = ChooseStartCover(counter);
  if (std::strcmp(cover, "!textures\\vinyxc.jpg") != 0 && std::strcmp(cover, "!textures\\vinyxc2.jpg") != 0) {
    __builtin_trap();
  }
  if (!WriteRunCounter(counter + 1) || ReadRunCounter() != counter + 1) __builtin_trap();
  return 0;
}
