/*
 * Composes melodies with seeded generators over one four-chord plan and checks the notes by their
 * properties: key, range, timing, the return of the first phrase, step size and variety. The
 * parameterised tests run for both the sparse and the normal plan, and a last test compares whole
 * melodies by seed. Time is counted in rows, 16 to a bar and 4 to a beat.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/assetgen/music/melody.h"

namespace assetgen::music {
namespace {

MelodyPlan Plan(bool sparse) {
  return {5, kMinorMode, {{0, Quality::kMinor7}, {5, Quality::kMinor}, {10, Quality::kMajor}, {3, Quality::kMajor}},
          16, 56, sparse, false};
}

bool Contains(const std::vector<int>& classes, int pitch) {
  // Needs a pitch of 0 or more: in C++ -1 % 12 is -1, which matches no class from 0 to 11.
  return std::find(classes.begin(), classes.end(), pitch % 12) != classes.end();
}

class AssetgenMusicMelody : public ::testing::TestWithParam<bool> {};

TEST_P(AssetgenMusicMelody, StaysInKeyRangeAndTime) {
  const MelodyPlan plan = Plan(GetParam());
  Rng rng(42);
  const std::vector<MelodyNote> notes = ComposeMelody(plan, rng);
  ASSERT_FALSE(notes.empty());
  for (size_t i = 0; i < notes.size(); ++i) {
    const MelodyNote& n = notes[i];
    // The chord is that of the bar where the note starts: row 70 is in bar 4, and 4 % 4 brings
    // back chord 0.
    const Chord& chord = plan.chords[static_cast<size_t>(n.row / 16) % plan.chords.size()];
    EXPECT_GE(n.pitch, plan.low);
    EXPECT_LE(n.pitch, plan.low + 19);
    EXPECT_GT(n.length, 0);
    EXPECT_TRUE(Contains(ScaleForChord(plan.keyRoot, plan.mode, chord), n.pitch)) << "row " << n.row;
    if (n.row % 4 == 0) {
      EXPECT_TRUE(Contains(ChordPitchClasses(plan.keyRoot, chord), n.pitch)) << "beat " << n.row;
    }
    // Comparing neighbours also proves the notes are in row order; a note may end on the row where
    // the next begins.
    if (i + 1 < notes.size()) {
      EXPECT_LE(n.row + n.length, notes[i + 1].row) << "overlap at " << n.row;
    }
  }
  EXPECT_LE(notes.back().row + notes.back().length, plan.bars * 16);
  // The last note rests on the root of the last chord.
  EXPECT_EQ(notes.back().pitch % 12, (plan.keyRoot + plan.chords.back().root) % 12);
}

TEST_P(AssetgenMusicMelody, ThirdPhraseRestatesTheFirst) {
  const MelodyPlan plan = Plan(GetParam());
  Rng rng(7);
  const std::vector<MelodyNote> notes = ComposeMelody(plan, rng);
  std::vector<std::pair<int, int>> first, third;
  for (const MelodyNote& n : notes) {
    if (n.row < 64) first.push_back({n.row, n.pitch});
    // Shifted by 128 rows so that both phrases count from 0; lengths are not compared.
    if (n.row >= 128 && n.row < 192) third.push_back({n.row - 128, n.pitch});
  }
  // Two empty phrases would compare equal.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, third);
}

TEST_P(AssetgenMusicMelody, MovesMostlyByStepAndVaries) {
  Rng rng(11);
  const std::vector<MelodyNote> notes = ComposeMelody(Plan(GetParam()), rng);
  int leaps = 0;
  std::vector<int> distinct;
  for (size_t i = 1; i < notes.size(); ++i) {
    if (std::abs(notes[i].pitch - notes[i - 1].pitch) > 7) ++leaps;
    if (std::find(distinct.begin(), distinct.end(), notes[i].pitch) == distinct.end()) distinct.push_back(notes[i].pitch);
  }
  // At most one leap to ten notes: 40 notes allow 4.
  EXPECT_LE(leaps * 10, static_cast<int>(notes.size()));
  EXPECT_GE(distinct.size(), 6u);
}

TEST(AssetgenMusicMelodySeed, SameSeedSameMelody) {
  Rng a(5), b(5), c(6);
  const auto first = ComposeMelody(Plan(false), a);
  const auto second = ComposeMelody(Plan(false), b);
  const auto other = ComposeMelody(Plan(false), c);
  auto pitches = [](const std::vector<MelodyNote>& v) {
    std::vector<int> p;
    // Packs pitch and row into one number, pitch 60 at row 12 giving 60012; the two stay separable
    // while rows are below 1000.
    for (const auto& n : v) p.push_back(n.pitch * 1000 + n.row);
    return p;
  };
  EXPECT_EQ(pitches(first), pitches(second));
  EXPECT_NE(pitches(first), pitches(other));
}

INSTANTIATE_TEST_SUITE_P(Density, AssetgenMusicMelody, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "Sparse" : "Normal"; });

}  // namespace
}  // namespace assetgen::music
