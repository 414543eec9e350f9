// Handlers for the editor section's chunks: named objects (meshes, lights, cameras)
// and materials. Each appends its record to the scene, fills it from the chunk and
// logs what it read.
#pragma once

#include <string_view>

#include "scene3ds/reader_state.h"

void HandleNamedObject(ReaderState& state, const Chunk& chunk);
void HandleMaterial(ReaderState& state, const Chunk& chunk);

// The named object's first sub-chunk, with the object's name (cut to 14 characters).
void HandleMesh(ReaderState& state, const Chunk& chunk, std::string_view name);
void HandleLight(ReaderState& state, const Chunk& chunk, std::string_view name);
void HandleCamera(ReaderState& state, const Chunk& chunk, std::string_view name);
