// Writes the seed inputs of the fuzz targets whose inputs are small settings files or
// modules: fuzz_seed_corpus DIR makes DIR/engine_settings, DIR/emitter_settings,
// DIR/run_counter, DIR/playlist and DIR/music.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/bass/xm_fixture.h"

namespace fs = std::filesystem;

namespace {

// The directory error is dropped on purpose: an existing folder is fine, and one that could not be
// made shows up as the write's failure.
bool WriteSeed(const fs::path& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
  std::error_code failure;
  fs::create_directories(dir, failure);
  return bass_fixture::WriteFile((dir / name).string(), bytes);
}

// Copies by the string's length, not up to a terminator, so zero bytes inside a seed survive.
bool WriteSeed(const fs::path& dir, const std::string& name, const std::string& text) {
  return WriteSeed(dir, name, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seed_corpus DIR\n");
    return 2;
  }
  const fs::path out = argv[1];
  bool ok = WriteSeed(out / "engine_settings", "plain", "1.0 0.1 0.0 64 64 64 0 0 0 0.0\n");
  // The call stands before "&& ok", so every seed is still attempted after one has failed, and a
  // single failure keeps ok false.
  ok = WriteSeed(out / "engine_settings", "wrapped", "1\t0.1\n0 300 -1 12.9\r\n0 0 0 0 extra words\n") && ok;
  ok = WriteSeed(out / "engine_settings", "short", "2.5e-1 +7 -.5 nan inf") && ok;
  ok = WriteSeed(out / "emitter_settings", "full", "250 0.5 280 1 10 255 200 100 255 0 100000 particle.bmp\n") && ok;
  ok = WriteSeed(out / "emitter_settings", "long", "1e3 -0.25 12345678901234567890123 1 4 300 -1 0 0 -5 5 a_texture_name_longer_than_15.bmp") && ok;
  // The explicit length keeps the zero bytes, which a plain literal would lose at the first one.
  // Little-endian 0x29 is 41.
  ok = WriteSeed(out / "run_counter", "forty-one", std::string("\x29\x00\x00\x00", 4)) && ok;
  // The counter target writes back counter + 1, which wraps from 0xFFFFFFFF to 0 here.
  ok = WriteSeed(out / "run_counter", "wraps", std::string("\xff\xff\xff\xff", 4)) && ok;
  // Two bytes are fewer than a whole counter, for which the target expects 0.
  ok = WriteSeed(out / "run_counter", "short", std::string("\x01\x02", 2)) && ok;
  ok = WriteSeed(out / "playlist", "three", "# a disk\n0:04 One\n3:25\tTwo\r\n99:59 Caf\xC3\xA9\n") && ok;
  // The literal is split after the byte order mark because "\xBF3" would be read as one longer hex
  // escape.
  ok = WriteSeed(out / "playlist", "faults", "\xEF\xBB\xBF" "3:5 x\n100:00 y\n0:00\n:30\n3:60 z\n\n#\n") && ok;
  bass_fixture::XmOptions tone;
  tone.rows = 4;
  ok = WriteSeed(out / "music", "tone.xm", bass_fixture::BuildXm(tone)) && ok;
  bass_fixture::XmOptions silent;
  silent.channels = 2;
  silent.rows = 1;
  silent.notes = false;
  ok = WriteSeed(out / "music", "silent.xm", bass_fixture::BuildXm(silent)) && ok;
  if (!ok) std::fprintf(stderr, "fuzz_seed_corpus: cannot write the seeds under %s\n", out.c_str());
  return ok ? 0 : 1;
}
