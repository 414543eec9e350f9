// The menu picture and the modules name the same ten tracks.
#include <gtest/gtest.h>

#include <string>

#include "tools/assetgen/music/modules.h"
#include "tools/assetgen/track_titles.h"

namespace {

TEST(AssetgenTrackTitles, EveryModuleCarriesTheTitleTheMenuShows) {
  for (int i = 0; i < 10; ++i) {
    const std::vector<uint8_t> module = assetgen::BuildModule(i);
    ASSERT_GE(module.size(), 37u);
    // The module name: 20 bytes after "Extended Module: ", padded with blanks or NULs.
    std::string name(module.begin() + 17, module.begin() + 37);
    name.erase(name.find_last_not_of(std::string(" \0", 2)) + 1);
    EXPECT_EQ(name, assetgen::kTrackTitles[static_cast<size_t>(i)].title) << "module " << i + 1;
  }
}

}  // namespace
