#pragma once
// What makes each track its own: tempo, key, harmony, grooves and sound.

#include <cstdint>
#include <vector>

#include "tools/assetgen/music/palette.h"
#include "tools/assetgen/music/theory.h"

namespace assetgen::music {

enum class DrumStyle { kFourFloor, kTrance, kBreakbeat, kHalfTime, kDrumAndBass, kElectro, kPop, kBallad };
enum class BassStyle { kOffbeat, kOctaves, kRolling, kFunk, kSustain, kSyncopated };
enum class ArpStyle { kUp, kUpDown, kBroken };

struct TrackStyle {
  const char* title;          // module title, at most 20 characters
  int seconds;                // the playlist length the module is made to fill
  int bpm;                    // beats per minute; rows are sixteenth notes
  int keyRoot;                // pitch class of the key, 0 = C
  Mode mode;
  std::vector<Chord> verse;   // one chord per bar, repeated
  std::vector<Chord> chorus;
  DrumStyle drums;
  BassStyle bass;
  ArpStyle arp;
  int swingTicks;             // delay of the off sixteenths, in ticks of 6
  bool sparseMelody;          // longer melody notes, for fast tempos
  int leadLow;                // lowest pitch of the lead's range
  int padLow;                 // lowest pitch of the pad voicings
  Palette palette;
  uint32_t seed;              // melody choices
};

// The ten tracks of the playlist, in order.
const std::vector<TrackStyle>& TrackStyles();

}  // namespace assetgen::music
