// A full-screen device takes its focus window over (borderless, covering the display,
// the window's title kept); a windowed device, or one without a focus window, leaves
// the window as it was.
#include <gtest/gtest.h>

#include <vector>

#include "platform/d3d8/d3d8.h"
#include "platform/host/offline_host.h"
#include "tests/support/headless_present.h"

namespace {

// The offline host, with every window request it was given kept.
class WindowRecordingHost final : public host::Host {
 public:
  bool IsLive() const override { return inner_.IsLive(); }
  uint32_t Milliseconds() override { return inner_.Milliseconds(); }
  std::vector<host::DisplayMode> DisplayModes() override { return inner_.DisplayModes(); }
  host::DisplayMode CurrentDisplayMode() override { return inner_.CurrentDisplayMode(); }
  // Records the request before passing it on, so one that the inner host fails to open is kept as
  // well.
  bool OpenWindow(const host::WindowDesc& desc) override {
    opened.push_back(desc);
    return inner_.OpenWindow(desc);
  }
  bool HasWindow() const override { return inner_.HasWindow(); }
  void DrawableSize(int& width, int& height) override { inner_.DrawableSize(width, height); }
  void SwapWindow() override { inner_.SwapWindow(); }
  void SetFullscreen(bool fullscreen) override { inner_.SetFullscreen(fullscreen); }
  void CloseWindow() override { inner_.CloseWindow(); }
  bool PollEvent(host::InputEvent& out) override { return inner_.PollEvent(out); }
  void PointerPosition(int& x, int& y) override { inner_.PointerPosition(x, y); }
  void WarpPointer(int x, int y) override { inner_.WarpPointer(x, y); }
  void ShowSystemCursor(bool visible) override { inner_.ShowSystemCursor(visible); }
  void ShowMessage(const char* caption, const char* text) override { inner_.ShowMessage(caption, text); }
  bool OpenAudio(int rate, host::AudioSource* source) override { return inner_.OpenAudio(rate, source); }
  void ResumeAudio() override { inner_.ResumeAudio(); }
  void CloseAudio() override { inner_.CloseAudio(); }
  void LockAudio() override { inner_.LockAudio(); }
  void UnlockAudio() override { inner_.UnlockAudio(); }
  int QueuedAudioFrames() override { return inner_.QueuedAudioFrames(); }

  // Requests in the order they came: the test's own window is element 0, and a window opened by
  // the device follows as element 1.
  std::vector<host::WindowDesc> opened;

 private:
  // Does the real work, including the GL context, so a device can be created on top of the
  // recorder.
  host::OfflineHost inner_;
};

TEST(D3d8FocusWindow, OnlyAFullScreenDeviceTakesItsWindowOver) {
  const struct {
    const char* name;
    BOOL windowed;
    bool focusWindow;
    bool takesOver;
  } rows[] = {
      {"full screen", FALSE, true, true},
      {"windowed", TRUE, true, false},
      {"full screen without a focus window", FALSE, false, false},
  };
  for (const auto& row : rows) {
    // A new host for each row starts with an empty record, so the counts below do not carry over.
    WindowRecordingHost host;
    host::SetCurrentHost(&host);
    if (!host.OpenWindow(host::WindowDesc{"Engine", 320, 200, false})) {
      // GTEST_SKIP returns at once and destroys the local host, so the current-host pointer is
      // cleared first.
      host::SetCurrentHost(nullptr);
      GTEST_SKIP() << "no headless OpenGL 3.3 context (EGL surfaceless) on this machine";
    }
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DPRESENT_PARAMETERS p = HeadlessPresentParameters(320, 200);
    // Overrides whatever the shared parameters chose, so that the row alone decides between
    // windowed and full screen.
    p.Windowed = row.windowed;
    // The host's own address serves as a non-null window handle; null means that no focus window
    // is given.
    HWND focus = row.focusWindow ? reinterpret_cast<HWND>(&host) : nullptr;
    IDirect3DDevice8* device = nullptr;
    ASSERT_EQ(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, focus, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p,
                                &device),
              D3D_OK)
        << row.name;
    // One request is the test's own OpenWindow call. A second appears only when CreateDevice takes
    // the window over, so a count of 1 shows that the window was left alone.
    ASSERT_EQ(host.opened.size(), row.takesOver ? 2u : 1u) << row.name;
    if (row.takesOver) {
      const host::WindowDesc& cover = host.opened[1];
      EXPECT_TRUE(cover.fullscreen) << row.name;
      // An empty title in the request means that the window's present title stays, so "Engine" is
      // not sent again.
      EXPECT_EQ(cover.title, "") << row.name << ": the window's title is kept";
      // The requested size is that of the present parameters, 320 x 200.
      EXPECT_EQ(cover.width, 320) << row.name;
      EXPECT_EQ(cover.height, 200) << row.name;
    }
    // The device and the Direct3D object go before the host, which is destroyed at the end of this
    // pass through the loop.
    device->Release();
    d3d->Release();
    host::SetCurrentHost(nullptr);
  }
}

}  // namespace
