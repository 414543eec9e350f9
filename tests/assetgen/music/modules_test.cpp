#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "tests/assetgen/music/bass_beats.h"
#include "tests/assetgen/music/rendered_module.h"
#include "tests/support/sound_levels.h"
#include "tools/assetgen/music/modules.h"
#include "tools/assetgen/music/track_titles.h"

namespace assetgen::music::testing {
namespace {

// The playlist's lengths, in seconds.
constexpr int kPlaylistSeconds[kModuleCount] = {336, 222, 292, 299, 346, 264, 322, 218, 197, 180};
constexpr size_t kMaxFileBytes = 300 * 1024;
constexpr int kMinBeatsPerMinute = 100;

// The song sounds until shortly before its end, and it ends in a fade: the level
// falls over its last seconds to far below the song's usual level, with no sudden
// drop from loud to silent in its last second.
void ExpectAnEndingNotACut(const RenderedModule& rendered) {
  constexpr size_t kWindow = kRenderRate / 20;
  constexpr int kSecond = 20;
  const std::vector<double> levels =
      scn_test::WindowLevelsDb(rendered.stereo.data(), rendered.stereo.size() / 2, kWindow);
  const int last = scn_test::LastSoundingWindow(levels);
  ASSERT_GE(last, 4 * kSecond);
  EXPECT_GE(last, static_cast<int>(levels.size()) - 3 * kSecond / 2) << "silence at the end";
  std::vector<double> sorted(levels.begin(), levels.begin() + last);
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
  const double median = sorted[sorted.size() / 2];
  const double end = levels[static_cast<size_t>(last)];
  EXPECT_LT(end, median - 20.0) << "the sound stops at full level";
  EXPECT_LT(end, levels[static_cast<size_t>(last - 3 * kSecond)] - 12.0) << "no fade over the last seconds";
  for (int i = last - kSecond; i < last; ++i) {
    EXPECT_LT(levels[static_cast<size_t>(i)] - levels[static_cast<size_t>(i + 1)], 12.0)
        << "a cut " << (last - i) * 0.05 << " s before the end";
  }
  // The drop into silence after the last window is a small one too.
  if (last + 1 < static_cast<int>(levels.size())) {
    EXPECT_LT(levels[static_cast<size_t>(last)], scn_test::kSilenceDb + 12.0) << "the sound is cut off";
  }
}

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
  // As long as the player's countdown of the slot really runs (61 frames to a
  // counted second at 60 frames per second), and a little longer.
  const double countdownSeconds = kPlaylistSeconds[GetParam()] * 61.0 / 60.0;
  EXPECT_GE(rendered.durationSeconds, countdownSeconds);
  EXPECT_LE(rendered.durationSeconds, countdownSeconds + 1.2);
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

  ExpectAnEndingNotACut(rendered);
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
