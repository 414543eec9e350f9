// Handlers for the keyframer's node chunks (0xB002 to 0xB007). A node names an object
// read from the editor section and carries its key tracks; mesh nodes also carry the
// node id, parent id and pivot.
#pragma once

#include "scene3ds/reader_state.h"

void HandleMeshNode(ReaderState& state, const Chunk& node);
void HandleCameraNode(ReaderState& state, const Chunk& node);
void HandleCameraTargetNode(ReaderState& state, const Chunk& node);
void HandleOmniLightNode(ReaderState& state, const Chunk& node);
void HandleSpotLightNode(ReaderState& state, const Chunk& node);
void HandleSpotLightTargetNode(ReaderState& state, const Chunk& node);
