// The two walks over a file in memory: the editor section (objects, materials), then
// the keyframer section (nodes and their tracks).
#include "scene3ds/editor_chunks.h"
#include "scene3ds/keyframer_nodes.h"
#include "scene3ds/scene3ds.h"

namespace {

constexpr uint16_t kMain = 0x4D4D;
constexpr uint16_t kEditor = 0x3D3D;
constexpr uint16_t kNamedObject = 0x4000;
constexpr uint16_t kMaterial = 0xAFFF;
constexpr uint16_t kKeyframer = 0xB000;
constexpr uint16_t kSegment = 0xB008;
constexpr uint32_t kSegmentSize = 14;  // header, start frame, end frame
constexpr uint16_t kMeshNode = 0xB002;
constexpr uint16_t kCameraNode = 0xB003;
constexpr uint16_t kCameraTargetNode = 0xB004;
constexpr uint16_t kOmniLightNode = 0xB005;
constexpr uint16_t kSpotLightTargetNode = 0xB006;
constexpr uint16_t kSpotLightNode = 0xB007;

constexpr const char* kFileError = "Error in 3ds file !!! \n";
constexpr const char* kEditorFirstError = "Error in 3ds file !?!?! ";

// The main chunk; one that claims more bytes than the file has is cut to the file.
bool FindMainChunk(ReaderState& state) {
  const size_t size = static_cast<size_t>(state.fileEnd - state.fileBegin);
  if (size < 2 || state.fileBegin[0] != (kMain & 0xFF) || state.fileBegin[1] != (kMain >> 8)) {
    return false;
  }
  Chunk main;
  switch (ChunkAt(state.fileBegin, state.fileEnd, main)) {
    case ChunkFault::none:
      break;
    case ChunkFault::pastEnd:
      LogError(state, "Chunk 4d4d (length %u) runs past the end of the file (%u bytes) \n", main.length,
               static_cast<unsigned>(size));
      main.length = static_cast<uint32_t>(size);
      break;
    case ChunkFault::headerCut:
    case ChunkFault::lengthTooSmall:
      LogError(state, "Chunk 4d4d has no room for sub-chunks \n");
      return false;
  }
  state.mainChunk = main;
  return true;
}

// The first sub-chunk of parent with id; false when parent ends without one.
bool FindSubChunk(ReaderState& state, const Chunk& parent, uint16_t id, Chunk& found) {
  ChunkWalk walk(parent.data(), parent.end());
  while (NextChunk(state, walk, found)) {
    if (found.id == id) {
      return true;
    }
  }
  return false;
}

void WalkEditor(ReaderState& state) {
  std::fprintf(state.log, "Read data from 3D STUDIO file......... ... .  \n");
  Chunk editor;
  if (!FindMainChunk(state) || !FindSubChunk(state, state.mainChunk, kEditor, editor)) {
    LogError(state, "%s", kFileError);
    return;
  }
  std::fprintf(state.log, "Reading objects ..... . . .. \n");
  std::fprintf(state.log, "\n");
  ChunkWalk walk(editor.data(), editor.end());
  Chunk sub;
  while (state.fatalMessage == nullptr && NextChunk(state, walk, sub)) {
    if (sub.id == kNamedObject) {
      HandleNamedObject(state, sub);
    } else if (sub.id == kMaterial) {
      HandleMaterial(state, sub);
    }
  }
}

void HandleNode(ReaderState& state, const Chunk& node) {
  switch (node.id) {
    case kMeshNode:
      HandleMeshNode(state, node);
      break;
    case kCameraNode:
      HandleCameraNode(state, node);
      break;
    case kCameraTargetNode:
      HandleCameraTargetNode(state, node);
      break;
    case kOmniLightNode:
      HandleOmniLightNode(state, node);
      break;
    case kSpotLightTargetNode:
      HandleSpotLightTargetNode(state, node);
      break;
    case kSpotLightNode:
      HandleSpotLightNode(state, node);
      break;
    default:
      break;
  }
}

void WalkKeyframer(ReaderState& state) {
  const Chunk& main = state.mainChunk;
  if (main.length == 0) {
    return;
  }
  // Only the main chunk's first sub-chunk is tested; an editor chunk further on is normal.
  ByteReader firstId(main);
  uint16_t id = 0;
  if (firstId.U16(id) && id == kEditor) {
    state.fatalMessage = kEditorFirstError;
    return;
  }
  Chunk keyframer;
  if (!FindSubChunk(state, main, kKeyframer, keyframer)) {
    return;
  }
  Chunk segment;
  if (!FindSubChunk(state, keyframer, kSegment, segment)) {
    return;
  }
  ByteReader frames(segment);
  if (!frames.U32(state.scene->startFrame) || !frames.U32(state.scene->endFrame)) {
    LogShortChunk(state, segment);
  }
  // The walk goes on 14 bytes after the segment chunk's start, the segment chunk's size.
  if (static_cast<size_t>(keyframer.end() - segment.begin) < kSegmentSize) {
    return;
  }
  ChunkWalk walk(segment.begin + kSegmentSize, keyframer.end());
  Chunk node;
  while (NextChunk(state, walk, node)) {
    HandleNode(state, node);
    if (state.fatalMessage != nullptr) {
      return;
    }
    std::fprintf(state.log, "==================>>>> %x \n", node.id);
  }
}

void WalkBothSections(ReaderState& state) {
  WalkEditor(state);
  if (state.fatalMessage != nullptr) {
    return;
  }
  std::fprintf(state.log, "\n");
  std::fprintf(state.log, "Reading ok !!!!!!! . . .. . .. .. . .. \n");
  std::fprintf(state.log, "\n");
  // Target nodes belong to the camera or spot light node read before them.
  state.lastCamera = nullptr;
  state.lastSpotLight = nullptr;
  WalkKeyframer(state);
}

}  // namespace

const char* ReadScene3ds(const uint8_t* bytes, size_t size, Scene* scene, std::FILE* log,
                         std::vector<std::string>* errors) {
  ReaderState state;
  state.errors = errors;
  state.fileBegin = bytes;
  state.fileEnd = bytes + size;
  state.log = log;
  state.scene = scene;
  const FloatRepairs repairs;
  WalkBothSections(state);
  if (repairs.count() > 0) {
    std::fprintf(log, "Repaired values (not a number or infinite, read as 0): %d \n", repairs.count());
  }
  return state.fatalMessage;
}
