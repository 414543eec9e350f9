// Lights (0x4600): an omni light, or a spot light when the light carries a spot chunk.
#include "scene3ds/editor_chunks.h"

namespace {

constexpr uint16_t kColour = 0x0010;
constexpr uint16_t kSpot = 0x4610;
constexpr const char* kLightError = "Error in light chunk !! \n";

// The sub-chunks that decide how a light is read.
struct LightParts {
  Chunk first;
  // The chunk beside each flag holds something only when the flag is set.
  bool hasFirst = false;
  Chunk spot;
  bool hasSpot = false;
};

// Collects both parts in one pass over the sub-chunks, so the light's kind is known before a
// record is appended to either list.
LightParts FindLightParts(ReaderState& state, const Chunk& chunk, const uint8_t* subChunks) {
  LightParts parts;
  ChunkWalk walk(subChunks, chunk.end());
  Chunk sub;
  for (int index = 1; NextChunk(state, walk, sub); ++index) {
    if (index == 1) {
      parts.first = sub;
      parts.hasFirst = true;
    }
    // Only the log uses the fifth sub-chunk's id; it has no part in choosing the kind of light.
    if (index == 5) {
      std::fprintf(state.log, " %x \n", sub.id);
    }
    // A light switched off or attenuated carries extra sub-chunks before the spot
    // chunk, so the spot chunk is taken wherever it is.
    if (sub.id == kSpot && !parts.hasSpot) {
      parts.spot = sub;
      parts.hasSpot = true;
    }
  }
  return parts;
}

// The light's colour chunk must come first; without it the file cannot be read.
bool ReadLightColour(ReaderState& state, const LightParts& parts, float (&colour)[3]) {
  if (!parts.hasFirst || parts.first.id != kColour) {
    state.fatalMessage = kLightError;
    return false;
  }
  ByteReader reader(parts.first);
  // Read into a local first, so that a chunk ending after one or two components does not leave a
  // half-changed colour.
  float rgb[3] = {};
  if (!reader.F32(rgb[0]) || !reader.F32(rgb[1]) || !reader.F32(rgb[2])) {
    LogShortChunk(state, parts.first);
    return true;
  }
  colour[0] = rgb[0];
  colour[1] = rgb[1];
  colour[2] = rgb[2];
  return true;
}

// The record joins the list before its colour is checked, so a fatal colour error leaves it there
// without raising omniLightCount or nodeCounter.
void ReadOmniLight(ReaderState& state, const LightParts& parts, std::string_view name,
                   const D3DXVECTOR3& position) {
  std::fprintf(state.log, "Read Omni LIGHT data............ \n");
  OmniLight* light = AppendLinked(state.scene->omniLights, state.lastOmniLight);
  light->name = CopyName(name);
  // The prefix test is case-sensitive: "flr01" is a flare, "Flr01" is not.
  light->isFlare = name.starts_with("flr") ? 1 : 0;
  light->nodeId = state.nodeCounter;
  light->position = position;
  // The helper fills a plain array while this record keeps a vector. Starting from the current
  // colour preserves it when the chunk is short.
  float colour[3] = {light->colour.x, light->colour.y, light->colour.z};
  if (!ReadLightColour(state, parts, colour)) {
    return;
  }
  light->colour = D3DXVECTOR3(colour[0], colour[1], colour[2]);
  ++state.scene->omniLightCount;
  state.nodeCounter = static_cast<uint16_t>(state.nodeCounter + 1);
}

void ReadSpotLight(ReaderState& state, const LightParts& parts, std::string_view name,
                   const D3DXVECTOR3& position) {
  std::fprintf(state.log, "Read Spot Light Chunk ....... \n");
  SpotLight* light = AppendLinked(state.scene->spotLights, state.lastSpotLight);
  light->name = CopyName(name);
  light->nodeId = state.nodeCounter;
  light->position = position;
  std::fprintf(state.log, " X: %f  Y: %f  Z:%f \n", static_cast<double>(position.x),
               static_cast<double>(position.y), static_cast<double>(position.z));
  if (!ReadLightColour(state, parts, light->colour)) {
    return;
  }
  // One reader takes target, hotspot and falloff in that order, so the order of these reads must
  // follow the chunk's layout. Shortness is checked once, after all of them.
  ByteReader reader(parts.spot);
  if (ReadFileTriple(reader, light->target)) {
    std::fprintf(state.log, " X: %f  Y: %f  Z:%f \n", static_cast<double>(light->target.x),
                 static_cast<double>(light->target.y), static_cast<double>(light->target.z));
  }
  if (reader.F32(light->hotspot)) {
    std::fprintf(state.log, " Hotspot : %f \n", static_cast<double>(light->hotspot));
  }
  if (reader.F32(light->falloff)) {
    std::fprintf(state.log, " Falloff : %f \n", static_cast<double>(light->falloff));
  }
  if (reader.isShort()) {
    LogShortChunk(state, parts.spot);
  }
  // A spot light advances the counter by two, an omni light by one: a spot light given 7 leaves
  // the counter at 9. The cast keeps it to 16 bits, wrapping past 65535.
  state.nodeCounter = static_cast<uint16_t>(state.nodeCounter + 2);
}

}  // namespace

void HandleLight(ReaderState& state, const Chunk& chunk, std::string_view name) {
  ByteReader reader(chunk);
  D3DXVECTOR3 position{};
  // Starting at the chunk's end leaves no sub-chunks to walk when the position cannot be read. The
  // light is then taken as an omni light, whose missing colour chunk sets the fatal message.
  const uint8_t* subChunks = chunk.end();
  if (ReadFileTriple(reader, position)) {
    subChunks = reader.position();
  } else {
    LogShortChunk(state, chunk);
  }
  const LightParts parts = FindLightParts(state, chunk, subChunks);
  if (parts.hasSpot) {
    ReadSpotLight(state, parts, name, position);
  } else {
    ReadOmniLight(state, parts, name, position);
  }
}
