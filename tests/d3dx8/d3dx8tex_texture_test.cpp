/*
 * Runs the D3DX texture creation functions on a test device, from memory and from files, and reads
 * the resulting textures back. The fixture wraps the two argument sets used most and compares
 * level 0 with the source picture; the tests add level counts, formats, pools and mip contents.
 * File tests write into a temporary folder and make it the working directory, so that relative
 * names resolve there. The last test covers input and arguments that must give an error and a null
 * texture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/d3dx8/d3dx8_tex.h"
#include "platform/ijl/ijl.h"
#include "tests/ijl/image_fixture.h"
#include "tests/ijl/jpeg_fixture.h"
#include "tests/d3dx8/texture_device.h"
#include "tests/support/temp_dir.h"

namespace {

using ijltest::BmpBytes;
using ijltest::NumberedPicture;
using ijltest::Picture;
using ijltest::TgaBytes;

// Adds creation and comparison helpers to the shared device fixture. A texture returned by either
// creation helper belongs to the test, which has to release it.
class D3dxTexTexture : public ijltest::TextureDeviceTest {
 protected:
  // The JPEG pictures' arguments: default sizes, full chain, X8R8G8B8, default pool,
  // linear filters, no colour key.
  IDirect3DTexture8* FromMemoryAsJpegPicture(const std::string& bytes, HRESULT* result = nullptr) {
    // Starts as null so that the check below can tie the two outcomes together: a texture on
    // success, none on failure. This is checked even when the caller ignores the result code.
    IDirect3DTexture8* texture = nullptr;
    const HRESULT hr = D3DXCreateTextureFromFileInMemoryEx(
        device_, bytes.data(), static_cast<UINT>(bytes.size()), D3DX_DEFAULT, D3DX_DEFAULT, 0, 0, D3DFMT_X8R8G8B8,
        D3DPOOL_DEFAULT, D3DX_FILTER_LINEAR, D3DX_FILTER_LINEAR, 0, nullptr, nullptr, &texture);
    if (result != nullptr) *result = hr;
    EXPECT_EQ(SUCCEEDED(hr), texture != nullptr);
    return texture;
  }

  // The cursor's and the info-window frame's arguments.
  IDirect3DTexture8* FromFileAsTgaPicture(const char* name, HRESULT* result = nullptr) {
    IDirect3DTexture8* texture = nullptr;
    // The level count is D3DX_DEFAULT here and 0 in the helper above; both ask for the full chain.
    // This one keeps alpha by asking for A8R8G8B8.
    const HRESULT hr = D3DXCreateTextureFromFileExA(device_, name, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                                    D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, D3DX_FILTER_LINEAR,
                                                    D3DX_FILTER_LINEAR, 0, nullptr, nullptr, &texture);
    if (result != nullptr) *result = hr;
    EXPECT_EQ(SUCCEEDED(hr), texture != nullptr);
    return texture;
  }

  void ExpectLevelZero(IDirect3DTexture8* texture, const Picture& picture, D3DFORMAT format, const std::string& where) {
    const D3DSURFACE_DESC desc = LevelDesc(texture, 0);
    EXPECT_EQ(desc.Format, format) << where;
    ASSERT_EQ(desc.Width, static_cast<UINT>(picture.width)) << where;
    ASSERT_EQ(desc.Height, static_cast<UINT>(picture.height)) << where;
    // X8R8G8B8 texels are expected to read back with 0xFF in the unused byte, so a source pixel
    // 0x40102030 is compared as 0xFF102030. For A8R8G8B8 the picture's own alpha must match.
    const uint32_t alphaOr = format == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0;
    const std::vector<uint32_t> pixels = LevelPixels(texture, 0);
    // Guards the loop, which indexes both arrays by the texture's pixel count.
    ASSERT_EQ(pixels.size(), picture.pixels.size()) << where;
    for (size_t i = 0; i < pixels.size(); ++i) {
      ASSERT_EQ(pixels[i], picture.pixels[i] | alphaOr) << where << ", texel " << i % picture.width << ", " << i / picture.width;
    }
  }
};

// The JPEG path of the program: the picture decoded into a 24-bit bitmap block with
// no file header, rows top first under a positive height, then made into a texture.
std::string BlockFromJpeg(const std::string& jpeg) {
  JPEG_CORE_PROPERTIES p;
  ijlInit(&p);
  p.JPGBytes = reinterpret_cast<const BYTE*>(jpeg.data());
  p.JPGSizeBytes = static_cast<DWORD>(jpeg.size());
  // The first read only fills in the picture's size and channel count, which are needed to
  // allocate the block before the pixels can be decoded.
  EXPECT_EQ(ijlRead(&p, IJL_JBUFF_READPARAMS), IJL_OK);
  const DWORD rowBytes = p.JPGWidth * 3;
  // Bitmap rows are padded to a multiple of 4 bytes: 255 pixels take 765 bytes, rounded up to 768,
  // so the padding is 3.
  const DWORD pad = ((rowBytes + 3) & ~3u) - rowBytes;
  std::string block(40 + (rowBytes + pad) * p.JPGHeight, '\0');
  // Ten 32-bit values make the 40-byte information header. The fourth packs two 16-bit fields, 1
  // plane in the low half and 24 bits per pixel in the high half, which relies on little-endian
  // storage.
  const uint32_t header[] = {40, p.JPGWidth, p.JPGHeight, 1 | 24u << 16, 0, 0, 0, 0, 0, 0};
  std::memcpy(block.data(), header, sizeof header);
  // Points into the string's own storage, so the block must not be resized or reassigned before
  // the second read has finished.
  p.DIBBytes = reinterpret_cast<BYTE*>(block.data() + 40);
  p.DIBWidth = p.JPGWidth;
  p.DIBHeight = static_cast<int>(p.JPGHeight);
  p.DIBChannels = 3;
  // Blue first is the byte order of a 24-bit bitmap. Three channels are requested even for a grey
  // JPEG, whose source colour is set to IJL_G below.
  p.DIBColor = IJL_BGR;
  p.DIBPadBytes = pad;
  p.JPGColor = p.JPGChannels == 1 ? IJL_G : IJL_YCBCR;
  EXPECT_EQ(ijlRead(&p, IJL_JBUFF_READWHOLEIMAGE), IJL_OK);
  ijlFree(&p);
  return block;
}

TEST_F(D3dxTexTexture, HeaderOnlyBlockTopRowIsTheBlocksLastRow) {
  const Picture picture = NumberedPicture(3, 3);
  // The options leave the bit count at its default of 24, so this is the same kind of block as
  // BlockFromJpeg makes.
  IDirect3DTexture8* texture = FromMemoryAsJpegPicture(BmpBytes(picture, {.fileHeader = false}));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetLevelCount(), 2u);  // 3 × 3, 1 × 1
  ExpectLevelZero(texture, picture, D3DFMT_X8R8G8B8, "3 x 3 block");
  texture->Release();
}

TEST_F(D3dxTexTexture, JpegThroughTheBitmapBlockIsUpsideDown) {
  // Width 255 makes a wrong row stride visible, because unpadded rows would drift by 3 bytes a
  // line.
  const std::string jpeg = ijltest::TwoBandJpeg(255, 16, {250, 30, 20}, {10, 40, 240});  // 3 pad bytes a row
  IDirect3DTexture8* texture = FromMemoryAsJpegPicture(BlockFromJpeg(jpeg));
  ASSERT_NE(texture, nullptr);
  // 255, 127, 63, 31, 15, 7, 3, 1.
  EXPECT_EQ(texture->GetLevelCount(), 8u);
  const D3DSURFACE_DESC desc = LevelDesc(texture, 0);
  EXPECT_EQ(desc.Width, 255u);
  EXPECT_EQ(desc.Height, 16u);
  const std::vector<uint32_t> pixels = LevelPixels(texture, 0);
  ASSERT_EQ(pixels.size(), 255u * 16u);
  // Allows each colour channel a difference of 3 for JPEG loss, but requires alpha to be exactly
  // 0xFF.
  const auto near = [](uint32_t got, uint32_t want) {
    for (const int shift : {0, 8, 16}) {
      const int d = static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF);
      if (d < -3 || d > 3) return false;
    }
    return (got >> 24) == 0xFF;
  };
  // The block's rows run top first while its positive height says bottom first, so the loader
  // turns the picture over and texel 0 shows the lower band.
  EXPECT_TRUE(near(pixels[0], 0xFF0A28F0)) << std::hex << pixels[0];                // the picture's bottom band
  EXPECT_TRUE(near(pixels[15 * 255 + 254], 0xFFFA1E14)) << std::hex << pixels.back();  // its top band
  texture->Release();
}

// JPEG files loaded by D3DX itself keep their rows in order; grey becomes three
// equal channels.
TEST_F(D3dxTexTexture, ColourAndGreyJpegFiles) {
  testsupport::TempDir dir;
  dir.Write("!textures/colour.jpg", ijltest::TwoBandJpeg(16, 16, {250, 30, 20}, {10, 40, 240}));
  dir.Write("!textures/grey.jpg", ijltest::EncodeJpeg(ijltest::JpegKind::Grey, 16, 16, [](int, int y) {
              return std::vector<uint8_t>{static_cast<uint8_t>(y < 8 ? 60 : 180)};
            }));
  // Declared after the folder, so it is destroyed before it.
  testsupport::ScopedWorkingDirectory cwd(dir.path());
  // The names use backslashes, and the second differs in case from the file written above, so the
  // loader has to find files whatever the separator or letter case.
  const struct { const char* name; uint32_t top, bottom; } rows[] = {
      {"!textures\\colour.jpg", 0xFFFA1E14, 0xFF0A28F0}, {"!Textures\\GREY.jpg", 0xFF3C3C3C, 0xFFB4B4B4}};
  for (const auto& row : rows) {
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileA(device_, row.name, &texture), D3D_OK) << row.name;
    // The short form takes no format, pool or level count; this and the next checks fix its
    // defaults for these files: X8R8G8B8, the managed pool and a full chain, 5 levels for 16 × 16.
    EXPECT_EQ(LevelDesc(texture, 0).Format, D3DFMT_X8R8G8B8) << row.name;
    EXPECT_EQ(LevelDesc(texture, 0).Pool, D3DPOOL_MANAGED) << row.name;
    EXPECT_EQ(texture->GetLevelCount(), 5u) << row.name;
    const std::vector<uint32_t> pixels = LevelPixels(texture, 0);
    // Texel 255 is the last one of the 16 × 16 level, in the bottom band.
    for (const auto& [index, want] : {std::pair{size_t{0}, row.top}, std::pair{size_t{255}, row.bottom}}) {
      const uint32_t got = pixels.at(index);
      EXPECT_EQ(got >> 24, 0xFFu) << row.name;
      for (const int shift : {0, 8, 16}) {
        EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF), 3) << row.name;
      }
    }
    // Being near the expected grey is not enough: the three channels must be exactly equal in each
    // texel, or the picture would carry a tint.
    if (std::string(row.name).find("GREY") != std::string::npos) {
      for (const uint32_t p : pixels) {
        ASSERT_EQ(p & 0xFF, (p >> 8) & 0xFF);
        ASSERT_EQ(p & 0xFF, (p >> 16) & 0xFF);
      }
    }
    texture->Release();
  }
}

TEST_F(D3dxTexTexture, TargaWithAlphaInBothOriginsAndItsMipChain) {
  testsupport::TempDir dir;
  Picture picture = NumberedPicture(4, 2, /*withAlpha=*/true);
  // Both files hold the same picture with opposite row order, so the expected texels and averages
  // are shared by the two passes.
  dir.Write("!textures/bottom.tga", TgaBytes(picture, {}));
  dir.Write("!textures/top.tga", TgaBytes(picture, {.topLeftOrigin = true}));
  testsupport::ScopedWorkingDirectory cwd(dir.path());
  for (const char* name : {"!textures\\bottom.tga", "!textures\\top.tga"}) {
    IDirect3DTexture8* texture = FromFileAsTgaPicture(name);
    ASSERT_NE(texture, nullptr) << name;
    ASSERT_EQ(texture->GetLevelCount(), 3u) << name;  // 4 × 2, 2 × 1, 1 × 1
    ExpectLevelZero(texture, picture, D3DFMT_A8R8G8B8, name);
    const D3DSURFACE_DESC second = LevelDesc(texture, 1);
    EXPECT_EQ(second.Width, 2u);
    EXPECT_EQ(second.Height, 1u);
    // Level 1 texel 0 averages texels (0,0), (1,0), (0,1), (1,1), alpha included.
    const uint32_t block[] = {picture.pixels[0], picture.pixels[1], picture.pixels[4], picture.pixels[5]};
    uint32_t expected = 0;
    for (const int shift : {0, 8, 16, 24}) {
      uint32_t sum = 0;
      for (const uint32_t p : block) sum += (p >> shift) & 0xFF;
      // Adding 2 before dividing by 4 rounds to nearest: a sum of 6 gives 2, where plain division
      // would give 1.
      expected |= ((sum + 2) / 4) << shift;
    }
    EXPECT_EQ(LevelPixels(texture, 1).at(0), expected) << name;
    texture->Release();
  }
}

