/*
 * Builds a track's instruments from its palette and tempo. Drum and noise signals become samples
 * through OneShotOf, and pitched sounds through a ToneRecipe and ToneSampleOf; Single then wraps
 * each sample in an instrument. EnvelopeBuilder turns times in seconds into ticks for the sounds
 * that need an envelope. BuildInstruments puts the results in the order of InstrumentId, and the
 * note writers rely on that position.
 */
#include "tools/assetgen/music/instruments.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assetgen/music/dsp.h"
#include "tools/assetgen/music/tone_synth.h"

namespace assetgen::music {
namespace {

constexpr int kHarmonics = 32;

// One envelope point: a time in seconds from the note's start, and the level reached there.
struct Seconds {
  double at;
  int value;  // 0..64
};

class EnvelopeBuilder {
 public:
  // The tick rate follows the tempo: 125 BPM gives 50 ticks per second.
  explicit EnvelopeBuilder(int bpm) : ticksPerSecond_(bpm * 0.4) {}

  // Points at the given times; the sustain index is -1 for none.
  xm::Envelope Make(std::initializer_list<Seconds> points, int sustain) const {
    xm::Envelope envelope;
    for (const Seconds& p : points) {
      auto tick = static_cast<uint16_t>(std::lround(p.at * ticksPerSecond_));
      // Close points can round to the same tick, so each is pushed at least one tick past the one
      // before. At 100 BPM (40 ticks per second) a point at 0.01 s rounds to 0 and is moved to 1.
      if (!envelope.points.empty()) tick = std::max<uint16_t>(tick, envelope.points.back().tick + 1);
      envelope.points.push_back({tick, static_cast<uint16_t>(p.value)});
    }
    // An index into the points just added, not a tick. The envelope waits there until key off.
    envelope.sustainPoint = sustain;
    return envelope;
  }

  // Fadeout step for a release of about `seconds` after key off.
  uint16_t Fadeout(double seconds) const {
    // The fade counts down from 32768 by this step on each tick. At 125 BPM, 0.25 s is 12.5 ticks,
    // so the step is 2621. The time must be above zero.
    const double perTick = 32768.0 / (seconds * ticksPerSecond_);
    // The upper limit lengthens very short releases: 0.08 s at 125 BPM asks for 8192 and gets
    // 4095, which takes about 8 ticks instead of 4.
    return static_cast<uint16_t>(std::clamp(perTick, 1.0, 4095.0));
  }

  double TicksPerSecond() const { return ticksPerSecond_; }

