// What the show relies on when the music cannot play: a failed load gives handle
// 0, every call accepts it and changes nothing, and the output stays on time.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/bass/bass_control.h"
#include "platform/bass/music_prefetch.h"
#include "platform/bass/spectrum.h"
#include "tests/bass/bass_test_support.h"
#include "tests/bass/xm_fixture.h"
#include "tests/support/special_files.h"

namespace {

using bass_test::AllZero;
using bass_test::BassOffline;

// Filled into a buffer before a call that must be refused. Being non-zero, it also exposes a
// refusal that clears the buffer first.
constexpr float kUntouched = 7.0f;

// Every call on `handle`; the FFT buffer must keep its contents.
void ExpectEveryCallIgnores(HMUSIC handle) {
  EXPECT_FALSE(BASS_MusicPlay(handle));
  EXPECT_FALSE(BASS_ChannelStop(handle));
  BASS_MusicFree(handle);
  std::vector<float> fft(bass::SpectrumAnalyser::kOutputFloats, kUntouched);
  // 0xFFFFFFFF is the failure return, distinct from the byte count a successful read gives.
  EXPECT_EQ(BASS_ChannelGetData(handle, fft.data(), BASS_DATA_FFT1024S), 0xFFFFFFFFu);
  for (float value : fft) ASSERT_EQ(value, kUntouched);
}

// Gives the running test a folder of its own, so that cases run side by side don't overwrite each
// other's 01.xm. Parameterised names contain slashes, which would make nested folders:
// "Files/BassLoadFailure" becomes "Files_BassLoadFailure".
std::filesystem::path CaseDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  const std::filesystem::path dir = std::filesystem::path(SCN_BINARY_DIR) / "bass_failure" / name;
  std::filesystem::create_directories(dir);
  return dir;
}

// What stands where the module should be.
enum class Stand { Missing, Bytes, Folder, Fifo, DevZero };

struct BadFileCase {
  const char* name;
  std::vector<std::uint8_t> bytes;  // written to the file with Stand::Bytes
  Stand stand;
  // Offset and length go to BASS_MusicLoad as they are. Both zero ask for the whole file, and only
  // such rows also run the prefetch half of the test.
  DWORD offset;
  DWORD length;
  const char* why;  // the end of its one line on standard error; null: libopenmpt's reason
};

// Removes what an earlier run left first, because mkfifo and create_symlink fail on a name that
// exists. remove_all deletes a link itself and leaves its target alone. The function returns void
// because the ASSERT macros require it.
void Place(const std::filesystem::path& path, const BadFileCase& c) {
  std::filesystem::remove_all(path);
  switch (c.stand) {
    case Stand::Missing: break;
    case Stand::Bytes: ASSERT_TRUE(bass_fixture::WriteFile(path.string(), c.bytes)); break;
    case Stand::Folder: std::filesystem::create_directory(path); break;
    case Stand::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
    case Stand::DevZero: std::filesystem::create_symlink("/dev/zero", path); break;
  }
}

// A formula rather than random numbers keeps the case the same on each run: the bytes start 7,
// 138, 13, the third being 269 cut to eight bits.
std::vector<std::uint8_t> Garbage() {
  std::vector<std::uint8_t> bytes(4096);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + 7);
  return bytes;
}

// Cuts a well-formed module to 40 bytes. The format's identification text and the module name,
// bytes 0 to 36, survive, so the data starts like a module and breaks off inside its header.
std::vector<std::uint8_t> TruncatedHeader() {
  std::vector<std::uint8_t> bytes = bass_fixture::BuildXm({});
  bytes.resize(40);
  return bytes;
}

// Each row runs on a fresh fixture, so the host's clock, its render and the library start anew and
// the frame counts below need no offset.
class BassLoadFailure : public BassOffline, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BassLoadFailure, GivesHandleZeroAndTheOutputGoesOnSilently) {
  const BadFileCase& c = GetParam();
  // Checked before anything is opened or created. TearDown still runs after a skip, so
  // bass::Shutdown is then called with no output open.
  if (!testsupport::kSpecialFiles && (c.stand == Stand::Fifo || c.stand == Stand::DevZero)) {
    GTEST_SKIP() << "this file system holds no FIFOs or device links";
  }
  OpenOutput();
  const std::filesystem::path path = CaseDir() / "01.xm";
  Place(path, c);

