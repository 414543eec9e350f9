/*
 * Composes a module for each track style and checks it against the arrangement planned from the
 * same length and tempo, then tests the score on its own with small hand-made cases. The module
 * tests unroll the order list with Rows, so that a cell can be found by its row from the song's
 * start, the same count the arrangement's sections use. The score tests cover which of two writes
 * to a cell wins and how rows are cut into patterns.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/assetgen/music/arrangement.h"
#include "tools/assetgen/music/composer.h"
#include "tools/assetgen/music/instruments.h"
#include "tools/assetgen/music/score.h"
#include "tools/assetgen/music/tonal_parts.h"
#include "tools/assetgen/music/track_style.h"

namespace assetgen::music {
namespace {

// The module's rows in playing order, each with its cells.
struct SongRow {
  int row;  // from the song's start
  const xm::Pattern* pattern;
  int patternRow;
  const xm::Cell& At(int channel) const { return pattern->At(patternRow, channel); }
};

// A pattern that the orders name twice appears twice, under different song rows. The result points
// into the module's patterns, so the module must outlive it and stay unchanged.
std::vector<SongRow> Rows(const xm::Module& module) {
  std::vector<SongRow> rows;
  int row = 0;
  for (uint8_t order : module.orders) {
    const xm::Pattern& pattern = module.patterns[order];
    for (int r = 0; r < pattern.rows; ++r) rows.push_back({row++, &pattern, r});
  }
  return rows;
}

class AssetgenMusicComposer : public ::testing::TestWithParam<int> {
 protected:
  // The test parameter is an index into TrackStyles().
  const TrackStyle& Style() const { return TrackStyles()[static_cast<size_t>(GetParam())]; }
};

TEST_P(AssetgenMusicComposer, OrdersPlayTheWholeArrangementWithSharedPatterns) {
  const xm::Module module = ComposeModule(Style());
  const Arrangement arrangement = PlanArrangement(Style().seconds, Style().bpm);
  EXPECT_EQ(static_cast<int>(Rows(module).size()), arrangement.totalRows);
  EXPECT_LE(module.patterns.size(), module.orders.size());
  for (size_t i = 0; i < module.patterns.size(); ++i) {
    // Compares every pair once: two equal patterns would mean that a repeat was stored again
    // instead of being shared through the orders.
    for (size_t j = i + 1; j < module.patterns.size(); ++j) EXPECT_FALSE(module.patterns[i] == module.patterns[j]);
  }
  EXPECT_EQ(module.instruments.size(), static_cast<size_t>(InstrumentId::kCount));
  EXPECT_EQ(module.bpm, Style().bpm);
}

TEST_P(AssetgenMusicComposer, KickOnTheDownbeatOfEveryVerseAndChorusBar) {
  const xm::Module module = ComposeModule(Style());
  const std::vector<SongRow> rows = Rows(module);
  for (const Section& s : PlanArrangement(Style().seconds, Style().bpm).sections) {
    if (s.kind != SectionKind::kVerse && s.kind != SectionKind::kChorus) continue;
    for (int bar = 0; bar < s.Bars(); ++bar) {
      // Indexing by song row works because Rows numbers the rows without gaps from 0, as the
      // sections do.
      const xm::Cell& kick = rows[static_cast<size_t>(s.startRow + bar * kRowsPerBar)].At(kKickChannel);
      EXPECT_EQ(kick.instrument, InstrumentNumber(InstrumentId::kKick)) << "bar " << bar << " of " << s.startRow;
      EXPECT_EQ(kick.volume, xm::VolumeColumn(64));
    }
  }
}

TEST_P(AssetgenMusicComposer, SwingDelaysOnlyTheOffSixteenths) {
  const xm::Module module = ComposeModule(Style());
  int delayed = 0;
  for (const SongRow& r : Rows(module)) {
    for (int channel = 0; channel < kChannelCount; ++channel) {
      const xm::Cell& cell = r.At(channel);
      if (cell.effect != xm::kEffectExtended) continue;
      ++delayed;
      // Rows are counted from the song's start, so the odd ones are the off sixteenths.
      EXPECT_EQ(r.row % 2, 1) << "row " << r.row;
      // The parameter joins the note delay command and the number of ticks in one byte.
      EXPECT_EQ(cell.param, xm::kExtendedNoteDelay | Style().swingTicks);
    }
  }
  if (Style().swingTicks == 0) {
    EXPECT_EQ(delayed, 0);
  } else {
    // A swung track needs well over a few delays; otherwise the loop would also pass with next to
    // none.
    EXPECT_GT(delayed, 100);
  }
}

TEST_P(AssetgenMusicComposer, PitchedPartsStayInTheirRegisters) {
  const xm::Module module = ComposeModule(Style());
  struct Register {
    int channel;
    int low, high;
  };
  // Both ends are included: the bass may span 24 semitones, the lead and the two pad channels
  // checked here 19.
  const Register registers[] = {
      {kBassChannel, kBassLow, kBassLow + 24},
      {kLeadChannel, Style().leadLow, Style().leadLow + 19},
      {kPad1Channel, Style().padLow, Style().padLow + 19},
      {kPad4Channel, Style().padLow, Style().padLow + 19},
  };
  for (const SongRow& r : Rows(module)) {
    for (const Register& reg : registers) {
      const xm::Cell& cell = r.At(reg.channel);
      // Empty cells and releases carry no pitch.
      if (cell.note == 0 || cell.note == xm::kNoteKeyOff) continue;
      const int pitch = cell.note - xm::kNoteC0;
      EXPECT_GE(pitch, reg.low) << "channel " << reg.channel << " row " << r.row;
      EXPECT_LE(pitch, reg.high) << "channel " << reg.channel << " row " << r.row;
    }
  }
}

// Range leaves out its end, so the indices run from 0 to 9 and the tests are named Track1 to
// Track10.
INSTANTIATE_TEST_SUITE_P(Tracks, AssetgenMusicComposer, ::testing::Range(0, 10),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return "Track" + std::to_string(param.param + 1);
                         });

TEST(AssetgenMusicScore, CellsKeepWhatWasWrittenFirstWhereTheyShould) {
  Score score(4);
  score.Note(0, kLeadChannel, 60, 9, 40);
  score.KeyOff(0, kLeadChannel);  // the note stays
  score.Volume(0, kLeadChannel, 10);  // the note's volume stays
  // The cell stores pitch 60 as note 61, one higher, since 0 marks a cell without a note.
  EXPECT_EQ(score.At(0, kLeadChannel), (xm::Cell{61, 9, xm::VolumeColumn(40), 0, 0}));
  EXPECT_TRUE(score.Effect(0, kLeadChannel, xm::kEffectSetPanning, 10));
  // The first effect keeps the cell; the refusal is reported as false and the parameter stays 10.
  EXPECT_FALSE(score.Effect(0, kLeadChannel, xm::kEffectSetPanning, 20));
  EXPECT_EQ(score.At(0, kLeadChannel).param, 10);
  score.KeyOff(1, kLeadChannel);
  score.Note(1, kLeadChannel, 62, 9, 99);  // a note replaces the release; volume capped
  EXPECT_EQ(score.At(1, kLeadChannel), (xm::Cell{63, 9, xm::VolumeColumn(64), 0, 0}));
  score.KeyOff(4, kLeadChannel);  // past the end: ignored
  // Unlike a release, a note past the last row is an error, and so is pitch 96.
  EXPECT_THROW(score.Note(4, kLeadChannel, 60, 9, 40), std::out_of_range);
  EXPECT_THROW(score.Note(0, kLeadChannel, 96, 9, 40), std::out_of_range);
}

TEST(AssetgenMusicScore, CutsPatternsAndSharesRepeats) {
  Score score(10);
  score.Note(0, kKickChannel, 48, 1, 64);
  score.Note(4, kKickChannel, 48, 1, 64);
  score.Note(9, kBassChannel, 30, 8, 40);
  xm::Module module;
  // The numbers are the rows where patterns end, giving rows 0 to 3, 4 to 7 and 8 to 9. The first
  // two hold the same kick and become one pattern, hence the orders 0, 0, 1.
  score.ToPatterns({4, 8, 10}, module);
  EXPECT_EQ(module.orders, (std::vector<uint8_t>{0, 0, 1}));
  ASSERT_EQ(module.patterns.size(), 2u);
  EXPECT_EQ(module.patterns[0].rows, 4);
  EXPECT_EQ(module.patterns[1].rows, 2);
  // Song row 9 is row 1 of the pattern that starts at row 8, and pitch 30 is stored as 31.
  EXPECT_EQ(module.patterns[1].At(1, kBassChannel).note, 31);
}

}  // namespace
}  // namespace assetgen::music
