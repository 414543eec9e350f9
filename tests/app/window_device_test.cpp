// The window and the device from the display settings, on the offline host's headless
// device: present parameters, the window, the hidden cursor, and the default states in
// their order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/show.h"
#include "app/window_and_device.h"
#include "platform/d3d8/call_trace.h"
#include "platform/d3d8/device_core.h"
#include "platform/host/letterbox.h"
#include "platform/host/offline_host.h"

namespace {

// Holds the host, the Show and the result of the last creation. Create has to run before a test
// touches the window or the device.
class WindowDevice : public ::testing::Test {
 protected:
  // Also called from inside a test to start a row afresh, so it must stay repeatable after a
  // TearDown.
  void SetUp() override {
    host::SetCurrentHost(&host_);
    win32::ResetState();
    show_ = std::make_unique<Show>();
  }
  void TearDown() override {
    // The Show goes first, while the host is still current and the window state still stands, so
    // that the device is released before what it was created on.
    show_.reset();  // gives the device back
    win32::ResetState();
    host::SetCurrentHost(nullptr);
  }
  // Creates the window and the device; false (the test skips) without a headless context.
  bool Create(const DisplaySettings& settings) {
    show_->display = settings;
    // The result is kept apart from the returned bool. A run that gets its window but then fails
    // is not skipped: it goes on and fails at the test's check that result_ is 1.
    result_ = CreateWindowAndDevice(nullptr, *show_);
    return show_->window != nullptr;
  }

