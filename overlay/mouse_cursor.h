// The program's own pointer picture, and the idle watch that opens the info window.
// The picture's top-left corner is the hot spot; it is 32 × 32 design units.
#pragma once

#include <cstdint>

#include "overlay/overlay_screen.h"

class IDirect3DTexture8;
class IDirect3DVertexBuffer8;

class MouseCursor {
 public:
  static constexpr const char* kFile = "!textures\\cursor.tga";
  // Draws without pointer movement after which the pointer counts as idle.
  static constexpr uint32_t kIdleFrames = 300;

  virtual ~MouseCursor() = default;

  // Sets the file name and the picture's size for the screen; then Load.
  void SetUp(const OverlayScreen& target);
  // Makes the texture (with its alpha) and the quad, resets the idle watch and moves
  // the pointer to (0, 0). `target` must outlive the cursor.
  void Load(const OverlayScreen& target);
  // Draws the picture at the pointer, blended by its own alpha, then updates the
  // idle watch. Leaves source-alpha blend factors and stage 0's alpha selected from
  // the diffuse colour.
  void Draw();

  const char* fileName = nullptr;
  float width = 0.0f;   // back-buffer pixels
  float height = 0.0f;
  IDirect3DTexture8* texture = nullptr;  // null when the picture cannot be loaded
  IDirect3DVertexBuffer8* quad = nullptr;
  const OverlayScreen* screen = nullptr;
  int32_t idle = 0;         // 1 after more than kIdleFrames draws without pointer movement
  int32_t windowLatch = 0;  // 1 while the info window has been told to open; the frame writes it too
  int32_t x = 0;            // pointer position read by the last draw
  int32_t y = 0;
  int32_t lastX = 0;        // position read by the draw before it
  int32_t lastY = 0;
  uint32_t stillFrames = 0; // consecutive draws that found the pointer where the one before did

 private:
  void TrackIdle();
};
