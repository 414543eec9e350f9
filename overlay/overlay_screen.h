// What every overlay draws with: the device, the back buffer's size and the design
// scale (overlays are laid out for 1024 × 768; sx = W / 1024, sy = H / 768).
#pragma once

#include <cstdint>

class IDirect3DDevice8;

struct OverlayScreen {
  IDirect3DDevice8* device = nullptr;
  uint32_t width = 0;   // W, back-buffer pixels
  uint32_t height = 0;  // H
  float sx = 1.0f;
  float sy = 1.0f;
};
