// Where a W × H back buffer stands inside a window of another size: scaled by the
// largest factor that fits, aspect ratio kept, centred. The device's Present and the
// pointer mapping both use it, so what is drawn and where the pointer is agree.
#pragma once

#include <cmath>

namespace host {

struct Letterbox {
  float scale = 1.0f;
  float offsetX = 0.0f;  // left edge of the picture in window pixels
  float offsetY = 0.0f;  // top edge
};

inline Letterbox FitBackBuffer(int backWidth, int backHeight, int windowWidth, int windowHeight) {
  Letterbox box;
  if (backWidth <= 0 || backHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return box;
  const float sx = static_cast<float>(windowWidth) / static_cast<float>(backWidth);
  const float sy = static_cast<float>(windowHeight) / static_cast<float>(backHeight);
  box.scale = sx < sy ? sx : sy;
  box.offsetX = (static_cast<float>(windowWidth) - box.scale * static_cast<float>(backWidth)) * 0.5f;
  box.offsetY = (static_cast<float>(windowHeight) - box.scale * static_cast<float>(backHeight)) * 0.5f;
  return box;
}

// Window pixel → back-buffer pixel (may lie outside the back buffer).
inline void WindowToBackBuffer(const Letterbox& box, float wx, float wy, int& bx, int& by) {
  const float fx = (wx - box.offsetX) / box.scale;
  const float fy = (wy - box.offsetY) / box.scale;
  bx = static_cast<int>(std::floor(fx));
  by = static_cast<int>(std::floor(fy));
}

// Back-buffer pixel → window pixel (the centre of the back-buffer pixel).
inline void BackBufferToWindow(const Letterbox& box, int bx, int by, float& wx, float& wy) {
  wx = box.offsetX + (static_cast<float>(bx) + 0.5f) * box.scale;
  wy = box.offsetY + (static_cast<float>(by) + 0.5f) * box.scale;
}

}  // namespace host
