// Large generated scenes for the reader benchmark.
#pragma once

#include <cstdint>
#include <vector>

// meshCount meshes of facesPerMesh faces each over a vertex grid, with mapping
// coordinates, a face-material group and one keyframer node per mesh.
std::vector<uint8_t> ManyFacesScene(int meshCount, int facesPerMesh);

// One mesh whose node carries keyCount keys, split over its position (40 %),
// rotation (30 %) and scale (30 %) tracks; keys alternate spline flags 0 and 0x1F.
std::vector<uint8_t> ManyKeysScene(int keyCount);
