// A full-screen picture drawn with a brightness level: the start and end covers.
#pragma once

#include <cstdint>

#include "overlay/overlay_screen.h"

class IDirect3DTexture8;
class IDirect3DVertexBuffer8;

struct FadePicture {
  int32_t level = 255;             // grey level 0..255 of the next draw
  float zoom = 1.0f;               // scale about the screen centre
  const char* fileName = nullptr;  // JPEG, set before Load
  IDirect3DTexture8* texture = nullptr;  // null when the picture cannot be loaded
  IDirect3DVertexBuffer8* quad = nullptr;
  const OverlayScreen* screen = nullptr;

  // Makes the texture and the full-screen quad. `target` must outlive the picture.
  void Load(const OverlayScreen& target);
  // Draws the quad at `level` and `zoom` between the two halves of the overlay state
  // convention; the caller has bound `texture` to stage 0 and set the blend factors.
  void Draw();
};
