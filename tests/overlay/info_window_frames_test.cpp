// Frames of the info window on the headless device with the demo content's frame
// picture and picture show: the window sliding in and resting open over a "scene",
// written as PNG files into the build tree (infowindow_frames/) for a look, and
// checked: the screen is untouched outside the window, the content replaces it
// under the window and the frame picture is blended over it by its own alpha.
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/overlay/info_window_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using d3d8_test::RgbOf;
using info_window_test::InfoWindowTest;

constexpr D3DCOLOR kSceneColour = 0xFF183050;  // stands for the scene under the window
constexpr uint32_t kFrameMs = 17;

void WritePng(const std::string& name, const std::vector<uint32_t>& argb, int width, int height) {
  const std::filesystem::path dir = std::filesystem::path(SCN_BINARY_DIR) / "infowindow_frames";
  std::filesystem::create_directories(dir);
  std::vector<uint8_t> rgb;
  rgb.reserve(argb.size() * 3);
  for (uint32_t p : argb) {
    rgb.push_back(static_cast<uint8_t>(p >> 16));
    rgb.push_back(static_cast<uint8_t>(p >> 8));
    rgb.push_back(static_cast<uint8_t>(p));
  }
  ASSERT_NE(stbi_write_png((dir / name).c_str(), width, height, 3, rgb.data(), width * 3), 0) << name;
}

int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

class OverlayInfoWindowFrames : public InfoWindowTest {
 protected:
  void SetUp() override {
    const std::filesystem::path data(SCN_DEMO_DATA_DIR);
    if (!std::filesystem::exists(data / "!textures" / "Window.tga")) {
      GTEST_SKIP() << "no demo content in " << data << " (build the demo_data target)";
    }
    OpenWindow(1024, 768);
    if (IsSkipped() || HasFatalFailure()) return;
    cwd_ = std::make_unique<testsupport::ScopedWorkingDirectory>(data);
    LoadWindow();
    ASSERT_NE(window_.frameTexture, nullptr);
    ASSERT_NE(window_.pictureShow.pulse.pictures[0], nullptr);
    frame_ = TexturePixels(window_.frameTexture);
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(window_.frameTexture->GetLevelDesc(0, &desc), D3D_OK);
    ASSERT_EQ(desc.Width, desc.Height) << "a square frame picture";
    frameSize_ = static_cast<int>(desc.Width);
    frameScale_ = static_cast<float>(desc.Width) / 412.0f;
  }

  // A spectrum with a kick every 24 frames and a falling slope over the bars.
  void Spectrum(int frame) {
    const float kick = (frame % 24) < 3 ? 0.06f : 0.01f;
    for (int i = 0; i < 100; ++i) {
      const float slope = 0.12f * std::exp(-static_cast<float>(i) / 18.0f);
      const float phase = 0.21f * static_cast<float>(frame) + 0.5f * static_cast<float>(i);
      window_.fft[i] = (i < 10 ? kick : 0.0f) + slope * (0.6f + 0.4f * std::sin(phase));
    }
  }

