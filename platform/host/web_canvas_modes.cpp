/*
 * Builds the mode list by filtering a fixed table against the screen, then appending the screen's
 * size and the requested size if they are new.
 */
#include "platform/host/web_canvas_modes.h"

#include <algorithm>

namespace host {
namespace {

struct Size {
  int width;
  int height;
};

// Ordered by width, then height; the result keeps this order, so a new size belongs at its sorted
// place.
constexpr Size kUsualSizes[] = {
    {640, 480},   {800, 600},   {1024, 768},  {1152, 864},  {1280, 720},  {1280, 800},
    {1280, 960},  {1280, 1024}, {1366, 768},  {1440, 900},  {1600, 900},  {1600, 1200},
    {1680, 1050}, {1920, 1080}, {1920, 1200}, {2560, 1440}, {3840, 2160},
};

DisplayMode CanvasMode(int width, int height) { return DisplayMode{width, height, 60, 32, false}; }

void AddUnlisted(std::vector<DisplayMode>& modes, int width, int height) {
  if (width <= 0 || height <= 0) return;
  const bool listed = std::any_of(modes.begin(), modes.end(), [&](const DisplayMode& mode) {
    return mode.width == width && mode.height == height;
  });
  if (!listed) modes.push_back(CanvasMode(width, height));
}

}  // namespace

std::vector<DisplayMode> CanvasModes(int screenWidth, int screenHeight, const DisplayMode& requested) {
  std::vector<DisplayMode> modes;
  for (const Size& size : kUsualSizes) {
    // Both sides must fit: a 1366 x 768 screen keeps 1280 x 720 but drops 1152 x 864 for its
    // height.
    if (size.width <= screenWidth && size.height <= screenHeight) modes.push_back(CanvasMode(size.width, size.height));
  }
  AddUnlisted(modes, screenWidth, screenHeight);
  // The requested size is not held to the screen's limits and, when new, comes last whatever its
  // size.
  AddUnlisted(modes, requested.width, requested.height);
  return modes;
}

}  // namespace host
