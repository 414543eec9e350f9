/*
 * Checks the picture decoders and the resampling code in memory, with no graphics device. Most
 * decode tests encode a known picture with the fixtures, pass the bytes through Decode and compare
 * size and pixels with ExpectPicture, so a row order or channel order mistake shows up at a named
 * pixel. JPEG is lossy and is compared within a tolerance instead. The mip tests build small
 * images directly and check level counts, hand-worked averages, and a slow reference formula that
 * Resample must match exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/d3dx8/image_decode.h"
#include "platform/d3dx8/image_mips.h"
#include "platform/ijl/data_file_bytes.h"
#include "tests/ijl/image_fixture.h"
#include "tests/ijl/jpeg_fixture.h"

namespace {

using d3dximage::ArgbImage;
using d3dximage::DecodedImage;
using d3dximage::DecodeImage;
using d3dximage::ImageFileFormat;
using d3dximage::ResampleFilter;
using ijltest::BmpBytes;
using ijltest::NumberedPicture;
using ijltest::Picture;
using ijltest::TgaBytes;

// The string is only a byte container here: its size is passed along, so zero bytes inside a
// picture do not end it. Omitting the limits uses the defaults of ImageLimits.
std::optional<DecodedImage> Decode(const std::string& bytes, const d3dximage::ImageLimits& limits = {}) {
  return DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), limits);
}

// The sizes are asserted first because the loop indexes the decoded pixels by the expected
// picture's count. A failed ASSERT leaves only this helper, so the calling test carries on with
// its next statement.
void ExpectPicture(const ArgbImage& image, const Picture& expected, const std::string& where) {
  ASSERT_EQ(image.width, expected.width) << where;
  ASSERT_EQ(image.height, expected.height) << where;
  for (size_t i = 0; i < expected.pixels.size(); ++i) {
    // Pixels are stored row by row, so the message turns the index back into x and y: index 7 in a
    // picture 5 wide is reported as 2, 1.
    ASSERT_EQ(image.pixels[i], expected.pixels[i]) << where << ", pixel " << i % expected.width << ", " << i / expected.width;
  }
}

// The in-memory bitmap of a JPEG picture: an information header, then rows top first
// although the positive height declares them bottom first. The texture's top row is
// therefore the block's last row.
TEST(D3dxTexDecode, HeaderOnlyBlockWithPositiveHeightIsReadBottomUp) {
  const Picture picture = NumberedPicture(3, 3);
  const std::string block = BmpBytes(picture, {.bitCount = 24, .fileHeader = false});
  ASSERT_EQ(block.size(), 76u);  // 40 + 3 rows of 9 + 3 bytes
  const auto decoded = Decode(block);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->format, ImageFileFormat::Bmp);
  EXPECT_FALSE(decoded->image.hasAlpha);
  ExpectPicture(decoded->image, picture, "3 x 3 block");

  // Read as memory, the block's first row holds the picture's bottom row.
  const uint8_t* lastRow = reinterpret_cast<const uint8_t*>(block.data()) + 40 + 2 * 12;
  // Pixels are 0xAARRGGBB values while the bitmap stores blue, green, red, so the file's bytes 0,
  // 1 and 2 are compared with shifts 0, 8 and 16.
  const uint32_t top = decoded->image.At(0, 0);
  EXPECT_EQ(lastRow[0], top & 0xFF);
  EXPECT_EQ(lastRow[1], (top >> 8) & 0xFF);
  EXPECT_EQ(lastRow[2], (top >> 16) & 0xFF);
}

TEST(D3dxTexDecode, BitmapsOfEveryFormTheProgramMeets) {
  // An 8-bit bitmap reaches its colours through a palette, so its picture is reduced to greys by
  // copying the blue channel to all three: blue 0x2A becomes 0xFF2A2A2A.
  const Picture grey = [] {
    Picture p = NumberedPicture(5, 4);
    for (uint32_t& px : p.pixels) px = 0xFF000000u | (px & 0xFF) * 0x010101u;
    return p;
  }();
  const Picture opaque = NumberedPicture(5, 4);
  const struct {
    const char* name;
    // A reference, so the pictures above have to outlive the table.
    const Picture& picture;
    ijltest::BmpOptions options;
  } rows[] = {
      {"24-bit file", opaque, {.bitCount = 24}},
      {"24-bit file, top down", opaque, {.bitCount = 24, .topDown = true}},
      {"24-bit block, top down", opaque, {.bitCount = 24, .fileHeader = false, .topDown = true}},
      {"32-bit file", opaque, {.bitCount = 32}},
      {"32-bit block", opaque, {.bitCount = 32, .fileHeader = false}},
      {"8-bit file", grey, {.bitCount = 8}},
      {"8-bit block", grey, {.bitCount = 8, .fileHeader = false}},
      {"8-bit block, 200 colours", grey, {.bitCount = 8, .fileHeader = false, .coloursUsed = 200}},
  };
  for (const auto& row : rows) {
    const auto decoded = Decode(BmpBytes(row.picture, row.options));
    ASSERT_TRUE(decoded) << row.name;
    EXPECT_EQ(decoded->format, ImageFileFormat::Bmp) << row.name;
    EXPECT_FALSE(decoded->image.hasAlpha) << row.name;
    // The expected picture is the same for bottom-up and top-down rows, since the decoder has to
    // return the top row first whichever way the data was stored.
    ExpectPicture(decoded->image, row.picture, row.name);
  }
}

// The reserved fourth byte of an uncompressed 32-bit bitmap is not alpha.
TEST(D3dxTexDecode, ThirtyTwoBitBitmapIsOpaque) {
  const Picture withAlpha = NumberedPicture(4, 2, /*withAlpha=*/true);
  const auto decoded = Decode(BmpBytes(withAlpha, {.bitCount = 32}));
  ASSERT_TRUE(decoded);
  EXPECT_FALSE(decoded->image.hasAlpha);
  // Colours must survive unchanged while the top byte is forced to 255, whatever the file held
  // there: 0x40102030 has to come back as 0xFF102030.
  for (size_t i = 0; i < withAlpha.pixels.size(); ++i) EXPECT_EQ(decoded->image.pixels[i], withAlpha.pixels[i] | 0xFF000000u);
}

