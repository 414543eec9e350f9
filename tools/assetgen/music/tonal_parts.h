#pragma once
// Pitched lines written into the score: bass figures, pad chords, arpeggios, and
// melodies with their echo.

#include <vector>

#include "tools/assetgen/music/melody.h"
#include "tools/assetgen/music/score.h"
#include "tools/assetgen/music/track_style.h"

namespace assetgen::music {

// Lowest pitch of the bass roots: A-1, about 55 Hz with C-4 at 261 Hz.
constexpr int kBassLow = 21;

// One bar of the bass figure on `root` (a pitch), leading to `nextRoot`.
void WriteBassBar(Score& score, int row, BassStyle style, int root, int nextRoot, double level);
// The chord held from `row`, one voice per pad channel. Voices whose pitch is the
// same as in `held` (the chord sounding before, or empty) keep sounding and only
// take the new level.
void WritePadChord(Score& score, int row, const std::vector<int>& voicing, const std::vector<int>& held,
                   double level);
// One bar of sixteenth arpeggio over the chord tones `tones` (ascending pitches).
void WriteArpBar(Score& score, int row, ArpStyle style, const std::vector<int>& tones, double level);

struct MelodyVoice {
  int channel;
  uint8_t instrument;
  int transpose;  // semitones
  int volume;     // for accented notes, 0..64
  int delayRows;  // an echo starts later
};

// The melody's notes that start in [from, to) rows of the melody, written from
// `row`, each released at its end unless the next note follows at once.
void WriteMelody(Score& score, int row, const std::vector<MelodyNote>& melody, int from, int to,
                 const MelodyVoice& voice);

}  // namespace assetgen::music