// An opacity map loaded as A8R8G8B8: every level in that format with alpha 0xFF, as
// the scene build expects before it copies blue into alpha; and the flare picture,
// loaded with the defaults.
TEST_F(D3dxTexTexture, BitmapFilesForOpacityAndFlares) {
  testsupport::TempDir dir;
  const Picture picture = NumberedPicture(8, 4);
  dir.Write("!models/Mask.BMP", BmpBytes(picture, {}));
  // Differs from the opacity file in both bit depth and row order, so the two loads cover
  // different bitmap forms.
  dir.Write("point.bmp", BmpBytes(picture, {.bitCount = 32, .topDown = true}));
  testsupport::ScopedWorkingDirectory cwd(dir.path());

  IDirect3DTexture8* opacity = nullptr;
  // The file was written as Mask.BMP, so this name also needs a match that ignores case.
  ASSERT_EQ(D3DXCreateTextureFromFileExA(device_, "!models\\mask.bmp", D3DX_DEFAULT, D3DX_DEFAULT, 0, 0,
                                         D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DX_FILTER_LINEAR, D3DX_FILTER_LINEAR, 0,
                                         nullptr, nullptr, &opacity),
            D3D_OK);
  // 8 × 4, 4 × 2, 2 × 1, 1 × 1.
  EXPECT_EQ(opacity->GetLevelCount(), 4u);
  ExpectLevelZero(opacity, picture, D3DFMT_A8R8G8B8, "opacity map");
  for (DWORD level = 0; level < opacity->GetLevelCount(); ++level) {
    EXPECT_EQ(LevelDesc(opacity, level).Format, D3DFMT_A8R8G8B8);
    // The bitmap has no alpha of its own, so opaque alpha has to be supplied at the top level and
    // stay at 0xFF through the filtering of the smaller ones.
    for (const uint32_t p : LevelPixels(opacity, level)) ASSERT_EQ(p >> 24, 0xFFu) << "level " << level;
  }
  opacity->Release();

  IDirect3DTexture8* flare = nullptr;
  ASSERT_EQ(D3DXCreateTextureFromFileA(device_, "point.bmp", &flare), D3D_OK);
  EXPECT_EQ(flare->GetLevelCount(), 4u);
  ExpectLevelZero(flare, picture, D3DFMT_X8R8G8B8, "flare");
  flare->Release();
}