// Each row stores the same picture in a different pixel order or packing, and all must decode to
// identical pixels. Unlike the 32-bit bitmap, a 32-bit Targa keeps its fourth byte as alpha.
TEST(D3dxTexDecode, TargaWithAlphaInBothOrigins) {
  const Picture picture = NumberedPicture(6, 5, /*withAlpha=*/true);
  const struct {
    const char* name;
    ijltest::TgaOptions options;
  } rows[] = {
      {"bottom-left origin", {}},
      {"top-left origin", {.topLeftOrigin = true}},
      {"run-length, bottom-left", {.runLength = true}},
      {"run-length, top-left", {.topLeftOrigin = true, .runLength = true}},
      {"right to left", {.rightToLeft = true}},
  };
  for (const auto& row : rows) {
    const auto decoded = Decode(TgaBytes(picture, row.options));
    ASSERT_TRUE(decoded) << row.name;
    EXPECT_EQ(decoded->format, ImageFileFormat::Tga) << row.name;
    EXPECT_TRUE(decoded->image.hasAlpha) << row.name;
    ExpectPicture(decoded->image, picture, row.name);
  }
  // With 24 bits there is no alpha to read, so hasAlpha must be false and the pixels must come
  // back with alpha 255.
  const Picture opaque = NumberedPicture(6, 5);
  const auto rgb = Decode(TgaBytes(opaque, {.bitCount = 24}));
  ASSERT_TRUE(rgb);
  EXPECT_FALSE(rgb->image.hasAlpha);
  ExpectPicture(rgb->image, opaque, "24-bit");
}

TEST(D3dxTexDecode, ColourAndGreyJpegs) {
  // The width of 20 is not a multiple of the 8-pixel JPEG block, so the last block column is only
  // partly used and the decoder has to crop it.
  const std::string colour = ijltest::TwoBandJpeg(20, 16, {250, 30, 20}, {10, 40, 240});
  const std::string grey = ijltest::EncodeJpeg(ijltest::JpegKind::Grey, 20, 16, [](int, int y) {
    return std::vector<uint8_t>{static_cast<uint8_t>(y < 8 ? 60 : 180)};
  });
  const struct {
    const char* name;
    const std::string& bytes;
    // Expected pixels are the encoded colours as 0xAARRGGBB: 250, 30, 20 is 0xFFFA1E14, and grey
    // 60 is 0xFF3C3C3C.
    uint32_t top, bottom;
  } rows[] = {
      {"colour", colour, 0xFFFA1E14, 0xFF0A28F0},
      {"grey", grey, 0xFF3C3C3C, 0xFFB4B4B4},
  };
  for (const auto& row : rows) {
    const auto decoded = Decode(row.bytes);
    ASSERT_TRUE(decoded) << row.name;
    EXPECT_EQ(decoded->format, ImageFileFormat::Jpeg) << row.name;
    EXPECT_FALSE(decoded->image.hasAlpha) << row.name;
    ASSERT_EQ(decoded->image.width, 20) << row.name;
    // Row 0 lies in the top band and row 15 in the bottom one, so swapped rows would fail. Column
    // 19 is the last, inside the partly used block.
    for (const auto& [y, expected] : {std::pair{0, row.top}, std::pair{15, row.bottom}}) {
      const uint32_t got = decoded->image.At(19, y);
      EXPECT_EQ(got >> 24, 0xFFu) << row.name;
      for (const int shift : {0, 8, 16}) {
        // JPEG does not keep exact values, so each colour channel may differ by up to 3; alpha is
        // made by the decoder and is checked exactly above.
        EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((expected >> shift) & 0xFF), 3)
            << row.name << " row " << y << " shift " << shift;
      }
    }
  }
}

