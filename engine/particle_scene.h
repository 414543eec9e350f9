// A scene's particle emitters as a whole: one ParticleEmitter per emitter mesh, in
// mesh-list order, created by the build, updated by the animation and drawn by the
// render.
#pragma once

class IDirect3DDevice8;
struct InputState;
struct Scene;

// emitters := an array of emitterCount records; each mesh whose isEmitter is 1, in
// list order, gets the next one: the mesh is attached, its settings read and the
// emitter created. Meshes beyond emitterCount get none.
void CreateSceneEmitters(IDirect3DDevice8& device, Scene& scene);

// UpdateEmitter for every emitter, in array order, at animation frame t.
void UpdateSceneEmitters(Scene& scene, float t, const InputState& input);

// DrawEmitter for every emitter, in array order, under the caller's states.
void DrawSceneEmitters(IDirect3DDevice8& device, const Scene& scene);

// Releases the emitter array (not the device objects, which the device owns). The
// program keeps its scenes to the end and never calls this; tests and tools do,
// before FreeScene3ds.
void FreeSceneEmitters(Scene& scene);
