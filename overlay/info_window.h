// The framed window that slides in while the mouse rests: the bass-driven object,
// the spectrum bars and the picture show.
#pragma once

#include <cstdint>

#include "overlay/overlay_screen.h"

struct MeshObject;

class InfoWindow {
 public:
  static constexpr int32_t kOpen = 1000;
  static constexpr int32_t kClose = 1100;

  virtual ~InfoWindow() = default;

  void Load(const OverlayScreen& target);
  // Handles the command, moves the window and renders it while it is not hidden.
  void Update();

  int32_t command = 0;      // kOpen or kClose, written by the frame
  float ticks = 0.0f;       // the frame clock's ticks, copied in by the frame
  float fft[4096] = {};     // spectrum buffer filled by the frame (1024 values used)
  const char* fileName = nullptr;
  MeshObject* object = nullptr;
  const OverlayScreen* screen = nullptr;
};
