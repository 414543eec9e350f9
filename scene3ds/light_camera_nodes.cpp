// Camera, light and target nodes (0xB003 to 0xB007): sub-chunks taken by position,
// the node-id chunk counting as the first.
#include <vector>

#include "scene3ds/keyframer_nodes.h"
#include "scene3ds/log_number.h"
#include "scene3ds/track_chunks.h"

namespace {

constexpr uint16_t kPositionTrack = 0xB020;
constexpr uint16_t kFovTrack = 0xB023;
constexpr uint16_t kRollTrack = 0xB024;
constexpr uint16_t kColourTrack = 0xB025;
constexpr const char* kNodeError = "Error in 3ds file \n";

constexpr int kNamePosition = 2;
constexpr int kFirstTrackPosition = 3;

// A node's sub-chunks in file order, up to its end or the first that does not fit.
class NodeParts {
 public:
  NodeParts(ReaderState& state, const Chunk& node) : state_(state), node_(node) {
    ChunkWalk walk(node.data(), node.end());
    Chunk sub;
    while (NextChunk(state, walk, sub)) {
      parts_.push_back(sub);
    }
  }

  // The sub-chunk at a 1-based position; null, with a line in the log, when the node
  // ends before it.
  const Chunk* At(int position) const {
    if (position <= static_cast<int>(parts_.size())) {
      return &parts_[static_cast<size_t>(position - 1)];
    }
    std::fprintf(state_.log, "Node %x at offset %u ends before its sub-chunk %d \n", node_.id,
                 static_cast<unsigned>(node_.begin - state_.fileBegin), position);
    return nullptr;
  }

  // The first sub-chunk with id from position on; null when there is none.
  const Chunk* Find(uint16_t id, int position) const {
    for (size_t i = static_cast<size_t>(position - 1); i < parts_.size(); ++i) {
      if (parts_[i].id == id) {
        return &parts_[i];
      }
    }
    return nullptr;
  }

  // The name in the node header, cut as the records' names are; empty without one.
  std::string_view Name() const {
    const Chunk* header = At(kNamePosition);
    if (header == nullptr) {
      return {};
    }
    ByteReader reader(*header);
    return NameText(reader.String());
  }

 private:
  ReaderState& state_;
  const Chunk& node_;
  std::vector<Chunk> parts_;
};

void LogNoRecord(ReaderState& state, std::string_view name) {
  std::fprintf(state.log, "No object named %.*s, node skipped \n", static_cast<int>(name.size()), name.data());
}

// The track at position, which must have id; a wrong id ends the program.
template <typename Track>
bool ReadTrackAt(ReaderState& state, const NodeParts& parts, int position, uint16_t id, Track& track) {
  const Chunk* chunk = parts.At(position);
  if (chunk == nullptr) {
    return false;
  }
  if (chunk->id != id) {
    state.fatalMessage = kNodeError;
    return false;
  }
  ReadTrack(state, *chunk, track);
  return true;
}

template <typename Track>
bool ReadAnyTrackAt(ReaderState& state, const NodeParts& parts, int position, Track& track) {
  const Chunk* chunk = parts.At(position);
  if (chunk == nullptr) {
    return false;
  }
  ReadTrack(state, *chunk, track);
  return true;
}

void LogScalarKeys(std::FILE* log, const ScalarTrack& track, const char* label) {
  if (track.keys == nullptr) {
    return;
  }
  for (uint32_t i = 0; i < track.keyCount; ++i) {
    std::fprintf(log, " FRAME: %d , %s: %s \n", static_cast<int>(track.keys[i].frame), label,
                 FixedSix(track.keys[i].value).c_str());
  }
}

}  // namespace

