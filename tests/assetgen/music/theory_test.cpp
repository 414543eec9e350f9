/*
 * Checks the harmony helpers against worked examples: the pitch classes of a chord, the scale to
 * play over it, the search for pitches of a class, and the voicing of chords. Chord roots are
 * semitones above the key root, and classes are pitches modulo 12. Voicing is tested over a
 * progression, each result being handed to the next call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tools/assetgen/music/theory.h"

namespace assetgen::music {
namespace {

TEST(AssetgenMusicTheory, ChordPitchClassesInTheKey) {
  struct Case {
    int key;
    Chord chord;
    std::vector<int> classes;
  };
  // The order of the classes matters: they follow the chord from its root up and are not sorted.
  // In key 5 a chord on 8 starts at 13, which folds to 1, and goes on with 17, 20 and 24, giving
  // 5, 8 and 0.
  const Case cases[] = {
      {0, {0, Quality::kMajor}, {0, 4, 7}},          // C
      {9, {0, Quality::kMinor}, {9, 0, 4}},          // A minor
      {5, {8, Quality::kMajor7}, {1, 5, 8, 0}},      // D flat major 7 in F
      {4, {5, Quality::kDominant7}, {9, 1, 4, 7}},   // A7 in E
      {3, {7, Quality::kSus4}, {10, 3, 5}},          // B flat sus4 in E flat
      {0, {0, Quality::kAdd9}, {0, 4, 7, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChordPitchClasses(c.key, c.chord), c.classes) << c.key << " " << c.chord.root;
  }
}

TEST(AssetgenMusicTheory, ScaleForChordTakesTheChordsTones) {
  // D minor over A major: C becomes C sharp.
  EXPECT_EQ(ScaleForChord(2, kMinorMode, {7, Quality::kMajor}), (std::vector<int>{1, 2, 4, 5, 7, 9, 10}));
  // E dorian over C major 7: C sharp becomes C.
  EXPECT_EQ(ScaleForChord(4, kDorianMode, {8, Quality::kMajor7}), (std::vector<int>{0, 2, 4, 6, 7, 9, 11}));
  // A diatonic chord leaves the mode alone.
  EXPECT_EQ(ScaleForChord(0, kMajorMode, {9, Quality::kMinor}), (std::vector<int>{0, 2, 4, 5, 7, 9, 11}));
}

TEST(AssetgenMusicTheory, PitchHelpers) {
  EXPECT_EQ(PitchAtOrAbove(9, 48), 57);
  EXPECT_EQ(PitchAtOrAbove(0, 48), 48);
  // -1 stands for class 11, and the first such pitch from 48 up is 59.
  EXPECT_EQ(PitchAtOrAbove(-1, 48), 59);
  EXPECT_EQ(PitchesIn({0, 7}, 46, 62), (std::vector<int>{48, 55, 60}));
}

TEST(AssetgenMusicTheory, VoicingsHoldTheChordInRangeAndMoveLittle) {
  const int low = 43, high = 62;
  const std::vector<Chord> progression = {
      {0, Quality::kMinor7}, {5, Quality::kMinor}, {10, Quality::kMajor}, {3, Quality::kMajor}, {8, Quality::kMajor7}};
  std::vector<int> previous;
  for (const Chord& chord : progression) {
    const std::vector<int> voicing = VoiceChord(5, chord, 4, low, high, previous);
    // Stops the test here on a wrong size, because the lines below index four voices.
    ASSERT_EQ(voicing.size(), 4u);
    EXPECT_TRUE(std::is_sorted(voicing.begin(), voicing.end()));
    EXPECT_GE(voicing.front(), low);
    EXPECT_LE(voicing.back(), high);
    const std::vector<int> classes = ChordPitchClasses(5, chord);
    std::set<int> heard;
    for (int p : voicing) heard.insert(p % 12);
    // A triad spread over four voices doubles a tone, hence the set: each class has to be heard at
    // least once.
    for (int c : classes) EXPECT_TRUE(heard.count(c)) << "missing class " << c;
    for (size_t i = 1; i < voicing.size(); ++i) EXPECT_NE(voicing[i] - voicing[i - 1], 1) << "semitone rub";
    if (!previous.empty()) {
      int moved = 0;
      for (size_t i = 0; i < 4; ++i) moved += std::abs(voicing[i] - previous[i]);
      // The four voices together may move 12 semitones, an average of 3 each.
      EXPECT_LE(moved, 12) << "chord root " << chord.root;
    }
    previous = voicing;
  }
}

}  // namespace
}  // namespace assetgen::music
