/*
 * Writes one small scene in which the editor objects and the keyframer nodes agree. The helpers
 * append their chunks to a shared ChunkBuilder, and GoldenScene calls them in file order inside
 * the sections it opens. Names tie the parts together: the nodes repeat the object names, and the
 * faces of the box name the material, so a rename must be made in both places.
 */
#include "tests/scene3ds/sample_scenes.h"

#include "tests/scene3ds/chunk_builder.h"

namespace {

void Material(ChunkBuilder& b) {
  b.Begin(0xAFFF).Begin(0xA000).Text("Wood").End();
  b.ColourChunk(0xA010, 255, 128, 0).ColourChunk(0xA020, 51, 102, 153).ColourChunk(0xA030, 0, 0, 255);
  b.PercentChunk(0xA040, 40).PercentChunk(0xA041, 50).PercentChunk(0xA050, 25);
  b.Empty(0xA085);
  b.MapChunk(0xA200, "wood.tga").MapChunk(0xA210, "mask.tga");
  b.End();
}

void Box(ChunkBuilder& b) {
  b.Begin(0x4000).Text("Box").Begin(0x4100);
  b.VertexList({0, 0, 0, 1, 0, 0, 0, 1, 2});
  b.FaceList({0, 1, 2}, "Wood");
  // Three coordinate pairs, one for each vertex of the list above.
  b.Begin(0x4140).U16(3).Floats({0.0f, 0.0f, 1.0f, 0.25f, 0.5f, 1.0f}).End();
  b.End().End();
}

// Ranges and multiplier, as 3D Studio writes them after the colour.
void LightExtras(ChunkBuilder& b) {
  b.Begin(0x465A).F32(100).End().Begin(0x4659).F32(10).End().Begin(0x465B).F32(1).End();
}

void Lights(ChunkBuilder& b) {
  b.Begin(0x4000).Text("Lamp").Begin(0x4600).Floats({1, 2, 3}).FloatColour(1.0f, 0.5f, 0.25f);
  LightExtras(b);
  b.End().End();
  b.Begin(0x4000).Text("flrSun").Begin(0x4600).Floats({4, 5, 6}).FloatColour(1, 1, 1).End().End();
  b.Begin(0x4000).Text("Spot").Begin(0x4600).Floats({7, 8, 9}).FloatColour(0.5f, 0.5f, 0.5f);
  LightExtras(b);
  // This sub-chunk sets the spot light apart from the two lights above, which use the same 0x4600
  // chunk.
  b.Begin(0x4610).Floats({1, 2, 3, 30, 45}).End();
  b.End().End();
}

void CameraObject(ChunkBuilder& b) {
  b.Begin(0x4000).Text("Cam").Begin(0x4700).Floats({10, 20, 30, 0, 0, 0, 5, 35}).End().End();
}

// Each track has a single key at frame 0, so nothing moves: in {0, 4, 5, 6} the frame is 0 and the
// value 4, 5, 6. Cam and Spot appear twice, once for the object and once for its target.
void Nodes(ChunkBuilder& b) {
  b.Begin(0xB002).NodeId(0).NodeHeader("Box").Begin(0xB013).Floats({1, 2, 3}).End();
  b.Track(0xB020, {{0, 4, 5, 6}}).Track(0xB021, {{0, 1.5f, 0, 0, 1}}).Track(0xB022, {{0, 1, 1, 1}});
  b.End();
  b.Begin(0xB003).NodeId(1).NodeHeader("Cam").Track(0xB020, {{0, 10, 20, 30}});
  b.Track(0xB023, {{0, 45}}).Track(0xB024, {{0, 5}}).End();
  b.Begin(0xB004).NodeId(2).NodeHeader("Cam").Track(0xB020, {{0, 0, 1, 0}}).End();
  b.Begin(0xB005).NodeId(3).NodeHeader("Lamp").Track(0xB020, {{0, 1, 2, 3}});
  b.Track(0xB025, {{0, 1.0f, 0.5f, 0.25f}}).End();
  b.Begin(0xB005).NodeId(4).NodeHeader("flrSun").Track(0xB020, {{0, 4, 5, 6}});
  b.Track(0xB025, {{0, 1, 1, 1}}).End();
  b.Begin(0xB007).NodeId(5).NodeHeader("Spot").Track(0xB020, {{0, 7, 8, 9}});
  b.Track(0xB025, {{0, 0.5f, 0.5f, 0.5f}}).Track(0xB027, {{0, 30}}).Track(0xB028, {{0, 45}}).End();
  b.Begin(0xB006).NodeId(6).NodeHeader("Spot").Track(0xB020, {{0, 1, 2, 3}}).End();
}

}  // namespace

std::vector<uint8_t> GoldenScene() {
  // Spelled out with Build3ds because SceneFile puts 0xB008 first in the keyframer section, ahead
  // of where 0xB00A has to go.
  return Build3ds([](ChunkBuilder& b) {
    b.Begin(0x0002).U32(3).End();
    b.Begin(0x3D3D).Begin(0x3D3E).U32(3).End();
    Material(b);
    Box(b);
    Lights(b);
    CameraObject(b);
    b.End();
    b.Begin(0xB000).Begin(0xB00A).U16(5).Text("MAXSCENE").U32(100).End();
    b.Begin(0xB008).U32(0).U32(100).End();
    b.Begin(0xB009).U32(0).End();
    Nodes(b);
    b.End();
  });
}
