/*
 * Ties emitters to meshes once, then walks the same array to update and draw them, so creation
 * must come first; with emitterCount below 1 no array is made and the loops do nothing.
 */
#include "engine/particle_scene.h"

#include "engine/particle_emitter.h"
#include "scene3ds/scene.h"

void CreateSceneEmitters(IDirect3DDevice8& device, Scene& scene) {
  if (scene.emitterCount < 1) return;
  scene.emitters = new ParticleEmitter[static_cast<size_t>(scene.emitterCount)];
  int32_t next = 0;
  for (MeshObject* mesh = scene.meshes; mesh != nullptr && next < scene.emitterCount; mesh = mesh->next) {
    if (mesh->isEmitter != 1) continue;
    ParticleEmitter& emitter = scene.emitters[next++];
    emitter.mesh = mesh;
    // Settings come first because CreateEmitter sizes the arrays and buffer from particleCount.
    ReadEmitterSettings(emitter);
    CreateEmitter(device, emitter);
  }
}

void UpdateSceneEmitters(Scene& scene, float t, const InputState& input) {
  for (int32_t i = 0; i < scene.emitterCount; ++i) {
    // Records left without a mesh also have a null vertexBuffer, on which DrawEmitter returns.
    if (scene.emitters[i].mesh != nullptr) UpdateEmitter(scene.emitters[i], t, input);
  }
}

void DrawSceneEmitters(IDirect3DDevice8& device, const Scene& scene) {
  for (int32_t i = 0; i < scene.emitterCount; ++i) DrawEmitter(device, scene.emitters[i]);
}

void FreeSceneEmitters(Scene& scene) {
  delete[] scene.emitters;
  scene.emitters = nullptr;
}
