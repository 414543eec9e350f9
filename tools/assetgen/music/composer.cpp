/*
 * Composes a whole song from a TrackStyle and returns it as a tracker module. PlanArrangement lays
 * out the sections, SongWriter writes each one's notes into a shared Score, and two passes over
 * the finished score add swing and panning before it is cut into patterns. Sections must be
 * written in song order, because the pad voicing of one bar is handed to the next, across section
 * borders too. The themes are composed once in the constructor, so repeated sections can return to
 * the same tune.
 */
#include "tools/assetgen/music/composer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/assetgen/music/arrangement.h"
#include "tools/assetgen/music/drum_parts.h"
#include "tools/assetgen/music/instruments.h"
#include "tools/assetgen/music/melody.h"
#include "tools/assetgen/music/score.h"
#include "tools/assetgen/music/tonal_parts.h"

namespace assetgen::music {
namespace {

// Four bars of 16 rows. The intro and body are planned in multiples of four bars, so sections up
// to the outro begin on a pattern boundary; the tail may not.
constexpr int kRowsPerPattern = 64;
constexpr int kThemeBars = 16;
constexpr int kLeadVolume = 46;
constexpr int kEchoVolume = 15;
constexpr int kEchoDelayRows = 3;
constexpr int kKeysVolume = 38;
// How much the outro's layers have faded by its last bar.
constexpr double kOutroFade = 0.42;
// The channel whose effect column carries the final fade (the kick's has no other
// effects).
constexpr int kFadeChannel = kKickChannel;

// Pannings (0 left .. 255 right) set on each note of channels whose instrument
// plays elsewhere at another place; the other instruments carry their own.
struct Pan {
  // Echo and lead play the same instrument, so their different places can only come from the
  // notes.
  int channel;
  uint8_t position;
};
constexpr Pan kPans[] = {{kPad1Channel, 60}, {kPad2Channel, 104}, {kPad3Channel, 152},
                         {kPad4Channel, 196}, {kEchoChannel, 190}, {kPercChannel, 112}};

// Channels whose off-beat sixteenths are pushed late for swing.
constexpr int kSwungChannels[] = {kHatChannel, kSnareChannel, kBassChannel, kArpChannel};

// The third scale step decides: three semitones above the root makes the chord minor, anything
// else major. Root 0 is the key note itself.
Chord Tonic(const Mode& mode) { return {0, mode[2] == 3 ? Quality::kMinor : Quality::kMajor}; }

class SongWriter {
 public:
  SongWriter(const TrackStyle& style, Score& score) : style_(style), score_(score) {
    Rng rng(style.seed);
    // The chorus keeps its tune; every second verse has a tune of its own.
    for (std::vector<MelodyNote>& verse : verseThemes_) {
      verse = ComposeMelody({style.keyRoot, style.mode, style.verse, kThemeBars, style.leadLow, style.sparseMelody,
                             false}, rng);
    }
    chorusTheme_ = ComposeMelody({style.keyRoot, style.mode, style.chorus, kThemeBars, style.leadLow,
                                  style.sparseMelody, true}, rng);
  }

  void Write(const Section& section) {
    switch (section.kind) {
      case SectionKind::kIntro: Intro(section); break;
      case SectionKind::kBuild: Build(section); break;
      case SectionKind::kVerse: Theme(section, false); break;
      case SectionKind::kChorus: Theme(section, true); break;
      case SectionKind::kBreak: Break(section); break;
      case SectionKind::kOutro: Outro(section); break;
      case SectionKind::kTail: Tail(section); break;
    }
  }

 private:
  // The progression repeats and must not be empty. Bar 5 of a four-chord progression uses chord 1,
  // and callers may ask for bar + 1 without checking the end.
  const Chord& ChordOf(const std::vector<Chord>& progression, int bar) const {
    return progression[static_cast<size_t>(bar) % progression.size()];
  }

  int BassRoot(const Chord& chord) const { return PitchAtOrAbove(style_.keyRoot + chord.root, kBassLow); }

  // Pads, bass and arpeggio over one bar of the progression.
  struct Layers {
    // The callers use designated initialisers, which must follow the order of declaration, so
    // moving a field here breaks them.
    bool pads = true;
    bool bass = true;
    bool arp = false;
    // Without a default of its own, so each caller that fills in Layers names it.
    BassStyle bassStyle;
    double bassLevel = 1.0;
    double padLevel = 1.0;
    double arpLevel = 1.0;
  };

