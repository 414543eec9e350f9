/*
 * Composes a melody bar by bar. The constructor draws the rhythm cells once, Compose picks a cell
 * for each bar by its role in the phrase, and Choose scores the candidate pitches for each step
 * and takes the cheapest. The last two pitches carry over from note to note and bar to bar, so
 * each choice depends on those before it. The random generator belongs to the caller, and an added
 * or removed draw changes the notes that follow.
 */
#include "tools/assetgen/music/melody.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace assetgen::music {
namespace {

// Start and length count rows within a 16-row bar. The steps of a cell are in rising order, do not
// overlap and end by row 16.
struct Step {
  int start;
  int length;
};
using Cell = std::vector<Step>;

const std::vector<Cell> kMotifCells = {
    {{0, 3}, {3, 3}, {6, 2}, {8, 4}, {12, 2}, {14, 2}},
    {{0, 2}, {2, 2}, {4, 4}, {8, 2}, {10, 2}, {12, 4}},
    {{0, 4}, {4, 2}, {6, 2}, {8, 6}, {14, 2}},
    {{0, 6}, {6, 2}, {8, 2}, {10, 4}, {14, 2}},
    {{2, 2}, {4, 2}, {6, 4}, {10, 2}, {12, 4}},
};
const std::vector<Cell> kContrastCells = {
    {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 2}, {12, 4}},
    {{0, 3}, {3, 3}, {6, 3}, {9, 3}, {12, 4}},
    {{0, 2}, {2, 4}, {6, 2}, {8, 2}, {10, 4}, {14, 2}},
};
// Cadences end on a long note and leave a breath before the next phrase.
const std::vector<Cell> kCadenceCells = {
    {{0, 4}, {4, 8}},
    {{0, 2}, {2, 2}, {4, 10}},
    {{0, 6}, {6, 2}, {8, 6}},
};
const std::vector<Cell> kSparseCells = {
    {{0, 6}, {6, 6}, {12, 4}},
    {{0, 8}, {8, 4}, {12, 4}},
    {{0, 4}, {4, 8}, {12, 4}},
};
const std::vector<Cell> kSparseCadenceCells = {
    {{0, 12}},
    {{0, 6}, {6, 8}},
};

// The arch of a four-bar phrase, in semitones above the range's low end: it climbs
// to its height late in the third bar and settles in the fourth.
double ArchTarget(double position, bool lift) {
  const double base = lift ? 7.0 : 4.0;
  // Rises from 0 to 1 at position 0.7, which is 2.8 bars in, and falls back to 0 at the end.
  // Without lift the target thus goes from 4 to 12 semitones, and with it from 7 to 15.
  const double peak = position < 0.7 ? position / 0.7 : (1.0 - position) / 0.3;
  return base + 8.0 * peak;
}

enum class Role { kMotif, kContrast, kCadence };

// Rhythm roles of the bars of a 16-bar melody: statement, answer, restatement,
// final answer.
constexpr Role kPlan[] = {Role::kMotif, Role::kMotif, Role::kContrast, Role::kCadence};

// Takes a distance in semitones. Steps are free, and a repeated note costs more than a third but
// less than a wide leap.
double LeapCost(int distance) {
  if (distance == 0) return 1.2;
  if (distance <= 2) return 0.0;
  if (distance <= 4) return 0.5;
  if (distance <= 7) return 1.6;
  return 4.0;
}

class Composer {
 public:
  Composer(const MelodyPlan& plan, Rng& rng) : plan_(plan), rng_(rng) {
    const auto& motifs = plan.sparse ? kSparseCells : kMotifCells;
    // A sparse plan draws motif and contrast from the same table, so the two can turn out to be
    // the same cell.
    const auto& contrasts = plan.sparse ? kSparseCells : kContrastCells;
    const auto& cadences = plan.sparse ? kSparseCadenceCells : kCadenceCells;
    motif_ = &motifs[static_cast<size_t>(rng.Range(0, static_cast<int>(motifs.size()) - 1))];
    contrast_ = &contrasts[static_cast<size_t>(rng.Range(0, static_cast<int>(contrasts.size()) - 1))];
    altContrast_ = &contrasts[static_cast<size_t>(rng.Range(0, static_cast<int>(contrasts.size()) - 1))];
    cadence_ = &cadences[static_cast<size_t>(rng.Range(0, static_cast<int>(cadences.size()) - 1))];
    // Stands in for the note before the first one. As both values are equal, the last move is zero
    // and the direction rules do not affect the first note.
    previous_ = plan.low + 7;
    beforePrevious_ = previous_;
  }

