// Both generated scenes read through the program's own 3D Studio reader: the names,
// counts, hierarchy, cameras, lights, flares, emitter and materials the engine and
// the turntable rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/d3dx8/d3dx8_math.h"
#include "scene3ds/key_track.h"
#include "scene3ds/scene3ds.h"
#include "tests/assetgen/generated_folder.h"
#include "tools/assetgen/data_folder.h"
#include "tools/assetgen/scene3ds_writer.h"
#include "tools/assetgen/scenes.h"
#include "tools/assetgen/show_animation.h"
#include "tools/assetgen/turntable_layout.h"

namespace {

// Owns the scene from reading to freeing. Copying is deleted because two copies would free the
// same lists twice.
class ReadScene {
 public:
  explicit ReadScene(const assetgen::SceneDef& def) {
    // The bytes last until the end of the constructor, so what the scene keeps must not point into
    // them.
    const assetgen::Bytes bytes = assetgen::WriteScene3ds(def);
    // The reader wants a log to write to. This one is an unnamed temporary file that disappears
    // when closed, so its messages are dropped and the result is judged by error_, null on
    // success.
    std::FILE* log = std::tmpfile();
    error_ = ReadScene3ds(bytes.data(), bytes.size(), &scene_, log);
    std::fclose(log);
  }
  ~ReadScene() { FreeScene3ds(&scene_); }
  ReadScene(const ReadScene&) = delete;
  ReadScene& operator=(const ReadScene&) = delete;
  const Scene& scene() const { return scene_; }
  const char* error() const { return error_; }

