/*
 * Works out which pitches fit a chord: interval tables become absolute pitch classes, classes
 * become a scale or the pitches of a range, and an exhaustive search picks the voicing. Classes
 * are kept in 0..11 throughout, so they can be compared directly, while ranges and voicings use
 * full pitches.
 */
#include "tools/assetgen/music/theory.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace assetgen::music {
namespace {

// The remainder of a negative number is negative in C++, hence the second wrap: -1 gives -1, then
// 11.
int PitchClass(int pitch) { return ((pitch % 12) + 12) % 12; }

// Neighbouring voices a semitone apart rub; a whole tone is fine.
int Clashes(const std::vector<int>& voicing) {
  int clashes = 0;
  for (size_t i = 1; i < voicing.size(); ++i) clashes += voicing[i] - voicing[i - 1] == 1 ? 1 : 0;
  return clashes;
}

// Voices are paired by position, lowest with lowest; if one chord has more voices, the surplus
// ones count nothing.
int Movement(const std::vector<int>& a, const std::vector<int>& b) {
  int total = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) total += std::abs(a[i] - b[i]);
  return total;
}

}  // namespace

std::vector<int> ChordIntervals(Quality quality) {
  switch (quality) {
    case Quality::kMajor: return {0, 4, 7};
    case Quality::kMinor: return {0, 3, 7};
    case Quality::kSus2: return {0, 2, 7};
    case Quality::kSus4: return {0, 5, 7};
    case Quality::kMajor7: return {0, 4, 7, 11};
    case Quality::kMinor7: return {0, 3, 7, 10};
    case Quality::kDominant7: return {0, 4, 7, 10};
    case Quality::kAdd9: return {0, 4, 7, 14};
  }
  return {0, 4, 7};
}

std::vector<int> ChordPitchClasses(int keyRoot, const Chord& chord) {
  std::vector<int> classes;
  for (int interval : ChordIntervals(chord.quality)) classes.push_back(PitchClass(keyRoot + chord.root + interval));
  return classes;
}

std::vector<int> ScaleForChord(int keyRoot, const Mode& mode, const Chord& chord) {
  std::vector<int> scale;
  for (int step : mode) scale.push_back(PitchClass(keyRoot + step));
  const std::vector<int> chordTones = ChordPitchClasses(keyRoot, chord);
  const auto contains = [](const std::vector<int>& set, int pc) {
    return std::find(set.begin(), set.end(), pc) != set.end();
  };
  for (int tone : chordTones) {
    if (contains(scale, tone)) continue;
    // A chord tone from outside the mode replaces the mode's neighbour a semitone
    // away that the chord does not hold; the key's root and fifth stay if the other
    // neighbour can go, and the lower neighbour goes first (a raised tone).
    const int lower = PitchClass(tone - 1);
    const int upper = PitchClass(tone + 1);
    const auto movable = [&](int pc) { return contains(scale, pc) && !contains(chordTones, pc); };
    const auto anchor = [&](int pc) { return pc == PitchClass(keyRoot) || pc == PitchClass(keyRoot + 7); };
    int replaced = -1;
    // Over A major in D minor, C sharp (1) finds C (0) below it, which is neither anchor nor chord
    // tone, so C goes. Over E flat major the lower neighbour of E flat is the root D, so E goes
    // instead.
    if (movable(lower) && !(anchor(lower) && movable(upper))) {
      replaced = lower;
    } else if (movable(upper)) {
      replaced = upper;
    }
    if (replaced >= 0) {
      std::replace(scale.begin(), scale.end(), replaced, tone);
    } else {
      // Neither neighbour can go, so the scale grows by one note.
      scale.push_back(tone);
    }
  }
  std::sort(scale.begin(), scale.end());
  return scale;
}

std::vector<int> PitchesIn(const std::vector<int>& classes, int low, int high) {
  std::vector<int> pitches;
  for (int p = low; p <= high; ++p) {
    if (std::find(classes.begin(), classes.end(), PitchClass(p)) != classes.end()) pitches.push_back(p);
  }
  return pitches;
}

// Class 0 with low 21 wraps -21 to 3 and gives 24; a class equal to that of `low` gives `low`
// itself.
int PitchAtOrAbove(int pitchClass, int low) { return low + PitchClass(pitchClass - low); }

std::vector<int> VoiceChord(int keyRoot, const Chord& chord, int voices, int low, int high,
                            const std::vector<int>& previous) {
  const std::vector<int> classes = ChordPitchClasses(keyRoot, chord);
  const std::vector<int> pitches = PitchesIn(classes, low, high);
  // In a suspended chord this slot holds the second or fourth, which is then treated like a third.
  const int third = classes.size() > 1 ? classes[1] : -1;
  std::vector<int> best;
  int bestScore = std::numeric_limits<int>::max();
  std::vector<int> voicing;
  // Every ascending choice of `voices` pitches from the chord's pitches in range.
  const auto search = [&](const auto& self, size_t next) -> void {
    if (static_cast<int>(voicing.size()) == voices) {
      std::vector<int> heard;
      int thirds = 0;
      for (int p : voicing) {
        heard.push_back(PitchClass(p));
        thirds += PitchClass(p) == third ? 1 : 0;
      }
      for (int c : classes) {
        // A missing chord tone rules the voicing out, so a four-note chord yields nothing with
        // fewer than four voices.
        if (std::find(heard.begin(), heard.end(), c) == heard.end()) return;
      }
      // A clash weighs as much as 20 semitones of movement and an extra third as much as 6. From
      // {48, 52, 55, 60} to F major as {48, 53, 57, 60} the voices move 0 + 1 + 2 + 0, with one
      // third and no clash, so the score is 3.
      const int score = 20 * Clashes(voicing) + 6 * (thirds - 1) +
                        (previous.empty() ? std::abs(voicing[voicing.size() / 2] - (low + high) / 2)
                                          : Movement(voicing, previous));
      // On a tie the earlier voicing stays, and the search tries lower pitches first, so the
      // result is repeatable.
      if (score < bestScore) {
        bestScore = score;
        best = voicing;
      }
      return;
    }
    for (size_t i = next; i < pitches.size(); ++i) {
      voicing.push_back(pitches[i]);
      // Continuing after the chosen index keeps the voicing strictly ascending, without repeated
      // pitches.
      self(self, i + 1);
      voicing.pop_back();
    }
  };
  search(search, 0);
  return best;
}

}  // namespace assetgen::music
