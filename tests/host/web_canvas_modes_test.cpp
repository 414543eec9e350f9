// The canvas's modes: the usual sizes that fit on the screen, the screen's own, and
// the one the page asked for, each once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/web_canvas_modes.h"

namespace {

// Reduces each mode to "WxH" so that a whole list, order included, compares in one step. The
// fields that are the same for every mode are checked on the way.
std::vector<std::string> Sizes(const std::vector<host::DisplayMode>& modes) {
  std::vector<std::string> sizes;
  for (const host::DisplayMode& mode : modes) {
    EXPECT_EQ(mode.refreshHz, 60);
    EXPECT_EQ(mode.bitsPerPixel, 32);
    EXPECT_FALSE(mode.hasAlpha);
    sizes.push_back(std::to_string(mode.width) + "x" + std::to_string(mode.height));
  }
  return sizes;
}

// A size of 0 by 0 stands for no request: the rows using it expect no extra entry.
host::DisplayMode Requested(int width, int height) { return host::DisplayMode{width, height, 60, 32, false}; }

TEST(WebCanvasModes, UsualSizesUpToTheScreenThenTheScreenAndTheRequestedSize) {
  struct Row {
    const char* name;
    int screenWidth;
    int screenHeight;
    host::DisplayMode requested;
    std::vector<std::string> sizes;
  };
  // Each row gives the full expected list in order. For a 1280x700 screen, 1024x768 is left out
  // because 768 exceeds 700 although the width fits, and the screen's own size follows 800x600. A
  // requested size is added last even when it is larger than the screen, unless it is already
  // listed.
  const Row rows[] = {
      {"a usual screen is listed once", 1024, 768, Requested(0, 0), {"640x480", "800x600", "1024x768"}},
      {"an unusual screen comes after the usual sizes", 1000, 700, Requested(0, 0), {"640x480", "800x600", "1000x700"}},
      {"both sides must fit", 1280, 700, Requested(0, 0), {"640x480", "800x600", "1280x700"}},
      {"a requested size larger than the screen", 800, 600, Requested(1024, 768), {"640x480", "800x600", "1024x768"}},
      {"a requested size already listed", 1024, 768, Requested(800, 600), {"640x480", "800x600", "1024x768"}},
      {"a requested size equal to the screen's", 1000, 700, Requested(1000, 700), {"640x480", "800x600", "1000x700"}},
      {"a screen smaller than every usual size", 320, 240, Requested(0, 0), {"320x240"}},
      {"no screen size known", 0, 0, Requested(640, 360), {"640x360"}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Sizes(host::CanvasModes(row.screenWidth, row.screenHeight, row.requested)), row.sizes) << row.name;
  }
}

}  // namespace
