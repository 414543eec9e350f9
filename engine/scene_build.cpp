/*
 * Prepares a freshly read scene for AnimateScene: maps are loaded, tracks are prepared before they
 * are first sampled, meshes get their starting matrix and device material, and parent links become
 * depths. The matrices saved here do not yet include the parents; AnimateScene combines them,
 * guided by depth and maxDepth.
 */
#include "engine/scene_build.h"

#include "engine/flares.h"
#include "engine/material_maps.h"
#include "engine/mesh_geometry.h"
#include "engine/particle_scene.h"
#include "engine/scene_animate.h"
#include "engine/scene_camera.h"
#include "engine/scene_lights.h"
#include "scene3ds/scene.h"

namespace {

void BuildCameras(Scene& scene) {
  for (Camera* camera = scene.cameras; camera != nullptr; camera = camera->next) {
    PrepareTrack(camera->positionTrack);
    PrepareTrack(camera->targetTrack);
    PrepareTrack(camera->rollTrack);
    PrepareTrack(camera->fovTrack);
    SampleCamera(*camera, 0.0f);
  }
}

void BuildMesh(IDirect3DDevice8& device, const Scene& scene, MeshObject& mesh) {
  mesh.material = FindMaterial(scene, mesh.materialName);
  ComputeVertexNormals(mesh);
  CreateMeshBuffers(device, mesh);
  PrepareTrack(mesh.positionTrack);
  PrepareTrack(mesh.scaleTrack);
  PrepareTrack(mesh.rotationTrack);
  // Here isStatic is still the value the mesh came with. A mesh flagged 1 must not go through
  // ComputeWorldMatrix, which would overwrite worldMatrix with a staticWorldMatrix that is saved
  // only further down.
  if (mesh.isStatic == 0) ComputeWorldMatrix(mesh, 0.0f);
  const bool oneKeyEach =
      mesh.positionTrack.keyCount == 1 && mesh.rotationTrack.keyCount == 1 && mesh.scaleTrack.keyCount == 1;
  // From here the tracks decide the flag: with 1 key in each, the saved matrix serves for every
  // frame. Key counts of 1, 1 and 0 give 0, so that mesh is sampled again at each frame.
  mesh.isStatic = oneKeyEach ? 1 : 0;
  mesh.staticWorldMatrix = mesh.worldMatrix;
  mesh.sphereMapMatrix = mesh.worldMatrix;
  mesh.d3dMaterial = MakeDeviceMaterial(DrawnMaterial(mesh));
}

// One pass in list order: a child's depth is its parent's depth at the parent's turn
// plus one, which is final whenever every parent stands before its children.
void ComputeDepths(Scene& scene) {
  scene.maxDepth = 0;
  for (const MeshObject* parent = scene.meshes; parent != nullptr; parent = parent->next) {
    for (MeshObject* child = scene.meshes; child != nullptr; child = child->next) {
      // With A at depth 0, its child B and B's child C in list order, A's turn gives B 1 and B's
      // turn gives C 2. Meshes without a parent keep the depth they came with.
      if (child->parentId == parent->nodeId) child->depth = parent->depth + 1;
    }
  }
  for (const MeshObject* mesh = scene.meshes; mesh != nullptr; mesh = mesh->next) {
    if (mesh->depth > scene.maxDepth) scene.maxDepth = mesh->depth;
  }
}

// Lights at frame 0 with the attenuation they were read with. Omni lights whose
// tracks hold fewer than three keys are never sampled again.
void BuildLights(IDirect3DDevice8& device, Scene& scene) {
  DWORD index = 0;
  for (OmniLight* light = scene.omniLights; light != nullptr; light = light->next) {
    PrepareTrack(light->colourTrack);
    PrepareTrack(light->positionTrack);
    // Both counts must be below 3: a light with 2 colour keys and 3 position keys stays animated.
    light->isStatic = light->colourTrack.keyCount < 3 && light->positionTrack.keyCount < 3 ? 1 : 0;
    if (light->isFlare == 0) ApplyOmniLight(device, *light, index++);
  }
  for (SpotLight* light = scene.spotLights; light != nullptr; light = light->next) {
    PrepareTrack(light->positionTrack);
    PrepareTrack(light->targetTrack);
    PrepareTrack(light->falloffTrack);
    PrepareTrack(light->hotspotTrack);
    SampleSpotLight(*light, 0.0f);
    ApplySpotLight(device, *light, index++);
  }
}

}  // namespace

int BuildScene(IDirect3DDevice8& device, Scene& scene, const char* textureFolder) {
  PrefetchMaterialMaps(scene, textureFolder);
  for (Material* material = scene.materials; material != nullptr; material = material->next) {
    LoadMaterialMaps(device, *material, textureFolder);
  }
  BuildCameras(scene);
  for (MeshObject* mesh = scene.meshes; mesh != nullptr; mesh = mesh->next) BuildMesh(device, scene, *mesh);
  ComputeDepths(scene);
  BuildLights(device, scene);
  CreateSceneEmitters(device, scene);
  CreateFlares(device, scene);
  return 1;
}
