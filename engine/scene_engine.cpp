#include "engine/scene_engine.h"

// The scene is shown once scene building and rendering are in place.
void SelectCamera(Scene& /*scene*/, uint32_t /*n*/) {}

void AnimateScene(IDirect3DDevice8& /*device*/, Scene& /*scene*/, float /*t*/) {}

void RenderScene(IDirect3DDevice8& /*device*/, Scene& /*scene*/) {}
