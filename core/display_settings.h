// The setup dialog's result: how the window and the device are made.
#pragma once

#include <cstdint>

#include "platform/d3d8/d3d8_enums.h"

struct DisplaySettings {
  uint32_t width = 1024;   // W, back-buffer pixels
  uint32_t height = 768;   // H
  D3DFORMAT format = D3DFMT_X8R8G8B8;
  uint32_t backBufferCount = 1;  // 2 with triple buffering
  bool windowed = true;
  bool hardwareVertexProcessing = true;
};
