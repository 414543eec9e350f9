// Named objects (0x4000) and cameras (0x4700).
#include "scene3ds/editor_chunks.h"

namespace {

constexpr uint16_t kTriangleMesh = 0x4100;
constexpr uint16_t kLight = 0x4600;
constexpr uint16_t kCamera = 0x4700;

}  // namespace

void HandleNamedObject(ReaderState& state, const Chunk& chunk) {
  ByteReader reader(chunk);
  // Only a view cut to 14 characters; HandleMesh and HandleCamera make their own copies with
  // CopyName.
  const std::string_view name = NameText(reader.String());
  // The sub-chunks start right behind the name, so the position is valid only after String has
  // consumed it.
  ChunkWalk walk(reader.position(), chunk.end());
  Chunk first;
  if (!NextChunk(state, walk, first)) {
    return;
  }
  // Only the first sub-chunk decides what the object is.
  switch (first.id) {
    case kTriangleMesh:
      HandleMesh(state, first, name);
      // Advanced after the handler, which stores the current value as nodeId; the cast wraps 65535
      // to 0.
      state.nodeCounter = static_cast<uint16_t>(state.nodeCounter + 1);
      break;
    case kLight:
      HandleLight(state, first, name);
      break;
    case kCamera:
      HandleCamera(state, first, name);
      // A camera takes up two numbers: if it gets 5, the next object gets 7.
      state.nodeCounter = static_cast<uint16_t>(state.nodeCounter + 2);
      break;
    default:
      break;
  }
}

void HandleCamera(ReaderState& state, const Chunk& chunk, std::string_view name) {
  std::fprintf(state.log, "Read CAMERA data........... \n");
  Camera* camera = AppendLinked(state.scene->cameras, state.lastCamera);
  camera->name = CopyName(name);
  std::fprintf(state.log, "Camera Name: %s \n ", camera->name);
  camera->nodeId = state.nodeCounter;
  ByteReader reader(chunk);
  // Results are not checked one by one: fields that do not fit keep their initial zeros, and
  // isShort reports the cut once.
  ReadFileTriple(reader, camera->position);
  ReadFileTriple(reader, camera->target);
  reader.F32(camera->roll);
  reader.F32(camera->fov);
  if (reader.isShort()) {
    LogShortChunk(state, chunk);
  }
  ++state.scene->cameraCount;
}
