// Calls beside the audio library's own, for tests and tools. The program makes
// none of them (it releases nothing before it exits).
#pragma once

#include <string>

#include "platform/bass/bass.h"

namespace bass {

// Closes the output and releases every module: the library is as before BASS_Init,
// and BASS_Init may be called again (on the host current then).
void Shutdown();

// How many modules are loaded (not yet freed).
int LoadedMusicCount();

// The name a module was loaded under ("muza\01.xm", or "(memory)"); empty when the
// handle is not loaded.
std::string MusicName(HMUSIC handle);

// True while the module is playing: started and neither stopped nor at its end.
bool MusicIsPlaying(HMUSIC handle);

}  // namespace bass