  ::testing::internal::CaptureStderr();
  // The capture encloses the load alone, so the line count below covers nothing printed by the
  // set-up.
  const HMUSIC music = BASS_MusicLoad(FALSE, path.string().c_str(), c.offset, c.length, BASS_MUSIC_CALCLEN);
  const std::string message = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(music, 0u);
  // One line, naming the file by its full path.
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  // With a known reason the newline belongs to the searched text, so the reason must end the line,
  // as in "01.xm: no such file" and a line break. With a null reason only the path and the colon
  // are required.
  const std::string named = path.string() + ": " + (c.why != nullptr ? std::string(c.why) + "\n" : "");
  EXPECT_NE(message.find(named), std::string::npos) << message;
  ExpectEveryCallIgnores(music);
  EXPECT_EQ(bass::LoadedMusicCount(), 0);

  const uint32_t before = host_.Milliseconds();
  host_.Advance(1000);
  EXPECT_EQ(host_.Milliseconds(), before + 1000);
  // Nothing advanced the host before this point, so one second at 44100 Hz is the entire render. A
  // failed load must neither stall the output nor leave sound in it.
  EXPECT_EQ(RenderedFrames(), 44100u);
  EXPECT_TRUE(AllZero(host_.RenderedAudio()));

  // Parsed ahead, a whole file fails the load alike, with the same message.
  if (c.offset == 0 && c.length == 0) {
    // The file is read on the prefetching thread: its line may come before the load.
    ::testing::internal::CaptureStderr();
    bass::PrefetchMusicFile(path.string().c_str());
    EXPECT_EQ(BASS_MusicLoad(FALSE, path.string().c_str(), 0, 0, BASS_MUSIC_CALCLEN), 0u);
    // Prefetch and load write into the same capture, so equality also proves that the failure is
    // reported once and not by both of them.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), message);
    EXPECT_EQ(bass::LoadedMusicCount(), 0);
  }
}

// RangePastTheEnd holds an intact module, which leaves the range as the only cause of failure. The
// last argument names each test after its row instead of its index.
INSTANTIATE_TEST_SUITE_P(
    Files, BassLoadFailure,
    ::testing::Values(BadFileCase{"Missing", {}, Stand::Missing, 0, 0, "no such file"},
                      BadFileCase{"Empty", {}, Stand::Bytes, 0, 0, nullptr},
                      BadFileCase{"NotAModule", Garbage(), Stand::Bytes, 0, 0, nullptr},
                      BadFileCase{"TruncatedHeader", TruncatedHeader(), Stand::Bytes, 0, 0, nullptr},
                      BadFileCase{"RangePastTheEnd", bass_fixture::BuildXm({}), Stand::Bytes, 10, 100000,
                                  "file shorter than the requested range"},
                      BadFileCase{"Folder", {}, Stand::Folder, 0, 0, "it is a folder, not a file"},
                      BadFileCase{"Fifo", {}, Stand::Fifo, 0, 0, "it is a FIFO, not a file"},
                      BadFileCase{"LinkToDevZero", {}, Stand::DevZero, 0, 0, "it is a device, not a file"}),
    [](const ::testing::TestParamInfo<BadFileCase>& row) { return row.param.name; });

// One module stays loaded throughout, so the handles are tried against a library that has
// something to confuse them with: zero, the live handle's neighbour and the largest value.
TEST_F(BassOffline, UnknownHandlesAreIgnored) {
  OpenOutput();
  const std::vector<std::uint8_t> bytes = bass_fixture::BuildXm({});
  const HMUSIC music = BASS_MusicLoad(TRUE, bytes.data(), 0, static_cast<DWORD>(bytes.size()), 0);
  ASSERT_NE(music, 0u);
  for (const HMUSIC handle : {HMUSIC{0}, music + 1, HMUSIC{0xFFFFFFFF}}) {
    SCOPED_TRACE(handle);
    ExpectEveryCallIgnores(handle);
  }
  // The calls to BASS_MusicFree with foreign handles must not have released the loaded module.
  EXPECT_EQ(bass::LoadedMusicCount(), 1);
  BASS_MusicFree(music);
  ExpectEveryCallIgnores(music);  // freed: no longer valid
}

