// The track menu picture drawn from a disk's tracks: the rows hold the titles given,
// the rows past the last are empty, and a title too long for its row is shortened
// with an ellipsis before the length column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/assetgen/generated_folder.h"
#include "tools/assetgen/menu_pictures.h"
#include "tools/assetgen/text.h"

namespace {

using assetgen::Image;

// A difference far below one level of an 8-bit picture (soft edges reach far with
// vanishing values).
constexpr float kUnseen = 1e-5f;

// The part of the picture from column `left` on, over row `row`'s band.
Image RowBand(const Image& menu, int row, int left = 0) {
  const int top = assetgen::kMenuRowTop + assetgen::kMenuRowPitch * row;
  Image band(menu.width() - left, assetgen::kMenuRowHeight);
  for (int y = 0; y < band.height(); ++y)
    for (int x = 0; x < band.width(); ++x) band.at(x, y) = menu.at(left + x, top + y);
  return band;
}

TEST(AssetgenMenuPicture, RowsHoldTheTracksGivenAndTheRestAreEmpty) {
  const Image three = assetgen::MenuPicture({{"One", 0, 7}, {"Two", 1, 30}, {"Three", 12, 5}});
  const Image none = assetgen::MenuPicture({});
  const Image demo = assetgen::MenuPicture(assetgen::DemoMenuTracks());
  for (int row = 0; row < 3; ++row) {
    EXPECT_GT(assetgentest::MeanDifference(RowBand(three, row), RowBand(none, row)), 0.01f) << row;
    EXPECT_GT(assetgentest::MeanDifference(RowBand(three, row), RowBand(demo, row)), 0.005f) << row;
  }
  for (int row = 3; row < assetgen::kMenuRowCount; ++row) {
    EXPECT_LT(assetgentest::MeanDifference(RowBand(three, row), RowBand(none, row)), kUnseen) << row;
  }
  for (int x = 0; x < none.width(); ++x) {
    const assetgen::Color& c = none.at(x, assetgen::kMenuRowTop + assetgen::kMenuRowHeight / 2);
    EXPECT_LT(c.r + c.g + c.b, kUnseen) << "an empty row is black, x " << x;
  }
}

TEST(AssetgenMenuPicture, ALongTitleEndsInAnEllipsisBeforeTheLengthColumn) {
  const std::string longTitle = "An Extraordinarily Long Title That Goes On And On Past The Row";
  const std::string fitted = assetgen::FitMenuTitle(longTitle);
  ASSERT_GT(fitted.size(), 3u);
  EXPECT_EQ(fitted.substr(fitted.size() - 3), "\xE2\x80\xA6");
  EXPECT_EQ(longTitle.compare(0, fitted.size() - 3, fitted, 0, fitted.size() - 3), 0) << fitted;
  EXPECT_EQ(assetgen::FitMenuTitle("Short"), "Short");
  // Cut between characters, never inside one: a long title of two-byte letters.
  std::string accents;
  for (int i = 0; i < 60; ++i) accents += "\xC3\xA9";
  const std::string cut = assetgen::FitMenuTitle(accents);
  EXPECT_EQ((cut.size() - 3) % 2, 0u) << cut;

  // Right of the title's limit the row is drawn as with no title at all.
  const int from = static_cast<int>(assetgen::MenuTitleLimit()) + 4;  // the glow reaches 3 pixels
  const Image withTitle = assetgen::MenuPicture({{longTitle, 99, 59}});
  const Image withoutTitle = assetgen::MenuPicture({{"", 99, 59}});
  EXPECT_LT(assetgentest::MeanDifference(RowBand(withTitle, 0, from), RowBand(withoutTitle, 0, from)), kUnseen);
  EXPECT_GT(assetgentest::MeanDifference(RowBand(withTitle, 0), RowBand(withoutTitle, 0)), 0.01f);
}

TEST(AssetgenText, FitWithEllipsisKeepsWithinTheWidth) {
  const assetgen::TextStyle style{assetgen::FontFace::kSansBold, 17, 0.4f, 1.0f};
  const assetgen::Font& font = assetgen::Font::Get(style.face);
  for (const float width : {5.0f, 40.0f, 120.0f, 1000.0f}) {
    const std::string fitted = assetgen::FitWithEllipsis("The quick brown fox jumps over", style, width);
    if (fitted != "\xE2\x80\xA6") {
      EXPECT_LE(font.Measure(fitted, style), width) << width;
    }
  }
  EXPECT_EQ(assetgen::FitWithEllipsis("The quick brown fox jumps over", style, 1000.0f), "The quick brown fox jumps over");
  EXPECT_EQ(assetgen::FitWithEllipsis("The quick brown fox jumps over", style, 5.0f), "\xE2\x80\xA6");
}

}  // namespace
