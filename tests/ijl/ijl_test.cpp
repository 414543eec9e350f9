/*
 * Checks the JPEG layer through its C-style calls: initialise the properties, read the parameters,
 * describe an output bitmap, read the image, free. Most tests go through DecodeFile or
 * DecodeBuffer, which set the source and hand over to DecodeAsBgr; it sizes the bitmap from the
 * parameters and returns both results with the pixels. Tests that need another colour setting, or
 * a call out of the usual order, drive ijlRead themselves. Pictures are mostly encoded on the
 * spot, so the expected colours are known, and a guard byte behind the rows reveals writes past
 * the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ijl/ijl.h"
#include "tests/ijl/jpeg_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using ijltest::EncodeJpeg;
using ijltest::JpegKind;
using ijltest::TwoBandJpeg;

// Differs from the 0x77 that fills the rest of the buffer and from the zeros expected in the
// padding.
constexpr uint8_t kGuard = 0xA5;

// The picture as the program asks for it: 3 BGR channels, rows padded to 4 bytes,
// DIBHeight as given (positive = top row first). A guard byte follows the rows.
struct Bitmap {
  // Both results start as IJL_OK, and readImage keeps that value when the parameters fail, since
  // the image call is then skipped. Check readParams first.
  IJLERR readParams = IJL_OK;
  IJLERR readImage = IJL_OK;
  JPEG_CORE_PROPERTIES properties{};
  std::vector<uint8_t> bytes;
  // Bytes per row with padding; stays 0, with bytes empty, when the parameters could not be read.
  size_t stride = 0;

  // The row counts from the start of the buffer, so in a bottom-up bitmap row 0 is the picture's
  // lowest. Valid only after a successful parameter read.
  const uint8_t* Pixel(size_t x, size_t row) const { return &bytes[row * stride + x * 3]; }
};

// Rounds the row up to a multiple of 4 and returns the difference: width 3 has 9 bytes, rounds to
// 12 and needs 3; width 4 has 12 and needs 0.
DWORD PadFor(DWORD width) { return ((width * 3 + 3) & ~3u) - width * 3; }

// Takes properties already passed through ijlInit with the source set. They come by value, so the
// reads and the free act on this copy, which is returned in the result.
Bitmap DecodeAsBgr(JPEG_CORE_PROPERTIES properties, IJLIOTYPE paramsMode, IJLIOTYPE imageMode, bool bottomUp = false) {
  Bitmap out;
  out.readParams = ijlRead(&properties, paramsMode);
  if (out.readParams == IJL_OK) {
    const DWORD pad = PadFor(properties.JPGWidth);
    out.stride = properties.JPGWidth * 3 + pad;
    // The non-zero fill makes padding that the decoder left alone visible to the tests that expect
    // zeros. The extra byte is the guard.
    out.bytes.assign(out.stride * properties.JPGHeight + 1, 0x77);
    out.bytes.back() = kGuard;
    properties.DIBBytes = out.bytes.data();
    properties.DIBWidth = properties.JPGWidth;
    // The height is cast before it is negated, because JPGHeight is unsigned and negating it
    // directly would give a large positive number.
    properties.DIBHeight = bottomUp ? -static_cast<int>(properties.JPGHeight) : static_cast<int>(properties.JPGHeight);
    properties.DIBChannels = 3;
    properties.DIBPadBytes = pad;
    // Pictures with one or three channels are asked for as BGR; other counts are passed as
    // IJL_OTHER on both sides, which asks for no conversion.
    properties.DIBColor = properties.JPGChannels == 1 || properties.JPGChannels == 3 ? IJL_BGR : IJL_OTHER;
    // Replaces the colour space that the parameter read reported, going by the channel count
    // alone. A picture stored as RGB would be declared YCbCr here, so its test does not use this
    // helper.
    properties.JPGColor = properties.JPGChannels == 1   ? IJL_G
                          : properties.JPGChannels == 3 ? IJL_YCBCR
                                                        : IJL_OTHER;
    out.readImage = ijlRead(&properties, imageMode);
  }
  // Runs after failed reads too, so every test using the helpers also checks that freeing succeeds
  // then.
  EXPECT_EQ(ijlFree(&properties), IJL_OK);
  out.properties = properties;
  return out;
}

// The name may be null, which the failure test uses to reach the reader without a file name.
Bitmap DecodeFile(const char* name, bool bottomUp = false) {
  JPEG_CORE_PROPERTIES properties;
  EXPECT_EQ(ijlInit(&properties), IJL_OK);
  properties.JPGFile = name;
  return DecodeAsBgr(properties, IJL_JFILE_READPARAMS, IJL_JFILE_READWHOLEIMAGE, bottomUp);
}

Bitmap DecodeBuffer(const std::string& jpeg, bool bottomUp = false) {
  JPEG_CORE_PROPERTIES properties;
  EXPECT_EQ(ijlInit(&properties), IJL_OK);
  properties.JPGBytes = reinterpret_cast<const BYTE*>(jpeg.data());
  properties.JPGSizeBytes = static_cast<DWORD>(jpeg.size());
  return DecodeAsBgr(properties, IJL_JBUFF_READPARAMS, IJL_JBUFF_READWHOLEIMAGE, bottomUp);
}

// Expects the pixel's B, G, R bytes within 3 levels of the colour given as R, G, B.
void ExpectBgrNear(const uint8_t* pixel, std::vector<int> rgb, const std::string& where) {
  // The buffer holds blue first while rgb holds red first, hence the crossed indices. The
  // tolerance allows for JPEG's lossy coding and the colour conversion.
  EXPECT_NEAR(pixel[0], rgb[2], 3) << where << " blue";
  EXPECT_NEAR(pixel[1], rgb[1], 3) << where << " green";
  EXPECT_NEAR(pixel[2], rgb[0], 3) << where << " red";
}

TEST(IjlInit, SetsTheDefaults) {
  JPEG_CORE_PROPERTIES properties;
  // Starts from garbage, so a field that ijlInit fails to set cannot pass by happening to be zero.
  std::memset(&properties, 0xCD, sizeof properties);
  ASSERT_EQ(ijlInit(&properties), IJL_OK);
  EXPECT_EQ(properties.DIBBytes, nullptr);
  EXPECT_EQ(properties.DIBWidth, 0u);
  EXPECT_EQ(properties.DIBHeight, 0);
  EXPECT_EQ(properties.DIBPadBytes, 0u);
  EXPECT_EQ(properties.DIBChannels, 3u);
  EXPECT_EQ(properties.DIBColor, IJL_BGR);
  EXPECT_EQ(properties.JPGFile, nullptr);
  EXPECT_EQ(properties.JPGBytes, nullptr);
  EXPECT_EQ(properties.JPGChannels, 3u);
  EXPECT_EQ(properties.JPGColor, IJL_YCBCR);
  EXPECT_EQ(ijlInit(nullptr), IJL_INVALID_JPEG_PROPERTIES);
  EXPECT_EQ(ijlFree(nullptr), IJL_INVALID_JPEG_PROPERTIES);
}

// Sizes such as 5x3 and 17x9 are not multiples of the 8-pixel block, so a size rounded up to whole
// blocks would fail. A width of 300 needs both bytes of the header's width field.
TEST(IjlReadParams, ReportsSizeChannelsAndColourSpace) {
  const auto grey = [](int, int) { return std::vector<uint8_t>{128}; };
  const auto colour = [](int, int) { return std::vector<uint8_t>{10, 20, 30}; };
  const auto cmyk = [](int, int) { return std::vector<uint8_t>{10, 20, 30, 40}; };
  const struct {
    const char* name;
    JpegKind kind;
    int width, height;
    ijltest::PixelFn pixel;
    DWORD channels;
    IJL_COLOR color;
  } rows[] = {
      {"grey", JpegKind::Grey, 5, 3, grey, 1, IJL_G},
      {"ycbcr", JpegKind::YCbCr, 17, 9, colour, 3, IJL_YCBCR},
      {"rgb", JpegKind::Rgb, 1, 1, colour, 3, IJL_RGB},
      {"cmyk", JpegKind::Cmyk, 8, 2, cmyk, 4, IJL_OTHER},
      {"progressive", JpegKind::ProgressiveYCbCr, 300, 7, colour, 3, IJL_YCBCR},
  };
  for (const auto& row : rows) {
    const std::string jpeg = EncodeJpeg(row.kind, row.width, row.height, row.pixel);
    JPEG_CORE_PROPERTIES properties;
    ASSERT_EQ(ijlInit(&properties), IJL_OK);
    properties.JPGBytes = reinterpret_cast<const BYTE*>(jpeg.data());
    properties.JPGSizeBytes = static_cast<DWORD>(jpeg.size());
    ASSERT_EQ(ijlRead(&properties, IJL_JBUFF_READPARAMS), IJL_OK) << row.name;
    EXPECT_EQ(properties.JPGWidth, static_cast<DWORD>(row.width)) << row.name;
    EXPECT_EQ(properties.JPGHeight, static_cast<DWORD>(row.height)) << row.name;
    EXPECT_EQ(properties.JPGChannels, row.channels) << row.name;
    EXPECT_EQ(properties.JPGColor, row.color) << row.name;
  }
}

// Rows top first, blue-green-red, the given pad bytes (zeroed), nothing written past
// the last row; for widths whose rows need 0, 1, 2 and 3 pad bytes.
TEST(IjlReadWholeImage, DeliversTopDownBgrRowsWithPad) {
  const std::vector<uint8_t> top{250, 30, 20};
  const std::vector<uint8_t> bottom{10, 40, 240};
  // These widths need 1, 2, 3, 0, 3 and 0 pad bytes; 255, for example, has 765 bytes per row,
  // padded to 768.
  for (const int width : {1, 2, 3, 4, 255, 256}) {
    const std::string where = "width " + std::to_string(width);
    const Bitmap bmp = DecodeBuffer(TwoBandJpeg(width, 16, top, bottom));
    // Must stop the test here: after a failure the bitmap is empty and Pixel would index past it.
    ASSERT_EQ(bmp.readParams, IJL_OK) << where;
    ASSERT_EQ(bmp.readImage, IJL_OK) << where;
    EXPECT_EQ(bmp.stride % 4, 0u) << where;
    ExpectBgrNear(bmp.Pixel(0, 0), {250, 30, 20}, where + " top left");
    // Rows 7 and 8 lie on either side of the colour change, so a picture shifted by a single row
    // is caught.
    ExpectBgrNear(bmp.Pixel(static_cast<size_t>(width - 1), 7), {250, 30, 20}, where + " top right");
    ExpectBgrNear(bmp.Pixel(0, 8), {10, 40, 240}, where + " bottom left");
    ExpectBgrNear(bmp.Pixel(static_cast<size_t>(width - 1), 15), {10, 40, 240}, where + " bottom right");
    // Looks only at the bytes between the last pixel and the stride; the inner loop is empty for
    // widths without padding.
    for (size_t row = 0; row < 16; ++row) {
      for (size_t b = static_cast<size_t>(width) * 3; b < bmp.stride; ++b) EXPECT_EQ(bmp.bytes[row * bmp.stride + b], 0) << where;
    }
    EXPECT_EQ(bmp.bytes.back(), kGuard) << where;
  }
}

// The same bands as in the top-down case, with the expectations swapped: buffer row 0 holds the
// bottom colour and row 15 the top one.
TEST(IjlReadWholeImage, NegativeHeightPutsTheTopRowLast) {
  const Bitmap bmp = DecodeBuffer(TwoBandJpeg(24, 16, {250, 30, 20}, {10, 40, 240}), /*bottomUp=*/true);
  ASSERT_EQ(bmp.readImage, IJL_OK);
  ExpectBgrNear(bmp.Pixel(0, 0), {10, 40, 240}, "first buffer row");
  ExpectBgrNear(bmp.Pixel(0, 15), {250, 30, 20}, "last buffer row");
  EXPECT_EQ(bmp.bytes.back(), kGuard);
}

