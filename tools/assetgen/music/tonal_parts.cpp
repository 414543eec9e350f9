/*
 * Writes bass, pads, arpeggios and melodies as cells of the score. Volumes are a base value scaled
 * by the caller's level or, for melodies, taken from the voice, with accents on top in all but the
 * pads. Bass and melody notes are followed by a release that yields to a note already in its cell
 * and is replaced by one written later, so adjoining bass bars may be written in either order.
 */
#include "tools/assetgen/music/tonal_parts.h"

#include <cmath>

#include "tools/assetgen/music/arrangement.h"
#include "tools/assetgen/music/instruments.h"

namespace assetgen::music {
namespace {

// Must differ from the real intervals in the figures, which are 0, 7 and 12.
constexpr int kApproach = 100;  // interval marker: a step into the next root

struct BassStep {
  int step;
  int length;
  int interval;  // semitones above the root, or kApproach
};

std::vector<BassStep> FigureOf(BassStyle style) {
  switch (style) {
    case BassStyle::kOffbeat: return {{2, 2, 0}, {6, 2, 0}, {10, 2, 0}, {14, 2, 0}};
    case BassStyle::kOctaves:
      return {{0, 2, 0}, {2, 2, 12}, {4, 2, 0}, {6, 2, 12}, {8, 2, 0}, {10, 2, 12}, {12, 2, 0}, {14, 2, 12}};
    case BassStyle::kRolling:
      // Steps 0, 4, 8 and 12 carry no note; the release of the step before falls there, so the
      // bass is silent on the beat.
      return {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {5, 1, 0}, {6, 1, 0}, {7, 1, 0},
              {9, 1, 0}, {10, 1, 0}, {11, 1, 0}, {13, 1, 0}, {14, 1, 0}, {15, 1, 0}};
    case BassStyle::kFunk:
      return {{0, 3, 0}, {3, 1, 0}, {6, 2, 12}, {8, 2, 0}, {10, 2, 7}, {13, 1, 0}, {14, 2, kApproach}};
    case BassStyle::kSustain: return {{0, 11, 0}, {12, 4, 7}};
    case BassStyle::kSyncopated: return {{0, 3, 0}, {3, 3, 0}, {6, 2, 0}, {8, 3, 0}, {11, 3, 0}, {14, 2, 12}};
  }
  return {};
}

// Leads in by a semitone from the side of the current root: 29 to 34 plays 33, and 29 to 24 plays
// 25. A repeated root gets its fifth instead.
int ApproachPitch(int root, int nextRoot) {
  if (nextRoot == root) return root + 7;
  return nextRoot > root ? nextRoot - 1 : nextRoot + 1;
}

constexpr int kPadChannels[] = {kPad1Channel, kPad2Channel, kPad3Channel, kPad4Channel};

}  // namespace

void WriteBassBar(Score& score, int row, BassStyle style, int root, int nextRoot, double level) {
  const uint8_t bass = InstrumentNumber(InstrumentId::kBass);
  for (const BassStep& s : FigureOf(style)) {
    const int pitch = s.interval == kApproach ? ApproachPitch(root, nextRoot) : root + s.interval;
    const double accent = s.step % 4 == 0 ? 1.0 : 0.85;
    // At level 1.0 a step on the beat gets 42 and another gets 36, rounded from 35.7.
    score.Note(row + s.step, kBassChannel, pitch, bass, static_cast<int>(std::lround(42 * accent * level)));
    score.KeyOff(row + s.step + s.length, kBassChannel);
  }
}

void WritePadChord(Score& score, int row, const std::vector<int>& voicing, const std::vector<int>& held,
                   double level) {
  const uint8_t pad = InstrumentNumber(InstrumentId::kPad);
  const int volume = static_cast<int>(std::lround(20 * level));
  for (size_t i = 0; i < voicing.size() && i < std::size(kPadChannels); ++i) {
    // Compared voice by voice, so a pitch that moved to another voice is struck again on its new
    // channel.
    if (i < held.size() && held[i] == voicing[i]) {
      score.Volume(row, kPadChannels[i], volume);
    } else {
      score.Note(row, kPadChannels[i], voicing[i], pad, volume);
    }
  }
}

void WriteArpBar(Score& score, int row, ArpStyle style, const std::vector<int>& tones, double level) {
  static constexpr int kUpDown[] = {0, 1, 2, 3, 4, 3, 2, 1};
  static constexpr int kBroken[] = {0, 2, 1, 3, 2, 4, 3, 1};
  const uint8_t pluck = InstrumentNumber(InstrumentId::kPluck);
  // Two octaves of the chord tones to walk over.
  std::vector<int> ladder = tones;
  for (int tone : tones) ladder.push_back(tone + 12);
  const int n = static_cast<int>(ladder.size());
  for (int step = 0; step < kRowsPerBar; ++step) {
    int index = 0;
    switch (style) {
      // A triad gives 6 rungs and a cycle of 4 steps, root to octave. A four-note chord gives 8
      // rungs and a cycle of 5, which drifts against the beat.
      case ArpStyle::kUp: index = step % (n / 2 + 1); break;
      case ArpStyle::kUpDown: index = kUpDown[step % 8]; break;
      // The second half of the bar sits one rung higher, reaching index 5, the top rung of a
      // triad.
      case ArpStyle::kBroken: index = kBroken[step % 8] + (step >= 8 ? 1 : 0); break;
    }
    const double accent = step % 4 == 0 ? 1.0 : step % 2 == 0 ? 0.8 : 0.65;
    score.Note(row + step, kArpChannel, ladder[static_cast<size_t>(index % n)], pluck,
               static_cast<int>(std::lround(26 * accent * level)));
  }
}

void WriteMelody(Score& score, int row, const std::vector<MelodyNote>& melody, int from, int to,
                 const MelodyVoice& voice) {
  for (size_t i = 0; i < melody.size(); ++i) {
    const MelodyNote& note = melody[i];
    if (note.row < from || note.row >= to) continue;
    const int start = row + note.row - from + voice.delayRows;
    // An echo delayed past the song's end is skipped, as writing it would throw.
    if (start >= score.Rows()) continue;
    const int volume = note.accent ? voice.volume : voice.volume * 7 / 8;
    score.Note(start, voice.channel, note.pitch + voice.transpose, voice.instrument, volume);
    // Looks only at the next list entry, so the melody must be in row order.
    const bool joined = i + 1 < melody.size() && melody[i + 1].row == note.row + note.length;
    // A note reaching the end of the window is released even if joined, since this call does not
    // write its successor.
    if (!joined || note.row + note.length >= to) score.KeyOff(start + note.length, voice.channel);
  }
}

}  // namespace assetgen::music
