#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "tests/assetgen/music/bass_beats.h"
#include "tests/assetgen/music/rendered_module.h"
#include "tools/assetgen/music/modules.h"
#include "tools/assetgen/music/track_titles.h"

namespace assetgen::music::testing {
namespace {

// The playlist's lengths, in seconds.
constexpr int kPlaylistSeconds[kModuleCount] = {336, 222, 292, 299, 346, 264, 322, 218, 197, 180};
constexpr size_t kMaxFileBytes = 300 * 1024;
constexpr int kMinBeatsPerMinute = 100;

class AssetgenMusicModules : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    for (int i = 0; i < kModuleCount; ++i) bytes_[i] = BuildModule(i);
  }
  const std::vector<uint8_t>& Bytes() const { return bytes_[GetParam()]; }
  static std::vector<uint8_t> bytes_[kModuleCount];
};
std::vector<uint8_t> AssetgenMusicModules::bytes_[kModuleCount];

TEST_P(AssetgenMusicModules, AreSmallAndTheSameOnEveryBuild) {
  EXPECT_LT(Bytes().size(), kMaxFileBytes);
  EXPECT_EQ(Bytes(), BuildModule(GetParam()));
}

TEST_P(AssetgenMusicModules, PlayCleanlyForTheirPlaylistLength) {
  const RenderedModule rendered = RenderModule(Bytes());
  EXPECT_EQ(rendered.log, "");
  EXPECT_EQ(rendered.title, kTrackTitles[static_cast<size_t>(GetParam())]);
  const int slot = kPlaylistSeconds[GetParam()];
  EXPECT_LE(rendered.durationSeconds, slot);
  EXPECT_GE(rendered.durationSeconds, slot - 5);
  // Rendering stops within a chunk of the song's end.
  EXPECT_NEAR(static_cast<double>(rendered.stereo.size() / 2) / kRenderRate, rendered.durationSeconds, 0.5);

  // Loud enough to hear, never clipping.
  float peak = 0.0f;
  double energy = 0.0;
  for (float v : rendered.stereo) {
    peak = std::max(peak, std::fabs(v));
    energy += static_cast<double>(v) * v;
  }
  const double rmsDb = 10.0 * std::log10(energy / static_cast<double>(rendered.stereo.size()));
  EXPECT_LT(peak, 0.95f);
  EXPECT_GT(rmsDb, -26.0);

  // The song rings out: its last half second is close to silence.
  const size_t tail = static_cast<size_t>(kRenderRate) / 2 * 2;
  float tailPeak = 0.0f;
  for (size_t i = rendered.stereo.size() - tail; i < rendered.stereo.size(); ++i) {
    tailPeak = std::max(tailPeak, std::fabs(rendered.stereo[i]));
  }
  EXPECT_LT(tailPeak, 0.02f);
}

// Every whole minute of the song, and every minute-long window, gives the picture
// show its beats.
TEST_P(AssetgenMusicModules, DriveThePictureShowsBeats) {
  const RenderedModule rendered = RenderModule(Bytes());
  const BeatTrace trace = TraceBeats(BassSums(rendered.stereo, kRenderRate));
  constexpr size_t kMinute = 60 * kVideoFramesPerSecond;
  ASSERT_GE(trace.beats.size(), 2 * kMinute);
  for (size_t from = 0; from + kMinute <= trace.beats.size(); from += kVideoFramesPerSecond) {
    EXPECT_GE(CountBeats(trace, from, from + kMinute), kMinBeatsPerMinute) << "minute from " << from / 60 << " s";
  }
  // The kick drum swells the info window's object to about its own shape.
  const float loudest = *std::max_element(trace.levels.begin(), trace.levels.end());
  EXPECT_GT(loudest, 40.0f);
  EXPECT_LT(loudest, 120.0f);
}

INSTANTIATE_TEST_SUITE_P(Tracks, AssetgenMusicModules, ::testing::Range(0, kModuleCount),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return "Track" + std::to_string(param.param + 1);
                         });

class AssetgenMusicWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("assetgen_music_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(AssetgenMusicWrite, WritesTheTenFilesUnderMuza) {
  std::string error;
  ASSERT_TRUE(WriteModules(dir_.string(), error)) << error;
  for (int i = 0; i < kModuleCount; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "%02d.xm", i + 1);
    std::ifstream in(dir_ / "muza" / name, std::ios::binary);
    ASSERT_TRUE(in) << name;
    const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, BuildModule(i)) << name;
  }
}

TEST_F(AssetgenMusicWrite, ReportsAFolderItCannotCreate) {
  std::filesystem::create_directories(dir_);
  std::ofstream(dir_ / "muza") << "a file where the folder should be";
  std::string error;
  EXPECT_FALSE(WriteModules(dir_.string(), error));
  EXPECT_NE(error.find("muza"), std::string::npos) << error;
}

TEST(AssetgenMusicTitles, FitTheModuleTitleField) {
  for (std::string_view title : kTrackTitles) {
    EXPECT_FALSE(title.empty());
    EXPECT_LE(title.size(), 20u) << title;
  }
}

}  // namespace
}  // namespace assetgen::music::testing
