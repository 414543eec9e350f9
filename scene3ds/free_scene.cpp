/*
 * Empties the scene's lists, freeing each record with its name, arrays and tracks through one list
 * routine and a release function per type; the Scene object itself is not deleted.
 */
#include "scene3ds/scene3ds.h"

namespace {

// A record type needs next and name members. The release function frees what else the record owns,
// but not the name or the record, which are deleted here.
template <typename Record, typename Release>
void FreeList(Record*& head, Release release) {
  while (head != nullptr) {
    // Read before the record is deleted. As head is the scene's own pointer, the list ends up null
    // and a second call finds nothing to free.
    Record* next = head->next;
    delete[] head->name;
    release(*head);
    delete head;
    head = next;
  }
}

}  // namespace

void FreeScene3ds(Scene* scene) {
  FreeList(scene->meshes, [](MeshObject& mesh) {
    delete[] mesh.vertices;
    delete[] mesh.normals;
    delete[] mesh.texCoords;
    delete[] mesh.faces;
    delete[] mesh.materialName;
    DestroyTrack(mesh.positionTrack);
    DestroyTrack(mesh.scaleTrack);
    DestroyTrack(mesh.rotationTrack);
  });
  FreeList(scene->materials, [](Material& material) {
    delete[] material.textureFile;
    delete[] material.opacityFile;
  });
  FreeList(scene->omniLights, [](OmniLight& light) {
    DestroyTrack(light.positionTrack);
    DestroyTrack(light.colourTrack);
  });
  FreeList(scene->spotLights, [](SpotLight& light) {
    DestroyTrack(light.positionTrack);
    DestroyTrack(light.targetTrack);
    DestroyTrack(light.hotspotTrack);
    DestroyTrack(light.falloffTrack);
  });
  FreeList(scene->cameras, [](Camera& camera) {
    DestroyTrack(camera.positionTrack);
    DestroyTrack(camera.targetTrack);
    DestroyTrack(camera.rollTrack);
    DestroyTrack(camera.fovTrack);
  });
  // Only cleared, since the camera records have already gone with their list.
  scene->currentCamera = nullptr;
  scene->meshCount = 0;
  scene->omniLightCount = 0;
  scene->cameraCount = 0;
  scene->emitterCount = 0;
}
