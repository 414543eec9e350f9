#pragma once
// In-memory form of a FastTracker 2 extended module (format version 1.04), as the
// XM writer stores it. Field ranges are those of the file format; the writer
// rejects values outside them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen::xm {

// Note values of a pattern cell: 1 = C-0 ... 96 = B-7; 97 releases the note.
constexpr uint8_t kNoteC0 = 1;
constexpr uint8_t kNoteKeyOff = 97;

// Volume column: 0x10..0x50 sets volume 0..64.
constexpr uint8_t VolumeColumn(int volume) { return static_cast<uint8_t>(0x10 + volume); }

// Effect numbers of the effect column used by the composer.
enum Effect : uint8_t {
  kEffectSetPanning = 0x08,      // param 0..255, left to right
  kEffectExtended = 0x0E,        // E: high nibble selects, low nibble is the value
  kEffectSetGlobalVolume = 0x10, // G: param 0..64, for the whole module
};
constexpr uint8_t kExtendedNoteDelay = 0xD0;  // EDx: note starts x ticks into the row

struct Cell {
  uint8_t note = 0;        // 0 none, 1..96, 97 key off
  uint8_t instrument = 0;  // 0 none, 1..128
  uint8_t volume = 0;      // volume column byte, 0 none
  uint8_t effect = 0;
  uint8_t param = 0;
  bool Empty() const { return note == 0 && instrument == 0 && volume == 0 && effect == 0 && param == 0; }
  bool operator==(const Cell&) const = default;
};

struct Pattern {
  Pattern(int rowCount, int channelCount)
      : rows(rowCount), channels(channelCount),
        cells(static_cast<size_t>(rowCount) * static_cast<size_t>(channelCount)) {}
  Cell& At(int row, int channel) { return cells[static_cast<size_t>(row * channels + channel)]; }
  const Cell& At(int row, int channel) const { return cells[static_cast<size_t>(row * channels + channel)]; }
  bool operator==(const Pattern&) const = default;

  int rows;      // 1..256
  int channels;  // must equal the module's channel count
  std::vector<Cell> cells;  // row-major
};

enum class LoopType : uint8_t { kNone = 0, kForward = 1, kPingPong = 2 };

struct Sample {
  std::string name;              // up to 22 characters
  std::vector<int16_t> frames;   // full-scale 16-bit values, whatever the stored depth
  bool sixteenBit = true;        // false stores the high byte of each frame (rounded)
  LoopType loop = LoopType::kNone;
  uint32_t loopStart = 0;        // in frames
  uint32_t loopLength = 0;       // in frames; loop start + length <= frame count
  uint8_t volume = 64;           // 0..64
  int8_t finetune = 0;           // -128..127, 1/128 semitone
  uint8_t panning = 128;         // 0 left .. 255 right
  int8_t relativeNote = 0;       // semitones; 0 plays C-4 at 8363 Hz
};

struct EnvelopePoint {
  uint16_t tick;   // ticks from the note start, increasing
  uint16_t value;  // 0..64
};

struct Envelope {
  std::vector<EnvelopePoint> points;  // empty: envelope off; at most 12
  int sustainPoint = -1;              // index, or -1 for none
  int loopStart = -1;                 // index pair, or -1 for none
  int loopEnd = -1;
};

struct Instrument {
  std::string name;             // up to 22 characters
  std::vector<Sample> samples;  // 0..16
  std::array<uint8_t, 96> keymap{};  // sample index per note
  Envelope volumeEnvelope;
  Envelope panningEnvelope;
  uint8_t vibratoType = 0;      // 0 sine, 1 square, 2 ramp down, 3 ramp up
  uint8_t vibratoSweep = 0;     // ticks until full depth
  uint8_t vibratoDepth = 0;     // 0..15
  uint8_t vibratoRate = 0;      // 0..63
  uint16_t fadeout = 0;         // 0..4095, volume lost per tick after key off (of 32768)
};

struct Module {
  std::string title;    // up to 20 characters
  std::string tracker;  // up to 20 characters
  int channels = 2;     // 2..32, even
  int speed = 6;        // ticks per row, 1..31
  int bpm = 125;        // 32..255
  int restartPosition = 0;
  bool linearFrequencies = true;
  std::vector<uint8_t> orders;  // 1..256 pattern indices
  std::vector<Pattern> patterns;
  std::vector<Instrument> instruments;  // 0..128
};

// The file bytes of the module. Throws std::invalid_argument naming the first field
// out of its range.
std::vector<uint8_t> SerializeModule(const Module& module);

}  // namespace assetgen::xm
