// Small complete scenes built with ChunkBuilder, shared by the tests and the fuzzing
// seed corpus.
#pragma once

#include <cstdint>
#include <vector>

// A mesh with a textured, opacity-mapped material, an omni light, a flare, a spot
// light and a camera, with one keyframer node each (and the two target nodes), in
// the chunk order 3D Studio writes.
std::vector<uint8_t> GoldenScene();