 private:
  Scene scene_{};
  const char* error_ = nullptr;
};

// Read on first use and shared by the tests, which is why it is handed out as const. It is freed
// when the program ends.
const ReadScene& Main() {
  static const ReadScene scene(assetgen::RecordPlayerScene());
  return scene;
}

bool StartsWith(const char* name, const char* prefix) { return std::strncmp(name, prefix, std::strlen(prefix)) == 0; }

// Keeps the order of the linked list, on which the tests for parents first and for lid before
// badge depend.
std::vector<const MeshObject*> Meshes(const Scene& s) {
  std::vector<const MeshObject*> out;
  for (const MeshObject* m = s.meshes; m; m = m->next) out.push_back(m);
  return out;
}

// Where several names share the prefix the last one wins. Null when there is none.
const MeshObject* LastWithPrefix(const Scene& s, const char* prefix) {
  const MeshObject* found = nullptr;
  for (const MeshObject* m : Meshes(s))
    if (StartsWith(m->name, prefix)) found = m;
  return found;
}

const Material* MaterialNamed(const Scene& s, const char* name) {
  for (const Material* m = s.materials; m; m = m->next)
    if (std::strcmp(m->name, name) == 0) return m;
  return nullptr;
}

// Goes through the program's own track sampler at frame 0 instead of reading the first key
// directly, so the tests see the value the sampler yields.
D3DXVECTOR3 FirstKey(const VectorTrack& track) {
  D3DXVECTOR3 v{0, 0, 0};
  SampleTrack(track, 0.0f, &v);
  return v;
}

TEST(AssetgenSceneReader, MainSceneHasTheRecordTonearmAndEmitterByName) {
  // A failed read stops the test here, before the lists are walked.
  ASSERT_EQ(Main().error(), nullptr);
  const Scene& s = Main().scene();
  std::vector<std::string> names;
  int record = 0, tonearm = 0;
  for (const MeshObject* m : Meshes(s)) {
    names.push_back(m->name);
    record += StartsWith(m->name, "pl");
    tonearm += StartsWith(m->name, "ig");
  }
  EXPECT_EQ(s.meshCount, 12);
  EXPECT_EQ(names.size(), 12u) << "no keyframer dummies";
  EXPECT_EQ(record, 1);
  EXPECT_EQ(tonearm, 1);
  EXPECT_EQ(s.emitterCount, 1);
  const MeshObject* emitter = LastWithPrefix(s, "emitter");
  ASSERT_NE(emitter, nullptr);
  EXPECT_STREQ(emitter->name, "emitter1");
  EXPECT_EQ(emitter->isEmitter, 1);
}

TEST(AssetgenSceneReader, HierarchyIsTwoLevelsDeepWithParentsFirstAndTurntablePartsAsRoots) {
  const Scene& s = Main().scene();
  const std::vector<const MeshObject*> meshes = Meshes(s);
  // Roots have depth 0. As the search looks at earlier meshes alone, a parent's depth is final by
  // the time a child adds 1 to it.
  std::vector<uint32_t> depth(meshes.size(), 0);
  uint32_t maxDepth = 0;
  for (size_t b = 0; b < meshes.size(); ++b) {
    // 0xFFFF in parentId stands for no parent.
    if (meshes[b]->parentId == 0xFFFF) continue;
    bool found = false;
    for (size_t a = 0; a < b; ++a) {
      if (meshes[a]->nodeId == meshes[b]->parentId) {
        depth[b] = depth[a] + 1;
        found = true;
      }
    }
    EXPECT_TRUE(found) << meshes[b]->name << " has its parent before it";
    maxDepth = std::max(maxDepth, depth[b]);
  }
  // Counts links, not nodes: a root, its child and a grandchild give 2.
  EXPECT_EQ(maxDepth, 2u);
  for (const char* prefix : {"pl", "ig", "emitter"}) {
    const MeshObject* m = LastWithPrefix(s, prefix);
    // A root's position track is already in world space, so the tests may use it without walking
    // up any parents.
    EXPECT_EQ(m->parentId, 0xFFFF) << prefix;
    for (const MeshObject* other : meshes) EXPECT_NE(other->parentId, m->nodeId) << prefix << " has no children";
  }
}

// The tonearm drawn as the player draws it: translation from its position track at
// frame 0, turned by the track's yaw about its own origin (its pivot).
D3DXVECTOR3 StylusAt(const MeshObject& arm, float yaw) {
  const D3DXVECTOR3 t = FirstKey(arm.positionTrack);
  const D3DXVECTOR3 unit{1, 1, 1};
  D3DXQUATERNION q;
  D3DXQuaternionRotationYawPitchRoll(&q, yaw, 0, 0);
  D3DXMATRIX world;
  // The null arguments leave out the scaling centre, scaling rotation and rotation centre. What
  // remains is unit scale, a turn about the origin and then the move to t.
  D3DXMatrixTransformation(&world, nullptr, nullptr, &unit, nullptr, &q, &t);
  // The reader's space has y up, so the stylus is taken to be the lowest vertex. The huge start
  // value lets the first vertex replace it.
  D3DXVECTOR3 lowest{0, 1e30f, 0};
  for (int i = 0; i < arm.vertexCount; ++i) {
    // Subtracting the pivot puts it at the origin, where the matrix turns. Without this the arm
    // would swing about some other point and the tip radius would be wrong.
    const D3DXVECTOR3 local{arm.vertices[i].x - arm.pivot.x, arm.vertices[i].y - arm.pivot.y, arm.vertices[i].z - arm.pivot.z};
    D3DXVECTOR3 p;
    D3DXVec3TransformCoord(&p, &local, &world);
    if (p.y < lowest.y) lowest = p;
  }
  return lowest;
}

TEST(AssetgenSceneReader, TonearmPutsTheStylusOnTheOuterGrooveAndNearTheLabel) {
  const Scene& s = Main().scene();
  const MeshObject* record = LastWithPrefix(s, "pl");
  const MeshObject* arm = LastWithPrefix(s, "ig");
  ASSERT_TRUE(record && arm);
  const D3DXVECTOR3 spindle = FirstKey(record->positionTrack);
  // The record's vertices lie around its origin: it spins about the spindle.
  for (int i = 0; i < record->vertexCount; ++i) {
    // x and z span the horizontal plane, so height plays no part in the distance from the axis.
    const float dx = record->vertices[i].x - record->pivot.x, dz = record->vertices[i].z - record->pivot.z;
    ASSERT_LE(std::hypot(dx, dz), assetgen::layout::kRecordRadius + 0.01f);
  }
  struct Case { float yaw, radius; };
  // The two ends of the arm's travel: 0.19 must reach the outer groove, and -0.035, which is 0.19
  // less nine steps of 0.025, the inner one.
  for (const Case c : {Case{0.19f, assetgen::layout::kOuterGrooveRadius}, Case{-0.035f, assetgen::layout::kInnerGrooveRadius}}) {
    const D3DXVECTOR3 tip = StylusAt(*arm, c.yaw);
    // Measured from the spindle's world position, since the tip is in world space too. The height
    // is checked at both angles because a yaw must not lift or lower the stylus.
    EXPECT_NEAR(std::hypot(tip.x - spindle.x, tip.z - spindle.z), c.radius, 0.3f) << "yaw " << c.yaw;
    EXPECT_NEAR(tip.y, assetgen::layout::kStylusTipHeight, 0.05f);
  }
}

TEST(AssetgenSceneReader, SixCamerasWithPathsLongerThanAnHour) {
  const Scene& s = Main().scene();
  EXPECT_EQ(s.cameraCount, 6);
  std::vector<D3DXVECTOR3> starts;
  for (const Camera* c = s.cameras; c; c = c->next) {
    SCOPED_TRACE(c->name);
    for (const uint32_t keys : {c->positionTrack.keyCount, c->targetTrack.keyCount, c->fovTrack.keyCount, c->rollTrack.keyCount}) {
      EXPECT_GE(keys, 3u);
    }
    // Stops the test before the last key is read through a null pointer.
    ASSERT_NE(c->positionTrack.keys, nullptr);
    // At 60 frames a second an hour is 60 * 60 * 60 = 216000 frames. The last key has to lie at or
    // beyond that, as a sampled path has nowhere to go after it.
    EXPECT_GE(c->positionTrack.keys[c->positionTrack.keyCount - 1].frame, 60.0f * 60.0f * 60.0f);
    EXPECT_GE(c->targetTrack.keys[c->targetTrack.keyCount - 1].frame, 60.0f * 60.0f * 60.0f);
    for (uint32_t k = 0; k < c->fovTrack.keyCount; ++k) {
      ASSERT_GT(c->fovTrack.keys[k].value, 15.0f);
      ASSERT_LT(c->fovTrack.keys[k].value, 70.0f);
    }
    starts.push_back(FirstKey(c->positionTrack));
  }
  // Compares each pair once, 15 pairs for six cameras, so that no two views open from nearly the
  // same place.
  for (size_t i = 0; i < starts.size(); ++i)
    for (size_t j = i + 1; j < starts.size(); ++j)
      EXPECT_GT(std::hypot(starts[i].x - starts[j].x, starts[i].y - starts[j].y, starts[i].z - starts[j].z), 50.0f)
          << "cameras " << i + 1 << " and " << j + 1 << " start apart";
}

TEST(AssetgenSceneReader, LightsFlaresAndTheSpot) {
  const Scene& s = Main().scene();
  EXPECT_EQ(s.omniLightCount, 5);
  int flares = 0;
  for (const OmniLight* l = s.omniLights; l; l = l->next) {
    SCOPED_TRACE(l->name);
    // Flares sit in the same list and count towards the five omni lights. They skip the colour
    // track checks, which leaves those to the other three.
    if (l->isFlare) {
      ++flares;
      continue;
    }
    // Animated colours: colour keys, not position keys, in the colour track.
    ASSERT_GE(l->colourTrack.keyCount, 3u);
    for (uint32_t k = 0; k < l->colourTrack.keyCount; ++k) {
      const D3DXVECTOR3& c = l->colourTrack.keys[k].value;
      ASSERT_TRUE(c.x >= 0 && c.x <= 1 && c.y >= 0 && c.y <= 1 && c.z >= 0 && c.z <= 1);
    }
    const D3DXVECTOR3 p = FirstKey(l->positionTrack);
    // The light's fixed position and its track must agree at frame 0, or the light would stand in
    // different places depending on which one is read.
    EXPECT_FLOAT_EQ(p.x, l->position.x);
    EXPECT_FLOAT_EQ(p.y, l->position.y);
  }
  EXPECT_EQ(flares, 2);
  ASSERT_NE(s.spotLights, nullptr);
  const SpotLight& spot = *s.spotLights;
  // Exactly one spot: the list has a first entry and nothing after it.
  EXPECT_EQ(spot.next, nullptr);
  EXPECT_GT(spot.falloff, spot.hotspot);
  EXPECT_GE(spot.hotspotTrack.keyCount, 3u);
  EXPECT_GE(spot.falloffTrack.keyCount, 3u);
  EXPECT_GE(spot.targetTrack.keyCount, 3u);
  // With y up, a target below the light means the beam points downwards.
  EXPECT_LT(spot.target.y, spot.position.y) << "the spot shines down";
}

TEST(AssetgenSceneReader, MaterialsNameFilesThatExistAndCarryTheirFlags) {
  const Scene& s = Main().scene();
  for (const MeshObject* m : Meshes(s)) {
    // Must hold before the name is passed to strcmp, in MaterialNamed and in the draw order check
    // further down.
    ASSERT_NE(m->materialName, nullptr) << m->name;
    EXPECT_NE(MaterialNamed(s, m->materialName), nullptr) << m->name;
  }
  int sphereMapped = 0, seeThrough = 0, opacityMapped = 0;
  for (const Material* m = s.materials; m; m = m->next) {
    SCOPED_TRACE(m->name);
    ASSERT_NE(m->textureFile, nullptr);
    // Texture names are relative to the !models folder, so the prefix is added before the
    // generated data is searched.
    EXPECT_TRUE(std::filesystem::is_regular_file(
        assetgen::DataPath(assetgentest::GeneratedFolder(), std::string("!models\\") + m->textureFile)));
    sphereMapped += m->sphereMap;
    // Leaves out opacity-mapped materials, which are counted on their own below, so this finds
    // those made see-through by their opacity value.
    seeThrough += m->isTransparent && !m->hasOpacityMap && m->opacity < 1.0f;
    if (m->hasOpacityMap) {
      ++opacityMapped;
      // Unlike the texture, the opacity file is looked up from the data folder itself, without the
      // !models prefix.
      EXPECT_TRUE(std::filesystem::is_regular_file(assetgen::DataPath(assetgentest::GeneratedFolder(), m->opacityFile)));
    }
  }
  EXPECT_EQ(sphereMapped, 1);
  EXPECT_EQ(seeThrough, 1);
  EXPECT_EQ(opacityMapped, 1);
  // Together with the total of 1 above, this shows that Platter is the sphere-mapped material and
  // no other is.
  EXPECT_EQ(MaterialNamed(s, "Platter")->sphereMap, 1);
  // The transparent pass keeps depth writes on after an opacity-mapped mesh: the
  // lid must be drawn before the badge.
  int lid = -1, badge = -1, index = 0;
  // The position in the mesh list stands for the drawing order here.
  for (const MeshObject* m : Meshes(s)) {
    if (std::strcmp(m->materialName, "Acrylic") == 0) lid = index;
    if (std::strcmp(m->materialName, "Brass") == 0) badge = index;
    ++index;
  }
  EXPECT_LT(lid, badge);
}

TEST(AssetgenSceneReader, EmitterParticlesAreBornAboveTheRecord) {
  const MeshObject* emitter = LastWithPrefix(Main().scene(), "emitter");
  const D3DXVECTOR3 t = FirstKey(emitter->positionTrack);
  for (int i = 0; i < emitter->vertexCount; ++i) {
    const D3DXVECTOR3& v = emitter->vertices[i];
    // The track's translation is added to the vertex as it stands, with no turn. Each sum must lie
    // 3 units above the record's top.
    EXPECT_NEAR(v.y + t.y, assetgen::layout::kRecordTop + 3, 0.01f);
    // The layout constants have z up and the reader y up, so the layout's spindle y is compared
    // with the reader's z.
    EXPECT_LT(std::hypot(v.x + t.x - assetgen::layout::kSpindleX, v.z + t.z - assetgen::layout::kSpindleY), 160.0f);
  }
}

TEST(AssetgenSceneReader, InfoObjectIsAFewThousandFacesAroundRadiusTwo) {
  // Read locally because no other test in this file uses the object scene. It is freed when the
  // test ends.
  const ReadScene object(assetgen::InfoObjectScene());
  ASSERT_EQ(object.error(), nullptr);
  const MeshObject* first = object.scene().meshes;
  ASSERT_NE(first, nullptr);
  EXPECT_GE(first->faceCount, 2000);
  EXPECT_LE(first->faceCount, 10000);
  double sum = 0;
  float nearest = 1e30f;
  for (int i = 0; i < first->vertexCount; ++i) {
    // Distances are taken from the pivot, so the radius does not depend on where the object stands
    // in its scene.
    const D3DXVECTOR3 v{first->vertices[i].x - first->pivot.x, first->vertices[i].y - first->pivot.y,
                        first->vertices[i].z - first->pivot.z};
    const float r = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    sum += r;
    nearest = std::min(nearest, r);
  }
  // The mean radius may stray 0.3 from 2, which leaves room for a shape that is not a sphere,
  // while nearest guards the single worst vertex.
  EXPECT_NEAR(sum / first->vertexCount, 2.0, 0.3);
  EXPECT_GT(nearest, 0.5f) << "no vertex at the centre, where the blend weight is undefined";
  EXPECT_EQ(object.scene().cameraCount, 1);
  EXPECT_EQ(object.scene().omniLights, nullptr);
}

}  // namespace
