// The picture show's files as the info window lays them out: no picture puts
// anything into the band where the spectrum bars stand, at any screen size. The show
// adds its pictures onto the content, so black there leaves the bars as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "overlay/info_window_layout.h"
#include "overlay/picture_show_files.h"
#include "tests/assetgen/generated_folder.h"
#include "tools/assetgen/data_folder.h"

namespace {

using assetgen::Image;

// Room above the bars' stubs for their held peaks, in design units.
constexpr float kPeakHeadroom = 20.0f;
// Brightest channel a texel may have and still add nothing visible over the bars.
constexpr float kNearBlack = 0.06f;

struct Screen {
  int width, height;
};

constexpr Screen kScreens[] = {{640, 480}, {800, 600}, {1024, 768}, {1920, 1080}, {3840, 2160}};

struct Band {
  float left, top, right, bottom;  // content pixels
};

Band BarsBand(float sx, float sy) {
  using namespace overlay;
  const float lastBar = kBarPitch * sx * static_cast<float>(kBarCount - 1) + kContentMargin;
  return {kContentMargin, kBarStubTopY * sy + kContentMargin - kPeakHeadroom * sy, lastBar + kBarWidth * sx,
          kBarFootY * sy + kContentMargin};
}

struct ShownPicture {
  std::string file;
  overlay::DesignRect place;
};

std::vector<ShownPicture> EveryShownPicture() {
  std::vector<ShownPicture> shown;
  for (const char* file : overlay::kAuthorPictureFiles) shown.push_back({file, overlay::kAuthorsPlace});
  shown.push_back({overlay::kGreetingsTitleFile, overlay::kTitlePlace});
  // The title is also the greetings' first picture, in their place.
  shown.push_back({overlay::kGreetingsTitleFile, overlay::kGreetingsPlace});
  for (const char* file : overlay::kGreetingPictureFiles) shown.push_back({file, overlay::kGreetingsPlace});
  for (const char* file : overlay::kPulsePictureFiles) shown.push_back({file, overlay::kPulsePlace});
  return shown;
}

// The brightest channel of the picture's texels whose centres land inside the band
// when the picture fills its place (first row at the top); -1 when none do.
float BrightestInBand(const Image& picture, const overlay::DesignRect& place, float sx, float sy, const Band& band) {
  const float left = place.x * sx, top = place.y * sy;
  const float texelW = place.width * sx / static_cast<float>(picture.width());
  const float texelH = place.height * sy / static_cast<float>(picture.height());
  float brightest = -1.0f;
  for (int row = 0; row < picture.height(); ++row) {
    const float y = top + (static_cast<float>(row) + 0.5f) * texelH;
    if (y < band.top || y > band.bottom) continue;
    for (int col = 0; col < picture.width(); ++col) {
      const float x = left + (static_cast<float>(col) + 0.5f) * texelW;
      if (x < band.left || x > band.right) continue;
      const assetgen::Color& c = picture.at(col, row);
      brightest = std::max({brightest, c.r, c.g, c.b});
    }
  }
  return brightest;
}

float Brightest(const Image& picture) {
  float brightest = 0.0f;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const assetgen::Color& c = picture.at(x, y);
      brightest = std::max({brightest, c.r, c.g, c.b});
    }
  return brightest;
}

TEST(AssetgenPictureShowLayout, NothingLandsOverTheSpectrumBars) {
  int picturesOverTheBand = 0;
  for (const ShownPicture& shown : EveryShownPicture()) {
    SCOPED_TRACE(shown.file);
    Image picture;
    int channels = 0;
    ASSERT_TRUE(assetgentest::DecodePicture(assetgen::DataPath(assetgentest::GeneratedFolder(), shown.file), picture,
                                            channels));
    // A black picture would pass trivially: each one shows something somewhere.
    EXPECT_GT(Brightest(picture), 0.3f);
    bool overTheBand = false;
    for (const Screen& screen : kScreens) {
      SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
      const float sx = static_cast<float>(screen.width) / 1024.0f;
      const float sy = static_cast<float>(screen.height) / 768.0f;
      const float brightest = BrightestInBand(picture, shown.place, sx, sy, BarsBand(sx, sy));
      overTheBand = overTheBand || brightest >= 0.0f;
      EXPECT_LE(brightest, kNearBlack);
    }
    picturesOverTheBand += overTheBand ? 1 : 0;
  }
  // The greetings' place lies over the bars: the check reaches the title and all 24.
  EXPECT_GE(picturesOverTheBand, 1 + static_cast<int>(overlay::kGreetingPictureFiles.size()));
}

}  // namespace
