/*
 * Builds two synthetic 3DS scenes as bytes, one heavy in faces and one in keyframes. Each scene
 * function gives Build3ds a lambda that writes the mesh data first, then the keyframer nodes,
 * which repeat the mesh names so that the two can be paired. The helpers share one ChunkBuilder
 * and close every chunk they begin, which keeps the nesting balanced.
 */
#include "bench/scene3ds/generated_scenes.h"

#include <string>

#include "tests/scene3ds/chunk_builder.h"

namespace {

constexpr int kGridWidth = 180;  // vertices per row

void GridMesh(ChunkBuilder& b, const std::string& name, int faces) {
  // Rounds the quads up to whole rows of 179, plus one closing row of vertices: 62500 faces are
  // 31250 quads, so 175 + 1 rows and 31680 vertices. Vertex and face counts must each fit in 16
  // bits.
  const int rows = (faces / 2 + kGridWidth - 2) / (kGridWidth - 1) + 1;
  const int vertices = rows * kGridWidth;
  b.Begin(0x4000).Text(name).Begin(0x4100);
  b.Begin(0x4110).U16(static_cast<uint16_t>(vertices));
  for (int i = 0; i < vertices; ++i) {
    b.Floats({static_cast<float>(i % kGridWidth), static_cast<float>(i / kGridWidth), 0.5f});
  }
  b.End();
  b.Begin(0x4140).U16(static_cast<uint16_t>(vertices));
  for (int i = 0; i < vertices; ++i) {
    b.Floats({static_cast<float>(i % kGridWidth) / static_cast<float>(kGridWidth),
              static_cast<float>(i / kGridWidth) / static_cast<float>(rows)});
  }
  b.End();
  b.Begin(0x4120).U16(static_cast<uint16_t>(faces));
  for (int f = 0; f < faces; ++f) {
    const int quad = f / 2;
    // The last vertex of a row starts no quad: quad 178 has corner 178, but quad 179 has corner
    // 180.
    const int corner = quad / (kGridWidth - 1) * kGridWidth + quad % (kGridWidth - 1);
    const auto a = static_cast<uint16_t>(corner);
    const auto right = static_cast<uint16_t>(corner + 1);
    const auto below = static_cast<uint16_t>(corner + kGridWidth);
    const auto diagonal = static_cast<uint16_t>(corner + kGridWidth + 1);
    if (f % 2 == 0) {
      b.U16(a).U16(right).U16(below).U16(7);
    } else {
      b.U16(right).U16(diagonal).U16(below).U16(7);
    }
  }
  // Nested in the face chunk, so it must precede that chunk's End; the name is the one Material
  // writes.
  b.Begin(0x4130).Text("Grid").U16(0).End();
  b.End();
  b.End().End();
}

void Material(ChunkBuilder& b) {
  b.Begin(0xAFFF).Begin(0xA000).Text("Grid").End().ColourChunk(0xA020, 200, 100, 50).End();
}

void MeshNode(ChunkBuilder& b, uint16_t id, const std::string& name) {
  b.Begin(0xB002).NodeId(id).NodeHeader(name).Begin(0xB013).Floats({0, 0, 0}).End();
  b.Track(0xB020, {{0, 0, 0, 0}}).Track(0xB021, {{0, 0, 0, 0, 1}}).Track(0xB022, {{0, 1, 1, 1}}).End();
}

template <typename Value>
void KeyTrack(ChunkBuilder& b, uint16_t id, int keys, Value value) {
  b.Begin(id).TrackHeader(static_cast<uint32_t>(keys));
  for (int k = 0; k < keys; ++k) {
    if (k % 2 == 0) {
      b.I32(k).U16(0);
    } else {
      // Each of the five bits set in 0x1F announces one spline float, and these must stand between
      // the flags and the key's value.
      b.I32(k).U16(0x1F).Floats({0.1f, 0.2f, 0.3f, 0.0f, 0.0f});
    }
    value(b, k);
  }
  b.End();
}

}  // namespace

std::vector<uint8_t> ManyFacesScene(int meshCount, int facesPerMesh) {
  return Build3ds([&](ChunkBuilder& b) {
    b.Begin(0x0002).U32(3).End();
    b.Begin(0x3D3D);
    Material(b);
    for (int m = 0; m < meshCount; ++m) {
      GridMesh(b, "Grid" + std::to_string(m), facesPerMesh);
    }
    b.End();
    b.Begin(0xB000).Begin(0xB008).U32(0).U32(100).End();
    for (int m = 0; m < meshCount; ++m) {
      MeshNode(b, static_cast<uint16_t>(m), "Grid" + std::to_string(m));
    }
    b.End();
  });
}

std::vector<uint8_t> ManyKeysScene(int keyCount) {
  const int positionKeys = keyCount * 4 / 10;
  const int rotationKeys = keyCount * 3 / 10;
  // Scale takes what the integer divisions leave, so the tracks add up to keyCount: 7 keys split
  // into 2, 2 and 3.
  const int scaleKeys = keyCount - positionKeys - rotationKeys;
  return Build3ds([&](ChunkBuilder& b) {
    b.Begin(0x0002).U32(3).End();
    b.Begin(0x3D3D);
    GridMesh(b, "Animated", 2);
    b.End();
    b.Begin(0xB000).Begin(0xB008).U32(0).U32(static_cast<uint32_t>(keyCount)).End();
    b.Begin(0xB002).NodeId(0).NodeHeader("Animated");
    KeyTrack(b, 0xB020, positionKeys, [](ChunkBuilder& k, int i) {
      k.Floats({static_cast<float>(i), static_cast<float>(i) * 0.5f, -static_cast<float>(i)});
    });
    KeyTrack(b, 0xB021, rotationKeys, [](ChunkBuilder& k, int i) {
      k.Floats({0.01f * static_cast<float>(i % 100), 0.0f, 0.0f, 1.0f});
    });
    KeyTrack(b, 0xB022, scaleKeys, [](ChunkBuilder& k, int i) {
      k.Floats({1.0f, 1.0f + 0.001f * static_cast<float>(i), 1.0f});
    });
    b.End();
    b.End();
  });
}
