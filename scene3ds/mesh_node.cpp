// Mesh nodes (0xB002): sub-chunks taken by id, in any order.
#include "scene3ds/keyframer_nodes.h"
#include "scene3ds/track_chunks.h"

namespace {

constexpr uint16_t kNodeId = 0xB030;
constexpr uint16_t kNodeHeader = 0xB010;
constexpr uint16_t kPivot = 0xB013;
constexpr uint16_t kPositionTrack = 0xB020;
constexpr uint16_t kRotationTrack = 0xB021;
constexpr uint16_t kScaleTrack = 0xB022;

// The mesh the header names; a name that no mesh has gets a dummy mesh without
// geometry at the end of the list, which only takes part in the hierarchy.
void ReadNodeHeader(ReaderState& state, const Chunk& chunk) {
  ByteReader reader(chunk);
  const std::string_view name = NameText(reader.String());
  std::fprintf(state.log, "Obj.track name: %.*s \n", static_cast<int>(name.size()), name.data());
  MeshObject* mesh = FindByName(state.scene->meshes, name);
  if (mesh == nullptr) {
    mesh = AppendLinked(state.scene->meshes, state.meshTail);
    mesh->name = CopyName(name);
  }
  state.lastMesh = mesh;
  mesh->nodeId = state.currentNodeId;
  uint16_t parentId = 0;
  if (!reader.Skip(4) || !reader.U16(parentId)) {
    LogShortChunk(state, chunk);
    return;
  }
  mesh->parentId = parentId;
  std::fprintf(state.log, "Obj. parent ID: %d \n", parentId);
}

void ReadPivot(ReaderState& state, const Chunk& chunk, MeshObject& mesh) {
  ByteReader reader(chunk);
  if (!ReadFileTriple(reader, mesh.pivot)) {
    LogShortChunk(state, chunk);
    return;
  }
  std::fprintf(state.log, "Obj. Pivot X: %f Y: %f Z: %f \n", static_cast<double>(mesh.pivot.x),
               static_cast<double>(mesh.pivot.y), static_cast<double>(mesh.pivot.z));
}

// Chunks that fill lastMesh: the mesh of this node's header, or the one before it
// when the header comes later.
void ReadMeshPart(ReaderState& state, const Chunk& sub, MeshObject& mesh) {
  switch (sub.id) {
    case kPivot:
      ReadPivot(state, sub, mesh);
      break;
    case kPositionTrack:
      ReadTrack(state, sub, mesh.positionTrack);
      break;
    case kRotationTrack:
      ReadTrack(state, sub, mesh.rotationTrack);
      break;
    case kScaleTrack:
      std::fprintf(state.log, "Read Scale Track : \n");
      ReadTrack(state, sub, mesh.scaleTrack);
      break;
    default:
      break;
  }
}

}  // namespace

void HandleMeshNode(ReaderState& state, const Chunk& node) {
  std::fprintf(state.log, "Read Mesh tracks ..... \n");
  ChunkWalk walk(node.data(), node.end());
  Chunk sub;
  while (NextChunk(state, walk, sub)) {
    if (sub.id == kNodeId) {
      ByteReader reader(sub);
      if (reader.U16(state.currentNodeId)) {
        std::fprintf(state.log, "Object ID: %d \n", state.currentNodeId);
      } else {
        LogShortChunk(state, sub);
      }
    } else if (sub.id == kNodeHeader) {
      ReadNodeHeader(state, sub);
    } else if (state.lastMesh != nullptr) {
      ReadMeshPart(state, sub, *state.lastMesh);
    }
  }
  std::fprintf(state.log, "\n");
}
