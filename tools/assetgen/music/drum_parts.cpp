/*
 * Turns groove strings into notes in a Score, where each character stands for one row of a bar.
 * WriteDrumBar looks up the pair of bars for the style, picks one of them and sends its kick,
 * backbeat and hat lines to separate channels. A volume there is the product of a base, the
 * strength of the character and the caller's level. The fill, roll, crash and riser writers
 * compute their own volumes and write straight to the score. Nothing is kept between calls, so
 * bars can be written in whatever order the arrangement needs.
 */
#include "tools/assetgen/music/drum_parts.h"

#include <cmath>
#include <string_view>

#include "tools/assetgen/music/arrangement.h"
#include "tools/assetgen/music/instruments.h"

namespace assetgen::music {
namespace {

// One bar in sixteenths: 'X' accent, 'x' normal, 'g' ghost, 'o' open hat, '.' rest.
struct Groove {
  std::string_view kick;
  std::string_view backbeat;
  std::string_view hats;
  bool clap;  // backbeat on the clap rather than the snare
};

// Two bars that belong together: both use the same backbeat instrument, and the turnaround varies
// the pattern of the main bar.
struct GrooveSet {
  Groove main;
  Groove turnaround;
};

GrooveSet GroovesOf(DrumStyle style) {
  switch (style) {
    case DrumStyle::kFourFloor:
      return {{"X...X...X...X...", "....X.......X...", "g.o.g.o.g.o.g.o.", true},
              {"X...X...X...X..x", "....X.......X.g.", "g.o.g.o.g.oggo.o", true}};
    case DrumStyle::kTrance:
      return {{"X...X...X...X...", "....X.......X...", "ggoxggoxggoxggox", true},
              {"X...X...X...X...", "....X.......X..g", "ggoxggoxggoxgxox", true}};
    case DrumStyle::kBreakbeat:
      return {{"X.........X.x...", "....X..g.g..X..g", "x.x.x.x.x.x.x.o.", false},
              {"X..x......X.....", "....X..g.g..X.gX", "x.x.x.x.x.xgx.o.", false}};
    case DrumStyle::kHalfTime:
      return {{"X.....x...x.....", "........X.......", "x.x.x.x.x.x.x.x.", false},
              {"X.....x.x.......", "........X.....g.", "x.x.x.x.x.x.xgo.", false}};
    case DrumStyle::kDrumAndBass:
      return {{"X.........X.....", "....X..g....X...", "x.x.x.x.x.x.x.x.", false},
              {"X.........X..x..", "....X..g....X.g.", "x.x.x.x.x.x.xxo.", false}};
    case DrumStyle::kElectro:
      return {{"X...X...X...X.x.", "....X.......X...", "xgxgxgxgxgxgxgxg", true},
              {"X...X...X..xX.x.", "....X.......X.X.", "xgxgxgxgxgxgxgog", true}};
    case DrumStyle::kPop:
      return {{"X.....x.X.....x.", "....X.......X...", "x.x.x.x.x.x.x.x.", false},
              {"X.....x.X.x...x.", "....X.......X..g", "x.x.x.x.x.x.x.o.", false}};
    case DrumStyle::kBallad:
      return {{"X.......X.x.....", "....X.......X...", "x.x.x.x.x.x.x.x.", false},
              {"X.......X.x...x.", "....X.......X.g.", "x.x.x.x.x.x.x.o.", false}};
  }
  return {};
}

// Gives the factor by which a character scales its line's base volume. An open hat has the same
// factor as a normal hit, because WriteHats already gives it a lower base.
double Strength(char c) {
  switch (c) {
    case 'X': return 1.0;
    case 'x': return 0.8;
    case 'o': return 0.8;
    case 'g': return 0.4;
    default: return 0.0;
  }
}

// Rounds to the nearest whole volume: a ghost hat at full level is 34 * 0.4 = 13.6, which becomes
// 14.
int Scaled(double base, double strength, double level) {
  return static_cast<int>(std::lround(base * strength * level));
}

// Writes one line of a groove into one channel, starting at the bar's first row. The line must
// hold at least kRowsPerBar characters, as the loop indexes it without looking at its length.
void WriteLine(Score& score, int row, int channel, std::string_view line, uint8_t instrument, double base,
               double level) {
  for (int step = 0; step < kRowsPerBar; ++step) {
    const char c = line[static_cast<size_t>(step)];
    if (c == '.') continue;
    score.Note(row + step, channel, 48, instrument, Scaled(base, Strength(c), level));
  }
}

// Differs from WriteLine in that the character also picks the instrument. Both hats go to one
// channel, so the next closed hat takes over from an open one that is still ringing.
void WriteHats(Score& score, int row, std::string_view line, double level) {
  for (int step = 0; step < kRowsPerBar; ++step) {
    const char c = line[static_cast<size_t>(step)];
    if (c == '.') continue;
    const bool open = c == 'o';
    // At full level an open hat gets 28 * 0.8 = 22.4, so 22, and a normal closed hat 34 * 0.8 =
    // 27.2, so 27.
    score.Note(row + step, kHatChannel, 48, InstrumentNumber(open ? InstrumentId::kOpenHat : InstrumentId::kClosedHat),
               Scaled(open ? 28 : 34, Strength(c), level));
  }
}

}  // namespace

// A layer that is switched off writes nothing at all, which leaves its channel as it was in this
// bar.
void WriteDrumBar(Score& score, int row, DrumStyle style, bool variation, DrumLayers layers, double level) {
  const GrooveSet set = GroovesOf(style);
  const Groove& groove = variation ? set.turnaround : set.main;
  if (layers.kick) WriteLine(score, row, kKickChannel, groove.kick, InstrumentNumber(InstrumentId::kKick), 64, level);
  if (layers.backbeat) {
    const InstrumentId id = groove.clap ? InstrumentId::kClap : InstrumentId::kSnare;
    WriteLine(score, row, kSnareChannel, groove.backbeat, InstrumentNumber(id), 50, level);
  }
  if (layers.hats) WriteHats(score, row, groove.hats, level);
}

void WriteTomFill(Score& score, int row) {
  // The kick drum tuned up makes the toms.
  static constexpr int kSteps[] = {8, 10, 12, 14};
  // Falling pitches, 14, 11, 7 and 4 above the 48 at which the groove plays the same kick. Each
  // entry pairs with the step at the same index, so both arrays must keep the same length.
  static constexpr int kPitches[] = {62, 59, 55, 52};
  for (size_t i = 0; i < std::size(kSteps); ++i) {
    score.Note(row + kSteps[i], kPercChannel, kPitches[i], InstrumentNumber(InstrumentId::kKick), 34);
  }
}

// Takes the clap or the snare according to the style's main groove, so that the roll matches the
// backbeat around it.
void WriteSnareRoll(Score& score, int row, int bars, DrumStyle style) {
  const bool clap = GroovesOf(style).main.clap;
  const uint8_t instrument = InstrumentNumber(clap ? InstrumentId::kClap : InstrumentId::kSnare);
  const int rows = bars * kRowsPerBar;
  for (int r = 0; r < rows; ++r) {
    // The first half skips odd rows and the second half plays each row. Two bars of 16 rows give
    // hits on rows 0, 2, 4 up to 14, then on rows 16 to 31.
    const bool sixteenths = r >= rows / 2;
    if (!sixteenths && r % 2 != 0) continue;
    const double progress = static_cast<double>(r) / rows;
    // Progress stays below 1, so over 32 rows the volume runs from 14 to 14 + 38 * 31 / 32 = 50.8,
    // cut to 50.
    score.Note(row + r, kSnareChannel, 48, instrument, static_cast<int>(14 + 38 * progress));
  }
}

void WriteCrash(Score& score, int row, double level) {
  score.Note(row, kFxChannel, 48, InstrumentNumber(InstrumentId::kCrash), static_cast<int>(30 * level));
}

// Starts one held note and then changes only its volume, so the noise is not struck again on each
// row.
void WriteRiser(Score& score, int row, int rows) {
  score.Note(row, kFxChannel, 48, InstrumentNumber(InstrumentId::kRiser), 2);
  for (int r = 1; r < rows; ++r) {
    const double progress = static_cast<double>(r) / rows;
    // Squaring keeps the swell low at first and steep near the end: over 16 rows, row 8 has volume
    // 6 and row 15 has 16.
    score.Volume(row + r, kFxChannel, static_cast<int>(2 + 16 * progress * progress));
  }
  // The riser instrument holds its envelope until key off, so without this the noise would go on
  // sounding. It falls on the first row after the swell, in the channel that WriteCrash also uses.
  score.KeyOff(row + rows, kFxChannel);
}

}  // namespace assetgen::music
