#pragma once
// The sound of one track: which timbre each instrument role takes and how it is
// shaped. The instrument builder turns it into the module's instruments.

#include "tools/assetgen/music/drum_synth.h"

namespace assetgen::music {

enum class Timbre { kSaw, kSquare, kTriangle, kOrgan, kMellowSaw, kHollow };

struct Palette {
  KickRecipe kick;
  SnareRecipe snare;
  HatRecipe closedHat;
  Timbre bass = Timbre::kSaw;
  double bassCutoffStart = 14;  // harmonics
  double bassCutoffEnd = 6;
  Timbre lead = Timbre::kSaw;
  double leadCutoff = 18;
  int leadVibratoDepth = 3;     // 0..15
  Timbre pad = Timbre::kMellowSaw;
  double padCutoff = 9;
  double padAttackSeconds = 0.25;
  Timbre pluck = Timbre::kSquare;
  double pluckCutoffStart = 20;
  double pluckCutoffEnd = 5;
  Timbre keys = Timbre::kTriangle;
  uint32_t seed = 1;
};

}  // namespace assetgen::music
