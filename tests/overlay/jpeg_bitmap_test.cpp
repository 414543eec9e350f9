// JPEG pictures into the in-memory bitmap block, and textures made from the block.
#include <gtest/gtest.h>

#include <errno.h>

#include <cstdlib>
#include <string>

#include "core/jpeg_bitmap.h"
#include "core/texture_loading.h"
#include "platform/crt/crt.h"
#include "tests/ijl/jpeg_fixture.h"
#include "tests/overlay/overlay_fixture.h"

namespace {

using ijltest::EncodeJpeg;
using ijltest::JpegKind;
using overlay_test::DataFolder;

// Builds the value byte by byte, lowest byte first, so the offset need not be aligned and the
// host's byte order does not matter. The top byte is widened to unsigned before its shift: as a
// plain int, a byte of 128 or more would be shifted into the sign bit.
uint32_t U32At(const BmpBlock& block, size_t offset) {
  const uint8_t* b = block.bytes.get() + offset;
  return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}

uint16_t U16At(const BmpBlock& block, size_t offset) {
  const uint8_t* b = block.bytes.get() + offset;
  return static_cast<uint16_t>(b[0] | b[1] << 8);
}

struct BgrPixel {
  int b, g, r;
};

// Rows are counted in the order they are stored, and each takes width * 3 + pad bytes after the
// 40-byte header. With width 255 and pad 3 a row is 768 bytes, so pixel (2, 1) starts at 40 + 768
// + 6 = 814. Nothing checks the range: x, y and pad must fit the block.
BgrPixel PixelAt(const BmpBlock& block, int width, int pad, int x, int y) {
  const uint8_t* p = block.bytes.get() + kBmpHeaderBytes + static_cast<size_t>(y) * (width * 3 + pad) + x * 3;
  return {p[0], p[1], p[2]};
}

// JPEG is lossy, so a channel may be off by up to 8 either way. The arguments and the message run
// red, green, blue, although the bytes are stored the other way round.
void ExpectNear(BgrPixel got, int r, int g, int b, const std::string& where) {
  EXPECT_TRUE(std::abs(got.r - r) <= 8 && std::abs(got.g - g) <= 8 && std::abs(got.b - b) <= 8)
      << where << ": (r, g, b) = (" << got.r << ", " << got.g << ", " << got.b << "), expected (" << r << ", " << g
      << ", " << b << ")";
}

// Decoding needs only files and memory, so these tests open no device.
class OverlayJpegBitmap : public ::testing::Test {
 protected:
  DataFolder data_;
};

// The pad is the number of bytes that brings width * 3 up to a multiple of four: 255 * 3 = 765
// needs 3, 2 * 3 = 6 needs 2, 256 * 3 = 768 needs none. The length counts the header and the
// padded rows.
struct SizeCase {
  int width;
  int height;
  int pad;
  uint32_t length;
};

class OverlayJpegBitmapSize : public OverlayJpegBitmap, public ::testing::WithParamInterface<SizeCase> {};

// Top rows red, bottom rows blue: shows the row order and the blue-green-red bytes.
TEST_P(OverlayJpegBitmapSize, HeaderPaddingAndRowsTopFirst) {
  const SizeCase c = GetParam();
  data_.Write("!textures\\pic.jpg", ijltest::TwoBandJpeg(c.width, c.height, {250, 10, 10}, {10, 10, 250}));
  BmpBlock block;
  ASSERT_TRUE(DecodeJpegToBmp("!textures\\pic.jpg", block));
  ASSERT_NE(block.bytes, nullptr);
  EXPECT_EQ(block.length, c.length);
  // Ties the length written out in the table to its width, pad and height, so a mistyped row of
  // the table fails here too.
  EXPECT_EQ(block.length, kBmpHeaderBytes + static_cast<uint32_t>((c.width * 3 + c.pad) * c.height));
  EXPECT_EQ(U32At(block, 0), 40u);
  EXPECT_EQ(U32At(block, 4), static_cast<uint32_t>(c.width));
  // The height is stored as a positive number, which in a Windows bitmap header announces rows
  // running bottom to top, while the rows here run top first. That is why a texture made from the
  // block is upside down.
  EXPECT_EQ(U32At(block, 8), static_cast<uint32_t>(c.height));
  EXPECT_EQ(U16At(block, 12), 1);
  EXPECT_EQ(U16At(block, 14), 24);
  for (size_t offset = 16; offset < 40; offset += 4) EXPECT_EQ(U32At(block, offset), 0u) << "offset " << offset;
  // The last column sits right before the padding and the last row lies furthest into the block,
  // so a wrong row size shows up there. At width 1 both values of x are column 0.
  for (int x : {0, c.width - 1}) {
    ExpectNear(PixelAt(block, c.width, c.pad, x, 0), 250, 10, 10, "top row, x " + std::to_string(x));
    ExpectNear(PixelAt(block, c.width, c.pad, x, c.height - 1), 10, 10, 250, "bottom row, x " + std::to_string(x));
  }
}

// The pads cover 0 to 3. Widths 256 and 255 share a row size of 768 bytes, one with no padding and
// one with three bytes of it. The 3 × 3 picture gives 40 + (9 + 3) * 3 = 76.
INSTANTIATE_TEST_SUITE_P(Widths, OverlayJpegBitmapSize,
                         ::testing::Values(SizeCase{256, 16, 0, 40 + 768 * 16}, SizeCase{255, 16, 3, 40 + 768 * 16},
                                           SizeCase{1, 16, 1, 40 + 4 * 16}, SizeCase{2, 16, 2, 40 + 8 * 16},
                                           SizeCase{3, 3, 3, 76}),
                         d3d8_test::RowName<SizeCase>);

TEST_F(OverlayJpegBitmap, GreyPictureGivesThreeEqualChannels) {
  data_.Write("grey.jpg", EncodeJpeg(JpegKind::Grey, 8, 8, [](int x, int y) {
                // The largest value is 7 * 30 + 7 = 217, so the ramp never overflows a byte.
                return std::vector<uint8_t>{static_cast<uint8_t>(x * 30 + y)};
              }));
  BmpBlock block;
  ASSERT_TRUE(DecodeJpegToBmp("grey.jpg", block));
  ASSERT_EQ(block.length, 40u + 24 * 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const BgrPixel p = PixelAt(block, 8, 0, x, y);
      EXPECT_TRUE(p.b == p.g && p.g == p.r) << "(" << x << ", " << y << ")";
      EXPECT_NEAR(p.g, x * 30 + y, 3) << "(" << x << ", " << y << ")";
    }
  }
}