  // Writes one bar and moves voicing_ on to its chord. An override replaces only the current
  // chord; the next one still comes from the progression.
  void Harmony(int row, const std::vector<Chord>& progression, int bar, const Layers& layers,
               const Chord* override = nullptr) {
    const Chord& chord = override != nullptr ? *override : ChordOf(progression, bar);
    const Chord& next = ChordOf(progression, bar + 1);
    if (layers.pads) {
      // Copied before voicing_ is replaced: the new voicing is chosen with the old one at hand,
      // and the pad writer needs both.
      const std::vector<int> held = voicing_;
      voicing_ = VoiceChord(style_.keyRoot, chord, 4, style_.padLow, style_.padLow + 19, held);
      WritePadChord(score_, row, voicing_, held, layers.padLevel);
    }
    // The next bar's root goes along so that a bass line can lead into it.
    if (layers.bass) WriteBassBar(score_, row, layers.bassStyle, BassRoot(chord), BassRoot(next), layers.bassLevel);
    if (layers.arp) {
      // The arpeggio's range starts 7 semitones above the pads' lowest note and spans one octave:
      // with padLow 50 it runs from 57 to 68.
      const int low = style_.padLow + 7;
      WriteArpBar(score_, row, style_.arp, PitchesIn(ChordPitchClasses(style_.keyRoot, chord), low, low + 11),
                  layers.arpLevel);
    }
  }

  // Marks the last bar of each group of four, counted from the section's start: bars 3, 7, 11 and
  // so on.
  void Drums(int row, int bar, DrumLayers layers, double level) {
    WriteDrumBar(score_, row, style_.drums, bar % 4 == 3, layers, level);
  }

  void Intro(const Section& s) {
    for (int bar = 0; bar < s.Bars(); ++bar) {
      const int row = s.startRow + bar * kRowsPerBar;
      // Over 8 bars, the first four have pads, arpeggio and a kick in every other bar; bass, hats
      // and a steady kick join at bar 4. Pad level climbs from 0.6 to 0.95 meanwhile.
      const bool second = bar >= s.Bars() / 2;
      Layers layers{.bass = second, .arp = true, .bassStyle = style_.bass, .bassLevel = 0.8,
                    .padLevel = 0.6 + 0.05 * bar, .arpLevel = 0.5 + 0.05 * bar};
      Harmony(row, style_.verse, bar, layers);
      if (second) Drums(row, bar, {.kick = true, .backbeat = false, .hats = true}, 0.85);
      else Drums(row, bar, {.kick = bar % 2 == 1, .backbeat = false, .hats = false}, 0.7);
    }
  }

  void Build(const Section& s) {
    const int bars = s.Bars();
    const int rollBars = bars >= 8 ? 2 : 1;
    for (int bar = 0; bar < bars; ++bar) {
      const int row = s.startRow + bar * kRowsPerBar;
      // The backbeat stops where the snare roll takes over. An 8-bar build rolls through bars 6
      // and 7, from its row 96, while the riser covers its last four bars, from row 64.
      const bool rolling = bar >= bars - rollBars;
      Harmony(row, style_.verse, bar, {.arp = true, .bassStyle = style_.bass, .arpLevel = 0.8});
      Drums(row, bar, {.kick = true, .backbeat = !rolling, .hats = true}, 0.95);
    }
    const int rollRow = s.startRow + (bars - rollBars) * kRowsPerBar;
    WriteSnareRoll(score_, rollRow, rollBars, style_.drums);
    const int riserBars = std::min(bars, 4);
    WriteRiser(score_, s.startRow + (bars - riserBars) * kRowsPerBar, riserBars * kRowsPerBar);
  }

