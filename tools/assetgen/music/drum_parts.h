#pragma once
// Drum and effect lines: a bar of the track's groove, fills, rolls, crashes and
// risers, written into the score.

#include "tools/assetgen/music/score.h"
#include "tools/assetgen/music/track_style.h"

namespace assetgen::music {

struct DrumLayers {
  bool kick = true;
  bool backbeat = true;  // snare or clap
  bool hats = true;
};

// One bar of the groove at `row`; `variation` selects the turnaround bar of a
// four-bar phrase. `level` scales the volumes (0..1).
void WriteDrumBar(Score& score, int row, DrumStyle style, bool variation, DrumLayers layers, double level);
// Toms over the second half of the bar at `row`.
void WriteTomFill(Score& score, int row);
// Snare hits over `bars` bars from `row`, eighths then sixteenths, growing louder.
void WriteSnareRoll(Score& score, int row, int bars, DrumStyle style);
void WriteCrash(Score& score, int row, double level);
// Noise swelling over `rows` rows from `row`, released at its end.
void WriteRiser(Score& score, int row, int rows);

}  // namespace assetgen::music
