// Shared set-up of the audio tests: an offline host made current, the library
// opened on it, and the paths of the modules in the test data.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bass/bass.h"
#include "platform/bass/bass_control.h"
#include "platform/host/offline_host.h"

namespace bass_test {

// A module of the shared test data, or "" (the caller skips) when it is absent.
std::string TestdataModule(const char* relativePath);

// Frames of RenderedAudio from frame `first` on (count frames).
std::vector<float> Frames(const std::vector<float>& audio, size_t first, size_t count);

bool AllZero(const std::vector<float>& samples);

class BassOffline : public ::testing::Test {
 protected:
  explicit BassOffline(host::OfflineHost::Options options = {}) : host_(options) {}
  void SetUp() override { host::SetCurrentHost(&host_); }
  void TearDown() override {
    bass::Shutdown();
    host::SetCurrentHost(nullptr);
  }
  // The loading sequence's audio start: default device, 44100 Hz, full volume.
  void OpenOutput() {
    ASSERT_TRUE(BASS_Init(-1, 44100, 0, nullptr));
    ASSERT_TRUE(BASS_Start());
    ASSERT_TRUE(BASS_SetVolume(100));
  }
  size_t RenderedFrames() const { return host_.RenderedAudio().size() / 2; }

  host::OfflineHost host_;
};

}  // namespace bass_test