// A picture with neither one nor three channels is decoded without conversion, into
// three channels per pixel and within the block.
TEST_F(OverlayJpegBitmap, FourChannelPictureStaysWithinTheBlock) {
  data_.Write("cmyk.jpg", EncodeJpeg(JpegKind::Cmyk, 5, 4, [](int, int) {
                return std::vector<uint8_t>{10, 20, 30, 40};
              }));
  BmpBlock block;
  ASSERT_TRUE(DecodeJpegToBmp("cmyk.jpg", block));
  // Five pixels of three bytes make 15, padded to 16, times 4 rows. Four bytes per pixel would
  // need rows of 20. No colours are checked, since the channels are not converted.
  EXPECT_EQ(block.length, 40u + 16 * 4);
  EXPECT_EQ(U32At(block, 4), 5u);
}

// A damaged picture fails quietly; a missing one has its one line from the file
// reading, naming it by its full path.
TEST_F(OverlayJpegBitmap, UnreadableFilesFailWithNoBlock) {
  const std::string good = ijltest::TwoBandJpeg(16, 16, {1, 2, 3}, {4, 5, 6});
  data_.Write("garbage.jpg", std::string(300, '\x5A'));
  data_.Write("truncated.jpg", good.substr(0, good.size() / 2));
  data_.Write("empty.jpg", "");
  data_.Write("picture.bmp", "BM" + std::string(100, '\0'));
  for (const char* name : {"missing.jpg", "garbage.jpg", "truncated.jpg", "empty.jpg", "picture.bmp"}) {
    BmpBlock block;
    // The block starts out filled, so the null and zero checks below show that a failed decode
    // drops the old contents and does not merely leave an empty block alone.
    block.bytes.reset(new uint8_t[4]);
    block.length = 4;
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    // This must stay an EXPECT: leaving the loop body here would leave both captures running, and
    // gtest allows just one capture per stream at a time.
    EXPECT_FALSE(DecodeJpegToBmp(name, block)) << name;
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << name;
    const std::string missingLine = std::string(program_invocation_short_name) + ": cannot read " +
                                    crt::DataFileFullPath(name) + ": no such file\n";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              std::string(name) == "missing.jpg" ? missingLine : std::string()) << name;
    EXPECT_EQ(block.bytes, nullptr) << name;
    EXPECT_EQ(block.length, 0u) << name;
  }
}

