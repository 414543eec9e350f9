// The overlay tests' device: the Direct3D test fixture's headless device with the
// program's default states, the design scale of its size, and a fresh working
// directory for the data files a test writes.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/screen_quad.h"
#include "overlay/overlay_screen.h"
#include "tests/d3d8/device_fixture.h"
#include "tests/support/temp_dir.h"

namespace overlay_test {

// The design scale of a W × H back buffer, as the loading step computes it.
OverlayScreen DesignScreen(IDirect3DDevice8* device, UINT width, UINT height);

// Data files of the working directory, named as the program writes them
// ("!textures\\Menu.jpg").
class DataFolder {
 public:
  DataFolder();
  void Write(const std::string& name, const std::string& bytes) const;

 private:
  testsupport::TempDir dir_;
  testsupport::ScopedWorkingDirectory cwd_;
};

// A flat-coloured JPEG (r, g, b) of width × height.
std::string FlatJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b);

// A 32-bit TGA opaque `colour` in its top-left quarter and fully transparent elsewhere.
std::string QuarterOpaqueTga(int width, int height, uint32_t colour);

class OverlayTest : public d3d8_test::DeviceTest {
 protected:
  void SetUp() override { OpenScreen(1024, 768); }
  // A W × H device with the default states of the program's device set-up.
  void OpenScreen(UINT width, UINT height);

  // The four vertices of a screen quad, read back from its buffer.
  std::array<ScreenVertex, 4> QuadVertices(IDirect3DVertexBuffer8* quad);
  // Level 0 of a texture as 0xAARRGGBB, top row first.
  std::vector<uint32_t> TexturePixels(IDirect3DTexture8* texture);
  // Trace lines of the calls made by `draw`, Lock and Unlock lines included.
  template <class Draw>
  std::vector<std::string> TraceOf(Draw draw) {
    device_->ClearCallTrace();
    device_->EnableCallTrace(true);
    draw();
    device_->EnableCallTrace(false);
    return device_->CallTrace();
  }

  OverlayScreen screen_;
  std::unique_ptr<DataFolder> data_;
};

// Trace lines as the device writes them.
std::string TraceSetTexture(DWORD stage, IDirect3DTexture8* texture);
std::string TraceStream(IDirect3DVertexBuffer8* quad);
std::string TraceLock(IDirect3DVertexBuffer8* quad);
std::string TraceUnlock(IDirect3DVertexBuffer8* quad);
// The overlay state convention's set-up and restore halves.
std::vector<std::string> TraceBeginOverlay();
std::vector<std::string> TraceEndOverlay();
// The quad draw: vertex format, stream, one fan.
std::vector<std::string> TraceDrawQuad(IDirect3DVertexBuffer8* quad);

// Concatenates line lists.
std::vector<std::string> Lines(std::initializer_list<std::vector<std::string>> parts);

}  // namespace overlay_test