TEST(IjlReadWholeImage, GreyBecomesThreeEqualChannels) {
  const std::string jpeg = EncodeJpeg(JpegKind::Grey, 9, 16, [](int, int y) {
    return std::vector<uint8_t>{static_cast<uint8_t>(y < 8 ? 40 : 200)};
  });
  const Bitmap bmp = DecodeBuffer(jpeg);
  ASSERT_EQ(bmp.readImage, IJL_OK);
  // Rows 0 and 15 are far from the change at row 8. The channels must match exactly, being one
  // grey sample repeated, while the level itself may be off by 2.
  for (const size_t row : {size_t{0}, size_t{15}}) {
    for (size_t x = 0; x < 9; ++x) {
      const uint8_t* p = bmp.Pixel(x, row);
      EXPECT_EQ(p[0], p[1]);
      EXPECT_EQ(p[1], p[2]);
      EXPECT_NEAR(p[0], row == 0 ? 40 : 200, 2);
    }
  }
}

TEST(IjlReadWholeImage, RgbStoredAndProgressivePicturesDecode) {
  const auto bands = [](int, int y) {
    return y < 8 ? std::vector<uint8_t>{200, 100, 0} : std::vector<uint8_t>{0, 100, 200};
  };
  // Calls ijlRead directly so that the colour space found by the parameter read stays in force;
  // DecodeBuffer would overwrite it.
  for (const JpegKind kind : {JpegKind::Rgb, JpegKind::ProgressiveYCbCr}) {
    JPEG_CORE_PROPERTIES properties;
    ASSERT_EQ(ijlInit(&properties), IJL_OK);
    const std::string jpeg = EncodeJpeg(kind, 40, 16, bands);
    properties.JPGBytes = reinterpret_cast<const BYTE*>(jpeg.data());
    properties.JPGSizeBytes = static_cast<DWORD>(jpeg.size());
    ASSERT_EQ(ijlRead(&properties, IJL_JBUFF_READPARAMS), IJL_OK);
    // A row of 40 pixels has 120 bytes, already a multiple of 4, so the pad of 0 set by ijlInit is
    // right.
    std::vector<uint8_t> dib(40 * 16 * 3);
    properties.DIBBytes = dib.data();
    properties.DIBWidth = 40;
    properties.DIBHeight = 16;
    properties.DIBColor = IJL_BGR;  // JPGColor stays as read: RGB for the first picture
    ASSERT_EQ(ijlRead(&properties, IJL_JBUFF_READWHOLEIMAGE), IJL_OK);
    ExpectBgrNear(&dib[0], {200, 100, 0}, "top");
    // Byte 1800 is the start of the last row.
    ExpectBgrNear(&dib[15 * 40 * 3], {0, 100, 200}, "bottom");
  }
}

