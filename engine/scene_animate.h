// One moment of a built scene's animation.
#pragma once

#include "core/input_state.h"

class IDirect3DDevice8;
struct MeshObject;
struct Scene;

// worldMatrix from the mesh's own tracks at frame t (scale, rotation, translation),
// or the saved matrix of a static mesh. Missing tracks count as no translation, no
// rotation and unit scale.
void ComputeWorldMatrix(MeshObject& mesh, float t);

// Evaluates the scene at frame t: the current camera's view and projection (kept as
// they are when there is no current camera), every mesh's world matrix combined with
// its parents' (depths 1 and 2; deeper meshes keep their own), and the lights given
// to the device with the scene's attenuation; last, the particle emitters move on, their
// spread changed by the keys C and V held in `input` (none held by default).
void AnimateScene(IDirect3DDevice8& device, Scene& scene, float t, const InputState& input = InputState{});