void HandleCameraNode(ReaderState& state, const Chunk& node) {
  std::fprintf(state.log, "Camera tracks..............    \n");
  const NodeParts parts(state, node);
  const std::string_view name = parts.Name();
  Camera* camera = FindByName(state.scene->cameras, name);
  state.lastCamera = camera;
  if (camera == nullptr) {
    LogNoRecord(state, name);
    return;
  }
  std::fprintf(state.log, "Cam Name: %s \n", camera->name);
  if (ReadTrackAt(state, parts, kFirstTrackPosition, kPositionTrack, camera->positionTrack) &&
      ReadTrackAt(state, parts, kFirstTrackPosition + 1, kFovTrack, camera->fovTrack) &&
      ReadTrackAt(state, parts, kFirstTrackPosition + 2, kRollTrack, camera->rollTrack)) {
    std::fprintf(state.log, "\n");
  }
}

// The target belongs to the camera of the camera node read before it.
void HandleCameraTargetNode(ReaderState& state, const Chunk& node) {
  std::fprintf(state.log, "Camera target track........    \n");
  if (state.lastCamera == nullptr) {
    std::fprintf(state.log, "No camera node before this target, node skipped \n");
    return;
  }
  const NodeParts parts(state, node);
  ReadTrackAt(state, parts, kFirstTrackPosition, kPositionTrack, state.lastCamera->targetTrack);
}

// 3D Studio writes the position track before the colour track, so both are found by id.
void HandleOmniLightNode(ReaderState& state, const Chunk& node) {
  std::fprintf(state.log, "Omni Light track........    \n");
  const NodeParts parts(state, node);
  const std::string_view name = parts.Name();
  std::fprintf(state.log, "Light name: %.*s \n", static_cast<int>(name.size()), name.data());
  OmniLight* light = FindByName(state.scene->omniLights, name);
  state.lastOmniLight = light;
  if (light == nullptr) {
    LogNoRecord(state, name);
    return;
  }
  const Chunk* third = parts.At(kFirstTrackPosition);
  if (third != nullptr) {
    std::fprintf(state.log, "Light Chunk ID: %x \n", third->id);
  }
  if (const Chunk* colour = parts.Find(kColourTrack, kFirstTrackPosition); colour != nullptr) {
    ReadCountedTrack(state, *colour, light->colourTrack);
  }
  const Chunk* position = parts.Find(kPositionTrack, kFirstTrackPosition);
  if (position == nullptr) {
    state.fatalMessage = kNodeError;
    return;
  }
  ReadTrack(state, *position, light->positionTrack);
  std::fprintf(state.log, "\n");
}

void HandleSpotLightNode(ReaderState& state, const Chunk& node) {
  std::fprintf(state.log, "Spot Light track........    \n");
  const NodeParts parts(state, node);
  const std::string_view name = parts.Name();
  SpotLight* light = FindByName(state.scene->spotLights, name);
  state.lastSpotLight = light;
  std::fprintf(state.log, "Spot Light name: %.*s \n", static_cast<int>(name.size()), name.data());
  if (light == nullptr) {
    LogNoRecord(state, name);
    return;
  }
  if (!ReadAnyTrackAt(state, parts, kFirstTrackPosition, light->positionTrack)) {
    return;
  }
  // The fourth sub-chunk (the colour track) is not used.
  const Chunk* hotspot = parts.At(kFirstTrackPosition + 2);
  if (hotspot == nullptr) {
    return;
  }
  std::fprintf(state.log, "CHUNK: %x \n", hotspot->id);
  ReadTrack(state, *hotspot, light->hotspotTrack);
  const Chunk* falloff = parts.At(kFirstTrackPosition + 3);
  if (falloff == nullptr) {
    return;
  }
  std::fprintf(state.log, "CHUNK: %x \n", falloff->id);
  ReadTrack(state, *falloff, light->falloffTrack);
  LogScalarKeys(state.log, light->hotspotTrack, "hotspot");
  LogScalarKeys(state.log, light->falloffTrack, "falloff");
}

// The target belongs to the spot light of the spot node read before it.
void HandleSpotLightTargetNode(ReaderState& state, const Chunk& node) {
  std::fprintf(state.log, "Spot Light Target track........    \n");
  if (state.lastSpotLight == nullptr) {
    std::fprintf(state.log, "No spot light node before this target, node skipped \n");
    return;
  }
  const NodeParts parts(state, node);
  ReadAnyTrackAt(state, parts, kFirstTrackPosition, state.lastSpotLight->targetTrack);
}
