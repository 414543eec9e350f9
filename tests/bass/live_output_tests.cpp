// The spectrum on a live output: what is heard now lies behind what has been
// rendered by the frames still queued for the device.
#include <gtest/gtest.h>

#include <vector>

#include "platform/bass/bass.h"
#include "platform/bass/bass_control.h"
#include "platform/bass/spectrum.h"
#include "platform/host/host.h"
#include "tests/bass/xm_fixture.h"

namespace {

// A live-like host whose audio the test renders block by block, with a chosen queue.
class QueuedOutputHost final : public host::Host {
 public:
  // Reports a live output, while the test itself decides when blocks are rendered and how many
  // frames count as queued. The window and input calls are inert.
  bool IsLive() const override { return true; }
  uint32_t Milliseconds() override { return 0; }
  std::vector<host::DisplayMode> DisplayModes() override { return {}; }
  host::DisplayMode CurrentDisplayMode() override { return {}; }
  bool OpenWindow(const host::WindowDesc&) override { return false; }
  void SetFullscreen(bool) override {}
  bool HasWindow() const override { return false; }
  void DrawableSize(int& width, int& height) override { width = height = 0; }
  void SwapWindow() override {}
  void CloseWindow() override {}
  bool PollEvent(host::InputEvent&) override { return false; }
  void PointerPosition(int& x, int& y) override { x = y = 0; }
  void WarpPointer(int, int) override {}
  void ShowSystemCursor(bool) override {}
  void ShowMessage(const char*, const char*) override {}
  bool OpenAudio(int, host::AudioSource* source) override {
    // Kept without ownership. RenderBlock calls it directly, so the output must be open before the
    // first block.
    source_ = source;
    return true;
  }
  void ResumeAudio() override {}
  void CloseAudio() override { source_ = nullptr; }
  void LockAudio() override { ++lockDepth_; }
  void UnlockAudio() override { --lockDepth_; }
  int QueuedAudioFrames() override {
    // Exactly one: the library must hold the lock while it reads the queue, and must not have
    // taken it twice.
    EXPECT_EQ(lockDepth_, 1) << "queue read outside the audio lock";
    return queued;
  }

  // Renders one device block, as the audio thread does under the lock.
  void RenderBlock(int frames) {
    std::vector<float> block(2 * static_cast<size_t>(frames));
    ++lockDepth_;
    source_->Render(block.data(), frames);
    --lockDepth_;
    // Keeps each block in order, which lets the test work out for itself which frames are being
    // heard.
    rendered.insert(rendered.end(), block.begin(), block.end());
  }

  int queued = 0;
  std::vector<float> rendered;
  // A plain int is enough, since the test renders and calls the library on one thread.
  int lockDepth_ = 0;

 private:
  host::AudioSource* source_ = nullptr;
};

class BassLiveOutput : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { host::SetCurrentHost(&host_); }
  void TearDown() override {
    bass::Shutdown();
    host::SetCurrentHost(nullptr);
  }
  QueuedOutputHost host_;
};

// Runs once for each queue length and compares the library's spectrum with one computed directly
// from the frames that should be audible.
TEST_P(BassLiveOutput, SpectrumIsOfTheFramesLeavingTheSpeakersNow) {
  const int queued = GetParam();
  ASSERT_TRUE(BASS_Init(-1, 44100, 0, nullptr));
  BASS_Start();
  bass_fixture::XmOptions options;
  options.rows = 64;
  options.speed = 3;  // a new row every 60 ms: the sound changes along the render
  const std::vector<std::uint8_t> bytes = bass_fixture::BuildXm(options);
  const HMUSIC music = BASS_MusicLoad(TRUE, bytes.data(), 0, static_cast<DWORD>(bytes.size()), 0);
  ASSERT_TRUE(BASS_MusicPlay(music));
  // 20 blocks of 512 make 10240 frames, about 232 ms or nearly four rows. With the longest queue,
  // 4000, the window ends at frame 6240, still inside the render.
  for (int block = 0; block < 20; ++block) host_.RenderBlock(512);
  host_.queued = queued;

  constexpr int kFrames = bass::SpectrumAnalyser::kWindowFrames;
  std::vector<float> fft(bass::SpectrumAnalyser::kOutputFloats);
  ASSERT_EQ(BASS_ChannelGetData(music, fft.data(), BASS_DATA_FFT1024S), 4096u);
  // The read must release the lock it took.
  EXPECT_EQ(host_.lockDepth_, 0);

  // Frames still queued have not been heard, so the window ends that many frames before the newest
  // one.
  const size_t end = host_.rendered.size() / 2 - static_cast<size_t>(queued);
  const std::vector<float> heard(host_.rendered.begin() + 2 * static_cast<std::ptrdiff_t>(end - kFrames),
                                 host_.rendered.begin() + 2 * static_cast<std::ptrdiff_t>(end));
  std::vector<float> expected(fft.size());
  bass::SpectrumAnalyser().Analyse(heard.data(), expected.data());
  // Exact equality is fair because the same analyser runs over the same samples.
  EXPECT_EQ(fft, expected);
}

// Zero puts the window at the newest frame, and 1 would reveal a position that is off by a single
// frame.
INSTANTIATE_TEST_SUITE_P(Queues, BassLiveOutput, ::testing::Values(0, 1, 512, 2048, 4000));

}  // namespace