  std::vector<MelodyNote> Compose() {
    std::vector<MelodyNote> notes;
    std::vector<int> motifIntervals;  // of the first statement, for the repeats
    for (int bar = 0; bar < plan_.bars; ++bar) {
      const int inPhrase = bar % 4;
      const int phrase = bar / 4;
      // The third phrase restates the first, which sits over the same chords.
      if (phrase % 4 == 2 && plan_.bars >= 12) {
        for (const MelodyNote& n : firstPhrase_) notes.push_back({n.row + 8 * kBar, n.length, n.pitch, n.accent});
        // Later notes must continue from the end of the copied phrase, so the two previous pitches
        // are set as if it had just been composed.
        beforePrevious_ = firstPhrase_[firstPhrase_.size() - 2].pitch;
        previous_ = firstPhrase_.back().pitch;
        // Together with the loop's own increment this skips the four bars just copied.
        bar += 3;
        continue;
      }
      const Role role = kPlan[inPhrase];
      const Cell& cell = role == Role::kMotif ? *motif_ : role == Role::kContrast ? (phrase % 2 ? *altContrast_ : *contrast_) : *cadence_;
      const bool finalBar = bar == plan_.bars - 1;
      const bool phraseEnd = inPhrase == 3;
      std::vector<int> intervals;
      for (size_t i = 0; i < cell.size(); ++i) {
        const Step& step = cell[i];
        const bool last = i + 1 == cell.size();
        const double* reference = nullptr;
        double ref = 0;
        if (role == Role::kMotif && inPhrase == 1 && i < motifIntervals.size()) {
          // Zero is a real interval, a repeated note, so a null pointer rather than a value marks
          // the lack of a reference.
          ref = motifIntervals[i];
          reference = &ref;
        }
        const int pitch = Choose(bar, step.start, phraseEnd && last, finalBar && last, reference);
        // Must come before previous_ is updated below, or the interval would be zero each time.
        intervals.push_back(pitch - previous_);
        // Notes that start on row 0 or 8, the two halves of the bar, are accented.
        notes.push_back({bar * kBar + step.start, step.length, pitch, step.start % 8 == 0});
        beforePrevious_ = previous_;
        previous_ = pitch;
      }
      if (role == Role::kMotif && inPhrase == 0) motifIntervals = intervals;
      if (phrase == 0 && inPhrase == 3) {
        // At this point the list holds exactly the first four bars, ready for the restatement.
        firstPhrase_.assign(notes.begin(), notes.end());
      }
    }
    return notes;
  }

 private:
  static constexpr int kBar = 16;

  // The chords repeat when the melody is longer: with four chords, bar 5 uses chord 1. The list
  // must not be empty.
  const Chord& ChordAt(int bar) const { return plan_.chords[static_cast<size_t>(bar) % plan_.chords.size()]; }

  // Scores the allowed pitches from low to low + 19 and returns the one with the lowest score.
  int Choose(int bar, int step, bool phraseEnd, bool songEnd, const double* reference) {
    const Chord& chord = ChordAt(bar);
    const int high = plan_.low + 19;
    // Beats and phrase ends are limited to chord tones; the other steps may use the whole scale.
    const bool strong = step % 4 == 0 || phraseEnd;
    const std::vector<int> classes = strong ? ChordPitchClasses(plan_.keyRoot, chord)
                                            : ScaleForChord(plan_.keyRoot, plan_.mode, chord);
    const int rootClass = (plan_.keyRoot + chord.root) % 12;
    // Bar 2, step 12 lies at 44 / 64 = 0.69 of the phrase, so without lift the target is about
    // 11.9 semitones above low.
    const double target = plan_.low + ArchTarget(((bar % 4) * kBar + step) / (4.0 * kBar), plan_.lift);
    const int lastMove = previous_ - beforePrevious_;
    // If there are no candidates, the previous pitch is repeated.
    int best = previous_;
    double bestScore = std::numeric_limits<double>::max();
    for (int candidate : PitchesIn(classes, plan_.low, high)) {
      const int move = candidate - previous_;
      double score = 0.3 * std::fabs(candidate - target) + LeapCost(std::abs(move)) + 0.9 * rng_.Unit();
      // No see-sawing between two notes; keep a direction; fill a leap by step.
      if (candidate == beforePrevious_ && std::abs(move) <= 2) score += 1.2;
      if (move != 0 && lastMove != 0 && (move > 0) == (lastMove > 0) && std::abs(lastMove) <= 4) score -= 0.4;
      if (std::abs(lastMove) > 4 && (move > 0) != (lastMove > 0) && std::abs(move) <= 2) score -= 0.8;
      // Pulls the answer towards the shape of the statement: a move that differs by two semitones
      // costs 1.6.
      if (reference != nullptr) score += 0.8 * std::fabs(move - *reference);
      // Far larger than the other terms together, so the last note lands on the root of its chord.
      if (songEnd && candidate % 12 != rootClass) score += 100.0;
      if (phraseEnd && !songEnd && candidate % 12 == rootClass) score += 0.5;  // leave the phrase open
      if (score < bestScore) {
        bestScore = score;
        best = candidate;
      }
    }
    return best;
  }

  // Plan and generator are held by reference and must outlive the composer; ComposeMelody uses it
  // only within a single expression.
  const MelodyPlan& plan_;
  Rng& rng_;
  const Cell* motif_;
  const Cell* contrast_;
  const Cell* altContrast_;
  const Cell* cadence_;
  int previous_;
  int beforePrevious_;
  std::vector<MelodyNote> firstPhrase_;
};

}  // namespace

std::vector<MelodyNote> ComposeMelody(const MelodyPlan& plan, Rng& rng) { return Composer(plan, rng).Compose(); }

}  // namespace assetgen::music