TEST(D3dxTexDecode, DamagedShortOrOversizedDataGivesNothing) {
  // Rows of this 5-pixel, 24-bit picture take 15 bytes plus 1 of padding. Hence cutting 2 bytes
  // reaches into the last pixel, and cutting 16 removes exactly one row.
  const std::string bmp = BmpBytes(NumberedPicture(5, 4), {});
  const std::string block = BmpBytes(NumberedPicture(5, 4), {.fileHeader = false});
  const std::string tga = TgaBytes(NumberedPicture(5, 4, true), {});
  const std::string rle = TgaBytes(NumberedPicture(5, 4, true), {.runLength = true});
  const std::string jpeg = ijltest::TwoBandJpeg(16, 16, {1, 2, 3}, {4, 5, 6});
  std::string badHeaderSize = block;
  // Low byte of the little-endian header size, which turns 40 into 41.
  badHeaderSize[0] = 41;
  std::string zeroWidth = block;
  // The width follows the 4-byte header size. It is 5, so its upper bytes are already zero and
  // clearing the low byte makes it 0.
  zeroWidth[4] = 0;
  std::string rleBmp = bmp;
  // The file header takes 14 bytes, and the compression field sits 16 bytes into the information
  // header after it.
  rleBmp[14 + 16] = 1;  // BI_RLE8
  std::string badTgaType = tga;
  // Byte 2 of a Targa header is the image type, and 4 is not among the types the format defines.
  badTgaType[2] = 4;
  const struct {
    const char* name;
    // Held by value, because many rows are temporaries made by substr.
    std::string bytes;
  } rows[] = {
      {"empty", ""},
      {"text", "hello, this is not a picture"},
      {"bmp cut into its last pixel", bmp.substr(0, bmp.size() - 2)},  // the last byte is padding
      {"bmp header only", bmp.substr(0, 54)},
      {"bmp signature only", bmp.substr(0, 2)},
      {"block cut into its last pixel", block.substr(0, block.size() - 2)},
      {"block without its last row", block.substr(0, block.size() - 16)},
      {"block of unknown header size", badHeaderSize},
      {"block of width 0", zeroWidth},
      {"run-length bmp", rleBmp},
      {"tga one byte short", tga.substr(0, tga.size() - 1)},
      {"tga header cut", tga.substr(0, 17)},
      {"tga of unknown type", badTgaType},
      {"run-length tga one byte short", rle.substr(0, rle.size() - 1)},
      {"jpeg cut in half", jpeg.substr(0, jpeg.size() / 2)},
  };
  for (const auto& row : rows) EXPECT_FALSE(Decode(row.bytes)) << row.name;

  // The bitmap and the Targa have only 20 pixels, well under maxPixels, so it is their width of 5
  // against maxSide 4 that must refuse them.
  const d3dximage::ImageLimits small{.maxSide = 4, .maxPixels = 100};
  EXPECT_FALSE(Decode(bmp, small)) << "bmp wider than the limit";
  EXPECT_FALSE(Decode(tga, small)) << "tga wider than the limit";
  EXPECT_FALSE(Decode(jpeg, small)) << "jpeg wider than the limit";
  // 16 × 16 is 256 pixels, one over this limit. The next line allows exactly 256 pixels and a side
  // of 16, which shows that both limits are inclusive.
  EXPECT_FALSE(Decode(jpeg, {.maxSide = 100, .maxPixels = 255})) << "jpeg over the pixel count";
  EXPECT_TRUE(Decode(jpeg, {.maxSide = 16, .maxPixels = 256})) << "jpeg at the limits";
}

