/*
 * Assembles two complete SceneDefs in memory and returns them by value. The record player combines
 * part meshes, a material list and the lights and cameras of the show; the info object computes
 * its own mesh and has one fixed camera. Objects point to materials by name and to parents by
 * index, so a renamed material or a changed push order has to be followed through in the objects
 * that refer to it.
 */
#include "tools/assetgen/scenes.h"

#include <cmath>

#include "tools/assetgen/show_animation.h"
#include "tools/assetgen/tonearm_geometry.h"
#include "tools/assetgen/turntable_layout.h"
#include "tools/assetgen/turntable_parts.h"

namespace assetgen {

namespace {

using namespace layout;

// Covers what the materials share, with ambient set equal to diffuse. Transparency, sphere
// mapping, two-sidedness and opacity maps keep their defaults unless the caller sets them on the
// result.
MaterialDef Material(const char* name, RgbByte diffuse, RgbByte specular, int shininess, int strength,
                     const char* texture) {
  MaterialDef m;
  m.name = name;
  m.ambient = diffuse;
  m.diffuse = diffuse;
  m.specular = specular;
  m.shininess = shininess;
  m.shininessStrength = strength;
  m.textureMap = texture;
  return m;
}

std::vector<MaterialDef> RecordPlayerMaterials() {
  std::vector<MaterialDef> materials;
  materials.push_back(Material("Table", {190, 180, 170}, {90, 90, 90}, 20, 15, "table.jpg"));
  materials.push_back(Material("Walnut", {235, 225, 215}, {160, 140, 120}, 45, 35, "wood.jpg"));
  materials.push_back(Material("Deck", {220, 222, 228}, {220, 220, 230}, 60, 45, "deck.jpg"));
  MaterialDef platter = Material("Platter", {255, 255, 255}, {255, 255, 255}, 75, 70, "platter.jpg");
  // The platter's picture is a reflection in a ball, so it is looked up as a sphere map and not
  // through the mesh's own coordinates.
  platter.sphereMap = true;
  materials.push_back(platter);
  materials.push_back(Material("Vinyl", {255, 255, 255}, {235, 235, 245}, 85, 75, "vinyl.jpg"));
  materials.push_back(Material("Trim", {255, 255, 255}, {230, 230, 230}, 60, 55, "trim.jpg"));
  materials.push_back(Material("ArmMetal", {255, 255, 255}, {255, 255, 255}, 85, 90, "trim.jpg"));
  MaterialDef acrylic = Material("Acrylic", {200, 215, 235}, {255, 255, 255}, 90, 80, "acrylic.jpg");
  // Leaves an opacity of 0.28. Two-sided faces keep the lid visible from its inner side as well.
  acrylic.transparency = 72;
  acrylic.twoSided = true;
  materials.push_back(acrylic);
  MaterialDef brass = Material("Brass", {255, 230, 170}, {255, 240, 200}, 70, 80, "brass.jpg");
  brass.opacityMap = "badgeop.bmp";
  materials.push_back(brass);
  return materials;
}

// Takes the mesh by value and moves it on, so a temporary is not copied. The braces follow the
// field order of ObjectDef.
ObjectDef Object(const char* name, Mesh mesh, const char* material, Vec3 pivot, int parent) {
  return {name, std::move(mesh), material, pivot, parent};
}

// The middle of the bounding box, which uneven vertex density does not shift.
Vec3 Centre(const Mesh& mesh) { return (mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f; }

}  // namespace

SceneDef RecordPlayerScene() {
  const TonearmGeometry arm = SolveTonearm();
  SceneDef scene;
  scene.materials = RecordPlayerMaterials();
  // The engine draws the meshes in this order, so the opaque ones go roughly from the
  // nearest to the farthest as every camera sees them: what is hidden behind a mesh
  // already drawn fails the depth test before it is textured. Parents stand before
  // their children: plinth > deck > platter, arm base, controls.
  // The record spins about its spindle and the tonearm turns about its bearing;
  // the player sets both matrices itself, from their positions alone.
  scene.objects.push_back(Object("plRecord", RecordMesh(), "Vinyl", {kSpindleX, kSpindleY, kPlatterTop}, -1));
  scene.objects.push_back(Object("igTonearm", TonearmMesh(arm), "ArmMetal", arm.pivot, -1));
  // Positions in scene.objects: the record is 0 and the tonearm 1. Inserting or moving anything
  // before the deck means changing these numbers, or children attach to the wrong parent.
  enum { kPlinth = 2, kDeck = 3 };
  const Vec3 plinthPivot{0, (kPlinthFront + kPlinthBack) * 0.5f, kPlinthBottom};
  scene.objects.push_back(Object("Plinth", PlinthMesh(), "Walnut", plinthPivot, -1));
  // Pivots are given in world coordinates even for children. Sharing the plinth's y leaves the
  // deck an offset of {0, 0, kPlinthTop - kPlinthBottom} from its parent.
  scene.objects.push_back(Object("Deck", DeckMesh(), "Deck", {0, plinthPivot.y, kPlinthTop}, kPlinth));
  scene.objects.push_back(Object("Platter", PlatterMesh(), "Platter", {kSpindleX, kSpindleY, kPlatterBottom}, kDeck));
  scene.objects.push_back(Object("Arm base", ArmBaseMesh(arm), "Trim", {arm.pivot.x, arm.pivot.y, kDeckTop}, kDeck));
  scene.objects.push_back(Object("Controls", ControlsMesh(), "Trim", {-190, -185, kDeckTop}, kDeck));
  scene.objects.push_back(Object("Fittings", FittingsMesh(), "Trim", {0, kHingeY, 0}, kPlinth));
  scene.objects.push_back(Object("Table", TableTopMesh(), "Table", {0, 0, 0}, -1));
  // Transparent parts: the lid before the opacity-mapped badge.
  scene.objects.push_back(Object("Dust cover", DustCoverMesh(), "Acrylic", {0, kHingeY, kHingeZ}, kPlinth));
  scene.objects.push_back(Object("Badge", BadgeMesh(), "Brass", {0, kPlinthFront, 49}, kPlinth));
  Mesh emitter = EmitterMesh();
  // Measured in a statement of its own, before the move: within one call the order of arguments is
  // not fixed, and the mesh could already be emptied.
  const Vec3 emitterCentre = Centre(emitter);
  scene.objects.push_back(Object("emitter1", std::move(emitter), "Trim", emitterCentre, -1));
  scene.omniLights = ShowOmniLights();
  scene.spotLights = ShowSpotLights();
  scene.cameras = ShowCameras();
  // The same constant bounds the key loops of the cameras and lights, so no key falls after the
  // scene's end.
  scene.endFrame = kShowEndFrame;
  return scene;
}

SceneDef InfoObjectScene() {
  SceneDef scene;
  MaterialDef m;
  m.name = "Blob";
  m.ambient = m.diffuse = {128, 128, 128};
  m.specular = {255, 255, 255};
  m.shininess = 85;
  m.shininessStrength = 100;
  scene.materials.push_back(m);
  // The window lights the object with its own grey material and draws black edges
  // over its faces: fewer, larger faces leave more of them showing between the edges.
  constexpr int kRings = 28, kSegments = 40;
  // sin(5 * polar) vanishes at both poles, so the radius there does not depend on azimuth and one
  // vertex can close each end. The radius stays within 2 * (1 ± 0.3), that is 1.4 to 2.6; enlarged
  // 35 times, 49 to 91.
  const auto radius = [](float polar, float azimuth) {
    return 2.0f * (1.0f + 0.22f * std::sin(5.0f * polar) * std::sin(6.0f * azimuth) + 0.08f * std::cos(3.0f * polar));
  };
  Mesh blob;
  const uint16_t north = blob.AddVertex({0, 0, radius(0, 0)}, {0.5f, 0});
  // Rings 1 to 27 only, as the poles are single vertices. That makes 27 * 40 + 2 = 1082 vertices,
  // well within 16-bit indices.
  for (int i = 1; i < kRings; ++i) {
    const float polar = 3.1415927f * static_cast<float>(i) / kRings;
    for (int j = 0; j < kSegments; ++j) {
      const float azimuth = 6.2831853f * static_cast<float>(j) / kSegments;
      const float r = radius(polar, azimuth);
      blob.AddVertex({r * std::sin(polar) * std::cos(azimuth), r * std::sin(polar) * std::sin(azimuth), r * std::cos(polar)},
                     {static_cast<float>(j) / kSegments, static_cast<float>(i) / kRings});
    }
  }
  const uint16_t south = blob.AddVertex({0, 0, -radius(3.1415927f, 0)}, {0.5f, 1});
  // The north pole holds index 0, hence the 1. The remainder closes the ring: ring(3, 40) is 1 +
  // 80 + 0 = 81, the same vertex as ring(3, 0).
  const auto ring = [](int i, int j) { return static_cast<uint16_t>(1 + (i - 1) * kSegments + (j % kSegments)); };
  for (int j = 0; j < kSegments; ++j) {
    blob.AddTriangle(north, ring(1, j), ring(1, j + 1));
    // The ring vertices are swapped compared with the north cap, so that both caps and the quads
    // between them run counter-clockwise seen from outside.
    blob.AddTriangle(south, ring(kRings - 1, j + 1), ring(kRings - 1, j));
    // Stops one ring early because each quad reaches down to ring i + 1. Its two triangles share
    // the diagonal from ring(i, j) to ring(i + 1, j + 1); with the caps this gives 2160 faces.
    for (int i = 1; i + 1 < kRings; ++i) {
      blob.AddTriangle(ring(i, j), ring(i + 1, j), ring(i + 1, j + 1));
      blob.AddTriangle(ring(i, j), ring(i + 1, j + 1), ring(i, j + 1));
    }
  }
  scene.objects.push_back({"Blob", std::move(blob), "Blob", {0, 0, 0}, -1});
  CameraDef camera;
  camera.name = "Blob camera";
  // One key per track is enough for a still camera, and the writer rejects a camera without keys.
  // From 9.5 units away, 45 degrees reach about 3.9 units to either side of the centre, which
  // leaves room around the blob's 2.6.
  camera.positions = {{0, {0, -9, 3}}};
  camera.targets = {{0, {0, 0, 0}}};
  camera.fovs = {{0, 45}};
  camera.rolls = {{0, 0}};
  scene.cameras.push_back(camera);
  scene.endFrame = 100;
  return scene;
}

}  // namespace assetgen
