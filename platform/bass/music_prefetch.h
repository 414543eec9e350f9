// Beside the audio library's own calls: a module file read and parsed on a worker
// thread ahead of the BASS_MusicLoad that names it, so that loading goes on meanwhile.
// That load then takes the parsed module instead of reading the file itself, or its
// failure, reported as the load reports one; what it returns is the same.
#pragma once

#include <memory>
#include <string>

namespace bass {

class Music;

// A parse under way: the module, or why there is none.
struct ParsedMusic {
  std::unique_ptr<Music> music;
  std::string error;
};

// After BASS_Init; nothing without an open output or once the name is being parsed.
// The whole file is read, as BASS_MusicLoad reads it for offset and length 0.
void PrefetchMusicFile(const char* file);

}  // namespace bass