// A four-channel picture read as IJL_OTHER into three channels: the first three
// components as stored, unconverted.
TEST(IjlReadWholeImage, OtherColourSpaceCopiesComponents) {
  const std::string jpeg = EncodeJpeg(JpegKind::Cmyk, 8, 8, [](int, int) { return std::vector<uint8_t>{30, 90, 150, 210}; });
  const Bitmap bmp = DecodeBuffer(jpeg);
  ASSERT_EQ(bmp.readImage, IJL_OK);
  // Component 0 lands in byte 0, with no swap to blue first, and the fourth component, 210, is
  // dropped.
  EXPECT_NEAR(bmp.Pixel(3, 3)[0], 30, 3);
  EXPECT_NEAR(bmp.Pixel(3, 3)[1], 90, 3);
  EXPECT_NEAR(bmp.Pixel(3, 3)[2], 150, 3);
}

TEST(IjlReadWholeImage, RejectsAnOutputThatDoesNotFit) {
  const std::string jpeg = TwoBandJpeg(8, 8, {1, 2, 3}, {4, 5, 6});
  // At 1024 bytes this is larger than any row below describes (five channels take 8 * 8 * 5 =
  // 320), so a wrongly accepted row fails the check without overrunning the buffer.
  std::vector<uint8_t> dib(16 * 16 * 4, kGuard);
  // The accepted form would be 8x8, three channels, BGR from YCbCr. The rows depart from it; "five
  // channels" also asks for IJL_OTHER, so that the count is tested apart from the BGR rule.
  const struct {
    const char* name;
    DWORD width;
    int height;
    DWORD channels;
    IJL_COLOR dibColor;
    IJL_COLOR jpgColor;
    bool buffer;
  } rows[] = {
      {"narrower", 7, 8, 3, IJL_BGR, IJL_YCBCR, true},
      {"taller", 8, 9, 3, IJL_BGR, IJL_YCBCR, true},
      {"no buffer", 8, 8, 3, IJL_BGR, IJL_YCBCR, false},
      {"BGR in four channels", 8, 8, 4, IJL_BGR, IJL_YCBCR, true},
      {"five channels", 8, 8, 5, IJL_OTHER, IJL_YCBCR, true},
      {"colour file declared grey", 8, 8, 3, IJL_BGR, IJL_G, true},
      {"file declared BGR", 8, 8, 3, IJL_BGR, IJL_BGR, true},
  };
  for (const auto& row : rows) {
    JPEG_CORE_PROPERTIES properties;
    ASSERT_EQ(ijlInit(&properties), IJL_OK);
    properties.JPGBytes = reinterpret_cast<const BYTE*>(jpeg.data());
    properties.JPGSizeBytes = static_cast<DWORD>(jpeg.size());
    properties.DIBBytes = row.buffer ? dib.data() : nullptr;
    properties.DIBWidth = row.width;
    properties.DIBHeight = row.height;
    properties.DIBChannels = row.channels;
    properties.DIBColor = row.dibColor;
    properties.JPGColor = row.jpgColor;
    // There is no parameter read before this, so the image call has to find the mismatch from the
    // data itself.
    EXPECT_NE(ijlRead(&properties, IJL_JBUFF_READWHOLEIMAGE), IJL_OK) << row.name;
  }
}