  host::OfflineHost host_;
  std::unique_ptr<Show> show_;
  HRESULT result_ = 0;
};

// A macro, because GTEST_SKIP returns from the function it stands in. Inside a helper it would
// leave only the helper, and the test would run on without a window.
#define CREATE_OR_SKIP(settings) \
  if (!Create(settings)) GTEST_SKIP() << "no headless OpenGL 3.3 context (EGL surfaceless) on this machine"

DisplaySettings Settings(uint32_t width, uint32_t height, uint32_t backBuffers, bool windowed, bool hardware) {
  DisplaySettings settings;
  settings.width = width;
  settings.height = height;
  settings.format = D3DFMT_X8R8G8B8;
  settings.backBufferCount = backBuffers;
  settings.windowed = windowed;
  settings.hardwareVertexProcessing = hardware;
  return settings;
}

TEST_F(WindowDevice, PresentParametersFromTheSettings) {
  // The four rows pair one and two back buffers with both windowed and full screen, so a count
  // that wrongly depended on the mode would show.
  const DisplaySettings rows[] = {
      Settings(800, 600, 2, false, true),
      Settings(1024, 768, 1, true, false),
      Settings(640, 480, 1, false, false),
      Settings(1280, 1024, 2, true, true),
  };
  for (const DisplaySettings& row : rows) {
    // The framework has already run SetUp before the body, so a row first tears down and then sets
    // up again. The framework's own TearDown at the end then matches the last row's SetUp.
    TearDown();
    SetUp();
    // A skip here returns from the whole test, so the rows after it do not run either.
    CREATE_OR_SKIP(row);
    const std::string name = std::to_string(row.width) + "x" + std::to_string(row.height) + " back buffers " +
                             std::to_string(row.backBufferCount) + (row.windowed ? " windowed" : " full screen");
    // Success is 1 here, not S_OK, which is 0.
    ASSERT_EQ(result_, 1) << name;
    ASSERT_NE(show_->device, nullptr) << name;
    EXPECT_EQ(win32::WindowTitle(show_->window), "Engine") << name;
    // A reference into the device's own data, valid only until the next row's TearDown releases
    // the device.
    const D3DPRESENT_PARAMETERS& p = show_->device->Core().parameters;
    EXPECT_EQ(p.BackBufferWidth, row.width) << name;  // also in a window: the back buffer is W × H
    EXPECT_EQ(p.BackBufferHeight, row.height) << name;
    EXPECT_EQ(p.BackBufferFormat, D3DFMT_X8R8G8B8) << name;
    EXPECT_EQ(p.BackBufferCount, row.backBufferCount) << name;
    EXPECT_EQ(p.Windowed, row.windowed ? TRUE : FALSE) << name;
    EXPECT_EQ(p.MultiSampleType, D3DMULTISAMPLE_NONE) << name;
    EXPECT_EQ(p.SwapEffect, D3DSWAPEFFECT_DISCARD) << name;
    EXPECT_EQ(p.hDeviceWindow, nullptr) << name;
    EXPECT_EQ(p.EnableAutoDepthStencil, TRUE) << name;
    EXPECT_EQ(p.AutoDepthStencilFormat, D3DFMT_D24S8) << name;
    EXPECT_EQ(p.Flags, 0u) << name;
    EXPECT_EQ(p.FullScreen_RefreshRateInHz, 0u) << name;
    EXPECT_EQ(p.FullScreen_PresentationInterval, 0u) << name;
    EXPECT_FALSE(host_.SystemCursorVisible()) << name << ": the system cursor is hidden for the run";
  }
}

// The test never calls SetDefaultDeviceStates itself, so these values show that creating the
// window and the device has already applied them.
TEST_F(WindowDevice, DefaultStatesAfterSetUp) {
  CREATE_OR_SKIP(Settings(800, 600, 2, false, true));
  ASSERT_EQ(result_, 1);
  IDirect3DDevice8& device = *show_->device;
  // The value starts at 0xDEAD, which none of the checks expects, so a getter that writes nothing
  // fails instead of passing on a leftover 0.
  const auto stage = [&](DWORD s, D3DTEXTURESTAGESTATETYPE type) {
    DWORD value = 0xDEAD;
    device.GetTextureStageState(s, type, &value);
    return value;
  };
  const auto render = [&](D3DRENDERSTATETYPE type) {
    DWORD value = 0xDEAD;
    device.GetRenderState(type, &value);
    return value;
  };
  // Stage 0 modulates the texture by the diffuse colour in colour and alpha.
  EXPECT_EQ(stage(0, D3DTSS_COLOROP), static_cast<DWORD>(D3DTOP_MODULATE));
  EXPECT_EQ(stage(0, D3DTSS_COLORARG1), static_cast<DWORD>(D3DTA_TEXTURE));
  EXPECT_EQ(stage(0, D3DTSS_COLORARG2), static_cast<DWORD>(D3DTA_DIFFUSE));
  EXPECT_EQ(stage(0, D3DTSS_ALPHAOP), static_cast<DWORD>(D3DTOP_MODULATE));
  // Stage 2 is left out on purpose; its filters are checked separately below.
  for (DWORD s : {0u, 1u, 3u}) {
    EXPECT_EQ(stage(s, D3DTSS_MAGFILTER), static_cast<DWORD>(D3DTEXF_LINEAR)) << "stage " << s;
    EXPECT_EQ(stage(s, D3DTSS_MINFILTER), static_cast<DWORD>(D3DTEXF_LINEAR)) << "stage " << s;
    EXPECT_EQ(stage(s, D3DTSS_MIPFILTER), static_cast<DWORD>(D3DTEXF_LINEAR)) << "stage " << s;
  }
  // Stage 2 keeps the device's defaults.
  EXPECT_EQ(stage(2, D3DTSS_MAGFILTER), static_cast<DWORD>(D3DTEXF_POINT));
  EXPECT_EQ(stage(2, D3DTSS_MINFILTER), static_cast<DWORD>(D3DTEXF_POINT));
  EXPECT_EQ(stage(2, D3DTSS_MIPFILTER), static_cast<DWORD>(D3DTEXF_NONE));
  EXPECT_EQ(render(D3DRS_CULLMODE), static_cast<DWORD>(D3DCULL_CW));
  // The colour is laid out as alpha, red, green, blue: full alpha and 0x30, or 48 of 255, in the
  // other three, which makes a dark neutral grey.
  EXPECT_EQ(render(D3DRS_AMBIENT), 0xFF303030u);
  EXPECT_EQ(render(D3DRS_ALPHABLENDENABLE), static_cast<DWORD>(FALSE));
  EXPECT_EQ(render(D3DRS_NORMALIZENORMALS), static_cast<DWORD>(TRUE));
}

// Compares the calls themselves, not the states they end in, so a missing, additional or swapped
// call fails even where the final states would be the same.
TEST_F(WindowDevice, DefaultStatesInTheirOrder) {
  CREATE_OR_SKIP(Settings(64, 48, 1, true, true));
  ASSERT_EQ(result_, 1);
  IDirect3DDevice8& device = *show_->device;
  // Tracing is turned on after Create and then cleared, so that only the explicit call below is in
  // the list. The states were already set once by then, so the trace has to record calls that
  // change nothing.
  device.EnableCallTrace(true);
  device.ClearCallTrace();
  SetDefaultDeviceStates(device);
  using d3d8::trace::RenderState;
  using d3d8::trace::TextureStageState;
  const std::vector<std::string> expected = {
      TextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE),
      TextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE),
      TextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE),
      TextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE),
      TextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR),
      TextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR),
      TextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR),
      TextureStageState(1, D3DTSS_MAGFILTER, D3DTEXF_LINEAR),
      TextureStageState(1, D3DTSS_MINFILTER, D3DTEXF_LINEAR),
      TextureStageState(1, D3DTSS_MIPFILTER, D3DTEXF_LINEAR),
      TextureStageState(3, D3DTSS_MAGFILTER, D3DTEXF_LINEAR),
      TextureStageState(3, D3DTSS_MINFILTER, D3DTEXF_LINEAR),
      TextureStageState(3, D3DTSS_MIPFILTER, D3DTEXF_LINEAR),
      RenderState(D3DRS_CULLMODE, D3DCULL_CW),
      RenderState(D3DRS_ZENABLE, TRUE),
      RenderState(D3DRS_LIGHTING, TRUE),
      RenderState(D3DRS_AMBIENT, 0xFF303030),
      RenderState(D3DRS_ALPHABLENDENABLE, FALSE),
      RenderState(D3DRS_SRCBLEND, D3DBLEND_ONE),
      RenderState(D3DRS_DESTBLEND, D3DBLEND_ONE),
      RenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD),
      RenderState(D3DRS_SPECULARENABLE, TRUE),
      RenderState(D3DRS_NORMALIZENORMALS, TRUE),
  };
  EXPECT_EQ(device.CallTrace(), expected);
}