TEST(D3dxTexDecode, SampleBitmaps) {
  const std::filesystem::path folder = std::filesystem::path(SCN_TESTDATA_DIR) / "3ds" / "nonbsd";
  // An absent folder skips the test, but a file missing from an existing folder fails it.
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "test data folder " << folder << " is absent";
  for (const char* name : {"mp5sil.bmp", "m_rifl.bmp"}) {
    const auto bytes = ijl::ReadDataFileBytes((folder / name).c_str());
    ASSERT_TRUE(bytes) << name;
    const auto decoded = DecodeImage(bytes->data(), bytes->size());
    ASSERT_TRUE(decoded) << name;
    EXPECT_EQ(decoded->image.width, 256) << name;
    EXPECT_EQ(decoded->image.height, 256) << name;
  }
}

// The longer side alone sets the count, halving and rounding down until it reaches 1: 255 gives
// 255, 127, 63, 31, 15, 7, 3, 1, which is 8 levels whether the other side is 3 or 255.
TEST(D3dxTexMips, FullChainLength) {
  const struct { int width, height, levels; } rows[] = {
      {1, 1, 1}, {2, 1, 2}, {1, 2, 2}, {3, 3, 2}, {256, 256, 9}, {255, 3, 8}, {800, 446, 10}, {1024, 768, 11}};
  for (const auto& row : rows) {
    EXPECT_EQ(d3dximage::FullMipLevelCount(row.width, row.height), row.levels) << row.width << " x " << row.height;
  }
}

// Odd sides round down, and a side that has reached 1 stays there while the other goes on: 5 × 3,
// 2 × 1, 1 × 1. A requested count of 0 means the full chain, and one beyond the full length is cut
// to it.
TEST(D3dxTexMips, LevelsHalveDownToOnePixel) {
  ArgbImage top(5, 3);
  const auto chain = d3dximage::BuildMipChain(top, 0, ResampleFilter::Linear);
  ASSERT_EQ(chain.size(), 3u);
  EXPECT_EQ(chain[1].width, 2);
  EXPECT_EQ(chain[1].height, 1);
  EXPECT_EQ(chain[2].width, 1);
  EXPECT_EQ(chain[2].height, 1);
  EXPECT_EQ(d3dximage::BuildMipChain(top, 2, ResampleFilter::Linear).size(), 2u);
  EXPECT_EQ(d3dximage::BuildMipChain(top, 99, ResampleFilter::Linear).size(), 3u);
}

// Halving averages each 2 × 2 block per channel, rounded to nearest, alpha included.
TEST(D3dxTexMips, LinearHalvingAveragesBlocks) {
  ArgbImage top(4, 2);
  // Two rows of four, so the left block is entries 0, 1, 4 and 5 and the right block is 2, 3, 6
  // and 7.
  top.pixels = {0x00000000, 0x04080C10, 0xFFFFFFFF, 0xFFFFFFFF,
                0x01010101, 0x03030303, 0xFFFFFFFF, 0x00000000};
  top.hasAlpha = true;
  const auto chain = d3dximage::BuildMipChain(top, 0, ResampleFilter::Linear);
  ASSERT_EQ(chain.size(), 3u);
  // (0 + 4 + 1 + 3) / 4 = 2; (0 + 8 + 1 + 3) / 4 = 3; (0 + 12 + 1 + 3) / 4 = 4; (0 + 16 + 1 + 3) / 4 = 5.
  EXPECT_EQ(chain[1].At(0, 0), 0x02030405u);
  // 3 × 255 / 4 = 191.25 → 191.
  EXPECT_EQ(chain[1].At(1, 0), 0xBFBFBFBFu);
  // The flag has to be carried to the smaller levels along with the averaged alpha.
  EXPECT_TRUE(chain[1].hasAlpha);
  // (2 + 191) / 2 = 96.5 → 97, (3 + 191) / 2 = 97, (4 + 191) / 2 = 97.5 → 98, (5 + 191) / 2 = 98.
  EXPECT_EQ(chain[2].At(0, 0), 0x61616262u);
}