  // Frames of the show from the open command on, the screen cleared to the scene
  // colour first, until frame `last`.
  void RunTo(int last) {
    for (; frameIndex_ <= last; ++frameIndex_) {
      device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kSceneColour, 1.0f, 0);
      Spectrum(frameIndex_);
      Frame(10000 + static_cast<uint32_t>(frameIndex_) * kFrameMs, frameIndex_ == 0 ? InfoWindow::kOpen : 0,
            static_cast<float>(frameIndex_ * static_cast<int>(kFrameMs)) * 0.06f);
    }
  }

  void Capture(const std::string& name) {
    screen_pixels_ = Pixels();
    content_ = ContentPixels();
    WritePng(name + ".png", screen_pixels_, 1024, 768);
  }

  // Checks the open window at rest: outside it the scene colour; inside, the frame's
  // own alpha mixes the frame picture over the content. Only pixels whose content
  // neighbourhood is flat are compared (the content is sampled, not copied).
  void ExpectWindowOver(int left, int top) {
    int outside = 0, shown = 0, framed = 0, mixed = 0;
    for (int y = 0; y < 768; y += 3) {
      for (int x = 0; x < 1024; x += 3) {
        const uint32_t screen = screen_pixels_[static_cast<size_t>(y) * 1024 + x];
        const int cx = x - left;
        const int cy = y - top;
        if (cx < 0 || cy < 0 || cx >= 412 || cy >= 412) {
          ASSERT_EQ(screen & 0xFFFFFF, kSceneColour & 0xFFFFFF) << "outside the window at " << x << ", " << y;
          ++outside;
          continue;
        }
        if (!FlatContent(cx, cy) || !SmoothFrame(cx, cy)) continue;
        const uint32_t texel = FrameTexel(cx, cy);
        const uint32_t content = content_[static_cast<size_t>(cy) * 412 + cx];
        const int alpha = static_cast<int>(texel >> 24);
        for (int shift : {0, 8, 16}) {
          const int expected = (Channel(texel, shift) * alpha + Channel(content, shift) * (255 - alpha) + 127) / 255;
          ASSERT_NEAR(Channel(screen, shift), expected, 6) << "at " << x << ", " << y << " alpha " << alpha;
        }
        (alpha == 0 ? shown : alpha == 255 ? framed : mixed) += 1;
      }
    }
    EXPECT_GT(outside, 1000);
    EXPECT_GT(shown, 500) << "content shown through the frame";
    EXPECT_GT(framed, 100) << "opaque frame";
    EXPECT_GT(mixed, 10) << "blended frame edge";
  }

  bool FlatContent(int cx, int cy) const {
    if (cx < 1 || cy < 1 || cx >= 411 || cy >= 411) return false;
    const uint32_t centre = content_[static_cast<size_t>(cy) * 412 + cx];
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (content_[static_cast<size_t>(cy + dy) * 412 + cx + dx] != centre) return false;
      }
    }
    return true;
  }

  // The frame picture is stretched over the window, whose pixel (cx, cy) samples it
  // at (cx, cy) / 412 (pre-transformed pixel centres lie on whole coordinates):
  // bilinear from level 0, per channel, alpha in bits 24 to 31.
  uint32_t FrameTexel(int cx, int cy) const {
    const float fx = static_cast<float>(cx) * frameScale_ - 0.5f;
    const float fy = static_cast<float>(cy) * frameScale_ - 0.5f;
    const int x0 = std::clamp(static_cast<int>(std::floor(fx)), 0, frameSize_ - 2);
    const int y0 = std::clamp(static_cast<int>(std::floor(fy)), 0, frameSize_ - 2);
    const float ax = std::clamp(fx - static_cast<float>(x0), 0.0f, 1.0f);
    const float ay = std::clamp(fy - static_cast<float>(y0), 0.0f, 1.0f);
    auto at = [&](int x, int y) { return frame_[static_cast<size_t>(y) * frameSize_ + x]; };
    auto channel = [](uint32_t argb, int shift) { return static_cast<float>(Channel(argb, shift)); };
    uint32_t texel = 0;
    for (int shift : {0, 8, 16, 24}) {
      const float top = (1 - ax) * channel(at(x0, y0), shift) + ax * channel(at(x0 + 1, y0), shift);
      const float bottom = (1 - ax) * channel(at(x0, y0 + 1), shift) + ax * channel(at(x0 + 1, y0 + 1), shift);
      texel |= static_cast<uint32_t>(std::lround((1 - ay) * top + ay * bottom)) << shift;
    }
    return texel;
  }

  // Whether the frame changes little around window pixel (cx, cy), where its coarser
  // mip level, which the minified picture also samples, is close to level 0.
  bool SmoothFrame(int cx, int cy) const {
    const uint32_t centre = FrameTexel(cx, cy);
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const uint32_t near = FrameTexel(cx + dx, cy + dy);
        for (int shift : {0, 8, 16, 24}) {
          if (std::abs(Channel(near, shift) - Channel(centre, shift)) > 12) return false;
        }
      }
    }
    return true;
  }

  std::unique_ptr<testsupport::ScopedWorkingDirectory> cwd_;
  std::vector<uint32_t> frame_;  // the frame picture, level 0
  int frameSize_ = 0;
  float frameScale_ = 1.0f;      // frame texels per window pixel
  std::vector<uint32_t> screen_pixels_;
  std::vector<uint32_t> content_;
  int frameIndex_ = 0;
};

TEST_F(OverlayInfoWindowFrames, SlidingInAndOpenWithThePictureShow) {
  window_.pictureShow.authorsCount = 340;  // the authors start after a few beats
  window_.pictureShow.pulseCount = 45;

  RunTo(74);  // about half way up
  Capture("opening");
  const int top = static_cast<int>(std::ceil(window_.y));
  EXPECT_GT(window_.y, 320.0f);
  EXPECT_LT(window_.y, 768.0f);
  EXPECT_EQ(screen_pixels_[static_cast<size_t>(top - 2) * 1024 + 700] & 0xFFFFFF, kSceneColour & 0xFFFFFF)
      << "above the sliding window";
  EXPECT_NE(screen_pixels_[static_cast<size_t>(top + 2) * 1024 + 700] & 0xFFFFFF, kSceneColour & 0xFFFFFF)
      << "the window's top edge";

  RunTo(200);
  ASSERT_EQ(window_.open, 1);
  ASSERT_EQ(window_.pictureShow.authorsActive, 1);
  ASSERT_EQ(window_.pictureShow.pulseActive, 1);
  Capture("open_authors");
  ExpectWindowOver(530, 320);

  window_.pictureShow.greetingsCount = 499;
  RunTo(300);
  ASSERT_EQ(window_.pictureShow.greetingsActive, 1);
  Capture("open_greetings");
  ExpectWindowOver(530, 320);
}

}  // namespace
