// The display modes the setup dialog offers: the filter, the texts, the enumeration
// order, and the current mode when nothing passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/display_modes.h"
#include "platform/host/offline_host.h"

namespace {

using host::DisplayMode;

TEST(SetupModes, FilterAndText) {
  const struct {
    D3DDISPLAYMODE mode;
    bool offered;
    const char* text;
  } rows[] = {
      {{800, 600, 60, D3DFMT_X8R8G8B8}, true, "800x600x32"},
      {{1024, 768, 60, D3DFMT_X8R8G8B8}, true, "1024x768x32"},
      {{1280, 1024, 60, D3DFMT_X8R8G8B8}, true, "1280x1024x32"},
      {{800, 600, 59, D3DFMT_X8R8G8B8}, false, "800x600x32"},
      {{800, 600, 61, D3DFMT_X8R8G8B8}, false, "800x600x32"},
      {{800, 600, 75, D3DFMT_X8R8G8B8}, false, "800x600x32"},
      {{640, 480, 60, D3DFMT_X8R8G8B8}, false, "640x480x32"},
      {{799, 600, 60, D3DFMT_X8R8G8B8}, false, "799x600x32"},
      {{800, 599, 60, D3DFMT_X8R8G8B8}, false, "800x599x32"},
      {{1920, 480, 60, D3DFMT_X8R8G8B8}, false, "1920x480x32"},
      // The other 24- and 32-bit formats at any size and rate.
      {{640, 480, 75, D3DFMT_A8R8G8B8}, true, "640x480x32"},
      {{320, 200, 0, D3DFMT_A8R8G8B8}, true, "320x200x32"},
      {{640, 480, 85, D3DFMT_R8G8B8}, true, "640x480x24"},
      {{1024, 768, 60, D3DFMT_R8G8B8}, true, "1024x768x24"},
      // 16-bit never.
      {{1024, 768, 60, D3DFMT_R5G6B5}, false, "1024x768x16"},
      {{800, 600, 60, D3DFMT_X1R5G5B5}, false, "800x600x16"},
      {{800, 600, 60, D3DFMT_A1R5G5B5}, false, "800x600x16"},
  };
  for (const auto& row : rows) {
    const std::string name = std::to_string(row.mode.Width) + "x" + std::to_string(row.mode.Height) + " @" +
                             std::to_string(row.mode.RefreshRate) + " format " + std::to_string(row.mode.Format);
    EXPECT_EQ(IsOfferedMode(row.mode), row.offered) << name;
    EXPECT_EQ(ModeText(row.mode), row.text) << name;
  }
}

std::vector<std::string> ListedTexts(const std::vector<DisplayMode>& modes, DisplayMode current) {
  host::OfflineHost::Options options;
  options.modes = modes;
  options.current = current;
  host::OfflineHost offline(options);
  host::SetCurrentHost(&offline);
  IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
  std::vector<std::string> texts;
  for (const ListedMode& listed : ListDisplayModes(*d3d)) texts.push_back(listed.text);
  d3d->Release();
  host::SetCurrentHost(nullptr);
  return texts;
}

constexpr DisplayMode kDesktop = {1024, 768, 60, 32, false};

TEST(SetupModes, AdapterListInEnumerationOrder) {
  // Three sizes, each in X8R8G8B8 at 60 and 75 Hz and in R5G6B5 at 60 Hz.
  std::vector<DisplayMode> modes;
  for (const auto& [w, h] : {std::pair{640, 480}, std::pair{800, 600}, std::pair{1024, 768}}) {
    modes.push_back({w, h, 60, 32, false});
    modes.push_back({w, h, 75, 32, false});
    modes.push_back({w, h, 60, 16, false});
  }
  EXPECT_EQ(ListedTexts(modes, kDesktop), (std::vector<std::string>{"800x600x32", "1024x768x32"}));

  // Enumeration order is kept, not sorted; every other 24/32-bit mode joins in place.
  const std::vector<DisplayMode> mixed = {{1280, 1024, 60, 32, false}, {640, 480, 72, 32, true},
                                          {800, 600, 59, 32, false},   {800, 600, 60, 32, false},
                                          {512, 384, 70, 24, false},   {1024, 768, 60, 16, false}};
  EXPECT_EQ(ListedTexts(mixed, kDesktop),
            (std::vector<std::string>{"1280x1024x32", "640x480x32", "800x600x32", "512x384x24"}));
}

TEST(SetupModes, CurrentModeWhenNothingPasses) {
  // A display that reports no 60 Hz mode still offers where it stands now.
  const std::vector<DisplayMode> noSixty = {{800, 600, 75, 32, false}, {1024, 768, 75, 32, false}};
  EXPECT_EQ(ListedTexts(noSixty, {1024, 768, 75, 32, false}), (std::vector<std::string>{"1024x768x32"}));
  EXPECT_EQ(ListedTexts({}, {1280, 720, 50, 16, false}), (std::vector<std::string>{"1280x720x16"}));
  // Nothing known at all: nothing offered.
  EXPECT_TRUE(ListedTexts({}, {0, 0, 60, 32, false}).empty());
}

}  // namespace
