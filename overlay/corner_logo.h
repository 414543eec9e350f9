// The picture at the top-right corner, shown from tick 600 on.
#pragma once

#include "overlay/overlay_screen.h"

class IDirect3DTexture8;
class IDirect3DVertexBuffer8;

class CornerLogo {
 public:
  virtual ~CornerLogo() = default;

  void Load(const OverlayScreen& target);
  void Draw();

  const char* fileName = nullptr;
  IDirect3DTexture8* texture = nullptr;
  IDirect3DVertexBuffer8* quad = nullptr;
  const OverlayScreen* screen = nullptr;
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};