// On 1024 x 768 the scale is 1.28, so 1023 / 1.28 = 799.2 gives pixel 799. On 1280 x 1024 the
// scale is 1.6 and the picture is 960 high, which leaves bars of (1024 - 960) / 2 = 32 above and
// below.
TEST(WindowDevicePointer, FullScreenBackBufferPixels) {
  // An 800 × 600 back buffer shown full screen on a 1024 × 768 display (and, letterboxed,
  // on a 1280 × 1024 one): where the pointer stands in back-buffer pixels.
  const struct {
    // The display's size, the pointer's place on it (wx, wy) and the back-buffer pixel expected
    // there (bx, by).
    int displayWidth, displayHeight;
    float wx, wy;
    int bx, by;
  } rows[] = {
      {1024, 768, 512.0f, 384.0f, 400, 300}, {1024, 768, 0.0f, 0.0f, 0, 0},
      {1024, 768, 1023.0f, 767.0f, 799, 599}, {1280, 1024, 640.0f, 512.0f, 400, 300},
      {1280, 1024, 0.0f, 32.0f, 0, 0},         {1280, 1024, 0.0f, 31.0f, 0, -1},
  };
  // The last row stands one pixel up in the top bar: (31 - 32) / 1.6 = -0.625 must round down to
  // -1. Truncating toward zero would give 0 and put the bar inside the picture.
  for (const auto& row : rows) {
    const host::Letterbox box = host::FitBackBuffer(800, 600, row.displayWidth, row.displayHeight);
    // No row expects -5, so outputs left unwritten fail the checks.
    int bx = -5, by = -5;
    host::WindowToBackBuffer(box, row.wx, row.wy, bx, by);
    EXPECT_EQ(bx, row.bx) << row.displayWidth << " at " << row.wx << ", " << row.wy;
    EXPECT_EQ(by, row.by) << row.displayWidth << " at " << row.wx << ", " << row.wy;
  }
  // SetCursorPos(0, 0) puts the pointer inside the back buffer's top-left pixel.
  float wx = 0, wy = 0;
  host::BackBufferToWindow(host::FitBackBuffer(800, 600, 1024, 768), 0, 0, wx, wy);
  int bx = -1, by = -1;
  // The window position is cut to whole pixels before it is mapped back, so the round trip must
  // still land on pixel 0, 0 after losing any fraction.
  host::WindowToBackBuffer(host::FitBackBuffer(800, 600, 1024, 768), static_cast<float>(static_cast<int>(wx)),
                           static_cast<float>(static_cast<int>(wy)), bx, by);
  EXPECT_EQ(bx, 0);
  EXPECT_EQ(by, 0);
}

}  // namespace
