// The capture's fast paths against the simplest one, a scripted show whose every frame
// is drawn and read right after its Present: frames read one frame late, PNGs
// compressed on worker threads, video frames piped by a thread of their own, and frames
// run without drawing between the ones drawn. The pictures must decode to exactly those
// pixels, the video stream must carry them in order, and the sound must be the same
// bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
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
    return StartSession({{5.0f, {host::EventKind::Motion, 0, 50, 30}},
                         {6.0f, {host::EventKind::ButtonDown, 0, 50, 30}},
                         {8.0f, {host::EventKind::ButtonUp, 0, 50, 30}},
                         {20.0f, {host::EventKind::KeyDown, 'V', 0, 0}},
                         {22.0f, {host::EventKind::KeyUp, 'V', 0, 0}}});
  }

  std::unique_ptr<capture::Session> StartSession(std::vector<capture::ScriptEvent> script) {
    cwd_.reset();
    contents_.push_back(std::make_unique<testsupport::TempDir>());
    fs::copy(kData, contents_.back()->path(), fs::copy_options::recursive);
    cwd_ = std::make_unique<testsupport::ScopedWorkingDirectory>(contents_.back()->path());
    capture::SessionConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.keepAudio = true;
    config.script = std::move(script);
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

TEST_F(CaptureOutput, FramesDrawnAfterSkippedOnesAreThoseOfARunDrawingAll) {
  // Through the start cover, the menu, a click on its second row, a key, the info
  // window sliding in and open, Escape and the end cover's fade, to the program's end.
  const std::vector<capture::ScriptEvent> script = {{640.0f, {host::EventKind::Motion, 0, 50, 30}},
                                                    {700.0f, {host::EventKind::ButtonDown, 0, 50, 30}},
                                                    {702.0f, {host::EventKind::ButtonUp, 0, 50, 30}},
                                                    {760.0f, {host::EventKind::KeyDown, 'V', 0, 0}},
                                                    {762.0f, {host::EventKind::KeyUp, 'V', 0, 0}},
                                                    {1300.0f, {host::EventKind::KeyDown, 0x1B, 0, 0}},
                                                    {1302.0f, {host::EventKind::KeyUp, 0x1B, 0, 0}}};
  // Frames drawn alone and in runs, after long and short stretches skipped.
  const auto drawn = [](uint64_t frame) {
    return frame == 0 || frame == 3 || (frame >= 400 && frame < 403) || frame == 702 || frame == 1000 ||
           frame == 1250 || frame == 1305 || frame >= 1340;
  };

  std::vector<Frame> reference;
  std::string referenceWav;
  int framesRun = 0;
  {
    auto session = StartSession(script);
    for (uint64_t i = 0; session->NextFrame(); ++i) {
      if (!drawn(i)) continue;
      Frame frame;
      ASSERT_TRUE(session->ReadFrame(frame)) << "frame " << i;
      reference.push_back(std::move(frame));
    }
    ASSERT_TRUE(session->Ended());
    framesRun = static_cast<int>(session->FramesRun());
    ASSERT_TRUE(capture::WriteWav((out_.path() / "reference.wav").string(), session->host().RenderedAudio(), 44100));
    referenceWav = out_.Read("reference.wav");
  }
  ASSERT_GT(framesRun, 1360) << "the end cover's fade must be under way at frame 1340";
  std::vector<Frame> skipping;
  std::string wav;
  {
    auto session = StartSession(script);
    for (uint64_t i = 0; session->NextFrame(drawn(i)); ++i) {
      if (!drawn(i)) continue;
      Frame frame;
      ASSERT_TRUE(session->ReadFrame(frame)) << "frame " << i;
      skipping.push_back(std::move(frame));
    }
    EXPECT_EQ(session->FramesRun(), static_cast<uint64_t>(framesRun));
    ASSERT_TRUE(capture::WriteWav((out_.path() / "skipping.wav").string(), session->host().RenderedAudio(), 44100));
    wav = out_.Read("skipping.wav");
  }

  ASSERT_EQ(skipping.size(), reference.size());
  for (size_t i = 0; i < reference.size(); ++i) {
    EXPECT_TRUE(skipping[i] == reference[i]) << "drawn frame " << i;
  }
  // The frames compared show different moments: 0, 3, 400–402, 702, 1000, 1250 and
  // 1305 (the end cover), and the fade from 1340 to the end.
  const std::set<Frame> distinct(reference.begin(), reference.begin() + 9);
  EXPECT_EQ(distinct.size(), 9u) << "the frames compared must differ for the comparison to show anything";
  EXPECT_FALSE(reference[9] == reference.back()) << "the fade must change the end cover";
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
