#include "tests/bass/xm_fixture.h"

#include <cmath>
#include <cstring>
#include <fstream>

namespace bass_fixture {

namespace {

class ByteWriter {
 public:
  void U8(int value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }
  void U16(int value) {
    U8(value & 0xFF);
    U8((value >> 8) & 0xFF);
  }
  void U32(uint32_t value) {
    U16(static_cast<int>(value & 0xFFFF));
    U16(static_cast<int>(value >> 16));
  }
  void Text(const char* text, size_t width) {
    const size_t length = std::strlen(text);
    for (size_t i = 0; i < width; ++i) U8(i < length ? text[i] : 0);
  }
  void Zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }
  std::vector<std::uint8_t>& Bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

constexpr int kSampleFrames = 64;  // one sine cycle, looped

void WriteHeader(ByteWriter& out, const XmOptions& options) {
  out.Text("Extended Module: ", 17);
  out.Text("fixture", 20);
  out.U8(0x1A);
  out.Text("scenotron tests", 20);
  out.U16(0x0104);
  out.U32(276);  // header size from this field on: 20 bytes of fields + 256 orders
  out.U16(options.orders);
  out.U16(0);  // restart position
  out.U16(options.channels);
  out.U16(1);  // patterns
  out.U16(options.notes ? 1 : 0);
  out.U16(1);  // linear frequency table
  out.U16(options.speed);
  out.U16(options.bpm);
  out.Zeros(256);  // every order plays pattern 0
}

void WritePattern(ByteWriter& out, const XmOptions& options) {
  ByteWriter data;
  for (int row = 0; row < options.rows; ++row) {
    for (int channel = 0; channel < options.channels; ++channel) {
      if (options.notes && row == 0) {
        data.U8(0x80 | 0x01 | 0x02);    // note and instrument follow
        data.U8(37 + channel % 24);     // C-3 upwards, a different pitch per channel
        data.U8(1);
      } else {
        data.U8(0x80);                  // empty cell
      }
    }
  }
  out.U32(9);
  out.U8(0);
  out.U16(options.rows);
  out.U16(static_cast<int>(data.Bytes().size()));
  for (std::uint8_t b : data.Bytes()) out.U8(b);
}

void WriteInstrument(ByteWriter& out) {
  out.U32(263);
  out.Text("sine", 22);
  out.U8(0);
  out.U16(1);   // samples
  out.U32(40);  // sample header size
  out.Zeros(96);        // every note plays sample 0
  out.Zeros(48 + 48);   // envelopes unused
  out.Zeros(2 + 6 + 2 + 4);
  out.U16(0);   // fade-out
  out.Zeros(22);
  // Sample header.
  out.U32(kSampleFrames);
  out.U32(0);
  out.U32(kSampleFrames);
  out.U8(32);   // volume: half of 64, so that 32 channels do not clip hard
  out.U8(0);
  out.U8(1);    // forward loop, 8-bit
  out.U8(128);
  out.U8(0);
  out.U8(0);
  out.Text("sine", 22);
  // Delta-coded 8-bit data.
  int previous = 0;
  const double pi = 3.14159265358979323846;
  for (int i = 0; i < kSampleFrames; ++i) {
    const int value = static_cast<int>(std::lround(100.0 * std::sin(2.0 * pi * i / kSampleFrames)));
    out.U8((value - previous) & 0xFF);
    previous = value;
  }
}

}  // namespace

std::vector<std::uint8_t> BuildXm(const XmOptions& options) {
  ByteWriter out;
  WriteHeader(out, options);
  WritePattern(out, options);
  if (options.notes) WriteInstrument(out);
  return std::move(out.Bytes());
}

double XmSeconds(const XmOptions& options) {
  return options.orders * options.rows * options.speed * 2.5 / options.bpm;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace bass_fixture