// A header declaring 65500 × 65500 pixels over the data of an 8 × 8 picture: a block
// of more than 4 GiB, which the texture loader cannot take. It fails with no block.
TEST_F(OverlayJpegBitmap, BlockBeyondFourGibibytesFails) {
  std::string jpeg = ijltest::TwoBandJpeg(8, 8, {1, 2, 3}, {4, 5, 6});
  // FF C0 is the marker that opens a baseline frame header. Two bytes of length and one of
  // precision follow it, which puts the height at +5 and the width at +7.
  const size_t sof = jpeg.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  for (size_t at : {sof + 5, sof + 7}) {  // height, then width, big-endian
    // 0xFFDC is 65500. A row is then 196500 bytes and the pixels alone 12,870,750,000, about three
    // times what a 32-bit length can count.
    jpeg[at] = static_cast<char>(0xFF);
    jpeg[at + 1] = static_cast<char>(0xDC);
  }
  data_.Write("huge.jpg", jpeg);
  BmpBlock block;
  EXPECT_FALSE(DecodeJpegToBmp("huge.jpg", block));
  EXPECT_EQ(block.bytes, nullptr);
  EXPECT_EQ(block.length, 0u);
}

// A picture whose file name was never set.
TEST_F(OverlayJpegBitmap, NoFileNameFails) {
  BmpBlock block;
  EXPECT_FALSE(DecodeJpegToBmp(nullptr, block));
  EXPECT_EQ(block.bytes, nullptr);
}

// Unlike in the decoding tests, data_ is a pointer here, filled in by OpenScreen; it is null until
// SetUp has got past opening the device.
class OverlayJpegTexture : public overlay_test::OverlayTest {
 protected:
  void SetUp() override { OpenScreen(64, 64); }
};

// The texture holds the picture upside down: its top row is the picture's bottom row.
TEST_F(OverlayJpegTexture, TopRowIsThePicturesBottomRow) {
  data_->Write("!textures\\bands.jpg", ijltest::TwoBandJpeg(16, 16, {250, 10, 10}, {10, 10, 250}));
  IDirect3DTexture8* texture = LoadJpegTexture(*device_, "!textures\\bands.jpg");
  ASSERT_NE(texture, nullptr);
  D3DSURFACE_DESC desc{};
  ASSERT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
  EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
  EXPECT_EQ(desc.Width, 16u);
  EXPECT_EQ(desc.Height, 16u);
  EXPECT_EQ(texture->GetLevelCount(), 5u);  // the full chain down to 1 × 1
  const std::vector<uint32_t> texels = TexturePixels(texture);
  const d3d8_test::Rgb top = d3d8_test::RgbOf(texels[3]);
  // Index 15 * 16 + 3 is column 3 of the last row. Both samples lie far from the border between
  // the bands, so the loose limits of 200 and 50 absorb the coding loss.
  const d3d8_test::Rgb bottom = d3d8_test::RgbOf(texels[15 * 16 + 3]);
  EXPECT_GT(top.b, 200);
  EXPECT_LT(top.r, 50);
  EXPECT_GT(bottom.r, 200);
  EXPECT_LT(bottom.b, 50);
}

TEST_F(OverlayJpegTexture, GreyPictureGivesEqualChannels) {
  data_->Write("grey.jpg", EncodeJpeg(JpegKind::Grey, 4, 4, [](int x, int) {
                 // Four steps from 40 to 190, clear of black and white, so clipping cannot make
                 // the channels equal by itself.
                 return std::vector<uint8_t>{static_cast<uint8_t>(40 + x * 50)};
               }));
  IDirect3DTexture8* texture = LoadJpegTexture(*device_, "grey.jpg");
  ASSERT_NE(texture, nullptr);
  for (uint32_t texel : TexturePixels(texture)) {
    const d3d8_test::Rgb c = d3d8_test::RgbOf(texel);
    EXPECT_TRUE(c.r == c.g && c.g == c.b) << std::hex << texel;
  }
}

TEST_F(OverlayJpegTexture, MissingPictureGivesNoTextureAndNoMessageBox) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(LoadJpegTexture(*device_, "!textures\\missing.jpg"), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string(program_invocation_short_name) + ": cannot read " +
                                                          crt::DataFileFullPath("!textures\\missing.jpg") +
                                                          ": no such file\n");
  EXPECT_TRUE(host_->Messages().empty());
}

}  // namespace