TEST(IjlRead, ReadsDataFilesByTheProgramsName) {
  testsupport::TempDir dir;
  // Stored with a forward slash and mixed case but opened with a backslash and lower case, so the
  // lookup has to bridge both differences.
  dir.Write("!textures/Cover.JPG", TwoBandJpeg(33, 16, {0, 200, 0}, {200, 0, 200}));
  // Declared after dir, so it is destroyed first, while the folder still exists.
  testsupport::ScopedWorkingDirectory cwd(dir.path());
  const Bitmap bmp = DecodeFile("!textures\\cover.jpg");
  ASSERT_EQ(bmp.readParams, IJL_OK);
  ASSERT_EQ(bmp.readImage, IJL_OK);
  EXPECT_EQ(bmp.properties.JPGWidth, 33u);
  ExpectBgrNear(bmp.Pixel(32, 0), {0, 200, 0}, "top right");
  ExpectBgrNear(bmp.Pixel(0, 15), {200, 0, 200}, "bottom left");
}

TEST(IjlRead, MissingUnreadableOrNamelessFilesFail) {
  testsupport::TempDir dir;
  // A folder with a picture's name: it exists but cannot be read as a file.
  std::filesystem::create_directories(dir.path() / "folder.jpg");
  testsupport::ScopedWorkingDirectory cwd(dir.path());
  EXPECT_EQ(DecodeFile("!textures\\missing.jpg").readParams, IJL_INVALID_FILENAME);
  EXPECT_EQ(DecodeFile("folder.jpg").readParams, IJL_INVALID_FILENAME);
  EXPECT_EQ(DecodeFile(nullptr).readParams, IJL_INVALID_FILENAME);

  JPEG_CORE_PROPERTIES properties;
  ASSERT_EQ(ijlInit(&properties), IJL_OK);
  EXPECT_EQ(ijlRead(&properties, IJL_JBUFF_READPARAMS), IJL_INVALID_JPEG_PROPERTIES);  // no buffer
  // The number 9 is cast in as a mode that the reader must refuse.
  EXPECT_EQ(ijlRead(&properties, static_cast<IJLIOTYPE>(9)), IJL_INVALID_JPEG_PROPERTIES);
  EXPECT_EQ(ijlRead(nullptr, IJL_JBUFF_READPARAMS), IJL_INVALID_JPEG_PROPERTIES);
}

