#pragma once
// Melodies in phrases: rhythm cells repeated and answered, pitches on chord tones at
// the beats and scale steps between them, an arch over each four bars and a
// cadence at the end of each phrase.

#include <vector>

#include "tools/assetgen/music/rng.h"
#include "tools/assetgen/music/theory.h"

namespace assetgen::music {

struct MelodyNote {
  int row;     // from the melody's start
  int length;  // rows
  int pitch;
  bool accent;
};

struct MelodyPlan {
  int keyRoot;
  Mode mode;
  std::vector<Chord> chords;  // one per bar, repeated over the melody
  int bars;                   // a multiple of 4
  int low;                    // the lead's range: low .. low + 19
  bool sparse;                // longer notes
  bool lift;                  // a higher arch (choruses)
};

std::vector<MelodyNote> ComposeMelody(const MelodyPlan& plan, Rng& rng);

}  // namespace assetgen::music