TEST_F(D3dxTexTexture, ExplicitSizeColourKeyAndPointFilter) {
  Picture picture{2, 1, {0xFF000000, 0xFF0000FF}};
  const std::string bmp = BmpBytes(picture, {});
  IDirect3DTexture8* texture = nullptr;
  // Asks for 4 × 1 texels and a single level from a 2 × 1 picture. The colour key is opaque black.
  ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device_, bmp.data(), static_cast<UINT>(bmp.size()), 4, 1, 1, 0,
                                                D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DX_FILTER_POINT,
                                                D3DX_FILTER_POINT, 0xFF000000, nullptr, nullptr, &texture),
            D3D_OK);
  EXPECT_EQ(texture->GetLevelCount(), 1u);
  // The black pixel matches the key and becomes 0, transparent as well as black; point filtering
  // then shows each source pixel twice. Blue does not match and keeps its alpha.
  EXPECT_EQ(LevelPixels(texture, 0), (std::vector<uint32_t>{0, 0, 0xFF0000FF, 0xFF0000FF}));
  texture->Release();
}

TEST_F(D3dxTexTexture, MissingCorruptOrRefusedGivesNoTexture) {
  testsupport::TempDir dir;
  const std::string tga = TgaBytes(NumberedPicture(4, 4, true), {});
  dir.Write("!textures/cut.tga", tga.substr(0, tga.size() - 3));
  dir.Write("!textures/noise.tga", std::string(300, '\x5A'));
  const std::string jpeg = ijltest::TwoBandJpeg(16, 16, {1, 2, 3}, {4, 5, 6});
  dir.Write("!textures/cut.jpg", jpeg.substr(0, jpeg.size() * 2 / 3));
  dir.Write("!textures/empty.jpg", "");
  testsupport::ScopedWorkingDirectory cwd(dir.path());
  // The last name is the folder itself, which exists but cannot be read as a picture.
  for (const char* name : {"!textures\\missing.tga", "!textures\\cut.tga", "!textures\\noise.tga",
                           "!textures\\cut.jpg", "!textures\\empty.jpg", "!textures"}) {
    // Preset to success, so the check below passes only if the call reported a failure.
    HRESULT hr = D3D_OK;
    EXPECT_EQ(FromFileAsTgaPicture(name, &hr), nullptr) << name;
    EXPECT_TRUE(FAILED(hr)) << name;
  }
  const std::string block = BmpBytes(NumberedPicture(3, 3), {.fileHeader = false});
  HRESULT hr = D3D_OK;
  // The full block is 76 bytes; 60 leave the header whole but only 20 of the 36 pixel bytes.
  EXPECT_EQ(FromMemoryAsJpegPicture(block.substr(0, 60), &hr), nullptr);
  EXPECT_EQ(hr, D3DXERR_INVALIDDATA);

  IDirect3DTexture8* texture = reinterpret_cast<IDirect3DTexture8*>(&hr);  // must come back null
  // The picture data is intact in both rows, so the format or the filter alone must cause the
  // refusal.
  const struct { const char* name; D3DFORMAT format; DWORD filter; } refused[] = {
      {"16-bit format", D3DFMT_R5G6B5, D3DX_FILTER_LINEAR}, {"unknown filter", D3DFMT_A8R8G8B8, 9}};
  for (const auto& row : refused) {
    EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(device_, block.data(), static_cast<UINT>(block.size()), D3DX_DEFAULT,
                                                  D3DX_DEFAULT, 0, 0, row.format, D3DPOOL_MANAGED, row.filter,
                                                  D3DX_FILTER_LINEAR, 0, nullptr, nullptr, &texture),
              D3DERR_INVALIDCALL)
        << row.name;
    EXPECT_EQ(texture, nullptr) << row.name;
  }
  // The two null arguments give different codes: D3DERR_INVALIDCALL for the device, E_FAIL for the
  // name.
  EXPECT_EQ(D3DXCreateTextureFromFileA(nullptr, "point.bmp", &texture), D3DERR_INVALIDCALL);
  EXPECT_EQ(D3DXCreateTextureFromFileA(device_, nullptr, &texture), E_FAIL);
}

}  // namespace
