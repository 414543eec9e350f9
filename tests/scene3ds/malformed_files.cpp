/*
 * Assembles a table of damaged 3D Studio files, each paired with the log text and the fatal
 * message that reading it should give. Editor and keyframer cases are written through
 * ChunkBuilder, whose End fills in matching lengths, so a case is broken either by its contents or
 * afterwards by WithLength or Truncated. Whole-file cases are plain byte lists. Several expected
 * messages quote absolute offsets and lengths, so a change to the bytes before a broken chunk must
 * be carried into its message.
 */
#include "tests/scene3ds/malformed_files.h"

#include "tests/scene3ds/chunk_builder.h"

namespace {

// The length field of the chunk that starts at offset.
std::vector<uint8_t> WithLength(std::vector<uint8_t> bytes, size_t offset, uint32_t length) {
  // The length follows the two-byte id and is stored low byte first: 5000 is 0x1388, so the bytes
  // become 88 13 00 00. The offset must leave room for the six-byte header.
  for (int i = 0; i < 4; ++i) {
    bytes[offset + 2 + static_cast<size_t>(i)] = static_cast<uint8_t>(length >> (8 * i));
  }
  return bytes;
}

// Cuts the tail only, so the lengths stored in the remaining chunks still describe the whole file.
std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

void MeshObject(ChunkBuilder& b, const std::vector<float>& xyz) {
  b.Begin(0x4000).Text("M").Begin(0x4100).VertexList(xyz).FaceList({0, 1, 2}).End().End();
}

void CameraAndNode(ChunkBuilder& b) {
  b.Begin(0x4000).Text("C").Begin(0x4700).Floats({1, 2, 3, 4, 5, 6, 7, 8}).End().End();
}

// Editor section: version (10 bytes) at 6, editor chunk at 16, first sub-chunk at 22.
constexpr size_t kFirstEditorChunk = 22;

std::vector<MalformedFile> EditorCases() {
  std::vector<MalformedFile> files;
  const auto oneMesh = EditorFile([](ChunkBuilder& b) { MeshObject(b, {0, 0, 0, 1, 0, 0, 0, 1, 0}); });
  files.push_back({"zero_length_chunk", WithLength(oneMesh, kFirstEditorChunk, 0),
                   "Chunk 4000 at offset 22 has a length of 0 \n", ""});
  files.push_back({"chunk_past_parent", WithLength(oneMesh, kFirstEditorChunk, 5000),
                   "Chunk 4000 at offset 22 (length 5000) runs past its parent \n", ""});
  files.push_back({"main_past_file", Truncated(oneMesh, oneMesh.size() - 20), "runs past the end of the file", ""});
  files.push_back({"header_cut", EditorFile([](ChunkBuilder& b) { b.U8(0).U8(0x40).U8(1); }),
                   "Chunk header cut off at offset 22 \n", ""});
  // With both expectations empty, this case only asks that the read completes.
  files.push_back({"name_without_nul", EditorFile([](ChunkBuilder& b) { b.Begin(0x4000).Chars("Unterminated").End(); }),
                   "", ""});
  // The object starts at 22, its header and name take 8 bytes and the 0x4100 header 6, which puts
  // 0x4110 at 36. Its length is 6 + 2 + 24 = 32, room for two vertices of 12 bytes, not 65535.
  files.push_back({"vertex_count_huge", EditorFile([](ChunkBuilder& b) {
                     b.Begin(0x4000).Text("M").Begin(0x4100).Begin(0x4110).U16(65535).Floats({1, 2, 3, 4, 5, 6});
                     b.End().End().End();
                   }),
                   "Chunk 4110 at offset 36 is too short (length 32) \n", ""});
  // The one-vertex list takes 6 + 2 + 12 = 20 bytes from 36, so the face list starts at 56. Its 18
  // bytes hold the header, the count, one 8-byte face and two spare bytes.
  files.push_back({"face_count_huge", EditorFile([](ChunkBuilder& b) {
                     b.Begin(0x4000).Text("M").Begin(0x4100).VertexList({0, 0, 0});
                     b.Begin(0x4120).U16(40000).U16(0).U16(0).U16(0).U16(0).U16(9).End().End().End();
                   }),
                   "Chunk 4120 at offset 56 is too short (length 18) \n", ""});
  files.push_back({"bad_face_index", EditorFile([](ChunkBuilder& b) { MeshObject(b, {0, 0, 0, 1, 0, 0}); }),
                   "Face 0 dropped: vertex index not below 2 \n", ""});
  files.push_back({"mapping_short", EditorFile([](ChunkBuilder& b) {
                     b.Begin(0x4000).Text("M").Begin(0x4100).VertexList({0, 0, 0, 1, 0, 0});
                     b.Begin(0x4140).U16(2).Floats({0.5f, 0.5f, 0.25f}).End().End().End();
                   }),
                   "Chunk 4140", ""});
  files.push_back({"local_axes_short", EditorFile([](ChunkBuilder& b) {
                     b.Begin(0x4000).Text("M").Begin(0x4100).VertexList({0, 0, 0});
                     b.Begin(0x4160).Floats({1, 0, 0, 0, 1}).End().End().End();
                   }),
                   "Chunk 4160", ""});
  // 1e30 times 1e30 is far above the float limit of about 3.4e38, while the second vertex sits at
  // the origin and stays finite, so the message counts one vertex.
  files.push_back({"local_axes_overflow", EditorFile([](ChunkBuilder& b) {
                     b.Begin(0x4000).Text("M").Begin(0x4100).VertexList({1e30f, 0, 0, 0, 0, 0});
                     b.Begin(0x4160).Floats({1e30f, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}).End().End().End();
                   }),
                   "Local axes overflow 1 vertices: coordinates set to 0 \n", ""});
  files.push_back({"camera_short", EditorFile([](ChunkBuilder& b) {
                     b.Begin(0x4000).Text("C").Begin(0x4700).Floats({1, 2, 3}).End().End();
                   }),
                   "Chunk 4700", ""});
  files.push_back({"light_without_subchunks", EditorFile([](ChunkBuilder& b) {
                     b.Begin(0x4000).Text("L").Begin(0x4600).Floats({1, 2, 3}).End().End();
                   }),
                   "", "Error in light chunk !! \n"});
  files.push_back({"light_position_short", EditorFile([](ChunkBuilder& b) {
                     b.Begin(0x4000).Text("L").Begin(0x4600).Floats({1}).End().End();
                   }),
                   "Chunk 4600", "Error in light chunk !! \n"});
  // The colour is present so that the read gets past the light and completes; only the spot data
  // is short, two floats where GoldenScene writes five.
  files.push_back({"spot_chunk_short", EditorFile([](ChunkBuilder& b) {
                     b.Begin(0x4000).Text("S").Begin(0x4600).Floats({1, 2, 3}).FloatColour(1, 1, 1);
                     b.Begin(0x4610).Floats({1, 2}).End().End().End();
                   }),
                   "Chunk 4610", ""});
  files.push_back({"colour_without_inner_chunk", EditorFile([](ChunkBuilder& b) {
                     b.Begin(0xAFFF).Begin(0xA010).End().Begin(0xA040).Begin(0x0030).U8(1).End().End().End();
                   }),
                   "Chunk a010", ""});
  files.push_back({"map_with_one_inner_chunk", EditorFile([](ChunkBuilder& b) {
                     b.Begin(0xAFFF).Begin(0xA200).Begin(0xA300).Text("x.tga").End().End().End();
                   }),
                   "Chunk a200", ""});
  return files;
}

template <typename Nodes>
std::vector<uint8_t> CameraScene(Nodes nodes) {
  return SceneFile([](ChunkBuilder& b) { CameraAndNode(b); }, nodes);
}

std::vector<MalformedFile> KeyframerCases() {
  std::vector<MalformedFile> files;
  files.push_back({"key_count_huge", CameraScene([](ChunkBuilder& b) {
                     b.Begin(0xB003).NodeId(0).NodeHeader("C").Begin(0xB020).TrackHeader(0xFFFFFFFF);
                     b.Key(0, 0, {}, {1, 2, 3}).End().End();
                   }),
                   "keys cannot fit", ""});
  // The first key takes 4 + 2 + 20 + 12 = 38 bytes because flags 0x1F announce five floats, and
  // the second takes 18. These 56 bytes could hold three minimal keys of 18 each, 54 in all, so
  // the count alone is plausible, but nothing is left for the third key.
  files.push_back({"key_cut", CameraScene([](ChunkBuilder& b) {
                     b.Begin(0xB003).NodeId(0).NodeHeader("C").Begin(0xB020).TrackHeader(3);  // three minimal keys fit; the first key is long
                     b.Key(0, 0x1F, {1, 2, 3, 4, 5}, {1, 2, 3}).Key(5, 0, {}, {1, 2, 3}).End().End();
                   }),
                   "Chunk b020", ""});
  // Built without SceneFile, which writes a complete 0xB008 itself; here the chunk holds one
  // number in place of two.
  files.push_back({"segment_short", Build3ds([](ChunkBuilder& b) {
                     b.Begin(0x0002).U32(3).End();
                     b.Begin(0xB000).Begin(0xB008).U32(1).End().End();
                   }),
                   "Chunk b008", ""});
  files.push_back({"node_header_without_nul", CameraScene([](ChunkBuilder& b) {
                     b.Begin(0xB002).NodeId(0).Begin(0xB010).Chars("NoEnd").End().End();
                   }),
                   "Obj.track name: NoEnd \n", ""});
  files.push_back({"camera_node_short", CameraScene([](ChunkBuilder& b) {
                     b.Begin(0xB003).NodeId(0).NodeHeader("C").End();
                   }),
                   "ends before its sub-chunk 3", ""});
  // The offset adds up to 88: the version chunk (10), the editor header (6), the main header with
  // the 46-byte camera object (52), the keyframer header (6) and the segment chunk (14). That is
  // the start of the 0xB003 node, so a change to CameraAndNode or SceneFile moves it.
  files.push_back({"node_past_keyframer", WithLength(CameraScene([](ChunkBuilder& b) {
                                                       b.Begin(0xB003).NodeId(0).NodeHeader("C").End();
                                                     }),
                                                     10 + 6 + 52 + 6 + 14, 900),
                   "runs past its parent", ""});
  // The light has its position and colour, so the editor section reads through; the node without a
  // track is what ends the program.
  files.push_back({"omni_node_without_position", SceneFile(
                                                     [](ChunkBuilder& b) {
                                                       b.Begin(0x4000).Text("L").Begin(0x4600).Floats({0, 0, 0});
                                                       b.FloatColour(1, 1, 1).End().End();
                                                     },
                                                     [](ChunkBuilder& b) {
                                                       b.Begin(0xB005).NodeId(0).NodeHeader("L").End();
                                                     }),
                   "", "Error in 3ds file \n"});
  return files;
}

// A main length below the 6-byte header, or a header cut inside its length field, is logged and
// the read completes. A main chunk of exactly 6 bytes, or a file too short for an id, ends the
// program.
std::vector<MalformedFile> WholeFileCases() {
  return {
      {"empty_file", {}, "Error in 3ds file !!! \n", ""},
      {"one_byte", {0x4D}, "Error in 3ds file !!! \n", ""},
      {"main_header_only", {0x4D, 0x4D, 6, 0, 0, 0}, "Error in 3ds file !!! \n", ""},
      {"main_length_too_small", {0x4D, 0x4D, 2, 0, 0, 0, 0x3D, 0x3D}, "Chunk 4d4d has no room for sub-chunks \n", ""},
      {"main_header_cut", {0x4D, 0x4D, 2, 0}, "Chunk 4d4d has no room for sub-chunks \n", ""},
  };
}

}  // namespace

std::vector<MalformedFile> MalformedFiles() {
  std::vector<MalformedFile> files = EditorCases();
  for (auto& file : KeyframerCases()) {
    files.push_back(std::move(file));
  }
  for (auto& file : WholeFileCases()) {
    files.push_back(std::move(file));
  }
  return files;
}
