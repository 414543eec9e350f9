// Writes the FastTracker 2 extended module format, version 1.04: the module header,
// the patterns in packed form, then each instrument with its sample headers and its
// delta-encoded sample data.

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "tools/assetgen/music/xm_module.h"

namespace assetgen::xm {
namespace {

// The 276 bytes are the size field itself (4), the eight 16-bit fields after it (16) and the order
// table (256), which WriteModuleHeader fills to full length however few orders there are.
constexpr uint32_t kModuleHeaderSize = 276;      // from the size field to the end of the order table
constexpr uint32_t kInstrumentHeaderSize = 263;  // the size FastTracker 2 writes
// 29 bytes cover the size field (4), the name (22), the type (1) and the sample count (2), which
// is all WriteInstrument emits before it returns early for an instrument without samples.
constexpr uint32_t kInstrumentHeaderSizeEmpty = 29;
constexpr uint32_t kSampleHeaderSize = 40;
constexpr uint32_t kPatternHeaderSize = 9;
constexpr size_t kEnvelopePoints = 12;

// The checks run in between the writes, so a failure can leave a partly filled buffer. The
// exception destroys it along with SerializeModule's local writer, and the caller never gets a
// partial file.
void Require(bool condition, std::string_view what) {
  if (!condition) throw std::invalid_argument("XM module: " + std::string(what) + " out of range");
}

class ByteWriter {
 public:
  void U8(uint32_t v) { bytes_.push_back(static_cast<uint8_t>(v)); }
  // Low byte first, as the format wants: the version 0x0104 goes out as 04 01. U32 builds on this
  // and so keeps the same order.
  void U16(uint32_t v) { U8(v & 0xFF); U8((v >> 8) & 0xFF); }
  void U32(uint32_t v) { U16(v & 0xFFFF); U16(v >> 16); }
  void Text(std::string_view text, size_t width) {
    // Pads short text with zeros and cuts long text at the width. Text that fills the field
    // exactly gets no terminating zero, so the field width alone marks its end.
    for (size_t i = 0; i < width; ++i) U8(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
  }
  void Zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }
  void Append(const std::vector<uint8_t>& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
  size_t Size() const { return bytes_.size(); }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

// Each cell is a mask byte (bit 7 set) naming the fields that follow.
std::vector<uint8_t> PackPattern(const Pattern& pattern) {
  ByteWriter out;
  for (const Cell& cell : pattern.cells) {
    // A cell with only note 49 and instrument 1 becomes 83 31 01 in hex, an empty cell the single
    // byte 80, and a full cell six bytes. Notes stop at 97, so bit 7 cannot be mistaken for an
    // unpacked note.
    uint8_t mask = 0x80;
    if (cell.note != 0) mask |= 0x01;
    if (cell.instrument != 0) mask |= 0x02;
    if (cell.volume != 0) mask |= 0x04;
    if (cell.effect != 0) mask |= 0x08;
    // Tested apart from the effect, so a parameter that belongs to effect number 0 is still
    // stored.
    if (cell.param != 0) mask |= 0x10;
    out.U8(mask);
    if (cell.note != 0) out.U8(cell.note);
    if (cell.instrument != 0) out.U8(cell.instrument);
    if (cell.volume != 0) out.U8(cell.volume);
    if (cell.effect != 0) out.U8(cell.effect);
    if (cell.param != 0) out.U8(cell.param);
  }
  return out.Take();
}

void WritePattern(ByteWriter& out, const Pattern& pattern, int channels) {
  Require(pattern.rows >= 1 && pattern.rows <= 256, "pattern row count");
  // The pattern header stores rows but no channel count. A reader splits the cell stream by the
  // module header's count, so a differing pattern would shift its cells into the wrong channels.
  Require(pattern.channels == channels, "pattern channel count");
  Require(pattern.cells.size() == static_cast<size_t>(pattern.rows * pattern.channels), "pattern cells");
  for (const Cell& cell : pattern.cells) Require(cell.note <= kNoteKeyOff, "note");
  const std::vector<uint8_t> packed = PackPattern(pattern);
  // The length field has 16 bits. With the limits checked before, the worst case is 256 rows x 32
  // channels x 6 bytes = 49152, which fits.
  Require(packed.size() <= 0xFFFF, "packed pattern size");
  out.U32(kPatternHeaderSize);
  out.U8(0);  // packing type
  out.U16(static_cast<uint32_t>(pattern.rows));
  out.U16(static_cast<uint32_t>(packed.size()));
  out.Append(packed);
}

int8_t HighByte(int16_t frame) {
  // Adding half a step before the shift rounds to the nearest high byte. The top of the range then
  // overshoots: 32767 gives 32895 >> 8 = 128, which would turn into -128 without the clamp to 127.
  const int rounded = (frame + 128) >> 8;
  return static_cast<int8_t>(std::min(rounded, 127));
}

// Sample data is stored as differences between successive values, wrapping.
void WriteSampleData(ByteWriter& out, const Sample& sample) {
  // Starting from 0 makes the first difference the first value itself: frames 100, 300 are stored
  // as 100, 200.
  int previous = 0;
  for (int16_t frame : sample.frames) {
    const int value = sample.sixteenBit ? frame : HighByte(frame);
    const int delta = value - previous;
    // Keeps the value as stored, after any rounding to 8 bits, so rounding errors do not add up
    // along the sample.
    previous = value;
    if (sample.sixteenBit) {
      // A step from 32767 to -32768 is a difference of -65535, stored as 1. The reader's 16-bit
      // addition wraps back to -32768.
      out.U16(static_cast<uint32_t>(delta) & 0xFFFF);
    } else {
      out.U8(static_cast<uint32_t>(delta) & 0xFF);
    }
  }
}

void WriteSampleHeader(ByteWriter& out, const Sample& sample) {
  const uint32_t frameCount = static_cast<uint32_t>(sample.frames.size());
  // Comparing with the remainder avoids a 32-bit overflow of start + length. The subtraction
  // cannot wrap because the first test has already bounded loopStart.
  Require(sample.loopStart <= frameCount && sample.loopLength <= frameCount - sample.loopStart,
          "sample loop");
  Require(sample.loop == LoopType::kNone || sample.loopLength > 0, "sample loop length");
  Require(sample.volume <= 64, "sample volume");
  Require(sample.name.size() <= 22, "sample name");
  const uint32_t bytesPerFrame = sample.sixteenBit ? 2 : 1;
  const bool looped = sample.loop != LoopType::kNone;
  // The file counts lengths and loop points in bytes, Sample counts them in frames: 1000 frames of
  // 16 bits are written as 2000.
  out.U32(frameCount * bytesPerFrame);
  out.U32(looped ? sample.loopStart * bytesPerFrame : 0);
  out.U32(looped ? sample.loopLength * bytesPerFrame : 0);
  out.U8(sample.volume);
  out.U8(static_cast<uint8_t>(sample.finetune));
  // The loop type sits in the low bits and 0x10 marks 16-bit data, so a ping-pong loop over 16-bit
  // frames gives 0x12.
  out.U8(static_cast<uint32_t>(sample.loop) | (sample.sixteenBit ? 0x10u : 0u));
  out.U8(sample.panning);
  out.U8(static_cast<uint8_t>(sample.relativeNote));
  out.U8(0);  // reserved
  out.Text(sample.name, 22);
}

void WriteEnvelopePoints(ByteWriter& out, const Envelope& envelope) {
  Require(envelope.points.size() <= kEnvelopePoints, "envelope point count");
  // All twelve slots are written, 48 bytes per envelope, because the fields after them sit at
  // fixed offsets. The point count written later tells the reader how many slots count.
  for (size_t i = 0; i < kEnvelopePoints; ++i) {
    const bool used = i < envelope.points.size();
    if (used) {
      Require(envelope.points[i].value <= 64, "envelope value");
      Require(i == 0 || envelope.points[i].tick > envelope.points[i - 1].tick, "envelope tick order");
    }
    out.U16(used ? envelope.points[i].tick : 0);
    out.U16(used ? envelope.points[i].value : 0);
  }
}

void WriteEnvelopeIndices(ByteWriter& out, const Envelope& envelope) {
  const int count = static_cast<int>(envelope.points.size());
  const auto valid = [count](int index) { return index >= -1 && index < count; };
  Require(valid(envelope.sustainPoint) && valid(envelope.loopStart) && valid(envelope.loopEnd),
          "envelope point index");
  // A loop has both ends or neither. The index check above leaves -1 as the one possible negative
  // value, so testing the sign is enough.
  Require((envelope.loopStart < 0) == (envelope.loopEnd < 0) && envelope.loopStart <= envelope.loopEnd,
          "envelope loop");
  // The byte cannot hold -1, so a missing index is written as 0. The flag bit left clear by
  // EnvelopeFlags tells it apart from a real point 0.
  out.U8(static_cast<uint32_t>(std::max(envelope.sustainPoint, 0)));
  out.U8(static_cast<uint32_t>(std::max(envelope.loopStart, 0)));
  out.U8(static_cast<uint32_t>(std::max(envelope.loopEnd, 0)));
}

uint32_t EnvelopeFlags(const Envelope& envelope) {
  if (envelope.points.empty()) return 0;
  // Bit 0 switches the envelope on, bit 1 the sustain point, bit 2 the loop; a sustain point
  // without a loop gives 0x03.
  uint32_t flags = 0x01;
  if (envelope.sustainPoint >= 0) flags |= 0x02;
  if (envelope.loopStart >= 0) flags |= 0x04;
  return flags;
}

void WriteInstrument(ByteWriter& out, const Instrument& instrument) {
  Require(instrument.name.size() <= 22, "instrument name");
  Require(instrument.samples.size() <= 16, "sample count");
  const size_t start = out.Size();
  const bool hasSamples = !instrument.samples.empty();
  out.U32(hasSamples ? kInstrumentHeaderSize : kInstrumentHeaderSizeEmpty);
  out.Text(instrument.name, 22);
  out.U8(0);  // instrument type
  out.U16(static_cast<uint32_t>(instrument.samples.size()));
  if (!hasSamples) return;

  out.U32(kSampleHeaderSize);
  for (uint8_t index : instrument.keymap) {
    // Notes that are never played need a valid entry too. The default of 0 passes as soon as there
    // is one sample.
    Require(index < instrument.samples.size(), "keymap entry");
    out.U8(index);
  }
  WriteEnvelopePoints(out, instrument.volumeEnvelope);
  WriteEnvelopePoints(out, instrument.panningEnvelope);
  out.U8(static_cast<uint32_t>(instrument.volumeEnvelope.points.size()));
  out.U8(static_cast<uint32_t>(instrument.panningEnvelope.points.size()));
  WriteEnvelopeIndices(out, instrument.volumeEnvelope);
  WriteEnvelopeIndices(out, instrument.panningEnvelope);
  out.U8(EnvelopeFlags(instrument.volumeEnvelope));
  out.U8(EnvelopeFlags(instrument.panningEnvelope));
  Require(instrument.vibratoType <= 3 && instrument.vibratoDepth <= 15 && instrument.vibratoRate <= 63,
          "auto-vibrato");
  out.U8(instrument.vibratoType);
  out.U8(instrument.vibratoSweep);
  out.U8(instrument.vibratoDepth);
  out.U8(instrument.vibratoRate);
  Require(instrument.fadeout <= 0xFFF, "fadeout");
  out.U16(instrument.fadeout);
  // The fields above take 241 bytes, so 22 zeros follow. A field added above shrinks this padding
  // by itself, but the total must not pass 263, or the unsigned difference wraps to a huge count.
  out.Zeros(start + kInstrumentHeaderSize - out.Size());  // reserved

  // All headers come before all the data, in the same sample order, because a reader finds where
  // one sample's data ends from the lengths in the headers.
  for (const Sample& sample : instrument.samples) WriteSampleHeader(out, sample);
  for (const Sample& sample : instrument.samples) WriteSampleData(out, sample);
}

void WriteModuleHeader(ByteWriter& out, const Module& module) {
  Require(module.title.size() <= 20, "title");
  Require(module.tracker.size() <= 20, "tracker name");
  Require(module.channels >= 2 && module.channels <= 32 && module.channels % 2 == 0, "channel count");
  Require(module.speed >= 1 && module.speed <= 31, "speed");
  Require(module.bpm >= 32 && module.bpm <= 255, "BPM");
  Require(!module.orders.empty() && module.orders.size() <= 256, "order count");
  Require(!module.patterns.empty() && module.patterns.size() <= 256, "pattern count");
  Require(module.instruments.size() <= 128, "instrument count");
  Require(module.restartPosition >= 0 && module.restartPosition < static_cast<int>(module.orders.size()),
          "restart position");
  // An order is a pattern index, so it must be below the pattern count; equal is already out of
  // range.
  for (uint8_t order : module.orders) Require(order < module.patterns.size(), "order entry");

  out.Text("Extended Module: ", 17);
  out.Text(module.title, 20);
  out.U8(0x1A);
  out.Text(module.tracker, 20);
  out.U16(0x0104);
  out.U32(kModuleHeaderSize);
  out.U16(static_cast<uint32_t>(module.orders.size()));
  out.U16(static_cast<uint32_t>(module.restartPosition));
  out.U16(static_cast<uint32_t>(module.channels));
  out.U16(static_cast<uint32_t>(module.patterns.size()));
  out.U16(static_cast<uint32_t>(module.instruments.size()));
  out.U16(module.linearFrequencies ? 1 : 0);
  out.U16(static_cast<uint32_t>(module.speed));
  out.U16(static_cast<uint32_t>(module.bpm));
  for (size_t i = 0; i < 256; ++i) out.U8(i < module.orders.size() ? module.orders[i] : 0);
}

}  // namespace

std::vector<uint8_t> SerializeModule(const Module& module) {
  ByteWriter out;
  // The header goes first because its channel check also bounds the pattern sizes below. The
  // format has no offset table: a reader walks from part to part by the stored sizes, so the order
  // is fixed.
  WriteModuleHeader(out, module);
  for (const Pattern& pattern : module.patterns) WritePattern(out, pattern, module.channels);
  for (const Instrument& instrument : module.instruments) WriteInstrument(out, instrument);
  return out.Take();
}

}  // namespace assetgen::xm
