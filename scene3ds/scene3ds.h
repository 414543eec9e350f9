// Reading a 3D Studio file into a Scene (scene.h), with an account of what was read
// in the text log "engine.log".
//
// One thread; one read at a time per Scene. The scene passed in must be in its
// initial state (value-initialised, as `new Scene()`); the reader only appends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "scene3ds/scene.h"

// Loads path (a data-file name such as "!models\Scene.3ds") into scene and writes the
// log "engine.log" in the working directory, truncating it first. Returns 1 when the
// file was read and walked, 0 when it cannot be opened or read (the log says which and
// the scene stays empty). A file that cannot be read at all as a scene ends the
// program: its message goes to standard error and the exit code is 1.
int LoadScene3ds(const char* path, Scene* scene);

// LoadScene3ds with the log written to logPath instead of "engine.log".
int LoadScene3ds(const char* path, Scene* scene, const char* logPath);

// LoadScene3ds for tools that go on after a file that cannot be read as a scene: its
// message goes to `fatal` (null otherwise) instead of ending the program.
int TryLoadScene3ds(const char* path, Scene* scene, const char* logPath, const char*& fatal);

// Walks a file held in memory (both sections) into scene, writing the log lines to
// log. Returns null when the walk completed, or the message with which the program
// ends for this file ("Error in light chunk !! \n", "Error in 3ds file \n",
// "Error in 3ds file !?!?! "); the scene then holds what was read before it.
// Never reads outside [bytes, bytes + size).
const char* ReadScene3ds(const uint8_t* bytes, size_t size, Scene* scene, std::FILE* log);

// Releases every record, name, geometry array and key array the reader created and
// leaves the scene empty. Device objects are not touched. The program never calls
// it (scenes live until it ends); tests and tools do.
void FreeScene3ds(Scene* scene);
