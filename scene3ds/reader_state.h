// The state of one read of a 3D Studio file, handed to every chunk handler.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "scene3ds/chunk.h"
#include "scene3ds/scene.h"

struct ReaderState {
  const uint8_t* fileBegin = nullptr;
  const uint8_t* fileEnd = nullptr;
  std::FILE* log = nullptr;  // "engine.log" while the program loads a scene
  Scene* scene = nullptr;
  // The main chunk, cut to the file's end; length 0 when the file has none.
  Chunk mainChunk;
  uint16_t nodeCounter = 0;    // editor numbering: mesh +1, omni +1, spot +2, camera +2
  uint16_t currentNodeId = 0;  // from the last keyframer node-id chunk
  // The record of each kind most recently created or found.
  MeshObject* lastMesh = nullptr;
  MeshObject* meshTail = nullptr;  // end of the mesh list, where keyframer dummies go
  Material* lastMaterial = nullptr;
  OmniLight* lastOmniLight = nullptr;
  SpotLight* lastSpotLight = nullptr;
  Camera* lastCamera = nullptr;
  // Set by a handler when the file must end the program; the walks stop at once.
  const char* fatalMessage = nullptr;
  // The error lines of the log (chunks that do not fit, a file that is no scene),
  // kept for the caller when it asks for them.
  std::vector<std::string>* errors = nullptr;
};

// Writes a line that says the file is damaged to the log and keeps it in errors.
void LogError(ReaderState& state, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The next sibling from walk; false at the walk's end. A chunk that does not fit in
// its parent or in the file ends the walk with an error line in the log.
bool NextChunk(ReaderState& state, ChunkWalk& walk, Chunk& chunk);

// Logs, as an error, that chunk held fewer bytes than its fields need (the fields
// that did not fit keep their previous values).
void LogShortChunk(ReaderState& state, const Chunk& chunk);

// Characters a name buffer holds, its NUL not counted.
constexpr size_t kNameCapacity = 14;

// A new 15-byte, zero-filled name buffer holding text cut to 14 characters.
char* CopyName(std::string_view text);

// text cut to the 14 characters a name buffer holds.
std::string_view NameText(std::string_view text);

// Reads a file triple (x, y, z) and stores it Z-up to Y-up as (x, z, y), the one
// place where the axis swap happens. out is unchanged when the triple is cut off.
bool ReadFileTriple(ByteReader& reader, D3DXVECTOR3& out);

// Appends a new record in its initial state after last (or as head), linking prev.
template <typename Record>
Record* AppendLinked(Record*& head, Record*& last) {
  Record* record = new Record();
  if (head == nullptr) {
    head = record;
  } else {
    last->next = record;
    record->prev = last;
  }
  last = record;
  return record;
}

// The first record in the list from record on whose name is name.
template <typename Record>
Record* FindByName(Record* record, std::string_view name) {
  while (record != nullptr && std::string_view(record->name) != name) {
    record = record->next;
  }
  return record;
}
