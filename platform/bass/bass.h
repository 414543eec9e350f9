// The audio library calls the program makes, with the library's 1.x names, argument
// lists and flag values. Modules are decoded by libopenmpt at the opened rate in
// stereo; the sound goes out through the host's audio output.
//
// - Every call is made from the main thread. Decoding and mixing run on the host's
//   audio thread (live) or inside OfflineHost::Advance (offline); a call from the
//   main thread waits at most for one output buffer being rendered.
// - Results are not examined by the program; they are given as the library gives
//   them (TRUE/FALSE, a handle or 0, a byte count or 0xFFFFFFFF).
// - Handle 0 (a failed load) and any handle not (or no longer) loaded are accepted
//   by every call and change nothing.
// - Emulated: one default output device, modules played once from their beginning
//   (no loop), the 1024-sample stereo FFT. Not emulated: samples, streams, 3D,
//   effects, recording, other GetData modes.
#pragma once

#include "platform/win32/win32_types.h"

using HMUSIC = DWORD;

// BASS_MusicLoad flag: compute the length at load time. libopenmpt always knows
// the length, so the flag is accepted and needs no work.
constexpr DWORD BASS_MUSIC_CALCLEN = 0x2000;

// BASS_ChannelGetData length: a 1024-sample FFT of each channel, 1024 floats
// interleaved per bin (left 0, right 0, left 1, right 1, ...), lowest first.
constexpr DWORD BASS_DATA_FFT1024S = 0x80000011;

// Opens the output. device: -1 (default) or 0 (first); freq: the output rate in Hz;
// flags: 0; win: unused. FALSE when no device can be opened or the output is
// already open; the program then stays silent (every load returns 0).
BOOL BASS_Init(int device, DWORD freq, DWORD flags, HWND win);

// Starts the output; from now on playing modules are heard. FALSE before Init.
BOOL BASS_Start();

// Master volume, 0 (silent) to 100 (unity gain), linear. FALSE for more than 100
// (the volume stays as it was). 100 until set.
BOOL BASS_SetVolume(DWORD volume);

// Loads a module whole and returns its handle, or 0 when it cannot (output not
// open, file missing or unreadable, not a module). mem FALSE: `file` is a data-file
// name as the program writes it ("muza\01.xm"), read from byte `offset` for
// `length` bytes (0: to the end). mem TRUE: `file` points at `length` bytes in
// memory (offset is added to it). Flags: BASS_MUSIC_CALCLEN or 0. A failure is
// described in one line on standard error.
HMUSIC BASS_MusicLoad(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD flags);

// Starts the module: a new load from its beginning, a stopped one from where it
// stopped, one that has played to its end from its beginning again. It plays once
// and then falls silent.
BOOL BASS_MusicPlay(HMUSIC handle);

// Stops the module: the next output buffer no longer contains it. It keeps its
// position (BASS_MusicPlay resumes).
BOOL BASS_ChannelStop(DWORD handle);

// Releases the module; its handle is not valid afterwards.
void BASS_MusicFree(HMUSIC handle);

// length BASS_DATA_FFT1024S: writes 1024 non-negative floats into `buffer` (4096
// bytes): for each bin k = 0..511 (k × rate / 1024 Hz) the magnitudes of the left
// and then the right channel of the module's sound that is leaving the speakers at
// the moment of the call. Each is |X_k| × 2 / 1024 of the Hann-windowed samples
// (range -1..1), so a bin-centred full-scale sine gives 0.5; silence gives 0.
// Returns 4096. For an unknown handle or any other length: 0xFFFFFFFF and the
// buffer is left untouched.
DWORD BASS_ChannelGetData(DWORD handle, void* buffer, DWORD length);
