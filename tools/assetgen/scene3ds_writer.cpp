/*
 * Serialises a scene definition into the nested chunks of a 3DS file. WriteScene3ds checks the
 * parent order, then passes one ChunkWriter through helpers that write first the editor section
 * (materials, meshes, lights, cameras) and then the keyframer section, which places and animates
 * the same items. Chunks nest, so a Begin needs its End in the right place, sometimes in a
 * different function. The sections are tied together by names and by order: a mesh's node id is
 * its index in the scene's object list, and the names are validated while the editor section is
 * written.
 */
#include "tools/assetgen/scene3ds_writer.h"

#include <cmath>
#include <stdexcept>

#include "tools/assetgen/chunk_ids.h"
#include "tools/assetgen/chunk_writer.h"

namespace assetgen {

namespace {

using namespace chunk;

// Stands in the parent field of a node at the top of the hierarchy.
constexpr uint32_t kNoParent = 0xFFFF;

void CheckName(const std::string& name) {
  if (name.empty() || name.size() > 14) throw std::invalid_argument("3DS name must have 1 to 14 characters: " + name);
}

void Colour24(ChunkWriter& w, uint16_t id, RgbByte c) {
  w.Begin(id);
  // The same three bytes go into both colour chunks, with no gamma conversion between them.
  for (const uint16_t inner : {kColor24, kLinColor24}) {
    w.Begin(inner);
    w.U8(c.r);
    w.U8(c.g);
    w.U8(c.b);
    w.End();
  }
  w.End();
}

void Percentage(ChunkWriter& w, uint16_t id, int percent) {
  w.Begin(id);
  w.ChunkU16(kPercent, static_cast<uint32_t>(percent));
  w.End();
}

void Map(ChunkWriter& w, uint16_t id, const std::string& file) {
  w.Begin(id);
  // The map is applied at full strength; the file name follows as a second sub-chunk.
  w.ChunkU16(kPercent, 100);
  w.Begin(kMatMapName);
  w.Str(file);
  w.End();
  w.End();
}

void WriteMaterial(ChunkWriter& w, const MaterialDef& m) {
  CheckName(m.name);
  w.Begin(kMaterial);
  w.Begin(kMatName);
  w.Str(m.name);
  w.End();
  Colour24(w, kMatAmbient, m.ambient);
  Colour24(w, kMatDiffuse, m.diffuse);
  Colour24(w, kMatSpecular, m.specular);
  Percentage(w, kMatShininess, m.shininess);
  Percentage(w, kMatShininessStrength, m.shininessStrength);
  Percentage(w, kMatTransparency, m.transparency);
  w.ChunkU16(kMatShading, 3);  // Phong
  // This flag and the next are chunks without content: being present means on, and off is written
  // by leaving them out.
  if (m.twoSided) {
    w.Begin(kMatTwoSided);
    w.End();
  }
  if (m.sphereMap) {
    w.Begin(kMatSphereFlag);
    w.End();
  }
  if (!m.textureMap.empty()) Map(w, kMatTexture, m.textureMap);
  if (!m.opacityMap.empty()) Map(w, kMatOpacity, m.opacityMap);
  w.End();
}

// The object's local origin: the centre of its bounding box, as 3D Studio keeps it.
Vec3 LocalOrigin(const Mesh& mesh) {
  // A mesh without vertices has no bounding box to take the centre of.
  if (mesh.positions.empty()) return {};
  return (mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f;
}

void WriteMeshObject(ChunkWriter& w, const ObjectDef& o) {
  CheckName(o.name);
  const Mesh& mesh = o.mesh;
  w.Begin(kNamedObject);
  w.Str(o.name);
  w.Begin(kTriMesh);
  w.Begin(kVertices);
  w.U16(static_cast<uint32_t>(mesh.positions.size()));
  for (const Vec3& p : mesh.positions) w.Vec(p);
  w.End();
  w.Begin(kMapping);
  // The format pairs mapping coordinates with vertices by position, so uvs must follow the order
  // of the positions.
  w.U16(static_cast<uint32_t>(mesh.uvs.size()));
  for (const Uv& uv : mesh.uvs) {
    w.F32(uv.u);
    w.F32(uv.v);
  }
  w.End();
  w.Begin(kLocalAxes);
  w.Vec({1, 0, 0});
  w.Vec({0, 1, 0});
  w.Vec({0, 0, 1});
  // The axes are unrotated and the vertices above are written as they are. WriteMeshNode measures
  // the pivot from this same origin, so both must go on using LocalOrigin.
  w.Vec(LocalOrigin(mesh));
  w.End();
  w.Begin(kFaces);
  w.U16(static_cast<uint32_t>(mesh.faces.size()));
  for (const auto& f : mesh.faces) {
    w.U16(f[0]);
    w.U16(f[1]);
    w.U16(f[2]);
    w.U16(7);  // all three edges visible
  }
  // This list and the smoothing groups are sub-chunks of the face chunk, so they come before its
  // End. One material covers the whole mesh, hence the face indices 0 to n - 1.
  if (!o.material.empty()) {
    w.Begin(kFaceMaterial);
    w.Str(o.material);
    w.U16(static_cast<uint32_t>(mesh.faces.size()));
    for (size_t i = 0; i < mesh.faces.size(); ++i) w.U16(static_cast<uint32_t>(i));
    w.End();
  }
  w.Begin(kSmoothing);
  // One 32-bit mask per face. All faces share the first group, so shading runs smoothly over edges
  // with common vertices.
  for (size_t i = 0; i < mesh.faces.size(); ++i) w.U32(1);
  w.End();
  w.End();  // faces
  w.End();  // triangle mesh
  w.End();  // named object
}

// A light object: position, colour, ranges and multiplier, then for a spot light
// the spot chunk as the fifth sub-chunk.
void WriteLight(ChunkWriter& w, const std::string& name, const Vec3& position, const Vec3& colour,
                const SpotDef* spot) {
  CheckName(name);
  w.Begin(kNamedObject);
  w.Str(name);
  w.Begin(kLight);
  w.Vec(position);
  w.Begin(kColorF);
  w.Vec(colour);
  w.End();
  w.ChunkF32(kOuterRange, 5000.0f);
  w.ChunkF32(kInnerRange, 1000.0f);
  w.ChunkF32(kMultiplier, 1.0f);
  if (spot) {
    w.Begin(kSpotLight);
    w.Vec(spot->target);
    w.F32(spot->hotspot);
    w.F32(spot->falloff);
    w.ChunkF32(kSpotRoll, 0.0f);
    w.End();
  }
  w.End();
  w.End();
}

// 3D Studio's lens for a field of view, for a 35 mm frame.
float LensFor(float fovDegrees) { return 43.456f / (2.0f * std::tan(fovDegrees * 0.0087266463f)); }

void WriteCamera(ChunkWriter& w, const CameraDef& c) {
  CheckName(c.name);
  // The static camera below reads the first key of all four tracks, and WriteKeyframer later
  // writes these tracks without a fallback, so none may be empty.
  if (c.positions.empty() || c.targets.empty() || c.fovs.empty() || c.rolls.empty())
    throw std::invalid_argument("camera without keys: " + c.name);
  w.Begin(kNamedObject);
  w.Str(c.name);
  w.Begin(kCamera);
  w.Vec(c.positions.front().value);
  w.Vec(c.targets.front().value);
  w.F32(c.rolls.front().value);
  // The lens is 43.456 / (2 tan(fov / 2)), where the small factor in LensFor turns degrees into
  // half the angle in radians: 45 degrees gives about 52.5 mm.
  w.F32(LensFor(c.fovs.front().value));
  w.Begin(kCameraRanges);
  w.F32(1.0f);
  w.F32(55000.0f);
  w.End();
  w.End();
  w.End();
}

// Track header: flags, two unused words, key count; keys carry no spline values.
void TrackHeader(ChunkWriter& w, size_t keys) {
  w.U16(0);
  w.U32(0);
  w.U32(0);
  w.U32(static_cast<uint32_t>(keys));
}

// The overloads let the one Track template write both vector and scalar keys.
void KeyValue(ChunkWriter& w, const Vec3& v) { w.Vec(v); }
void KeyValue(ChunkWriter& w, float v) { w.F32(v); }

// A position, scale, colour, field-of-view, roll, hotspot or falloff track.
template <typename T>
void Track(ChunkWriter& w, uint16_t id, const std::vector<Key<T>>& keys) {
  w.Begin(id);
  TrackHeader(w, keys.size());
  for (const auto& k : keys) {
    w.I32(k.frame);
    // A set bit here would announce spline values before the key's own value; zero means the value
    // follows directly.
    w.U16(0);
    KeyValue(w, k.value);
  }
  w.End();
}

void NodeStart(ChunkWriter& w, uint16_t nodeChunk, uint32_t id, const std::string& name, uint32_t parent) {
  // The node chunk is left open for the caller to add its tracks, and the caller must End it.
  w.Begin(nodeChunk);
  w.ChunkU16(kNodeId, id);
  w.Begin(kNodeHeader);
  w.Str(name);
  w.U16(0);
  w.U16(0);
  w.U16(parent);
  w.End();
}

void WriteMeshNode(ChunkWriter& w, const SceneDef& scene, size_t index, uint32_t id) {
  const ObjectDef& o = scene.objects[index];
  // A child's position is relative to its parent's pivot: pivots at z = 10 and z = 4 give a key of
  // z = 6. Without a parent the pivot itself is written.
  const Vec3 parentPivot = o.parent >= 0 ? scene.objects[static_cast<size_t>(o.parent)].pivot : Vec3{};
  NodeStart(w, kMeshNode, id, o.name, o.parent >= 0 ? static_cast<uint32_t>(o.parent) : kNoParent);
  w.Begin(kPivot);
  // Relative to the origin stored with the mesh, not to the scene: a box centred at z = 5 with its
  // pivot at z = 0 gets z = -5.
  w.Vec(o.pivot - LocalOrigin(o.mesh));
  w.End();
  Track<Vec3>(w, kPositionTrack, {{0, o.pivot - parentPivot}});
  // Written by hand because a rotation key holds an angle and an axis, four floats for which
  // KeyValue has no overload. The angle 0 leaves the mesh unturned.
  w.Begin(kRotationTrack);
  TrackHeader(w, 1);
  w.I32(0);
  w.U16(0);
  w.F32(0.0f);
  w.Vec({0, 0, 1});
  w.End();
  Track<Vec3>(w, kScaleTrack, {{0, {1, 1, 1}}});
  w.End();
}

// An item that is not animated gets its fixed value as a single key at frame 0, so the track is
// never empty.
std::vector<Key<Vec3>> OrOne(const std::vector<Key<Vec3>>& keys, const Vec3& value) {
  return keys.empty() ? std::vector<Key<Vec3>>{{0, value}} : keys;
}

std::vector<Key<float>> OrOne(const std::vector<Key<float>>& keys, float value) {
  return keys.empty() ? std::vector<Key<float>>{{0, value}} : keys;
}

void WriteKeyframer(ChunkWriter& w, const SceneDef& scene) {
  w.Begin(kKeyframer);
  w.Begin(kKfHeader);
  w.U16(5);
  w.Str("SCENE");
  w.U32(static_cast<uint32_t>(scene.endFrame));
  w.End();
  w.Begin(kKfSegment);
  w.U32(0);
  w.U32(static_cast<uint32_t>(scene.endFrame));
  w.End();
  w.Begin(kKfCurrentTime);
  w.U32(0);
  w.End();
  // Node ids follow the editor order: one per mesh and omni light, two (owner and
  // target) per spot light and camera. Mesh ids equal their object index.
  uint32_t id = 0;
  // Must stay the first loop, with id starting at 0: WriteMeshNode writes an object's parent index
  // directly as a node id.
  for (size_t i = 0; i < scene.objects.size(); ++i) WriteMeshNode(w, scene, i, id++);
  for (const OmniDef& l : scene.omniLights) {
    NodeStart(w, kOmniNode, id++, l.name, kNoParent);
    Track<Vec3>(w, kColourTrack, OrOne(l.colours, l.colour));
    Track<Vec3>(w, kPositionTrack, {{0, l.position}});
    w.End();
  }
  for (const SpotDef& l : scene.spotLights) {
    NodeStart(w, kSpotNode, id++, l.name, kNoParent);
    Track<Vec3>(w, kPositionTrack, OrOne(l.positions, l.position));
    Track<Vec3>(w, kColourTrack, {{0, l.colour}});
    Track<float>(w, kHotspotTrack, OrOne(l.hotspots, l.hotspot));
    Track<float>(w, kFalloffTrack, OrOne(l.falloffs, l.falloff));
    Track<float>(w, kRollTrack, {{0, 0.0f}});
    w.End();
    // The target is a node of its own with its own id. It bears the light's name, so the chunk
    // type is what tells the two apart.
    NodeStart(w, kSpotTargetNode, id++, l.name, kNoParent);
    Track<Vec3>(w, kPositionTrack, OrOne(l.targets, l.target));
    w.End();
  }
  for (const CameraDef& c : scene.cameras) {
    NodeStart(w, kCameraNode, id++, c.name, kNoParent);
    Track<Vec3>(w, kPositionTrack, c.positions);
    Track<float>(w, kFovTrack, c.fovs);
    Track<float>(w, kRollTrack, c.rolls);
    w.End();
    NodeStart(w, kCameraTargetNode, id++, c.name, kNoParent);
    Track<Vec3>(w, kPositionTrack, c.targets);
    w.End();
  }
  w.End();
}

}  // namespace

Bytes WriteScene3ds(const SceneDef& scene) {
  for (size_t i = 0; i < scene.objects.size(); ++i) {
    // Rejects an object that is its own parent or names a later one, which rules out cycles and
    // keeps the parent lookup in WriteMeshNode within the list. Negative values pass and mean no
    // parent.
    if (scene.objects[i].parent >= static_cast<int>(i))
      throw std::invalid_argument("parent must come before its child: " + scene.objects[i].name);
  }
  ChunkWriter w;
  w.Begin(kMain);
  w.Begin(kVersion);
  w.U32(3);
  w.End();
  w.Begin(kEditor);
  w.Begin(kMeshVersion);
  w.U32(3);
  w.End();
  for (const MaterialDef& m : scene.materials) WriteMaterial(w, m);
  w.ChunkF32(kMasterScale, 1.0f);
  w.Begin(kAmbientLight);
  w.Begin(kColorF);
  w.Vec({0, 0, 0});
  w.End();
  w.End();
  // Meshes, omni lights, spot lights, cameras: WriteKeyframer numbers its nodes in this same
  // order, so change both together.
  for (const ObjectDef& o : scene.objects) WriteMeshObject(w, o);
  for (const OmniDef& l : scene.omniLights) WriteLight(w, l.name, l.position, l.colour, nullptr);
  for (const SpotDef& l : scene.spotLights) WriteLight(w, l.name, l.position, l.colour, &l);
  for (const CameraDef& c : scene.cameras) WriteCamera(w, c);
  // Closes the editor section first, because the keyframer section is its sibling inside the main
  // chunk, not part of it.
  w.End();
  WriteKeyframer(w, scene);
  w.End();
  return w.bytes();
}

}  // namespace assetgen
