// Materials (0xAFFF): name, colours, shininess, transparency and the two maps.
#include <cstring>

#include "scene3ds/editor_chunks.h"

namespace {

// HandleMaterialField switches on these ids; a sub-chunk with another id reaches its default case
// and is skipped.
constexpr uint16_t kName = 0xA000;
constexpr uint16_t kAmbient = 0xA010;
constexpr uint16_t kDiffuse = 0xA020;
constexpr uint16_t kSpecular = 0xA030;
constexpr uint16_t kShininess = 0xA040;
constexpr uint16_t kShininessStrength = 0xA041;
constexpr uint16_t kTransparency = 0xA050;
constexpr uint16_t kSphereMapFlag = 0xA085;
constexpr uint16_t kTextureMap = 0xA200;
constexpr uint16_t kOpacityMap = 0xA210;

constexpr float kColourScale = 0.003921569f;  // 1 / 255
constexpr float kPercentScale = 0.01f;

// The data of the chunk's first sub-chunk, whatever its id: colour and percentage
// chunks wrap their value in one inner chunk.
bool InnerChunk(ReaderState& state, const Chunk& chunk, Chunk& inner) {
  // One step from the start of the parent's data gives the first sub-chunk, and any that follow it
  // are not looked at.
  ChunkWalk walk(chunk.data(), chunk.end());
  if (NextChunk(state, walk, inner)) {
    return true;
  }
  // An empty parent ends the walk without a fault line, so this is its only trace in the log; a
  // damaged inner chunk is reported both by NextChunk and here.
  LogShortChunk(state, chunk);
  return false;
}

// Colours are always read as three bytes r, g, b, scaled to 0..1.
bool ReadColour(ReaderState& state, const Chunk& chunk, float (&colour)[3]) {
  Chunk inner;
  if (!InnerChunk(state, chunk, inner)) {
    return false;
  }
  ByteReader reader(inner);
  // The bytes are collected here first, so a chunk that ends early leaves colour as it was instead
  // of half replaced. A byte of 128 becomes about 0.502.
  uint8_t rgb[3] = {};
  if (!reader.U8(rgb[0]) || !reader.U8(rgb[1]) || !reader.U8(rgb[2])) {
    LogShortChunk(state, inner);
    return false;
  }
  for (int i = 0; i < 3; ++i) {
    colour[i] = static_cast<float>(rgb[i]) * kColourScale;
  }
  return true;
}

// Yields the stored whole number, 35 for 35 percent; scaling is left to the caller because
// shininess is kept unscaled while strength and opacity are not.
bool ReadPercentage(ReaderState& state, const Chunk& chunk, uint16_t& percentage) {
  Chunk inner;
  if (!InnerChunk(state, chunk, inner)) {
    return false;
  }
  ByteReader reader(inner);
  if (!reader.U16(percentage)) {
    LogShortChunk(state, inner);
    return false;
  }
  return true;
}

// The map's file name is the data of its second inner sub-chunk. The three characters
// after the first '.' become extension, so an 8.3 name keeps its base name.
char* ReadMapFileName(ReaderState& state, const Chunk& chunk, const char* extension) {
  ChunkWalk walk(chunk.data(), chunk.end());
  Chunk inner;
  // Both calls fill the same variable, so the first sub-chunk is stepped over and inner ends up as
  // the second one.
  if (!NextChunk(state, walk, inner) || !NextChunk(state, walk, inner)) {
    LogShortChunk(state, chunk);
    return nullptr;
  }
  ByteReader reader(inner);
  // The caller owns this new buffer. CopyName cuts to 14 characters before the dot is searched
  // for, so a dot beyond the cut is not found and the name stays without a new extension.
  char* name = CopyName(reader.String());
  if (char* dot = std::strchr(name, '.'); dot != nullptr) {
    // Points at the buffer's last byte, the closing NUL, which the loop must not overwrite.
    // "abcdefghijkl.tga" is cut to "abcdefghijkl.t", and only one letter of "jpg" fits:
    // "abcdefghijkl.j".
    char* const nameEnd = name + kNameCapacity;
    for (int i = 0; i < 3 && dot + 1 + i < nameEnd; ++i) {
      dot[1 + i] = extension[i];
    }
  }
  return name;
}

void HandleMaterialField(ReaderState& state, const Chunk& sub, Material& material) {
  uint16_t percentage = 0;
  switch (sub.id) {
    case kName: {
      ByteReader reader(sub);
      // A repeated name chunk replaces the earlier buffer, which has to be freed first; on the
      // first one the pointer is null and delete[] does nothing.
      delete[] material.name;
      material.name = CopyName(reader.String());
      std::fprintf(state.log, "Material Name: %s \n ", material.name);
      break;
    }
    case kAmbient:
      if (ReadColour(state, sub, material.ambient)) {
        std::fprintf(state.log, "Ambient R: %f  \n", static_cast<double>(material.ambient[0]));
        std::fprintf(state.log, "Ambient G: %f  \n", static_cast<double>(material.ambient[1]));
        std::fprintf(state.log, "Ambient B: %f  \n", static_cast<double>(material.ambient[2]));
        std::fprintf(state.log, " \n ");
      }
      break;
    case kDiffuse:
      // The result can be ignored: a failed read has already been logged and leaves the previous
      // colour in place.
      ReadColour(state, sub, material.diffuse);
      break;
    case kSpecular:
      ReadColour(state, sub, material.specular);
      break;
    case kShininess:
      if (ReadPercentage(state, sub, percentage)) {
        material.shininess = static_cast<float>(percentage);
        std::fprintf(state.log, "Shiness: %f  \n", static_cast<double>(material.shininess));
      }
      break;
    case kShininessStrength:
      if (ReadPercentage(state, sub, percentage)) {
        material.shininessStrength = static_cast<float>(percentage) * kPercentScale;
        std::fprintf(state.log, "Shiness strenght: %f  \n", static_cast<double>(material.shininessStrength));
      }
      break;
    case kTransparency:
      if (ReadPercentage(state, sub, percentage)) {
        // The subtraction is done in int: 30 percent transparency gives 70 and an opacity of 0.7.
        // At 0 percent the product rounds to exactly 1.0f, so the material stays out of the
        // transparent pass.
        material.opacity = static_cast<float>(100 - percentage) * kPercentScale;
        material.isTransparent = material.opacity < 1.0f ? 1 : 0;
      }
      break;
    case kSphereMapFlag:
      // The presence of the chunk is the whole message; its data is not read.
      material.sphereMap = 1;
      break;
    case kTextureMap:
      if (char* name = ReadMapFileName(state, sub, "jpg"); name != nullptr) {
        // The old name is freed only once a new one exists, so a map chunk that is too short keeps
        // the earlier map. The material then owns the new buffer.
        delete[] material.textureFile;
        material.textureFile = name;
        std::fprintf(state.log, "File Name: %s \n", name);
      }
      break;
    case kOpacityMap:
      if (char* name = ReadMapFileName(state, sub, "bmp"); name != nullptr) {
        delete[] material.opacityFile;
        material.opacityFile = name;
        // The map replaces a uniform transparency read before it: opacity returns to 1, while
        // isTransparent still sends the material to the second pass.
        material.opacity = 1.0f;
        material.isTransparent = 1;
        material.hasOpacityMap = 1;
        std::fprintf(state.log, "Material opacity map: %s \n", name);
      }
      break;
    default:
      break;
  }
}

}  // namespace

void HandleMaterial(ReaderState& state, const Chunk& chunk) {
  std::fprintf(state.log, "Read  Material chunk ...........\n ");
  auto* material = new Material();
  // The material joins the list before its fields are read, so one with damaged sub-chunks still
  // stays in the scene with whatever could be read.
  if (state.scene->materials == nullptr) {
    state.scene->materials = material;
  } else {
    state.lastMaterial->next = material;
  }
  // Must follow the linking above, which still needs the previous tail to attach the new record.
  state.lastMaterial = material;
  ChunkWalk walk(chunk.data(), chunk.end());
  Chunk sub;
  while (NextChunk(state, walk, sub)) {
    HandleMaterialField(state, sub, *material);
  }
  std::fprintf(state.log, "\n");
}
