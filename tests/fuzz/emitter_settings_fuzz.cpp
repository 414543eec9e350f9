// Fuzzes an emitter settings file ("<mesh name>.cfg") as the scene build reads it.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/particle_emitter.h"
#include "scene3ds/scene.h"
#include "tests/fuzz/fuzz_data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::EnterScratchDirectory();
  fuzzsupport::WriteDataFile("emitter1.cfg", data, size);
  static char name[] = "emitter1";
  MeshObject mesh;
  mesh.name = name;
  ParticleEmitter emitter;
  emitter.mesh = &mesh;
  ReadEmitterSettings(emitter);
  // The texture name is always a terminated string of at most 15 characters.
  if (std::memchr(emitter.textureName, '\0', sizeof emitter.textureName) == nullptr) __builtin_trap();
  return 0;
}
