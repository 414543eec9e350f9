// The library on the live host's real audio thread (SDL's dummy driver, which
// pulls buffers in real time without a sound card): decoding runs on that thread
// while the main thread loads, plays, reads the spectrum, stops and frees.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/bass/bass.h"
#include "platform/bass/bass_control.h"
#include "platform/bass/spectrum.h"
#include "platform/host/live_host.h"
#include "tests/bass/xm_fixture.h"

namespace {

float SpectrumPeak(HMUSIC music) {
  std::vector<float> fft(bass::SpectrumAnalyser::kOutputFloats, 0.0f);
  BASS_ChannelGetData(music, fft.data(), BASS_DATA_FFT1024S);
  return *std::max_element(fft.begin(), fft.end());
}

// Polls `condition` every few milliseconds for up to five seconds.
template <typename Condition>
bool Eventually(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

class BassLiveThread : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    host::SetCurrentHost(&host_);
    if (!BASS_Init(-1, 44100, 0, nullptr)) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    BASS_Start();
    BASS_SetVolume(100);
  }
  void TearDown() override {
    bass::Shutdown();
    host::SetCurrentHost(nullptr);
  }
  host::LiveHost host_;
};

TEST_F(BassLiveThread, ModulesChangeWhileTheAudioThreadDecodes) {
  bass_fixture::XmOptions options;
  options.orders = 20;  // about 40 s, longer than the test
  const std::vector<std::uint8_t> bytes = bass_fixture::BuildXm(options);
  for (int change = 0; change < 20; ++change) {
    const HMUSIC music = BASS_MusicLoad(TRUE, bytes.data(), 0, static_cast<DWORD>(bytes.size()), 0);
    ASSERT_NE(music, 0u);
    ASSERT_TRUE(BASS_MusicPlay(music));
    if (change % 5 == 0) {
      // The thread's sound reaches the spectrum; once stopped, it falls silent.
      EXPECT_TRUE(Eventually([&] { return SpectrumPeak(music) > 0.01f; })) << change;
      ASSERT_TRUE(BASS_ChannelStop(music));
      EXPECT_TRUE(Eventually([&] { return SpectrumPeak(music) == 0.0f; })) << change;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
      BASS_ChannelStop(music);
    }
    BASS_MusicFree(music);
  }
  EXPECT_EQ(bass::LoadedMusicCount(), 0);
}

}  // namespace