  void Theme(const Section& s, bool chorus) {
    const std::vector<Chord>& progression = chorus ? style_.chorus : style_.verse;
    // Verses alternate between the two themes by round: rounds 0 and 2 share the first, rounds 1
    // and 3 the second.
    const std::vector<MelodyNote>& theme =
        chorus ? chorusTheme_ : verseThemes_[static_cast<size_t>(s.round) % verseThemes_.size()];
    WriteCrash(score_, s.startRow, 1.0);
    for (int bar = 0; bar < s.Bars(); ++bar) {
      const int row = s.startRow + bar * kRowsPerBar;
      // The first verse goes without arpeggio, which leaves later verses and the choruses
      // something to add.
      Harmony(row, progression, bar,
              {.arp = chorus || s.round > 0, .bassStyle = style_.bass, .arpLevel = chorus ? 0.8 : 0.55});
      Drums(row, bar, {}, 1.0);
    }
    WriteTomFill(score_, s.startRow + (s.Bars() - 1) * kRowsPerBar);
    const int themeRows = kThemeBars * kRowsPerBar;
    // A section longer than the theme starts it again and cuts it off at the section's end: 20
    // bars are 320 rows, one full pass of 256 and then 64 more.
    for (int from = 0; from < s.rows; from += themeRows) {
      const int to = std::min(themeRows, s.rows - from);
      const int row = s.startRow + from;
      const uint8_t lead = InstrumentNumber(InstrumentId::kLead);
      WriteMelody(score_, row, theme, 0, to, {kLeadChannel, lead, 0, kLeadVolume, 0});
      // The echo is the same tune on another channel, three rows later and at about a third of the
      // lead's volume.
      WriteMelody(score_, row, theme, 0, to, {kEchoChannel, lead, 0, kEchoVolume, kEchoDelayRows});
      // From the second chorus on, keys double the tune an octave lower.
      if (chorus && s.round > 0) {
        WriteMelody(score_, row, theme, 0, to, {kKeysChannel, InstrumentNumber(InstrumentId::kKeys), -12, 26, 0});
      }
    }
  }

  void Break(const Section& s) {
    const int bars = s.Bars();
    for (int bar = 0; bar < bars; ++bar) {
      const int row = s.startRow + bar * kRowsPerBar;
      Harmony(row, style_.chorus, bar, {.arp = true, .bassStyle = BassStyle::kSustain, .bassLevel = 0.9,
                                        .padLevel = 1.1, .arpLevel = 0.45});
      if (bar >= bars - 1) Drums(row, bar, {.kick = false, .backbeat = false, .hats = true}, 0.6);
    }
    // The break borrows the chorus's chords and tune. At 8 bars it gets through 128 rows, the
    // first half of the theme.
    WriteMelody(score_, s.startRow, chorusTheme_, 0, std::min(s.rows, kThemeBars * kRowsPerBar),
                {kKeysChannel, InstrumentNumber(InstrumentId::kKeys), 0, kKeysVolume, 0});
    if (bars >= 4) WriteRiser(score_, s.startRow + (bars - 2) * kRowsPerBar, 2 * kRowsPerBar);
  }

  void Outro(const Section& s) {
    const int bars = s.Bars();
    const Chord tonic = Tonic(style_.mode);
    for (int bar = 0; bar < bars; ++bar) {
      const int row = s.startRow + bar * kRowsPerBar;
      // Falls evenly from 1 to 0.58 in the last bar; in an 8-bar outro, bar 4 is at 0.76. The max
      // avoids dividing by zero when there is one bar.
      const double fade = 1.0 - kOutroFade * bar / std::max(1, bars - 1);
      const bool last = bar == bars - 1;
      // The last bar is forced to the tonic so that the song comes home before the final chord,
      // wherever the progression stands. Bass drops out for the last two bars.
      Harmony(row, style_.verse, bar,
              {.bass = bar < bars - 2, .arp = true, .bassStyle = style_.bass, .padLevel = fade, .arpLevel = 0.7 * fade},
              last ? &tonic : nullptr);
      Drums(row, bar, {.kick = true, .backbeat = bar < bars / 2, .hats = true}, fade);
    }
  }

