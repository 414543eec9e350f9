#pragma once
// The form of a track: intro, build-ups, verses, choruses, breaks, outro and the
// final ringing chord, sized so that the song lasts its playlist length.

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

// Seconds of the song that stay silent-free before its slot in the playlist ends.
constexpr double kEndMarginSeconds = 1.5;

Arrangement PlanArrangement(int seconds, int bpm);

}  // namespace assetgen::music
