// The ten tracks. Lengths are the playlist's; the rest gives each its own tempo,
// key, harmony, groove and sound.

#include <array>

#include "tools/assetgen/music/track_style.h"
#include "tools/assetgen/music/track_titles.h"

namespace assetgen::music {
namespace {

// Short names keep each chord progression on one line of the tables below. A chord there reads as
// semitones above the key root, then quality: in F, {8, kMaj7} is class (5 + 8) % 12 = 1, D flat
// major seventh.
constexpr Quality kMaj = Quality::kMajor;
constexpr Quality kMin = Quality::kMinor;
constexpr Quality kMaj7 = Quality::kMajor7;
constexpr Quality kMin7 = Quality::kMinor7;
constexpr Quality kDom7 = Quality::kDominant7;
constexpr Quality kSus4 = Quality::kSus4;
constexpr Quality kAdd9 = Quality::kAdd9;
constexpr Quality kSus2 = Quality::kSus2;

// Pitch classes of the keys.
enum Key { kC = 0, kD = 2, kEb = 3, kE = 4, kF = 5, kG = 7, kA = 9, kBb = 10 };

// Sets only what differs from track to track. The cutoffs, the lead vibrato, the pad attack and
// the remaining drum settings keep their defaults, so changing a default alters all the tracks at
// once. The five timbres share one type, as do the four drum numbers, so two swapped arguments
// still compile and merely change the sound.
Palette MakePalette(uint32_t seed, double kickEndHz, double kickDecay, double snareHz, double hatMetal,
                    Timbre bass, Timbre lead, Timbre pad, Timbre pluck, Timbre keys) {
  Palette p;
  // Separate from the seed at the end of each style, which drives the melody choices; either can
  // be changed without touching the other.
  p.seed = seed;
  p.kick.endHz = kickEndHz;
  p.kick.decayTau = kickDecay;
  p.snare.toneHz = snareHz;
  p.closedHat.metallic = hatMetal;
  p.bass = bass;
  p.lead = lead;
  p.pad = pad;
  p.pluck = pluck;
  p.keys = keys;
  return p;
}

// Each entry is filled by position, in the field order of TrackStyle, so a field added or moved
// there has to be matched in all ten entries. Neighbouring integers such as length and tempo, or
// leadLow and padLow, can be swapped without a compile error. The first entry asks for 5 * 60 + 36
// = 336 seconds at 124 beats per minute, which is 694.4 beats or 173.6 bars of sixteen rows.
std::vector<TrackStyle> MakeStyles() {
  using T = Timbre;
  // The position in this list is the module index, so the first entry becomes 01.xm, and moving an
  // entry also means renumbering its title. Titles are passed as bare pointers without their
  // length, so the text behind them must end in a null character. Progressions count one bar per
  // chord and may differ in length: the drum and bass track lists eight chords, mostly in pairs,
  // to hold each for two bars, while the others list four.
  std::vector<TrackStyle> s;
  // Warm house opener.
  s.push_back({kTrackTitles[0].data(), 5 * 60 + 36, 124, kF, kMinorMode,
               {{0, kMin7}, {5, kMin}, {10, kMaj}, {3, kMaj}},
               {{8, kMaj7}, {10, kMaj}, {7, kMin}, {0, kMin}},
               DrumStyle::kFourFloor, BassStyle::kOffbeat, ArpStyle::kUpDown, 0, false, 56, 43,
               MakePalette(101, 50, 0.14, 190, 0.5, T::kSaw, T::kSaw, T::kMellowSaw, T::kSquare, T::kTriangle),
               1001});
  // Swung funk breaks in dorian.
  s.push_back({kTrackTitles[1].data(), 3 * 60 + 42, 108, kE, kDorianMode,
               {{0, kMin7}, {5, kDom7}, {0, kMin7}, {5, kDom7}},
               {{8, kMaj7}, {10, kMaj}, {0, kMin7}, {5, kDom7}},
               DrumStyle::kBreakbeat, BassStyle::kFunk, ArpStyle::kBroken, 1, false, 59, 45,
               MakePalette(202, 55, 0.12, 210, 0.3, T::kSquare, T::kHollow, T::kOrgan, T::kSaw, T::kOrgan),
               2002});
  // Late-night half-time groove.
  s.push_back({kTrackTitles[2].data(), 4 * 60 + 52, 96, kD, kMinorMode,
               {{0, kMin}, {8, kMaj}, {3, kMaj}, {10, kMaj}},
               {{5, kMin7}, {8, kMaj7}, {7, kDom7}, {0, kMin}},
               DrumStyle::kHalfTime, BassStyle::kOffbeat, ArpStyle::kUp, 1, false, 57, 45,
               MakePalette(303, 46, 0.18, 175, 0.6, T::kMellowSaw, T::kMellowSaw, T::kMellowSaw, T::kTriangle,
                           T::kTriangle),
               3003});
  // Electro with a habanera bass line.
  s.push_back({kTrackTitles[3].data(), 4 * 60 + 59, 128, kG, kMinorMode,
               {{0, kMin}, {8, kMaj}, {3, kMaj}, {10, kMaj}},
               {{8, kMaj}, {10, kMaj}, {0, kMin}, {5, kMin}},
               DrumStyle::kElectro, BassStyle::kSyncopated, ArpStyle::kBroken, 0, false, 55, 43,
               MakePalette(404, 52, 0.12, 200, 0.7, T::kSaw, T::kSquare, T::kHollow, T::kSaw, T::kSquare),
               4004});
  // Slow and spacious, in major.
  s.push_back({kTrackTitles[4].data(), 5 * 60 + 46, 84, kC, kMajorMode,
               {{0, kAdd9}, {9, kMin}, {5, kMaj}, {7, kMaj}},
               {{5, kMaj7}, {7, kMaj}, {4, kMin}, {9, kMin7}},
               DrumStyle::kBallad, BassStyle::kSustain, ArpStyle::kUpDown, 0, true, 55, 43,
               MakePalette(505, 45, 0.19, 170, 0.4, T::kTriangle, T::kMellowSaw, T::kMellowSaw, T::kTriangle,
                           T::kTriangle),
               5005});
  // Mid-tempo pop with octave bass.
  s.push_back({kTrackTitles[5].data(), 4 * 60 + 24, 100, kBb, kMajorMode,
               {{0, kMaj}, {9, kMin}, {5, kMaj}, {7, kMaj}},
               {{5, kMaj7}, {7, kMaj}, {4, kMin}, {9, kMin7}},
               DrumStyle::kPop, BassStyle::kOctaves, ArpStyle::kUp, 0, false, 55, 46,
               MakePalette(606, 50, 0.15, 195, 0.5, T::kMellowSaw, T::kHollow, T::kSaw, T::kSquare, T::kTriangle),
               6006});
  // Fast trance with a rolling bass.
  s.push_back({kTrackTitles[6].data(), 5 * 60 + 22, 138, kA, kMinorMode,
               {{0, kMin}, {8, kMaj}, {3, kMaj}, {10, kMaj}},
               {{8, kMaj}, {10, kMaj}, {7, kMin}, {0, kMin}},
               DrumStyle::kTrance, BassStyle::kRolling, ArpStyle::kUpDown, 0, false, 57, 45,
               MakePalette(707, 52, 0.12, 205, 0.5, T::kSaw, T::kSaw, T::kSaw, T::kSaw, T::kTriangle),
               7007});
  // Disco-tinged synth pop.
  s.push_back({kTrackTitles[7].data(), 3 * 60 + 38, 118, kD, kMajorMode,
               {{0, kMaj}, {7, kMaj}, {9, kMin}, {5, kMaj}},
               {{5, kMaj}, {0, kMaj}, {7, kMaj}, {9, kMin}},
               DrumStyle::kFourFloor, BassStyle::kOctaves, ArpStyle::kBroken, 0, false, 57, 45,
               MakePalette(808, 54, 0.12, 215, 0.6, T::kSquare, T::kSquare, T::kHollow, T::kSquare, T::kOrgan),
               8008});
  // Drum and bass with long chords.
  s.push_back({kTrackTitles[8].data(), 3 * 60 + 17, 164, kC, kMinorMode,
               {{0, kMin}, {0, kMin}, {8, kMaj}, {8, kMaj}, {3, kMaj}, {3, kMaj}, {10, kMaj}, {10, kSus4}},
               {{8, kMaj7}, {8, kMaj7}, {10, kMaj}, {10, kMaj}, {0, kMin}, {0, kMin}, {7, kMin}, {7, kMin}},
               DrumStyle::kDrumAndBass, BassStyle::kSustain, ArpStyle::kUp, 0, true, 58, 44,
               MakePalette(909, 48, 0.12, 220, 0.4, T::kSaw, T::kMellowSaw, T::kSaw, T::kTriangle, T::kTriangle),
               9009});
  // Gentle closer.
  s.push_back({kTrackTitles[9].data(), 3 * 60, 90, kEb, kMajorMode,
               {{0, kMaj}, {4, kMin}, {5, kMaj}, {7, kMaj}},
               {{5, kMaj}, {0, kSus2}, {2, kMin7}, {7, kSus4}},
               DrumStyle::kBallad, BassStyle::kSyncopated, ArpStyle::kBroken, 1, false, 55, 46,
               MakePalette(1010, 47, 0.17, 180, 0.3, T::kTriangle, T::kTriangle, T::kMellowSaw, T::kTriangle,
                           T::kTriangle),
               10010});
  // WriteModules asks for every index below kModuleCount, so the list needs at least that many
  // entries; with fewer, BuildModule throws and the run stops there. Chords may leave the mode,
  // since ScaleForChord adapts it. The second track's {8, kMaj7} in E dorian is C major seventh: C
  // is outside the mode and its lower neighbour B belongs to the chord, so C sharp gives way.
  return s;
}

}  // namespace

const std::vector<TrackStyle>& TrackStyles() {
  // Built on the first call and kept until the program ends, so BuildModule can ask for it once
  // per module without rebuilding the tables, and references to its entries stay valid between
  // calls. The language makes this first initialization happen once even if several threads arrive
  // together, and the const list is not changed afterwards.
  static const std::vector<TrackStyle> styles = MakeStyles();
  return styles;
}

}  // namespace assetgen::music
