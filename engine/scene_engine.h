// A built scene's camera selection, animation and rendering.
#pragma once

#include <cstdint>

class IDirect3DDevice8;
struct Scene;

// Makes camera n (1-based, clamped to the camera count) the current camera.
void SelectCamera(Scene& scene, uint32_t n);
// Evaluates the scene at animation frame t and sets view, projection and lights.
void AnimateScene(IDirect3DDevice8& device, Scene& scene, float t);
// Draws the scene; returns with both blend factors D3DBLEND_ONE.
void RenderScene(IDirect3DDevice8& device, Scene& scene);
