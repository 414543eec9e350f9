// libFuzzer target: the walk over a file's bytes, as the loader runs it, with the log
// formatted into /dev/null. A file the program would end on is reported, not exited.
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstdio>

#include "scene3ds/scene3ds.h"

namespace {

bool Finite(const D3DXVECTOR3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Every float read from the file is finite: one that is not is read as 0.
void CheckFinite(const MeshObject& mesh) {
  for (int i = 0; mesh.vertices != nullptr && i < mesh.vertexCount; ++i) {
    if (!Finite(mesh.vertices[i])) __builtin_trap();
  }
  for (uint32_t i = 0; mesh.positionTrack.keys != nullptr && i < mesh.positionTrack.keyCount; ++i) {
    if (!Finite(mesh.positionTrack.keys[i].value)) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::FILE* log = std::fopen("/dev/null", "w");
  Scene scene;
  ReadScene3ds(data, size, &scene, log);
  // Evaluate every track as the engine would, to reach the sampling code with
  // whatever the reader produced.
  for (MeshObject* mesh = scene.meshes; mesh != nullptr; mesh = mesh->next) {
    CheckFinite(*mesh);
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
