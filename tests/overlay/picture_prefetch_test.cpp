// Pictures prepared ahead on worker threads make exactly the textures that decoding
// in line makes, fail as it does, and are only used while a prefetch exists.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/picture_prefetch.h"
#include "core/texture_loading.h"
#include "tests/ijl/jpeg_fixture.h"
#include "tests/overlay/overlay_fixture.h"

namespace {

using ijltest::EncodeJpeg;
using ijltest::JpegKind;

// Every level of a texture: its size and texels.
struct TextureContents {
  std::vector<std::pair<UINT, UINT>> sizes;
  std::vector<std::vector<uint32_t>> levels;
  bool operator==(const TextureContents&) const = default;
};

TextureContents ContentsOf(IDirect3DTexture8* texture) {
  TextureContents contents;
  for (UINT level = 0; level < texture->GetLevelCount(); ++level) {
    D3DSURFACE_DESC desc{};
    EXPECT_EQ(texture->GetLevelDesc(level, &desc), D3D_OK);
    D3DLOCKED_RECT locked{};
    EXPECT_EQ(texture->LockRect(level, &locked, nullptr, 0), D3D_OK);
    std::vector<uint32_t> texels(static_cast<size_t>(desc.Width) * desc.Height);
    for (UINT y = 0; y < desc.Height; ++y) {
      std::memcpy(&texels[static_cast<size_t>(y) * desc.Width],
                  static_cast<const BYTE*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch, desc.Width * 4);
    }
    texture->UnlockRect(level);
    contents.sizes.emplace_back(desc.Width, desc.Height);
    contents.levels.push_back(std::move(texels));
  }
  return contents;
}

class OverlayPicturePrefetch : public overlay_test::OverlayTest {
 protected:
  void SetUp() override {
    OpenScreen(64, 64);
    // Pictures of several sizes and kinds, a missing one and a damaged one.
    for (int i = 0; i < 12; ++i) {
      const int width = 8 + 13 * i;
      const int height = 5 + 7 * i;
      const std::string name = "!textures\\pic" + std::to_string(i) + ".jpg";
      data_->Write(name, EncodeJpeg(i % 3 == 0 ? JpegKind::Grey : JpegKind::YCbCr, width, height, [i](int x, int y) {
                     const auto v = static_cast<uint8_t>((x * 7 + y * 3 + i * 40) & 0xFF);
                     return i % 3 == 0 ? std::vector<uint8_t>{v} : std::vector<uint8_t>{v, uint8_t(255 - v), uint8_t(x)};
                   }));
      names_.push_back(name);
    }
    data_->Write("!textures\\damaged.jpg", "\xFF\xD8\xFF\xE0 not a picture");
    names_.push_back("!textures\\damaged.jpg");
    names_.push_back("!textures\\missing.jpg");
  }

  // What each name gives when decoded in line; null for the two that fail.
  std::vector<IDirect3DTexture8*> LoadEach(const std::vector<std::string>& order) {
    std::vector<IDirect3DTexture8*> textures;
    for (const std::string& name : order) textures.push_back(LoadJpegTexture(*device_, name.c_str()));
    return textures;
  }

  std::vector<std::string> names_;
};

TEST_F(OverlayPicturePrefetch, QueuedPicturesMakeTheTexturesDecodingInLineMakes) {
  const std::vector<IDirect3DTexture8*> inLine = LoadEach(names_);
  std::vector<std::string> reversed(names_.rbegin(), names_.rend());
  std::vector<IDirect3DTexture8*> prefetched;
  {
    PicturePrefetch prefetch;
    PrefetchJpegTextures(names_);
    // Taken in the opposite order: some still waiting (prepared by the taker), some
    // being or already prepared by a worker.
    prefetched = LoadEach(reversed);
  }
  for (size_t i = 0; i < names_.size(); ++i) {
    IDirect3DTexture8* expected = inLine[i];
    IDirect3DTexture8* got = prefetched[names_.size() - 1 - i];
    if (expected == nullptr) {
      EXPECT_EQ(got, nullptr) << names_[i];
      continue;
    }
    ASSERT_NE(got, nullptr) << names_[i];
    EXPECT_TRUE(ContentsOf(got) == ContentsOf(expected)) << names_[i];
  }
  EXPECT_EQ(inLine.back(), nullptr) << "the missing picture";
  EXPECT_EQ(inLine[inLine.size() - 2], nullptr) << "the damaged picture";
}

TEST_F(OverlayPicturePrefetch, NothingIsPrefetchedWithoutAPrefetch) {
  PrefetchJpegTextures(names_);
  EXPECT_FALSE(TakePrefetchedJpeg(names_[0]).has_value());
  {
    PicturePrefetch prefetch;
    EXPECT_FALSE(TakePrefetchedJpeg(names_[0]).has_value()) << "never queued";
  }
  EXPECT_NE(LoadJpegTexture(*device_, names_[0].c_str()), nullptr);
}

TEST_F(OverlayPicturePrefetch, EachQueuedPictureIsTakenOnceAndTheRestIsDropped) {
  PicturePrefetch prefetch;
  PrefetchJpegTextures(names_);
  PrefetchJpegTextures({names_[1]});  // queued already: not twice
  std::optional<d3dximage::PreparedTexture> first = TakePrefetchedJpeg(names_[1]);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->result, D3D_OK);
  EXPECT_FALSE(first->chain.empty());
  EXPECT_FALSE(TakePrefetchedJpeg(names_[1]).has_value()) << "taken already";
  std::optional<d3dximage::PreparedTexture> missing = TakePrefetchedJpeg("!textures\\missing.jpg");
  ASSERT_TRUE(missing.has_value());
  EXPECT_TRUE(FAILED(missing->result));
  // The others go with the prefetch, taken or not; the workers are waited for.
}

}  // namespace
