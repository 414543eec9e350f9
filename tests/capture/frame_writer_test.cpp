// The frame writer on its own, without a show: many frames handed over faster than the
// worker threads write them, each picture and each video frame checked against what was
// handed over, the video's in order; failures reported, and nothing lost when the
// writer stops.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/capture/capture_files.h"
#include "tests/support/temp_dir.h"
#include "tools/capture/frame_writer.h"
#include "tools/capture/video_encoder.h"

namespace {

using capturetest::Frame;

constexpr unsigned kWidth = 48;
constexpr unsigned kHeight = 32;
constexpr int kFrames = 60;  // well over the frames the writer keeps in flight

// A picture that differs in every frame and in every pixel's channels.
Frame Pattern(int index) {
  Frame frame(kWidth * kHeight);
  for (size_t p = 0; p < frame.size(); ++p) {
    const auto v = static_cast<uint32_t>(p * 7 + static_cast<size_t>(index) * 131);
    frame[p] = 0xFF000000u | (v & 0xFFu) << 16 | ((v >> 3) & 0xFFu) << 8 | ((v * 5 + 17) & 0xFFu);
  }
  return frame;
}

std::string PictureName(const testsupport::TempDir& dir, int index) {
  return (dir.path() / ("frame-" + std::to_string(index) + ".png")).string();
}

TEST(FrameWriter, EveryFrameReachesItsPicturesAndTheVideoInOrder) {
  testsupport::TempDir out;
  capture::VideoEncoder encoder;
  ASSERT_TRUE(encoder.Open(capturetest::WriteStreamKeeper(out.path()).string(), (out.path() / "stream.rgb").string(),
                           kWidth, kHeight, 60));
  {
    capture::FrameWriter writer(kWidth, kHeight, &encoder, 4);
    for (int i = 0; i < kFrames; ++i) {
      Frame frame = writer.TakeBuffer();  // a recycled buffer holds an older frame: overwritten whole
      frame = Pattern(i);
      std::vector<std::string> pictures;
      if (i % 3 != 0) pictures.push_back(PictureName(out, i));  // some frames go to the video alone
      writer.Add(std::move(frame), std::move(pictures), true);
    }
    ASSERT_TRUE(writer.Finish());
  }
  ASSERT_TRUE(encoder.FinishPictures());
  const std::string stream = out.Read("stream.rgb");
  ASSERT_EQ(stream.size(), size_t{kFrames} * kWidth * kHeight * 3);
  for (int i = 0; i < kFrames; ++i) {
    EXPECT_TRUE(capturetest::StreamFrame(stream, static_cast<size_t>(i), kWidth, kHeight) == Pattern(i))
        << "video frame " << i;
    if (i % 3 != 0) {
      EXPECT_TRUE(capturetest::DecodePng(PictureName(out, i), kWidth, kHeight) == Pattern(i)) << "picture " << i;
    }
  }
}

TEST(FrameWriter, FailuresAreReportedApart) {
  testsupport::TempDir out;
  {
    capture::FrameWriter writer(kWidth, kHeight, nullptr, 2);
    writer.Add(Pattern(0), {(out.path() / "no-such-folder" / "frame.png").string()}, false);
    writer.Add(Pattern(1), {PictureName(out, 1)}, false);
    EXPECT_FALSE(writer.Finish());
    EXPECT_TRUE(writer.PicturesFailed());
    EXPECT_FALSE(writer.VideoFailed());
  }
  EXPECT_TRUE(capturetest::DecodePng(PictureName(out, 1), kWidth, kHeight) == Pattern(1)) << "the next picture is still written";

  // An encoder that ends at once: the frames after it are let go, not waited on. The
  // tool ignores SIGPIPE so that writing to it fails instead of ending the process.
  std::signal(SIGPIPE, SIG_IGN);
  capture::VideoEncoder encoder;
  ASSERT_TRUE(encoder.Open("/bin/true", (out.path() / "none.mp4").string(), kWidth, kHeight, 60));
  capture::FrameWriter writer(kWidth, kHeight, &encoder, 1);
  for (int i = 0; i < kFrames; ++i) writer.Add(Pattern(i), {}, true);
  EXPECT_FALSE(writer.Finish());
  EXPECT_TRUE(writer.VideoFailed());
  EXPECT_FALSE(writer.PicturesFailed());
}

}  // namespace
