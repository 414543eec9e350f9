// The info window on the headless device: a small object mesh of its own (an
// ellipsoid of revolution about y, semi-axes 1, 3, 1), the window set up for the
// screen, frames run at chosen virtual-clock readings, and reads of its content.
#pragma once

#include <cstdint>
#include <vector>

#include "overlay/info_window.h"
#include "scene3ds/scene.h"
#include "tests/overlay/overlay_fixture.h"

namespace info_window_test {

// The test object's semi-axes, object units.
inline constexpr float kObjectRadiusXZ = 1.0f;
inline constexpr float kObjectRadiusY = 3.0f;

class InfoWindowTest : public overlay_test::OverlayTest {
 protected:
  void SetUp() override { OpenWindow(1024, 768); }
  // A W × H screen, the object mesh and the window set up for it (not yet loaded).
  void OpenWindow(UINT width, UINT height);
  // Loads the window and leaves stage 0's alpha taken from the diffuse colour, as the
  // cursor leaves it at the end of every frame.
  void LoadWindow();

  // One frame at the virtual clock reading `ms`: `command` (0 for none) is handed in,
  // the ticks are `ticks`, and Update runs between BeginScene and EndScene.
  void Frame(uint32_t ms, int32_t command = 0, float ticks = 0.0f);
  // Frames every `stepMs` milliseconds until `count` frames have run.
  void Frames(int count, uint32_t stepMs, float ticks = 0.0f);

  // The content texture as the last render left it, top row first.
  std::vector<uint32_t> ContentPixels();
  uint32_t ContentWidth() const { return static_cast<uint32_t>(window_.width); }

  // The mesh: a vertex buffer of mesh vertices and an index buffer of 16-bit indices.
  MeshObject mesh_;
  InfoWindow window_;
  uint32_t nowMs_ = 0;
};

// Extent, in pixels, of the run of pixels unlike `background` through (x, y) along
// its row (horizontal = true) or column; 0 when (x, y) itself is background.
int RunThrough(const std::vector<uint32_t>& pixels, int width, int x, int y, bool horizontal, uint32_t background);

}  // namespace info_window_test
