// Triangle meshes (0x4100) and their vertex, face, mapping and local-axes chunks.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "scene3ds/editor_chunks.h"

namespace {

constexpr uint16_t kVertexList = 0x4110;
constexpr uint16_t kFaceList = 0x4120;
// Not a case in HandleMesh, since this chunk sits inside the face list, behind the faces.
constexpr uint16_t kFaceMaterial = 0x4130;
constexpr uint16_t kMappingCoordinates = 0x4140;
constexpr uint16_t kLocalAxes = 0x4160;

// Three 4-byte floats per vertex, and below it four 16-bit values per face: three indices and a
// flags word.
constexpr size_t kVertexSize = 12;
constexpr size_t kFaceSize = 8;

// The size test demands a character after the prefix: "emitter01" passes, plain "emitter" does
// not. The comparison is case-sensitive.
bool IsEmitterName(const char* name) {
  constexpr std::string_view kPrefix = "emitter";
  const std::string_view text(name);
  return text.size() > kPrefix.size() && text.starts_with(kPrefix);
}

// The list's declared count, and how many of its items of itemSize the chunk holds.
size_t ListCount(ByteReader& reader, size_t itemSize, uint16_t& declared) {
  declared = 0;
  reader.U16(declared);
  // Bounds the allocation and the loops by the bytes really present: 100 declared vertices with 30
  // bytes left give 30 / 12 = 2. Callers detect the cut by comparing the result with declared.
  return std::min<size_t>(declared, reader.remaining() / itemSize);
}

void ReadVertexList(ReaderState& state, const Chunk& chunk, MeshObject& mesh) {
  ByteReader reader(chunk);
  uint16_t declared = 0;
  const size_t count = ListCount(reader, kVertexSize, declared);
  // The three arrays run parallel to each other, so a repeated vertex list replaces all of them
  // together.
  delete[] mesh.vertices;
  delete[] mesh.normals;
  delete[] mesh.texCoords;
  mesh.vertices = count > 0 ? new D3DXVECTOR3[count]() : nullptr;
  mesh.normals = count > 0 ? new D3DXVECTOR3[count]() : nullptr;
  mesh.texCoords = count > 0 ? new float[count][2]() : nullptr;
  // The loops over vertices in the mapping and axes readers are bounded by this count, so with 0
  // they never touch the null arrays.
  mesh.vertexCount = static_cast<int32_t>(count);
  for (size_t i = 0; i < count; ++i) {
    ReadFileTriple(reader, mesh.vertices[i]);
    // Planar default: u = file x, v = file z.
    mesh.texCoords[i][0] = mesh.vertices[i].x;
    // ReadFileTriple has already swapped the axes, which is why y holds the file's z. Mapping
    // coordinates read later overwrite these defaults.
    mesh.texCoords[i][1] = mesh.vertices[i].y;
  }
  if (reader.isShort() || count < declared) {
    LogShortChunk(state, chunk);
  }
}

void ReadFaceMaterial(ReaderState& state, const uint8_t* begin, const Chunk& faceList, MeshObject& mesh) {
  ChunkWalk walk(begin, faceList.end());
  Chunk group;
  // Faces without a group behind them are normal: the mesh keeps its current materialName and no
  // short-chunk line is logged.
  if (!NextChunk(state, walk, group) || group.id != kFaceMaterial) {
    return;
  }
  ByteReader reader(group);
  delete[] mesh.materialName;
  mesh.materialName = CopyName(reader.String());
  std::fprintf(state.log, " Name mat: %s \n", mesh.materialName);
}

void ReadFaceList(ReaderState& state, const Chunk& chunk, MeshObject& mesh) {
  ByteReader reader(chunk);
  uint16_t declared = 0;
  const size_t count = ListCount(reader, kFaceSize, declared);
  delete[] mesh.faces;
  // Left uninitialised because count is limited to faces the chunk holds in full, so the loop
  // fills every index.
  mesh.faces = count > 0 ? new uint16_t[3 * count] : nullptr;
  mesh.faceCount = static_cast<int32_t>(count);
  for (size_t i = 0; i < count; ++i) {
    uint16_t flags = 0;
    reader.U16(mesh.faces[3 * i]);
    reader.U16(mesh.faces[3 * i + 1]);
    reader.U16(mesh.faces[3 * i + 2]);
    // Read only to step over the two bytes before the next face; the value is not kept.
    reader.U16(flags);
  }
  // When items are missing, the reader does not stand at the start of a sub-chunk, so no material
  // group is looked for.
  if (reader.isShort() || count < declared) {
    LogShortChunk(state, chunk);
    return;
  }
  // Only the sub-chunk right after the faces is examined for a material group.
  ReadFaceMaterial(state, reader.position(), chunk, mesh);
}

// Relies on the vertex list having been read earlier, since that allocates texCoords and sets
// vertexCount; without vertices the loop does not run.
void ReadMappingCoordinates(ReaderState& state, const Chunk& chunk, MeshObject& mesh) {
  ByteReader reader(chunk);
  reader.Skip(2);  // the chunk's own count; the mesh's vertex count rules
  for (int32_t i = 0; i < mesh.vertexCount; ++i) {
    float u = 0.0f;
    float v = 0.0f;
    if (!reader.F32(u) || !reader.F32(v)) {
      // The remaining vertices keep their planar defaults, and isShort below reports the cut.
      break;
    }
    mesh.texCoords[i][0] = u;
    // Flips v, because Direct3D counts it from the top of the texture: 0.25 in the file becomes
    // 0.75.
    mesh.texCoords[i][1] = 1.0f - v;
  }
  if (reader.isShort()) {
    LogShortChunk(state, chunk);
  }
}

float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Huge or tiny axes can take finite file values out of float range; such a
// coordinate becomes 0, as a non-finite value read from the file does. True when
// nothing was changed.
bool FiniteOrZero(D3DXVECTOR3& v) {
  bool finite = true;
  // Looping over pointers lets the check write back into v; isfinite rejects NaN as well as both
  // infinities.
  for (float* c : {&v.x, &v.y, &v.z}) {
    if (!std::isfinite(*c)) {
      *c = 0.0f;
      finite = false;
    }
  }
  return finite;
}

// Prints the frame as a 4×4 matrix whose fourth column and row are constants, then the origin on a
// line of its own; it changes nothing.
void LogLocalFrame(std::FILE* log, const D3DXVECTOR3 (&rows)[3], const D3DXVECTOR3& origin) {
  for (int r = 0; r < 3; ++r) {
    std::fprintf(log, " x: %f    ", rows[r].x);
    std::fprintf(log, " y: %f    ", rows[r].y);
    std::fprintf(log, " z: %f    ", rows[r].z);
    std::fprintf(log, r == 2 ? " z: %f  \n" : " w: %f  \n", 0.0);
  }
  std::fprintf(log, " x: %f    ", 0.0);
  std::fprintf(log, " y: %f    ", 0.0);
  std::fprintf(log, " z: %f    ", 0.0);
  std::fprintf(log, " w: %f  \n", 1.0);
  std::fprintf(log, "  x: %f    ", origin.x);
  std::fprintf(log, "  y: %f    ", origin.y);
  std::fprintf(log, "  z: %f  \n", origin.z);
}

// Moves the vertices into the object's local frame given by its axes and origin.
void ReadLocalAxes(ReaderState& state, const Chunk& chunk, MeshObject& mesh) {
  ByteReader reader(chunk);
  D3DXVECTOR3 axisX{};
  D3DXVECTOR3 axisY{};
  D3DXVECTOR3 axisZ{};
  D3DXVECTOR3 origin{};
  // All four triples must be complete before any vertex is touched, so a cut chunk leaves the mesh
  // as it was.
  if (!ReadFileTriple(reader, axisX) || !ReadFileTriple(reader, axisY) || !ReadFileTriple(reader, axisZ) ||
      !ReadFileTriple(reader, origin)) {
    LogShortChunk(state, chunk);
    return;
  }
  // Swapped frame: the file's Z axis becomes the second row, its Y axis the third.
  const D3DXVECTOR3 rows[3] = {axisX, axisZ, axisY};
  LogLocalFrame(state.log, rows, origin);
  // These are squared lengths. Dividing a projection by one both normalises the axis and undoes
  // its scale: axis (2, 0, 0) and offset (6, 0, 0) give 12 / 4 = 3.
  const float lengths[3] = {Dot(rows[0], rows[0]), Dot(rows[1], rows[1]), Dot(rows[2], rows[2])};
  // Guards the divisions below. An axis so tiny that its square underflows to 0 is caught here
  // too.
  if (lengths[0] == 0.0f || lengths[1] == 0.0f || lengths[2] == 0.0f) {
    std::fprintf(state.log, "Local axes with a zero-length axis, vertices kept \n");
    return;
  }
  int32_t overflowed = 0;
  for (int32_t i = 0; i < mesh.vertexCount; ++i) {
    // The origin went through the same axis swap as the vertices, so the two can be subtracted
    // directly.
    const D3DXVECTOR3 d = mesh.vertices[i] - origin;
    mesh.vertices[i] = D3DXVECTOR3(Dot(rows[0], d) / lengths[0], Dot(rows[1], d) / lengths[1],
                                   Dot(rows[2], d) / lengths[2]);
    // Counts vertices, not coordinates: one with two bad components adds 1.
    if (!FiniteOrZero(mesh.vertices[i])) ++overflowed;
  }
  if (overflowed > 0) {
    std::fprintf(state.log, "Local axes overflow %d vertices: coordinates set to 0 \n", overflowed);
  }
}

// Faces must index existing vertices: the normals and the index buffer rely on it.
void DropFacesOutOfRange(ReaderState& state, MeshObject& mesh) {
  const auto vertexCount = static_cast<uint32_t>(mesh.vertexCount);
  int32_t kept = 0;
  for (int32_t i = 0; i < mesh.faceCount; ++i) {
    const uint16_t* face = mesh.faces + 3 * i;
    if (face[0] >= vertexCount || face[1] >= vertexCount || face[2] >= vertexCount) {
      std::fprintf(state.log, "Face %d dropped: vertex index not below %d \n", i, mesh.vertexCount);
      continue;
    }
    // Closes gaps in place: if face 1 is dropped, face 2 moves from index 6 to index 3. kept never
    // exceeds i, so no unread face is overwritten, and memmove permits source and target to be the
    // same.
    std::memmove(mesh.faces + 3 * kept, face, 3 * sizeof *face);
    ++kept;
  }
  // Only the count shrinks; the array keeps its allocated size.
  mesh.faceCount = kept;
}

}  // namespace

