/*
 * Builds whole module files in memory and pairs each with the playing time worked out from its
 * rows and tempo. The three builders share one speed and one 32-frame square wave, half high and
 * half low. XM goes through a module structure and its serializer, while MOD and S3M are written
 * at fixed offsets into zeroed buffers, so a field that is not set reads as 0. The byte helpers
 * check no bounds, so a buffer must have its full size before they are called.
 */
#include "tests/pack/module_fixtures.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "tools/assetgen/music/xm_module.h"

namespace pack_fixture {

namespace {

constexpr int kSpeed = 6;
constexpr int kSquareFrames = 32;  // one cycle of the square wave

// A row lasts speed × 2.5 / tempo seconds: 48 rows at tempo 125 give 48 × 6 × 2.5 / 125 = 5.76 s.
double Seconds(int rows, int tempo) { return rows * kSpeed * 2.5 / tempo; }

// Low byte first, as S3M stores its numbers; bits above the sixteenth are dropped.
void Put16(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  bytes[at] = static_cast<uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  Put16(bytes, at, value & 0xFFFF);
  Put16(bytes, at + 2, value >> 16);
}

// Writes exactly `field` bytes: longer text is cut, and text that fills the field gets no
// terminator.
void PutText(std::vector<uint8_t>& bytes, size_t at, const std::string& text, size_t field, char pad) {
  for (size_t i = 0; i < field; ++i) bytes[at + i] = static_cast<uint8_t>(i < text.size() ? text[i] : pad);
}

}  // namespace

Fixture Xm(const std::string& title, int rows, int orders) {
  namespace xm = assetgen::xm;
  xm::Module module;
  module.title = title;
  module.tracker = "scenotron tests";
  module.channels = 2;
  module.speed = kSpeed;
  module.bpm = 125;
  module.orders = {0};
  // Only the first order plays the pattern with the note; 3 orders give {0, 1, 1}. `orders` must
  // be at least 1, or the list ends up empty.
  module.orders.resize(static_cast<size_t>(orders), 1);
  module.patterns.emplace_back(rows, module.channels);
  module.patterns[0].cells[0] = {49, 1, xm::VolumeColumn(48), 0, 0};  // row 0, channel 0: C-4
  module.patterns.emplace_back(rows, module.channels);                 // the repeats: no new note
  xm::Sample sample;
  sample.name = "square";
  for (int i = 0; i < kSquareFrames; ++i) sample.frames.push_back(i < kSquareFrames / 2 ? 12000 : -12000);
  sample.loop = xm::LoopType::kForward;
  sample.loopLength = kSquareFrames;
  xm::Instrument instrument;
  instrument.name = "square";
  instrument.samples.push_back(sample);
  module.instruments.push_back(instrument);
  return {xm::SerializeModule(module), orders * Seconds(rows, 125)};
}

Fixture Mod(const std::string& title) {
  constexpr size_t kSamples = 31, kSampleHeader = 30, kPatternBytes = 64 * 4 * 4;
  // 20 + 31 × 30 = 950, which puts the pattern at 950 + 2 + 128 + 4 = 1084.
  const size_t orderAt = 20 + kSamples * kSampleHeader;  // song length, restart, 128 orders
  const size_t patternAt = orderAt + 2 + 128 + 4;
  std::vector<uint8_t> bytes(patternAt + kPatternBytes + kSquareFrames, 0);
  PutText(bytes, 0, title, 20, '\0');
  // Sample 1: lengths in 16-bit words, big-endian; volume 64; looped whole.
  const size_t sample = 20;
  PutText(bytes, sample, "square", 22, '\0');
  bytes[sample + 23] = kSquareFrames / 2;
  bytes[sample + 25] = 64;
  bytes[sample + 29] = kSquareFrames / 2;
  bytes[orderAt] = 1;       // one order
  bytes[orderAt + 1] = 127;
  std::memcpy(&bytes[orderAt + 2 + 128], "M.K.", 4);
  // Row 0, channel 0: sample 1 at period 214 (C-3).
  bytes[patternAt + 1] = 214;
  // The high nibble is the low half of the sample number; period 214 fits in one byte, so the
  // cell's first byte stays 0.
  bytes[patternAt + 2] = 0x10;
  for (int i = 0; i < kSquareFrames; ++i) {
    // MOD samples are signed bytes: 0x40 is +64 and 0xC0 is -64.
    bytes[patternAt + kPatternBytes + static_cast<size_t>(i)] = static_cast<uint8_t>(i < kSquareFrames / 2 ? 0x40 : 0xC0);
  }
  return {bytes, Seconds(64, 125)};
}

Fixture S3m(const std::string& title, int tempo) {
  // Header, 2 orders, one instrument and one pattern pointer, then (in 16-byte
  // paragraphs) the instrument at 0x70, the pattern at 0xC0 and the sample after it.
  constexpr size_t kInstrumentAt = 0x70, kPatternAt = 0xC0;
  std::vector<uint8_t> pattern = {0, 0, 0x20, 0x40, 1, 0};  // length, then row 0: channel 0 C-4 instrument 1
  pattern.resize(pattern.size() + 63, 0);                  // rows 1 to 63 empty
  // The stored length counts its own two bytes: 6 + 63 = 69.
  Put16(pattern, 0, static_cast<uint32_t>(pattern.size()));
  // Rounded up to a paragraph, since the instrument stores this offset divided by 16: 192 + 69 =
  // 261 becomes 272, stored as 17.
  const size_t sampleAt = (kPatternAt + pattern.size() + 15) / 16 * 16;
  std::vector<uint8_t> bytes(sampleAt + kSquareFrames, 0);
  PutText(bytes, 0, title, 28, ' ');
  bytes[0x1C] = 0x1A;
  bytes[0x1D] = 16;
  Put16(bytes, 0x20, 2);       // orders
  Put16(bytes, 0x22, 1);       // instruments
  Put16(bytes, 0x24, 1);       // patterns
  Put16(bytes, 0x28, 0x1320);  // made by Scream Tracker 3.20
  Put16(bytes, 0x2A, 2);       // unsigned samples
  std::memcpy(&bytes[0x2C], "SCRM", 4);
  bytes[0x30] = 64;
  bytes[0x31] = kSpeed;
  bytes[0x32] = static_cast<uint8_t>(tempo);
  bytes[0x33] = 0x80 | 48;  // stereo
  // 0xFF marks a channel as unused; the next two lines then open two of the 32.
  std::fill(bytes.begin() + 0x40, bytes.begin() + 0x60, 0xFF);
  bytes[0x40] = 0;  // left 1
  bytes[0x41] = 8;  // right 1
  bytes[0x60] = 0;
  bytes[0x61] = 0xFF;  // end of song
  Put16(bytes, 0x62, kInstrumentAt / 16);
  Put16(bytes, 0x64, kPatternAt / 16);
  const size_t ins = kInstrumentAt;
  bytes[ins] = 1;
  Put16(bytes, ins + 0x0E, static_cast<uint32_t>(sampleAt / 16));
  Put32(bytes, ins + 0x10, kSquareFrames);
  Put32(bytes, ins + 0x18, kSquareFrames);  // loop end; begins at 0
  bytes[ins + 0x1C] = 64;
  bytes[ins + 0x1F] = 1;  // looped
  Put32(bytes, ins + 0x20, 8363);
  PutText(bytes, ins + 0x30, "square", 28, '\0');
  std::memcpy(&bytes[ins + 0x4C], "SCRS", 4);
  std::copy(pattern.begin(), pattern.end(), bytes.begin() + kPatternAt);
  for (int i = 0; i < kSquareFrames; ++i) {
    // Unsigned here, as the header declares, so the wave swings 64 either side of 128.
    bytes[sampleAt + static_cast<size_t>(i)] = static_cast<uint8_t>(i < kSquareFrames / 2 ? 0xC0 : 0x40);
  }
  return {bytes, Seconds(64, tempo)};
}

// Replaces an existing file. The folder must exist: if the file cannot be opened, the write does
// nothing and the result is false.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace pack_fixture