 private:
  double ticksPerSecond_;
};

// Blended timbres pass the same harmonic count to both sources. The organ lists its own six
// partials and does not depend on kHarmonics.
Spectrum SpectrumOf(Timbre timbre) {
  switch (timbre) {
    case Timbre::kSaw: return SawSpectrum(kHarmonics);
    case Timbre::kSquare: return SquareSpectrum(kHarmonics);
    case Timbre::kTriangle: return TriangleSpectrum(kHarmonics);
    case Timbre::kOrgan: return OrganSpectrum({1.0, 0.7, 0.5, 0.25, 0.15, 0.1});
    case Timbre::kMellowSaw: return Blend(SawSpectrum(kHarmonics), TriangleSpectrum(kHarmonics), 0.5);
    case Timbre::kHollow: return Blend(SquareSpectrum(kHarmonics), SawSpectrum(kHarmonics), 0.3);
  }
  return SawSpectrum(kHarmonics);
}

// Takes the loop points as the renderer reports them and gives each tone the same relative note,
// so the pitched instruments share one tuning.
xm::Sample ToneSampleOf(const std::string& name, const ToneRecipe& recipe) {
  ToneSample tone = RenderTone(recipe);
  xm::Sample sample;
  sample.name = name;
  sample.frames = std::move(tone.frames);
  sample.loop = xm::LoopType::kForward;
  sample.loopStart = tone.loopStart;
  sample.loopLength = tone.loopLength;
  sample.relativeNote = kToneRelativeNote;
  return sample;
}

// One-shot samples play at their native rate on C-4 through the relative note.
xm::Sample OneShotOf(const std::string& name, const std::vector<double>& signal, int relativeNote,
                     bool sixteenBit) {
  xm::Sample sample;
  sample.name = name;
  // Brings each one-shot to the same peak, which leaves the balance between drums to envelopes and
  // pattern volumes.
  sample.frames = ToFrames(signal, 0.95);
  sample.sixteenBit = sixteenBit;
  // Must belong to the rate at which the signal was rendered, such as 12 for kRateNote12;
  // otherwise the sound plays at the wrong pitch and length.
  sample.relativeNote = static_cast<int8_t>(relativeNote);
  return sample;
}

// Loops the whole buffer, about a quarter of a second at this rate, since RenderNoiseLoop makes
// its end run into its start.
xm::Sample NoiseLoopOf(const std::string& name, uint32_t seed) {
  constexpr int kFrames = 8192;
  xm::Sample sample = OneShotOf(name, RenderNoiseLoop(kFrames, kRateNote24, seed), 24, false);
  sample.loop = xm::LoopType::kForward;
  sample.loopLength = kFrames;
  return sample;
}

// Panning runs from 0 at the left to 255 at the right, and the default of 128 is the centre.
xm::Instrument Single(const std::string& name, xm::Sample sample, uint8_t panning = 128) {
  sample.panning = panning;
  xm::Instrument instrument;
  instrument.name = name;
  instrument.samples.push_back(std::move(sample));
  return instrument;
}

xm::Instrument Bass(const Palette& p, const EnvelopeBuilder& env) {
  ToneRecipe recipe{.spectrum = SpectrumOf(p.bass), .loopPeriods = 1, .attackSeconds = 0.18,
                .cutoffStart = p.bassCutoffStart, .cutoffEnd = p.bassCutoffEnd, .topShift = 0,
                .seed = p.seed + 11};
  xm::Instrument bass = Single("Bass", ToneSampleOf("bass", recipe));
  // Point 2 is the last one, so a held bass note settles at 40 after 0.6 s and stays there until
  // key off.
  bass.volumeEnvelope = env.Make({{0, 64}, {0.12, 50}, {0.6, 40}}, 2);
  bass.fadeout = env.Fadeout(0.08);
  return bass;
}

xm::Instrument Lead(const Palette& p, const EnvelopeBuilder& env) {
  ToneRecipe recipe{.spectrum = SpectrumOf(p.lead), .voices = {{128, 0.6}, {129, 0.45}, {127, 0.35}},
                .loopPeriods = 128, .attackSeconds = 0.06, .cutoffStart = p.leadCutoff * 2.0,
                .cutoffEnd = p.leadCutoff, .topShift = 24, .seed = p.seed + 12};
  xm::Instrument lead = Single("Lead", ToneSampleOf("lead", recipe));
  // The 10 ms rise from zero avoids a click at the start of the note.
  lead.volumeEnvelope = env.Make({{0, 0}, {0.01, 64}, {0.3, 48}}, 2);
  lead.fadeout = env.Fadeout(0.25);
  lead.vibratoType = 0;
  // The vibrato takes about 0.35 s to reach its depth, counted in ticks: 17 at 125 BPM. The limit
  // of 255 keeps the value within its byte.
  lead.vibratoSweep = static_cast<uint8_t>(std::min(255.0, 0.35 * env.TicksPerSecond()));
  lead.vibratoDepth = static_cast<uint8_t>(p.leadVibratoDepth);
  lead.vibratoRate = 20;
  return lead;
}

xm::Instrument Pad(const Palette& p, const EnvelopeBuilder& env) {
  ToneRecipe recipe{.spectrum = SpectrumOf(p.pad), .voices = {{127, 0.5}, {128, 0.6}, {129, 0.5}, {256, 0.12}},
                .loopPeriods = 128, .cutoffStart = p.padCutoff, .cutoffEnd = p.padCutoff,
                .topShift = 12, .seed = p.seed + 13};
  xm::Instrument pad = Single("Pad", ToneSampleOf("pad", recipe));
  // Starts part-way up, so that a chord change on the same channel has no gap.
  pad.volumeEnvelope = env.Make({{0, 24}, {p.padAttackSeconds, 64}, {p.padAttackSeconds + 1.5, 52}}, 2);
  // The longest release in the set, so a chord rings on for a while after its key off.
  pad.fadeout = env.Fadeout(0.7);
  return pad;
}

xm::Instrument Pluck(const Palette& p, const EnvelopeBuilder& env) {
  ToneRecipe recipe{.spectrum = SpectrumOf(p.pluck), .loopPeriods = 1, .attackSeconds = 0.3,
                .cutoffStart = p.pluckCutoffStart, .cutoffEnd = p.pluckCutoffEnd, .topShift = 24,
                .seed = p.seed + 14};
  xm::Instrument pluck = Single("Pluck", ToneSampleOf("pluck", recipe), 92);
  // With no sustain point the note dies away by itself within 1.2 s, however long the pattern
  // holds it. The fadeout matters only when key off comes earlier.
  pluck.volumeEnvelope = env.Make({{0, 64}, {0.05, 42}, {0.25, 20}, {0.6, 7}, {1.2, 0}}, -1);
  pluck.fadeout = env.Fadeout(0.15);
  return pluck;
}

xm::Instrument Keys(const Palette& p, const EnvelopeBuilder& env) {
  Spectrum spectrum = SpectrumOf(p.keys);
  // Entry 0 is the fundamental, so index 1 is the second harmonic. The timbre's spectrum must
  // therefore have at least two entries.
  spectrum[1] += 0.35;  // a touch of octave, as struck tines have
  ToneRecipe recipe{.spectrum = spectrum, .loopPeriods = 1, .attackSeconds = 0.45, .cutoffStart = 16,
                .cutoffEnd = 3, .topShift = 24, .seed = p.seed + 15};
  xm::Instrument keys = Single("Keys", ToneSampleOf("keys", recipe), 160);
  keys.volumeEnvelope = env.Make({{0, 64}, {0.1, 46}, {0.5, 26}, {1.5, 9}, {3.0, 0}}, -1);
  keys.fadeout = env.Fadeout(0.3);
  return keys;
}

xm::Instrument Crash(const Palette& p, const EnvelopeBuilder& env) {
  xm::Instrument crash = Single("Crash", NoiseLoopOf("crash", p.seed + 16));
  // The sample loops without end, so it is this envelope, reaching zero at 2.2 s, that ends the
  // crash.
  crash.volumeEnvelope = env.Make({{0, 64}, {0.08, 40}, {0.5, 18}, {1.2, 6}, {2.2, 0}}, -1);
  crash.fadeout = env.Fadeout(0.4);
  return crash;
}

// Held noise whose level the pattern raises step by step.
xm::Instrument Riser(const Palette& p, const EnvelopeBuilder& env) {
  xm::Instrument riser = Single("Riser", NoiseLoopOf("riser", p.seed + 17));
  // Flat at full level and held at point 1, so that only the volumes set by WriteRiser shape the
  // swell.
  riser.volumeEnvelope = env.Make({{0, 64}, {0.1, 64}}, 1);
  riser.fadeout = env.Fadeout(0.1);
  return riser;
}

}  // namespace

std::vector<xm::Instrument> BuildInstruments(const Palette& p, int bpm) {
  const EnvelopeBuilder env(bpm);
  // Copying the closed hat keeps the same metallic share in both, so they sound like one pair;
  // only decay and length differ.
  HatRecipe openHat = p.closedHat;
  openHat.decayTau = 0.16;
  openHat.seconds = 0.45;
  std::vector<xm::Instrument> set;
  // The rate constant and the relative note in each of these calls form a pair and have to change
  // together. The seed offsets differ from sound to sound, which keeps their noise from sharing a
  // seed.
  set.push_back(Single("Kick", OneShotOf("kick", RenderKick(p.kick, kRateNote12), 12, true)));
  set.push_back(Single("Snare", OneShotOf("snare", RenderSnare(p.snare, kRateNote19, p.seed + 1), 19, true)));
  set.push_back(Single("Clap", OneShotOf("clap", RenderClap(kRateNote19, p.seed + 2), 19, true)));
  set.push_back(Single("Hat", OneShotOf("hat", RenderHat(p.closedHat, kRateNote24, p.seed + 3), 24, true), 150));
  set.push_back(Single("Open hat", OneShotOf("open hat", RenderHat(openHat, kRateNote24, p.seed + 4), 24, false), 150));
  set.push_back(Crash(p, env));
  set.push_back(Riser(p, env));
  set.push_back(Bass(p, env));
  set.push_back(Lead(p, env));
  set.push_back(Pad(p, env));
  set.push_back(Pluck(p, env));
  set.push_back(Keys(p, env));
  return set;
}

}  // namespace assetgen::music
