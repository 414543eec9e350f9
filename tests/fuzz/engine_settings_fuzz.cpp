// Fuzzes "Engine.cfg" from the file on: the word reader, the decimal conversion and
// the settings applied to a scene.
#include <cstddef>
#include <cstdint>

#include "player/engine_settings.h"
#include "scene3ds/scene.h"
#include "tests/fuzz/fuzz_data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::EnterScratchDirectory();
  fuzzsupport::WriteDataFile("Engine.cfg", data, size);
  EngineSettings settings;
  ReadEngineSettings(settings);
  Scene scene;
  ApplyEngineSettings(settings, scene);
  if ((scene.ambientColour >> 24) != 0xFF) __builtin_trap();  // always opaque
  return 0;
}