void HandleMesh(ReaderState& state, const Chunk& chunk, std::string_view name) {
  std::fprintf(state.log, "\n");
  std::fprintf(state.log, "\n");
  std::fprintf(state.log, "\n");
  std::fprintf(state.log, "Read OBJECT trigonometry... \n");
  MeshObject* mesh = AppendLinked(state.scene->meshes, state.meshTail);
  // Kept apart from meshTail, because a keyframer node can point lastMesh at a mesh in the middle
  // of the list.
  state.lastMesh = mesh;
  mesh->name = CopyName(name);
  std::fprintf(state.log, "OBJECT name: %s \n", mesh->name);
  // Takes the number before HandleNamedObject advances the counter for the next object.
  mesh->nodeId = state.nodeCounter;
  if (IsEmitterName(mesh->name)) {
    mesh->isEmitter = 1;
    ++state.scene->emitterCount;
  }
  ChunkWalk walk(chunk.data(), chunk.end());
  Chunk sub;
  while (NextChunk(state, walk, sub)) {
    switch (sub.id) {
      case kVertexList:
        ReadVertexList(state, sub, *mesh);
        break;
      case kFaceList:
        ReadFaceList(state, sub, *mesh);
        break;
      case kMappingCoordinates:
        ReadMappingCoordinates(state, sub, *mesh);
        break;
      case kLocalAxes:
        ReadLocalAxes(state, sub, *mesh);
        break;
      default:
        break;
    }
    std::fprintf(state.log, "Chunk: %x \n", sub.id);
  }
  // Has to wait until all sub-chunks are read, because a face list may come before the vertex list
  // that decides which indices are valid.
  DropFacesOutOfRange(state, *mesh);
  ++state.scene->meshCount;
}
