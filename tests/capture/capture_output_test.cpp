// The capture's fast path (frames read one frame late, PNGs compressed on worker
// threads, video frames piped by a thread of their own) against the simplest one: a
// scripted show whose every frame is read right after its Present. The pictures must
// decode to exactly those pixels, the video stream must carry them in order, and the
// sound must be the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/capture/capture_files.h"
#include "tests/support/temp_dir.h"
#include "tools/capture/capture_session.h"
#include "tools/capture/frame_writer.h"
#include "tools/capture/lagged_reader.h"
#include "tools/capture/media_files.h"
#include "tools/capture/video_encoder.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned kWidth = 160;
constexpr unsigned kHeight = 120;
constexpr int kFrames = 40;

using capturetest::DecodePng;
using capturetest::Frame;
using capturetest::Opaque;
using capturetest::StreamFrame;
using capturetest::WriteStreamKeeper;

// Each show runs in its own fresh copy of the demo content: the program counts its runs
// in the data folder, and a second run there would start differently.
class CaptureOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kData / "!models" / "Scene.3ds")) << "the demo content is built with the tests";
  }
  void TearDown() override { cwd_.reset(); }

  // A session at kWidth × kHeight whose script clicks the menu's second row and
  // presses a key, so the frames change from one to the next.
  std::unique_ptr<capture::Session> StartSession() {
    cwd_.reset();
    contents_.push_back(std::make_unique<testsupport::TempDir>());
    fs::copy(kData, contents_.back()->path(), fs::copy_options::recursive);
    cwd_ = std::make_unique<testsupport::ScopedWorkingDirectory>(contents_.back()->path());
    capture::SessionConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.keepAudio = true;
    config.script = {{5.0f, {host::EventKind::Motion, 0, 50, 30}},
                     {6.0f, {host::EventKind::ButtonDown, 0, 50, 30}},
                     {8.0f, {host::EventKind::ButtonUp, 0, 50, 30}},
                     {20.0f, {host::EventKind::KeyDown, 'V', 0, 0}},
                     {22.0f, {host::EventKind::KeyUp, 'V', 0, 0}}};
    auto session = std::make_unique<capture::Session>(std::move(config));
    EXPECT_TRUE(session->Start());
    return session;
  }

  const fs::path kData = fs::path(SCN_BINARY_DIR) / "data";
  std::vector<std::unique_ptr<testsupport::TempDir>> contents_;
  testsupport::TempDir out_;
  std::unique_ptr<testsupport::ScopedWorkingDirectory> cwd_;
};

TEST_F(CaptureOutput, FastPathWritesTheFramesAndSoundOfTheSimplePath) {
  // The reference: each frame read as soon as it is presented, the sound as rendered.
  std::vector<Frame> reference;
  std::string referenceWav;
  {
    auto session = StartSession();
    for (int i = 0; i < kFrames && session->NextFrame(); ++i) {
      Frame frame;
      ASSERT_TRUE(session->ReadFrame(frame));
      reference.push_back(Opaque(std::move(frame)));
    }
    const fs::path wav = out_.path() / "reference.wav";
    ASSERT_TRUE(capture::WriteWav(wav.string(), session->host().RenderedAudio(), 44100));
    referenceWav = out_.Read("reference.wav");
  }
  ASSERT_EQ(reference.size(), static_cast<size_t>(kFrames));
  int changes = 0;
  for (size_t i = 1; i < reference.size(); ++i) changes += reference[i] != reference[i - 1] ? 1 : 0;
  ASSERT_GT(changes, kFrames / 2) << "the frames must differ for their order to show";

  // The fast path over the same show: every frame as a PNG (the first also under a
  // second name, as a tick picture), and all of them to the video stream.
  const fs::path stream = out_.path() / "stream.rgb";
  capture::VideoEncoder encoder;
  ASSERT_TRUE(encoder.Open(WriteStreamKeeper(out_.path()).string(), stream.string(), kWidth, kHeight, 60));
  std::string wav;
  {
    auto session = StartSession();
    capture::FrameWriter writer(kWidth, kHeight, &encoder, 3);
    capture::LaggedReader reader(*session, writer);
    for (int i = 0; i < kFrames && session->NextFrame(); ++i) {
      std::vector<std::string> pictures{(out_.path() / ("frame-" + std::to_string(i) + ".png")).string()};
      if (i == 0) pictures.push_back((out_.path() / "tick-0.png").string());
      ASSERT_TRUE(reader.FrameShown(std::move(pictures), true)) << "frame " << i;
    }
    ASSERT_TRUE(reader.Flush());
    ASSERT_TRUE(writer.Finish());
    ASSERT_TRUE(capture::WriteWav((out_.path() / "fast.wav").string(), session->host().RenderedAudio(), 44100));
    wav = out_.Read("fast.wav");
  }
  ASSERT_TRUE(encoder.FinishPictures());

  for (int i = 0; i < kFrames; ++i) {
    EXPECT_TRUE(DecodePng(out_.path() / ("frame-" + std::to_string(i) + ".png"), kWidth, kHeight) == reference[i]) << "frame " << i;
  }
  EXPECT_TRUE(DecodePng(out_.path() / "tick-0.png", kWidth, kHeight) == reference[0]);
  const std::string bytes = out_.Read("stream.rgb");
  ASSERT_EQ(bytes.size(), static_cast<size_t>(kFrames) * kWidth * kHeight * 3);
  for (int i = 0; i < kFrames; ++i) {
    EXPECT_TRUE(StreamFrame(bytes, static_cast<size_t>(i), kWidth, kHeight) == reference[i]) << "video frame " << i;
  }
  EXPECT_FALSE(referenceWav.empty());
  EXPECT_TRUE(wav == referenceWav) << "the sound differs";
}

TEST_F(CaptureOutput, UnwritablePicturesAreReported) {
  auto session = StartSession();
  capture::FrameWriter writer(kWidth, kHeight, nullptr, 2);
  capture::LaggedReader reader(*session, writer);
  ASSERT_TRUE(session->NextFrame());
  ASSERT_TRUE(reader.FrameShown({(out_.path() / "missing-folder" / "frame.png").string()}, false));
  ASSERT_TRUE(reader.Flush());
  EXPECT_FALSE(writer.Finish());
  EXPECT_TRUE(writer.PicturesFailed());
  EXPECT_FALSE(writer.VideoFailed());
}

}  // namespace
