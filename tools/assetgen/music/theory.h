#pragma once
// Scales, chords and voicings. Pitches are semitones with 0 = C-0 and 48 = C-4; the
// module's note value is pitch + 1.

#include <array>
#include <vector>

namespace assetgen::music {

using Mode = std::array<int, 7>;  // semitones above the key root
constexpr Mode kMajorMode{0, 2, 4, 5, 7, 9, 11};
constexpr Mode kMinorMode{0, 2, 3, 5, 7, 8, 10};
constexpr Mode kDorianMode{0, 2, 3, 5, 7, 9, 10};

enum class Quality { kMajor, kMinor, kSus2, kSus4, kMajor7, kMinor7, kDominant7, kAdd9 };

struct Chord {
  int root;  // semitones above the key root, 0..11
  Quality quality;
};

// Semitones above the chord root, lowest first.
std::vector<int> ChordIntervals(Quality quality);

// Pitch classes (0..11, absolute) of the chord in the given key.
std::vector<int> ChordPitchClasses(int keyRoot, const Chord& chord);

// The mode's pitch classes (ascending) adapted to the chord: each chord tone from
// outside the mode takes the place of its neighbour, so that a melody over a
// borrowed chord uses the chord's tone (C sharp over A major in D minor).
std::vector<int> ScaleForChord(int keyRoot, const Mode& mode, const Chord& chord);

// Every pitch in [low, high] whose class is one of `classes`, ascending.
std::vector<int> PitchesIn(const std::vector<int>& classes, int low, int high);

// The lowest pitch of class `pitchClass` at or above `low`.
int PitchAtOrAbove(int pitchClass, int low);

// The voicing of the chord (ascending, one pitch per voice, `voices` of them,
// within [low, high], every chord tone present, no neighbours a semitone apart,
// the third not doubled) that moves least from `previous`, or sits in the middle
// of the range when `previous` is empty. Empty when no voicing fits.
std::vector<int> VoiceChord(int keyRoot, const Chord& chord, int voices, int low, int high,
                            const std::vector<int>& previous);

}  // namespace assetgen::music