// The handle is a loaded module's, so each refusal comes from the mode alone, and a refused read
// must leave the buffer as it was.
TEST_F(BassOffline, GetDataRefusesOtherModes) {
  OpenOutput();
  const std::vector<std::uint8_t> bytes = bass_fixture::BuildXm({});
  const HMUSIC music = BASS_MusicLoad(TRUE, bytes.data(), 0, static_cast<DWORD>(bytes.size()), 0);
  std::vector<float> buffer(2048, kUntouched);
  for (const DWORD mode : {DWORD{0x80000000}, DWORD{0x80000002}, DWORD{0x80000012}, DWORD{4096}}) {
    EXPECT_EQ(BASS_ChannelGetData(music, buffer.data(), mode), 0xFFFFFFFFu) << mode;
  }
  for (float value : buffer) ASSERT_EQ(value, kUntouched);
}

// The order matters: two refused attempts come first, and the valid one after them shows that a
// failed open leaves the output free to open. Repeating that same call then fails because the
// output is already open.
TEST_F(BassOffline, InitRefusesASecondOpenAndOtherDevices) {
  EXPECT_FALSE(BASS_Init(3, 44100, 0, nullptr));
  EXPECT_FALSE(BASS_Init(-1, 0, 0, nullptr));
  EXPECT_TRUE(BASS_Init(-1, 44100, 0, nullptr));
  EXPECT_FALSE(BASS_Init(-1, 44100, 0, nullptr));
}

// The malformed modules of the test data: players disagree on whether they load,
// so either outcome is accepted, but neither may crash or hang.
TEST_F(BassOffline, MalformedModulesLoadOrFailCleanly) {
  // The helper only tests that the path exists, so it serves for a folder too.
  const std::string dir = bass_test::TestdataModule("malformed");
  if (dir.empty()) GTEST_SKIP() << "test data absent: xm/malformed";
  OpenOutput();
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().filename().string());
    ::testing::internal::CaptureStderr();
    const HMUSIC music = BASS_MusicLoad(FALSE, entry.path().string().c_str(), 0, 0, BASS_MUSIC_CALCLEN);
    ::testing::internal::GetCapturedStderr();
    // The handle may be 0 here. Play and free accept that, so both outcomes take the same path.
    BASS_MusicPlay(music);
    host_.Advance(2000);
    BASS_MusicFree(music);
  }
  // The host's render accumulates over the whole loop, so one pass at the end covers the sound of
  // each file.
  for (float sample : host_.RenderedAudio()) ASSERT_TRUE(std::isfinite(sample));
  EXPECT_EQ(bass::LoadedMusicCount(), 0);
}

class BassNoDevice : public BassOffline {
 protected:
  BassNoDevice() : BassOffline(NoAudio()) {}
  // Static because its result is an argument to the base constructor, which runs before this
  // class's own part of the object exists.
  static host::OfflineHost::Options NoAudio() {
    host::OfflineHost::Options options;
    options.audioAvailable = false;
    return options;
  }
};

TEST_F(BassNoDevice, EveryCallFailsQuietlyAndTheClockRunsOn) {
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(BASS_Init(-1, 44100, 0, nullptr));
  EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(BASS_Start());
  EXPECT_FALSE(BASS_SetVolume(100));
  const std::vector<std::uint8_t> bytes = bass_fixture::BuildXm({});
  const HMUSIC music = BASS_MusicLoad(TRUE, bytes.data(), 0, static_cast<DWORD>(bytes.size()), 0);
  EXPECT_EQ(music, 0u);
  ExpectEveryCallIgnores(music);
  // The clock must not depend on audio: time advances by the full five seconds although no frame
  // is rendered.
  const uint32_t before = host_.Milliseconds();
  host_.Advance(5000);
  EXPECT_EQ(host_.Milliseconds(), before + 5000);
  EXPECT_TRUE(host_.RenderedAudio().empty());
}

}  // namespace
