/*
 * Serialises a small XM module and compares the bytes at fixed offsets with the values put in. The
 * layout is a file header with the order table, then the patterns, then each instrument with its
 * sample headers and data, so the tests find a later part by adding up the sizes of the earlier
 * ones. Changing the tiny module therefore shifts offsets in several tests. Two more tests load
 * the result with libopenmpt and make sure that bad fields are refused.
 */
#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.hpp>

#include <functional>
#include <sstream>
#include <stdexcept>

#include "tools/assetgen/music/xm_module.h"

namespace assetgen::xm {
namespace {

// Reads little-endian: bytes 0x04 0x01 give 0x0104. There is no bounds check, so at + 1 must lie
// inside the buffer.
uint32_t U16At(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
// The upper half is already a uint32_t, so shifting it by 16 cannot overflow a signed int.
uint32_t U32At(const std::vector<uint8_t>& b, size_t at) { return U16At(b, at) | (U16At(b, at + 2) << 16); }

// Two channels, two patterns (one of 3 rows, one of 1), and two instruments: a
// looped 16-bit sample with a sustained envelope, and an 8-bit one-shot.
Module TinyModule() {
  Module m;
  m.title = "Tiny";
  m.tracker = "test";
  m.channels = 2;
  m.speed = 5;
  m.bpm = 140;
  // Pattern 0 is played twice, which makes the number of orders differ from the number of
  // patterns, so a mix-up of the two fields shows.
  m.orders = {0, 1, 0};
  Pattern first(3, 2);
  // The fields are note, instrument, volume, effect and effect parameter. This cell fills all
  // five, while the others leave some at 0, which the packing test relies on.
  first.At(0, 0) = {49, 1, VolumeColumn(64), kEffectSetPanning, 0x40};
  first.At(1, 1) = {kNoteKeyOff, 0, 0, 0, 0};
  first.At(2, 0) = {61, 2, 0, 0, 0};
  m.patterns.push_back(first);
  m.patterns.emplace_back(1, 2);

  Instrument looped;
  looped.name = "Looped";
  Sample wave;
  wave.name = "wave";
  wave.frames = {0, 100, -100, 32767, -32768, 5};
  wave.loop = LoopType::kForward;
  // The loop covers frames 2 to 5 and ends exactly with the sample, so a length of 5 would already
  // be too long.
  wave.loopStart = 2;
  wave.loopLength = 4;
  wave.relativeNote = 12;
  looped.samples.push_back(wave);
  looped.volumeEnvelope.points = {{0, 0}, {4, 64}, {10, 32}};
  // An index counted from 0: this is the last of the three points, and 3 would be out of range.
  looped.volumeEnvelope.sustainPoint = 2;
  looped.fadeout = 300;
  m.instruments.push_back(looped);

  Instrument oneShot;
  oneShot.name = "Shot";
  Sample bytes;
  // Frames are held as 16-bit values even for an 8-bit sample, and the high byte is what gets
  // written: 256 becomes 1 and 32767 becomes 127.
  bytes.frames = {256, 512, -32768, 32767};
  bytes.sixteenBit = false;
  bytes.volume = 40;
  oneShot.samples.push_back(bytes);
  m.instruments.push_back(oneShot);
  return m;
}

TEST(AssetgenMusicXmWriter, WritesTheHeaderFields) {
  const std::vector<uint8_t> b = SerializeModule(TinyModule());
  EXPECT_EQ(std::string(b.begin(), b.begin() + 17), "Extended Module: ");
  EXPECT_EQ(std::string(b.begin() + 17, b.begin() + 21), "Tiny");
  EXPECT_EQ(b[21], 0);  // padding of the title
  // The title field takes 20 bytes from offset 17, so this marker byte follows at 37 however short
  // the title is.
  EXPECT_EQ(b[37], 0x1A);
  EXPECT_EQ(U16At(b, 58), 0x0104u);
  // The header size counts from its own offset, 60: 20 bytes of fields plus 256 order entries make
  // 276, so the first pattern starts at 336.
  EXPECT_EQ(U32At(b, 60), 276u);
  EXPECT_EQ(U16At(b, 64), 3u);    // orders
  EXPECT_EQ(U16At(b, 66), 0u);    // restart
  EXPECT_EQ(U16At(b, 68), 2u);    // channels
  EXPECT_EQ(U16At(b, 70), 2u);    // patterns
  EXPECT_EQ(U16At(b, 72), 2u);    // instruments
  EXPECT_EQ(U16At(b, 74), 1u);    // linear frequencies
  EXPECT_EQ(U16At(b, 76), 5u);
  EXPECT_EQ(U16At(b, 78), 140u);
  EXPECT_EQ(b[80], 0);
  EXPECT_EQ(b[81], 1);
  EXPECT_EQ(b[82], 0);
  EXPECT_EQ(b[83], 0);  // unused order entries
}

TEST(AssetgenMusicXmWriter, PacksCellsByTheirFields) {
  const std::vector<uint8_t> b = SerializeModule(TinyModule());
  const size_t pattern = 60 + 276;
  // A pattern header is 9 bytes: its length in 4, the packing type in 1, the row count in 2 and
  // the packed size in 2.
  EXPECT_EQ(U32At(b, pattern), 9u);
  EXPECT_EQ(b[pattern + 4], 0);
  EXPECT_EQ(U16At(b, pattern + 5), 3u);
  // Cells go row by row, channel 0 before channel 1. Bit 7 marks a packed cell, and bits 0 to 4
  // say which of the five fields follow, so 0x83 announces a note and an instrument. Volume 64 is
  // stored as 0x50, which is 0x10 + 64.
  const std::vector<uint8_t> packed = {
      0x9F, 49, 1, 0x50, 0x08, 0x40,  // row 0: all five fields
      0x80,                           // row 0, channel 1: empty
      0x80,                           // row 1, channel 0
      0x81, 97,                       // key off
      0x83, 61, 2,                    // note and instrument
      0x80};
  // A wrong size stops the test before the copy below could run past the data.
  ASSERT_EQ(U16At(b, pattern + 7), packed.size());
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + pattern + 9, b.begin() + pattern + 9 + packed.size()), packed);
  const size_t second = pattern + 9 + packed.size();
  EXPECT_EQ(U16At(b, second + 5), 1u);
  EXPECT_EQ(U16At(b, second + 7), 2u);  // two empty cells
}

TEST(AssetgenMusicXmWriter, DeltaEncodesSampleData) {
  const std::vector<uint8_t> b = SerializeModule(TinyModule());
  // The data of the 16-bit sample closes the first instrument, the 8-bit data the file.
  const size_t shotStart = b.size() - (263 + 40 + 4);
  // The 263 + 40 + 4 bytes of the last instrument are its header, one sample header and four 8-bit
  // frames. The 12 bytes before it are the six 16-bit frames of the first.
  const std::vector<uint8_t> sixteen(b.begin() + static_cast<long>(shotStart) - 12, b.begin() + static_cast<long>(shotStart));
  // Deltas 0, 100, -200, 32867 (wraps to -32669), -65535 (wraps to 1), 32773 (wraps).
  const std::vector<uint8_t> expected16 = {0x00, 0x00, 0x64, 0x00, 0x38, 0xFF,
                                           0x63, 0x80, 0x01, 0x00, 0x05, 0x80};
  // Low byte first: -200 is 0xFF38, stored as 38 FF, and 32867 is 0x8063, stored as 63 80.
  EXPECT_EQ(sixteen, expected16);
  // High bytes 1, 2, -128, 127: deltas 1, 1, -130 (wraps to 126), 255.
  const std::vector<uint8_t> eight(b.end() - 4, b.end());
  EXPECT_EQ(eight, (std::vector<uint8_t>{0x01, 0x01, 0x7E, 0xFF}));
}

TEST(AssetgenMusicXmWriter, WritesSampleHeadersInBytes) {
  const std::vector<uint8_t> b = SerializeModule(TinyModule());
  // Adds the file header and both patterns: 336 + 23 + 11 = 370.
  const size_t instrument = 60 + 276 + (9 + 14) + (9 + 2);
  EXPECT_EQ(U32At(b, instrument), 263u);
  EXPECT_EQ(std::string(b.begin() + instrument + 4, b.begin() + instrument + 10), "Looped");
  EXPECT_EQ(U16At(b, instrument + 27), 1u);  // samples
  // The sample header follows the instrument header, whose 263 bytes include its size field.
  const size_t header = instrument + 263;
  EXPECT_EQ(U32At(b, header), 12u);     // 6 frames of 2 bytes
  // Loop bounds are set in frames but stored in bytes, so with 16-bit frames 2 and 4 become 4 and
  // 8.
  EXPECT_EQ(U32At(b, header + 4), 4u);  // loop start
  EXPECT_EQ(U32At(b, header + 8), 8u);  // loop length
  EXPECT_EQ(b[header + 12], 64);
  EXPECT_EQ(b[header + 14], 0x11);      // forward loop, 16-bit
  EXPECT_EQ(b[header + 16], 12);        // relative note
  // Envelope: three points, sustain on point 2, envelope and sustain flags.
  EXPECT_EQ(b[instrument + 225], 3);
  EXPECT_EQ(b[instrument + 227], 2);
  EXPECT_EQ(b[instrument + 233], 0x03);
  EXPECT_EQ(U16At(b, instrument + 239), 300u);
}

TEST(AssetgenMusicXmWriter, LibopenmptReadsItBackWithoutComplaint) {
  // The log has to outlive the module, which writes to it; it is declared first and so destroyed
  // last.
  std::ostringstream log;
  openmpt::module module(SerializeModule(TinyModule()), log);
  EXPECT_EQ(log.str(), "");
  EXPECT_EQ(module.get_metadata("title"), "Tiny");
  EXPECT_EQ(module.get_num_channels(), 2);
  EXPECT_EQ(module.get_num_orders(), 3);
  EXPECT_EQ(module.get_num_patterns(), 2);
  EXPECT_EQ(module.get_num_instruments(), 2);
  EXPECT_EQ(module.get_instrument_names()[1], "Shot");
  EXPECT_EQ(module.get_pattern_num_rows(0), 3);
  EXPECT_EQ(module.get_pattern_row_channel_command(0, 0, 0, openmpt::module::command_instrument), 1);
  EXPECT_EQ(module.get_pattern_row_channel_command(0, 2, 0, openmpt::module::command_instrument), 2);
  // Orders 0, 1, 0: 3 + 1 + 3 rows of 5 ticks at 140 BPM.
  EXPECT_NEAR(module.get_duration_seconds(), 7 * 5 * 2.5 / 140, 1e-3);
}

TEST(AssetgenMusicXmWriter, RejectsFieldsOutOfRange) {
  // Several values sit just past their limit: 21 letters for a title field of 20, 257 rows where
  // 256 fit, note 98 after key off at 97. Setting point 2 to tick 4 repeats the tick of point 1,
  // so ticks must rise strictly. The one-shot has a single sample, number 0, so a keymap entry of
  // 1 points at nothing.
  const std::vector<std::pair<const char*, std::function<void(Module&)>>> cases = {
      {"title", [](Module& m) { m.title = "a title of twenty-one"; }},
      {"odd channels", [](Module& m) { m.channels = 3; }},
      {"speed", [](Module& m) { m.speed = 0; }},
      {"BPM", [](Module& m) { m.bpm = 31; }},
      {"no orders", [](Module& m) { m.orders.clear(); }},
      {"missing pattern", [](Module& m) { m.orders.push_back(2); }},
      {"pattern width", [](Module& m) { m.patterns[1] = Pattern(1, 4); }},
      {"pattern rows", [](Module& m) { m.patterns[1] = Pattern(257, 2); }},
      {"note", [](Module& m) { m.patterns[0].At(0, 0).note = 98; }},
      {"loop past the end", [](Module& m) { m.instruments[0].samples[0].loopLength = 5; }},
      {"empty loop", [](Module& m) { m.instruments[0].samples[0].loopLength = 0; }},
      {"sample volume", [](Module& m) { m.instruments[1].samples[0].volume = 65; }},
      {"envelope points", [](Module& m) { m.instruments[0].volumeEnvelope.points.resize(13); }},
      {"envelope order", [](Module& m) { m.instruments[0].volumeEnvelope.points[2].tick = 4; }},
      {"envelope value", [](Module& m) { m.instruments[0].volumeEnvelope.points[1].value = 65; }},
      {"sustain point", [](Module& m) { m.instruments[0].volumeEnvelope.sustainPoint = 3; }},
      {"keymap", [](Module& m) { m.instruments[1].keymap[5] = 1; }},
      {"fadeout", [](Module& m) { m.instruments[0].fadeout = 0x1000; }},
  };
  for (const auto& [name, mutate] : cases) {
    // Each case changes a fresh module, so no earlier change can cause the throw.
    Module m = TinyModule();
    mutate(m);
    EXPECT_THROW(SerializeModule(m), std::invalid_argument) << name;
  }
}

}  // namespace
}  // namespace assetgen::xm
