/*
 * Moves a scene to frame t in an order later steps rely on: camera, own mesh matrices, parents'
 * matrices by depth, lights, and last the emitters, whose newborn particles are placed with the
 * combined worldMatrix. Combining works in place, so each call first rebuilds the matrices;
 * otherwise the parents' transforms would pile up from frame to frame.
 */
#include "engine/scene_animate.h"

#include "engine/particle_scene.h"
#include "engine/scene_camera.h"
#include "engine/scene_lights.h"
#include "scene3ds/scene.h"

namespace {

// B's world matrix := B's own followed by its parent's, for every mesh B of `depth`
// (its parent was combined in the pass before when it is itself a child).
void CombineWithParents(MeshObject* meshes, uint32_t depth) {
  for (const MeshObject* parent = meshes; parent != nullptr; parent = parent->next) {
    for (MeshObject* child = meshes; child != nullptr; child = child->next) {
      if (child->parentId == parent->nodeId && child->depth == depth) {
        // D3DX uses row vectors, so the child's own transform acts first. With x shifts of 1 for a
        // mesh, 10 for its parent and 100 for its grandparent, the depth 1 pass makes the parent
        // 110 and the depth 2 pass makes the mesh 111.
        D3DXMatrixMultiply(&child->worldMatrix, &child->worldMatrix, &parent->worldMatrix);
      }
    }
  }
}

void AnimateLights(IDirect3DDevice8& device, Scene& scene, float t) {
  DWORD index = 0;
  for (OmniLight* light = scene.omniLights; light != nullptr; light = light->next) {
    if (light->isStatic == 0) SampleOmniLight(*light, t);
    // Flares are sampled but leave before index++, so the other lights keep the device indices
    // BuildLights gave them.
    if (light->isFlare != 0) continue;
    for (int i = 0; i < 3; ++i) light->attenuation[i] = scene.attenuation[i];
    ApplyOmniLight(device, *light, index++);
  }
  for (SpotLight* light = scene.spotLights; light != nullptr; light = light->next) {
    SampleSpotLight(*light, t);
    for (int i = 0; i < 3; ++i) light->attenuation[i] = scene.attenuation[i];
    ApplySpotLight(device, *light, index++);
  }
}

}  // namespace

void ComputeWorldMatrix(MeshObject& mesh, float t) {
  if (mesh.isStatic == 1) {
    mesh.worldMatrix = mesh.staticWorldMatrix;
    return;
  }
  D3DXVECTOR3 position(0.0f, 0.0f, 0.0f);
  D3DXQUATERNION rotation(0.0f, 0.0f, 0.0f, 1.0f);
  D3DXVECTOR3 scaling(1.0f, 1.0f, 1.0f);
  SampleTrack(mesh.positionTrack, t, &position);
  SampleTrack(mesh.rotationTrack, t, &rotation);
  SampleTrack(mesh.scaleTrack, t, &scaling);
  // A quaternion of another length would bring scaling or skew into the rotation matrix.
  D3DXQuaternionNormalize(&rotation, &rotation);
  const D3DXVECTOR3 origin(0.0f, 0.0f, 0.0f);
  D3DXMatrixTransformation(&mesh.worldMatrix, &origin, nullptr, &scaling, &origin, &rotation, &position);
}

void AnimateScene(IDirect3DDevice8& device, Scene& scene, float t, const InputState& input) {
  if (Camera* camera = scene.currentCamera; camera != nullptr) {
    SampleCamera(*camera, t);
    SetCameraTransforms(device, *camera, scene.aspectRatio);
  }

  for (MeshObject* mesh = scene.meshes; mesh != nullptr; mesh = mesh->next) ComputeWorldMatrix(*mesh, t);
  if (scene.maxDepth >= 1) CombineWithParents(scene.meshes, 1);
  if (scene.maxDepth > 1) CombineWithParents(scene.meshes, 2);

  AnimateLights(device, scene, t);
  UpdateSceneEmitters(scene, t, input);
}
