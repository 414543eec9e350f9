#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "tools/assetgen/music/arrangement.h"

namespace assetgen::music {
namespace {

struct Slot {
  int seconds;
  int bpm;
};

class AssetgenMusicArrangement : public ::testing::TestWithParam<Slot> {};

TEST_P(AssetgenMusicArrangement, FillsTheSlotWithAWholeForm) {
  const auto [seconds, bpm] = GetParam();
  const Arrangement a = PlanArrangement(seconds, bpm);
  ASSERT_GE(a.sections.size(), 6u);
  EXPECT_EQ(a.sections.front().kind, SectionKind::kIntro);
  EXPECT_EQ(a.sections[a.sections.size() - 2].kind, SectionKind::kOutro);
  EXPECT_EQ(a.sections.back().kind, SectionKind::kTail);
  int row = 0;
  for (const Section& s : a.sections) {
    EXPECT_EQ(s.startRow, row);
    if (s.kind == SectionKind::kOutro) {
      EXPECT_EQ(s.rows % kRowsPerBar, 0) << "outro not in whole bars";
      EXPECT_GE(s.Bars(), 8);
      EXPECT_LT(s.Bars(), 12);
    } else if (s.kind != SectionKind::kTail) {
      EXPECT_EQ(s.rows % 64, 0) << "section not in whole patterns";
    }
    row += s.rows;
  }
  EXPECT_EQ(row, a.totalRows);
  // The final chord rings for a few seconds, not over a stretch of empty rows.
  EXPECT_GE(a.sections.back().rows, kMinTailRows);
  EXPECT_LE(a.sections.back().rows, kMaxTailRows);
  // The song lasts as long as the countdown of its slot runs at 60 frames per
  // second (61 frames to a counted second), to within half a row.
  const double songSeconds = a.totalRows * 15.0 / bpm;
  EXPECT_NEAR(songSeconds, seconds * 61.0 / 60.0 + kPastCountdownSeconds, 7.5 / bpm);
  for (SectionKind kind : {SectionKind::kBuild, SectionKind::kVerse, SectionKind::kChorus, SectionKind::kBreak}) {
    EXPECT_TRUE(std::any_of(a.sections.begin(), a.sections.end(), [kind](const Section& s) { return s.kind == kind; }))
        << "missing section kind " << static_cast<int>(kind);
  }
}

INSTANTIATE_TEST_SUITE_P(Slots, AssetgenMusicArrangement,
                         ::testing::Values(Slot{336, 124}, Slot{222, 108}, Slot{292, 96}, Slot{299, 128},
                                           Slot{346, 84}, Slot{264, 100}, Slot{322, 138}, Slot{218, 118},
                                           Slot{197, 164}, Slot{180, 90}, Slot{240, 80}, Slot{600, 200}));

TEST(AssetgenMusicArrangementLimits, RefusesASlotTooShortForTheForm) {
  EXPECT_THROW(PlanArrangement(40, 120), std::invalid_argument);
}

}  // namespace
}  // namespace assetgen::music
