// Fuzzes the audio layer's module loading from memory, as BASS_MusicLoad takes a
// file's bytes, then a short stretch of playback with the spectrum read.
#include <cstddef>
#include <cstdint>

#include "platform/bass/bass.h"
#include "platform/host/offline_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static host::OfflineHost* offline = [] {
    auto* made = new host::OfflineHost();
    made->KeepRenderedAudio(false);
    host::SetCurrentHost(made);
    BASS_Init(-1, 44100, 0, nullptr);
    BASS_Start();
    return made;
  }();
  const HMUSIC music = BASS_MusicLoad(TRUE, data, 0, static_cast<DWORD>(size), BASS_MUSIC_CALCLEN);
  if (music == 0) return 0;
  BASS_MusicPlay(music);
  offline->Advance(40);
  static float fft[1024];
  if (BASS_ChannelGetData(music, fft, BASS_DATA_FFT1024S) != sizeof fft) __builtin_trap();
  for (const float magnitude : fft) {
    if (!(magnitude >= 0.0f)) __builtin_trap();  // non-negative, never NaN
  }
  BASS_ChannelStop(music);
  BASS_MusicFree(music);
  return 0;
}
