// The BASS_* calls on the open output (output.h).
#include <libopenmpt/libopenmpt.hpp>

#include <array>
#include <future>
#include <optional>
#include <system_error>
#include <utility>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bass/bass.h"
#include "platform/bass/module_file.h"
#include "platform/bass/music.h"
#include "platform/bass/music_prefetch.h"
#include "platform/bass/output.h"
#include "platform/crt/crt.h"
#include "platform/crt/worker_threads.h"

namespace {

using bass::AudioLock;
using bass::CurrentOutput;
using bass::Output;

constexpr DWORD kDataError = 0xFFFFFFFFu;
constexpr DWORD kMaxVolume = 100;
constexpr const char* kMemoryName = "(memory)";  // a module handed over in memory

// One line for a module that cannot be loaded; a file that could not be read has
// had its line from the file reading (the reason left empty).
void ReportLoadFailure(const char* name, const std::string& reason) {
  if (reason.empty()) return;
  const std::string shown = std::strcmp(name, kMemoryName) == 0 ? name : crt::DataFileFullPath(name);
  std::fprintf(stderr, "BASS_MusicLoad: cannot load %s: %s\n", shown.c_str(), reason.c_str());
}

// Runs `action` on the loaded module `handle` under the audio lock; FALSE when
// there is no such module.
template <typename Action>
BOOL WithMusic(HMUSIC handle, Action action) {
  Output* output = CurrentOutput().get();
  if (output == nullptr) return FALSE;
  const AudioLock lock(output->host);
  bass::Music* music = output->mixer.Find(handle);
  if (music == nullptr) return FALSE;
  action(*music);
  return TRUE;
}

// Reads and parses a module file, on whichever thread.
bass::ParsedMusic ParseMusicFile(const std::string& name, DWORD offset, DWORD length, int rate) {
  bass::ParsedMusic parsed;
  std::vector<std::uint8_t> data;
  if (!bass::ReadModuleFile(name.c_str(), offset, length, data, parsed.error)) return parsed;
  try {
    parsed.music = std::make_unique<bass::Music>(name, data, rate);
  } catch (const openmpt::exception& e) {
    parsed.error = e.what();
  }
  return parsed;
}

bass::ParsedMusic ParseMemory(const void* file, DWORD offset, DWORD length, int rate) {
  bass::ParsedMusic parsed;
  const auto* bytes = static_cast<const std::uint8_t*>(file) + offset;
  try {
    parsed.music = std::make_unique<bass::Music>(kMemoryName, std::vector<std::uint8_t>(bytes, bytes + length), rate);
  } catch (const openmpt::exception& e) {
    parsed.error = e.what();
  }
  return parsed;
}

// The prefetched parse of the whole file `name`, if there is one.
std::optional<bass::ParsedMusic> TakePrefetched(Output& output, const char* name) {
  const auto found = output.prefetched.find(name);
  if (found == output.prefetched.end()) return std::nullopt;
  std::future<bass::ParsedMusic> parse = std::move(found->second);
  output.prefetched.erase(found);
  return parse.get();
}

HMUSIC AddMusic(Output& output, const char* name, bass::ParsedMusic parsed) {
  if (parsed.music == nullptr) {
    ReportLoadFailure(name, parsed.error);
    return 0;
  }
  const HMUSIC handle = output.nextHandle++;
  const AudioLock lock(output.host);
  output.mixer.Add(handle, std::move(parsed.music));
  return handle;
}

}  // namespace

void bass::PrefetchMusicFile(const char* file) {
  Output* output = CurrentOutput().get();
  if (!crt::kWorkerThreads || output == nullptr || file == nullptr || output->prefetched.count(file) != 0) {
    return;  // without a thread the load reads the file itself
  }
  try {
    output->prefetched.emplace(file, std::async(std::launch::async, ParseMusicFile, std::string(file), DWORD{0},
                                                DWORD{0}, output->rate));
  } catch (const std::system_error&) {
    // No thread to be had: the load reads the file itself.
  }
}

BOOL BASS_Init(int device, DWORD freq, DWORD /*flags*/, HWND /*win*/) {
  if (CurrentOutput() != nullptr || (device != -1 && device != 0) || freq == 0 ||
      freq > 384000) {
    return FALSE;
  }
  host::Host& outputHost = host::CurrentHost();
  auto output = std::make_unique<Output>(outputHost, static_cast<int>(freq));
  if (!outputHost.OpenAudio(output->rate, &output->mixer)) return FALSE;  // the host said why
  CurrentOutput() = std::move(output);
  return TRUE;
}

BOOL BASS_Start() {
  Output* output = CurrentOutput().get();
  if (output == nullptr) return FALSE;
  output->host.ResumeAudio();
  return TRUE;
}

BOOL BASS_SetVolume(DWORD volume) {
  Output* output = CurrentOutput().get();
  if (output == nullptr || volume > kMaxVolume) return FALSE;
  const AudioLock lock(output->host);
  output->mixer.SetGain(static_cast<float>(volume) / static_cast<float>(kMaxVolume));
  return TRUE;
}

HMUSIC BASS_MusicLoad(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD /*flags*/) {
  Output* output = CurrentOutput().get();
  if (output == nullptr || file == nullptr) return 0;
  if (mem) return AddMusic(*output, kMemoryName, ParseMemory(file, offset, length, output->rate));
  const char* name = static_cast<const char*>(file);
  std::optional<bass::ParsedMusic> parsed;
  if (offset == 0 && length == 0) parsed = TakePrefetched(*output, name);
  if (!parsed) parsed = ParseMusicFile(name, offset, length, output->rate);
  return AddMusic(*output, name, std::move(*parsed));
}

BOOL BASS_MusicPlay(HMUSIC handle) {
  return WithMusic(handle, [](bass::Music& music) { music.Play(); });
}

BOOL BASS_ChannelStop(DWORD handle) {
  return WithMusic(handle, [](bass::Music& music) { music.Stop(); });
}

void BASS_MusicFree(HMUSIC handle) {
  Output* output = CurrentOutput().get();
  if (output == nullptr) return;
  std::unique_ptr<bass::Music> music;
  {
    const AudioLock lock(output->host);
    music = output->mixer.Remove(handle);
  }
  // The decoder is destroyed here, outside the audio lock.
}

DWORD BASS_ChannelGetData(DWORD handle, void* buffer, DWORD length) {
  Output* output = CurrentOutput().get();
  if (output == nullptr || buffer == nullptr || length != BASS_DATA_FFT1024S) return kDataError;
  constexpr int kFrames = bass::SpectrumAnalyser::kWindowFrames;
  std::array<float, 2 * kFrames> window;
  {
    const AudioLock lock(output->host);
    const bass::Music* music = output->mixer.Find(handle);
    if (music == nullptr) return kDataError;
    // What is heard now was rendered before the frames still queued for output.
    music->CopyHeard(output->host.QueuedAudioFrames(), window.data(), kFrames);
  }
  output->analyser.Analyse(window.data(), static_cast<float*>(buffer));
  return bass::SpectrumAnalyser::kOutputFloats * sizeof(float);
}