  // Unlike the other sections, the tail need not be whole bars, so it works with s.rows and
  // strikes everything once, on its first row.
  void Tail(const Section& s) {
    const Chord tonic = Tonic(style_.mode);
    const int row = s.startRow;
    const std::vector<int> held = voicing_;
    voicing_ = VoiceChord(style_.keyRoot, tonic, 4, style_.padLow, style_.padLow + 19, held);
    WritePadChord(score_, row, voicing_, held, 1.0);
    WriteCrash(score_, row, 0.8);
    score_.Note(row, kKickChannel, 48, InstrumentNumber(InstrumentId::kKick), 56);
    const int root = BassRoot(tonic);
    score_.Note(row, kBassChannel, root, InstrumentNumber(InstrumentId::kBass), 44);
    score_.Note(row, kKeysChannel, root + 36, InstrumentNumber(InstrumentId::kKeys), 36);
    FadeOut(row, s.rows);
  }

  // The chord rings on while the whole module's volume falls to nothing, steeply
  // at first and then slowly, reaching silence two rows before the end.
  void FadeOut(int startRow, int rows) {
    // With 32 rows the fade takes 30: volume starts at 64, is 16 at row 15, and is 0 at rows 30
    // and 31. Squaring gives the steep start.
    const int fadeRows = std::max(1, rows - 2);
    for (int i = 0; i < rows; ++i) {
      const double left = std::max(0.0, 1.0 - static_cast<double>(i) / fadeRows);
      const int volume = static_cast<int>(std::lround(64.0 * left * left));
      score_.Effect(startRow + i, kFadeChannel, xm::kEffectSetGlobalVolume, static_cast<uint8_t>(volume));
    }
  }

  // Both are held by reference and must outlive the writer.
  const TrackStyle& style_;
  Score& score_;
  std::array<std::vector<MelodyNote>, 2> verseThemes_;
  std::vector<MelodyNote> chorusTheme_;
  // The pads' latest chord, empty until the first bar is written.
  std::vector<int> voicing_;
};

void ApplyPanning(Score& score) {
  for (int row = 0; row < score.Rows(); ++row) {
    for (const Pan& pan : kPans) {
      const xm::Cell& cell = score.At(row, pan.channel);
      // Only cells that name an instrument start a note, so the others keep their effect column as
      // it is. No channel here is also in the swing list, so the two passes do not compete for a
      // cell.
      if (cell.instrument != 0) score.Effect(row, pan.channel, xm::kEffectSetPanning, pan.position);
    }
  }
}

void ApplySwing(Score& score, int ticks) {
  if (ticks <= 0) return;
  // With four rows to a beat, the odd rows are the off-beat sixteenths.
  for (int row = 1; row < score.Rows(); row += 2) {
    for (int channel : kSwungChannels) {
      const xm::Cell& cell = score.At(row, channel);
      if (cell.note != 0) {
        // The delay shares a byte with the command, so ticks has to fit in the low four bits. It
        // must also stay below the six ticks of a row for the note to sound.
        score.Effect(row, channel, xm::kEffectExtended, static_cast<uint8_t>(xm::kExtendedNoteDelay | ticks));
      }
    }
  }
}

// Each entry is the row just past a pattern's end. 200 rows give 64, 128, 192, 200, so the last
// pattern may be short; 128 rows give 64, 128 with no empty pattern after them.
std::vector<int> PatternBoundaries(int totalRows) {
  std::vector<int> boundaries;
  for (int row = kRowsPerPattern; row < totalRows; row += kRowsPerPattern) boundaries.push_back(row);
  boundaries.push_back(totalRows);
  return boundaries;
}

}  // namespace

xm::Module ComposeModule(const TrackStyle& style) {
  // Throws std::invalid_argument when the track is too short to hold intro, body and outro.
  const Arrangement arrangement = PlanArrangement(style.seconds, style.bpm);
  Score score(arrangement.totalRows);
  SongWriter writer(style, score);
  for (const Section& section : arrangement.sections) writer.Write(section);
  // Both passes look for notes already in the score, so they have to follow the writing of all
  // sections and precede ToPatterns.
  ApplySwing(score, style.swingTicks);
  ApplyPanning(score);

  xm::Module module;
  module.title = style.title;
  module.tracker = "scenotron assetgen";
  module.channels = kChannelCount;
  // Has to be the speed the arrangement was planned with, or the song's length would no longer
  // match its playlist slot.
  module.speed = kSpeed;
  module.bpm = style.bpm;
  module.instruments = BuildInstruments(style.palette, style.bpm);
  score.ToPatterns(PatternBoundaries(arrangement.totalRows), module);
  return module;
}

}  // namespace assetgen::music
