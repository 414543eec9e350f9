// libFuzzer target: the walk over a file's bytes, as the loader runs it, with the log
// formatted into /dev/null. A file the program would end on is reported, not exited.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "scene3ds/scene3ds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::FILE* log = std::fopen("/dev/null", "w");
  Scene scene;
  ReadScene3ds(data, size, &scene, log);
  // Evaluate every track as the engine would, to reach the sampling code with
  // whatever the reader produced.
  for (MeshObject* mesh = scene.meshes; mesh != nullptr; mesh = mesh->next) {
    PrepareTrack(mesh->positionTrack);
    PrepareTrack(mesh->rotationTrack);
    D3DXVECTOR3 position(0.0f, 0.0f, 0.0f);
    D3DXQUATERNION rotation(0.0f, 0.0f, 0.0f, 1.0f);
    SampleTrack(mesh->positionTrack, 12.5f, &position);
    SampleTrack(mesh->rotationTrack, 12.5f, &rotation);
  }
  for (Camera* camera = scene.cameras; camera != nullptr; camera = camera->next) {
    PrepareTrack(camera->fovTrack);
    float fov = 0.0f;
    SampleTrack(camera->fovTrack, 12.5f, &fov);
  }
  FreeScene3ds(&scene);
  return 0;
}
