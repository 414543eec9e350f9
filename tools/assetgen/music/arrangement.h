#pragma once
// The form of a track: intro, build-ups, verses, choruses, breaks, outro and the
// final ringing chord, sized so that the song sounds for as long as the player's
// countdown of its playlist length really runs.

#include <vector>

namespace assetgen::music {

constexpr int kRowsPerBeat = 4;
constexpr int kRowsPerBar = 16;
constexpr int kSpeed = 6;  // ticks per row: one row is 15 / BPM seconds

enum class SectionKind { kIntro, kBuild, kVerse, kChorus, kBreak, kOutro, kTail };

struct Section {
  SectionKind kind;
  int startRow;
  int rows;
  int round;  // how many sections of this kind came before
  int Bars() const { return rows / kRowsPerBar; }
};

struct Arrangement {
  std::vector<Section> sections;  // back to back from row 0
  int totalRows;
};

// The player counts a second off once more than 1000 ms have passed, at the first
// frame after that: at 60 frames per second a counted second lasts 61 frames.
constexpr double kCountedSecondSeconds = 61.0 / 60.0;
// How long the song goes on past the countdown's real end. Its final fade falls
// below hearing about a second before the song ends, near the countdown's end;
// the old track plays on through the tonearm's 1.5 s sweep that follows, and the
// next track's countdown starts up to half a second short, so the pause between
// two tracks stays between about one and one and a half seconds.
constexpr double kPastCountdownSeconds = 0.9;
// Rows of the final ringing chord: the remainder of whole bars goes to the outro.
constexpr int kMinTailRows = 32;
constexpr int kMaxTailRows = kMinTailRows + kRowsPerBar - 1;

// The song's length for a playlist slot of `seconds`.
double SongSeconds(int seconds);

Arrangement PlanArrangement(int seconds, int bpm);

}  // namespace assetgen::music
