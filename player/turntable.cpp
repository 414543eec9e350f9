#include "player/turntable.h"

#include <cstring>

#include "core/clock.h"
#include "scene3ds/scene.h"

namespace {

constexpr float kArmOrigin = 1900.0f;     // arm position at which the tonearm's yaw is 0
constexpr float kArmRadiansPerUnit = 0.0001f;

bool NameBeginsWith(const MeshObject& mesh, const char* prefix) {
  return mesh.name != nullptr && std::strncmp(mesh.name, prefix, 2) == 0;
}

// Scale from the scale track at `scaleFrame`, then the turn by `yaw` about the
// mesh's origin, then the move to the frame-0 position; the mesh's own rotation
// keys are not used.
void PlaceMesh(MeshObject& mesh, float yaw, float scaleFrame) {
  D3DXVECTOR3 translation(0.0f, 0.0f, 0.0f);
  D3DXVECTOR3 scaling(1.0f, 1.0f, 1.0f);
  SampleTrack(mesh.positionTrack, 0.0f, &translation);
  SampleTrack(mesh.scaleTrack, scaleFrame, &scaling);
  D3DXQUATERNION rotation;
  D3DXQuaternionRotationYawPitchRoll(&rotation, yaw, 0.0f, 0.0f);
  const D3DXVECTOR3 origin(0.0f, 0.0f, 0.0f);
  D3DXMatrixTransformation(&mesh.worldMatrix, &origin, nullptr, &scaling, &origin, &rotation, &translation);
}

}  // namespace

void FindTurntableMeshes(Turntable& turntable, MeshObject* meshes) {
  for (MeshObject* mesh = meshes; mesh != nullptr; mesh = mesh->next) {
    if (NameBeginsWith(*mesh, "pl")) turntable.record = mesh;
    if (NameBeginsWith(*mesh, "ig")) turntable.tonearm = mesh;
  }
}

void UpdateRecordTransform(Turntable& turntable, float angle) {
  if (turntable.record != nullptr) PlaceMesh(*turntable.record, -angle, angle);
}

void UpdateTonearmTransform(Turntable& turntable, float position) {
  if (turntable.tonearm == nullptr) return;
  const float ticks = turntable.clock != nullptr ? turntable.clock->ticks : 0.0f;
  PlaceMesh(*turntable.tonearm, -((position - kArmOrigin) * kArmRadiansPerUnit), ticks);
}
