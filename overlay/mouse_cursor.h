// The program's own pointer picture, and the idle watch that opens the info window.
#pragma once

#include <cstdint>

#include "overlay/overlay_screen.h"

class IDirect3DTexture8;
class IDirect3DVertexBuffer8;

class MouseCursor {
 public:
  virtual ~MouseCursor() = default;

  void Load(const OverlayScreen& target);
  // Places and draws the picture at the pointer, then updates the idle tracking.
  void Draw();

  const char* fileName = nullptr;
  float width = 0.0f;
  float height = 0.0f;
  IDirect3DTexture8* texture = nullptr;
  IDirect3DVertexBuffer8* quad = nullptr;
  const OverlayScreen* screen = nullptr;
  int32_t idle = 0;         // 1 after more than 300 draws without pointer movement
  int32_t windowLatch = 0;  // 1 while the info window has been told to open
};
