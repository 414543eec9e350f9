// Reading a 3D Studio file into a Scene (scene.h), with an account of what was read
// in the text log "engine.log".
//
// One thread; one read at a time per Scene. The scene passed in must be in its
// initial state (value-initialised, as `new Scene()`); the reader only appends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "scene3ds/scene.h"

// Loads path (a data-file name such as "!models\Scene.3ds") into scene and writes the
// log "engine.log" in the working directory, truncating it first. Returns 1 when the
// file was read and walked, 0 when it cannot be read (crt::ReadDataFile's line on
// standard error, "File not found" in the log, the scene empty). Every error line of
// the log (a chunk that runs past its parent or the file, a file that does not start
// with the main chunk, an empty file) also goes to standard error, after the file's
// full path; the scene keeps what was read. A file that cannot be read at all as a
// scene ends the program: its message goes to standard error and the exit code is 1.
int LoadScene3ds(const char* path, Scene* scene);

// LoadScene3ds with the log written to logPath instead of "engine.log"; errorLines,
// when given, receives the number of error lines (0 for a file read without fault).
int LoadScene3ds(const char* path, Scene* scene, const char* logPath, int* errorLines = nullptr);

// LoadScene3ds for tools that go on after a file that cannot be read as a scene: its
// message goes to `fatal` (null otherwise) instead of ending the program, and the
// log's error lines go to `errors` when given, not to standard error.
int TryLoadScene3ds(const char* path, Scene* scene, const char* logPath, const char*& fatal,
                    std::vector<std::string>* errors = nullptr);

// Walks a file held in memory (both sections) into scene, writing the log lines to
// log. Returns null when the walk completed, or the message with which the program
// ends for this file ("Error in light chunk !! \n", "Error in 3ds file \n",
// "Error in 3ds file !?!?! "); the scene then holds what was read before it.
// Never reads outside [bytes, bytes + size). errors, when given, receives the log's
// error lines (each with its line end). A float field that is not finite is read as 0,
// and the log ends with the count of such repaired values when there are any.
const char* ReadScene3ds(const uint8_t* bytes, size_t size, Scene* scene, std::FILE* log,
                         std::vector<std::string>* errors = nullptr);

// Releases every record, name, geometry array and key array the reader created and
// leaves the scene empty. Device objects are not touched. The program never calls
// it (scenes live until it ends); tests and tools do.
void FreeScene3ds(Scene* scene);
