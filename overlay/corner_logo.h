// The picture at the top-right corner, shown from tick 600 on. It is 512 × 256 design
// units and sticks out 25 units beyond the right edge and 20 beyond the top edge.
#pragma once

#include "overlay/overlay_screen.h"

class IDirect3DTexture8;
class IDirect3DVertexBuffer8;

class CornerLogo {
 public:
  static constexpr const char* kFile = "!textures\\vinyx_4.jpg";

  virtual ~CornerLogo() = default;

  // Sets the file name and the geometry for the screen; then Load.
  void SetUp(const OverlayScreen& target);
  // Makes the texture and the quad. `target` must outlive the logo.
  void Load(const OverlayScreen& target);
  // Binds the texture and draws the quad between the two halves of the overlay state
  // convention, with the blend factors the caller has set.
  void Draw();

  const char* fileName = nullptr;
  IDirect3DTexture8* texture = nullptr;  // null when the picture cannot be loaded
  IDirect3DVertexBuffer8* quad = nullptr;
  const OverlayScreen* screen = nullptr;
  float x = 0.0f;       // top-left corner, back-buffer pixels
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};