// The bilinear rule written out: the target pixel's centre mapped into the source,
// the four pixels around it (edges clamped) blended per channel, rounded to nearest.
uint32_t BilinearReference(const ArgbImage& source, int width, int height, int x, int y) {
  // Finds the two source positions around a target centre on one axis and returns the weight of
  // the second. Enlarging 2 to 4, target 1 maps to 1.5 × 2 / 4 − 0.5 = 0.25, giving positions 0
  // and 1 with weight 0.25.
  const auto axis = [](int i, int target, int from, int& first, int& second) {
    const double at = (i + 0.5) * from / target - 0.5;
    // Floor rather than a plain cast, because the first targets of an enlargement map below zero:
    // −0.25 must give −1, so that both positions clamp to 0 and the weight no longer matters.
    const double below = std::floor(at);
    first = std::clamp(static_cast<int>(below), 0, from - 1);
    second = std::clamp(static_cast<int>(below) + 1, 0, from - 1);
    return at - below;
  };
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  const double wx = axis(x, width, source.width, x0, x1);
  const double wy = axis(y, height, source.height, y0, y1);
  uint32_t out = 0;
  // The four channels are blended separately, alpha treated like the colours, and rounded once at
  // the end; rounding after the horizontal step could shift the result by one.
  for (int shift = 0; shift < 32; shift += 8) {
    const auto c = [&](int sx, int sy) { return static_cast<double>((source.At(sx, sy) >> shift) & 0xFF); };
    const double top = c(x0, y0) + (c(x1, y0) - c(x0, y0)) * wx;
    const double bottom = c(x0, y1) + (c(x1, y1) - c(x0, y1)) * wx;
    out |= static_cast<uint32_t>(std::floor(top + (bottom - top) * wy + 0.5)) << shift;
  }
  return out;
}

// Halvings (taken block by block) and other sizes give the bilinear rule's pixels, on
// pictures whose channels reach 0 and 255.
TEST(D3dxTexMips, LinearResamplingFollowsTheBilinearRuleForEveryShape) {
  const struct { int fromWidth, fromHeight, width, height; } rows[] = {
      {8, 8, 4, 4}, {6, 4, 3, 2}, {1, 8, 1, 4}, {8, 1, 4, 1}, {2, 2, 1, 1}, {2, 1, 1, 1},
      {16, 2, 8, 1}, {5, 4, 2, 2}, {4, 4, 3, 3}, {3, 6, 1, 3}, {7, 7, 3, 3}};
  // A fixed seed gives the same pictures on each run, so a failure can be repeated.
  uint32_t seed = 12345;
  for (const auto& row : rows) {
    ArgbImage source(row.fromWidth, row.fromHeight);
    for (uint32_t& pixel : source.pixels) {
      seed = seed * 1103515245u + 12345u;
      // The low bits of this kind of generator repeat quickly, so higher bits are mixed into them.
      pixel = seed ^ (seed >> 7);
      if ((seed & 0x30) == 0) pixel = 0xFFFFFFFFu;  // full channels, where the sums are largest
    }
    const ArgbImage out = d3dximage::Resample(source, row.width, row.height, ResampleFilter::Linear);
    ASSERT_EQ(out.width, row.width);
    ASSERT_EQ(out.height, row.height);
    for (int y = 0; y < row.height; ++y) {
      for (int x = 0; x < row.width; ++x) {
        // Exact equality, with no tolerance. Sizes such as 5 to 2 are mip steps but not block
        // averages: target 0 maps to 0.75, so it takes a quarter of pixel 0 and three quarters of
        // pixel 1.
        ASSERT_EQ(out.At(x, y), BilinearReference(source, row.width, row.height, x, y))
            << row.fromWidth << " x " << row.fromHeight << " to " << row.width << " x " << row.height << " at " << x
            << ", " << y;
      }
    }
  }
}

TEST(D3dxTexMips, ResampleFilters) {
  ArgbImage source(2, 1);
  source.pixels = {0xFF000000, 0xFF0000FF};
  const ArgbImage linear = d3dximage::Resample(source, 4, 1, ResampleFilter::Linear);
  // The inner pixels lie a quarter and three quarters of the way to blue 255: 63.75 rounds to 0x40
  // and 191.25 to 0xBF. The outer ones clamp to the edge pixels.
  EXPECT_EQ(linear.pixels, (std::vector<uint32_t>{0xFF000000, 0xFF000040, 0xFF0000BF, 0xFF0000FF}));
  const ArgbImage point = d3dximage::Resample(source, 4, 1, ResampleFilter::Point);
  EXPECT_EQ(point.pixels, (std::vector<uint32_t>{0xFF000000, 0xFF000000, 0xFF0000FF, 0xFF0000FF}));
  const ArgbImage none = d3dximage::Resample(source, 3, 2, ResampleFilter::None);
  // Without a filter nothing is scaled: the source is copied to the top left corner and the rest
  // of the 3 × 2 result is zero, alpha included.
  EXPECT_EQ(none.pixels, (std::vector<uint32_t>{0xFF000000, 0xFF0000FF, 0, 0, 0, 0}));
  const ArgbImage same = d3dximage::Resample(source, 2, 1, ResampleFilter::Linear);
  EXPECT_EQ(same.pixels, source.pixels);
}

}  // namespace