// Damaged data is a failure result in whichever call meets the damage; the image
// call never writes past the buffer.
TEST(IjlRead, CorruptAndTruncatedDataFail) {
  const std::string good = TwoBandJpeg(64, 64, {250, 30, 20}, {10, 40, 240});
  // FF DA marks the start of scan; what precedes it is header, and the compressed data follows the
  // scan header.
  const size_t scanStart = good.find("\xFF\xDA");
  ASSERT_NE(scanStart, std::string::npos);
  std::string markerInScan = good;
  // Overwrites two bytes of compressed data with the end-of-image marker, keeping the length the
  // same.
  markerInScan.replace(scanStart + 40, 2, "\xFF\xD9");
  std::string badFrameLength = good;
  const size_t frame = good.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  // The two bytes after the FF C0 frame marker are the segment length, high byte first, so this
  // sets the low byte. A length of 3 is too short for a frame header.
  badFrameLength[frame + 3] = 3;
  // Damage in the header must fail the parameter read, and damage after it only the image read.
  // The cut at scanStart + 14 keeps a three-component scan header whole (2 marker bytes and 12 of
  // segment) with no picture data behind it.
  const struct {
    const char* name;
    std::string bytes;
    IJLERR params;  // IJL_OK when the damage lies beyond the header
  } rows[] = {
      {"empty", "", IJL_ERROR_EOF},
      {"not a JPEG", "BM this is no picture", IJL_ERR_NOT_JPEG},
      {"only the start marker", good.substr(0, 2), IJL_ERROR_EOF},
      {"cut inside the header", good.substr(0, scanStart / 2), IJL_ERROR_EOF},
      {"bad frame header length", badFrameLength, IJL_ERR_DATA},
      {"cut after the scan header", good.substr(0, scanStart + 14), IJL_OK},
      {"cut halfway through the scan", good.substr(0, (scanStart + good.size()) / 2), IJL_OK},
      {"cut before the end marker", good.substr(0, good.size() - 2), IJL_OK},
      {"end marker inside the scan", markerInScan, IJL_OK},
  };
  for (const auto& row : rows) {
    const Bitmap bmp = DecodeBuffer(row.bytes);
    EXPECT_EQ(bmp.readParams, row.params) << row.name;
    // Only these rows have a bitmap; for the others bytes is empty and back() would be invalid.
    if (row.params == IJL_OK) {
      // Failure codes are negative, and which one comes back is left open here.
      EXPECT_LT(bmp.readImage, 0) << row.name;
      EXPECT_EQ(bmp.bytes.back(), kGuard) << row.name;
    }
  }
}

TEST(IjlRead, DecodesTheSampleTextures) {
  const std::filesystem::path folder = std::filesystem::path(SCN_TESTDATA_DIR) / "3ds";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "test data folder " << folder << " is absent";
  const struct { const char* file; DWORD width, height; } rows[] = {
      {"IMAGE1.jpg", 400, 300}, {"CWALL02.jpg", 800, 446}, {"nonbsd/jeep1.jpg", 512, 512}};  // jeep1 is progressive
  for (const auto& row : rows) {
    const std::string path = (folder / row.file).string();
    // An absent picture is passed over silently, so the test can pass having decoded only some of
    // them.
    if (!std::filesystem::exists(path)) continue;
    const Bitmap bmp = DecodeFile(path.c_str());
    ASSERT_EQ(bmp.readParams, IJL_OK) << row.file;
    EXPECT_EQ(bmp.readImage, IJL_OK) << row.file;
    EXPECT_EQ(bmp.properties.JPGWidth, row.width) << row.file;
    EXPECT_EQ(bmp.properties.JPGHeight, row.height) << row.file;
    EXPECT_EQ(bmp.bytes.back(), kGuard) << row.file;
  }
}

}  // namespace
