// SelectCamera and AnimateScene: the camera's view and projection, world matrices
// and the parent passes, and the lights on the device.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>

#include "core/vertex_formats.h"
#include "engine/scene_engine.h"
#include "engine/scene_lights.h"
#include "platform/d3d8/call_trace.h"
#include "tests/engine/scene_fixture.h"

namespace enginetest {
namespace {

// Each test fills the fixture's scene_ by hand, sets keys on the tracks it cares about, runs
// BuildScene once and then AnimateScene at a chosen frame. Results are read from two places: the
// fields AnimateScene writes back into cameras, meshes and lights, and the device, through
// GetTransform or the call lines that TraceOf records. Camera tests call SelectCamera before
// BuildScene, since without a current camera no transform reaches the device. Matrices are mostly
// compared with a tolerance, while light records are compared as exact trace text.
constexpr const char* kFolder = "!models\\";

// D3DX multiplies row vectors from the left, so the translation sits in the fourth row, not the
// fourth column.
D3DXVECTOR3 Translation(const D3DXMATRIX& m) { return D3DXVECTOR3(m._41, m._42, m._43); }

// D3DXVec3TransformCoord takes the point as (x, y, z, 1) and divides by the resulting w, so the
// translation row takes part.
D3DXVECTOR3 Transformed(const D3DXVECTOR3& point, const D3DXMATRIX& m) {
  D3DXVECTOR3 out;
  D3DXVec3TransformCoord(&out, &point, &m);
  return out;
}

// The tolerance is absolute and applies to each component; a tolerance of 0 demands equal values.
// EXPECT rather than ASSERT lets one failure report all three components.
void ExpectNear(const D3DXVECTOR3& got, const D3DXVECTOR3& expected, float tolerance, const char* what) {
  EXPECT_NEAR(got.x, expected.x, tolerance) << what;
  EXPECT_NEAR(got.y, expected.y, tolerance) << what;
  EXPECT_NEAR(got.z, expected.z, tolerance) << what;
}

// --- camera selection --------------------------------------------------------------

struct SelectRow {
  int cameras;
  // Arguments for successive SelectCamera calls on the same scene. They count from 1, while
  // expected counts from 0.
  std::vector<uint32_t> calls;
  int expected;  // index of the current camera, −1 for none
};

class EngineSelectCamera : public EngineTest, public ::testing::WithParamInterface<SelectRow> {};

TEST_P(EngineSelectCamera, NumberIsClampedToTheCameraCount) {
  const SelectRow& row = GetParam();
  std::vector<Camera*> cameras;
  // The cameras share one name and placement, so only their addresses tell them apart in the check
  // below.
  for (int i = 0; i < row.cameras; ++i) cameras.push_back(&AddCamera(scene_, "Cam", {0, 0, 0}, {0, 0, 1}));
  for (uint32_t n : row.calls) SelectCamera(scene_, n);
  // The −1 case is sorted out before the cast, because −1 as a size_t would be a huge index.
  EXPECT_EQ(scene_.currentCamera, row.expected < 0 ? nullptr : cameras[static_cast<size_t>(row.expected)]);
}

// With three cameras, 7 is clamped to 3 and gives index 2. A lone 0 leaves the current camera
// null, and so does 1 when the scene has no cameras.
INSTANTIATE_TEST_SUITE_P(Rows, EngineSelectCamera,
                         ::testing::Values(SelectRow{3, {1}, 0}, SelectRow{3, {2}, 1}, SelectRow{3, {7}, 2},
                                           SelectRow{3, {2, 5}, 2},    // keys 2 and 5 held: the higher wins
                                           SelectRow{3, {2, 0}, 1},    // 0 changes nothing
                                           SelectRow{3, {0}, -1}, SelectRow{0, {1}, -1}),
                         d3d8_test::RowName<SelectRow>);

// --- view and projection -------------------------------------------------------------

struct RollRow {
  // In degrees: a roll of 90 brings world +x to the top of the screen.
  float roll;
  D3DXVECTOR3 up;  // the world direction that appears straight up on screen
};

class EngineCameraRoll : public EngineTest, public ::testing::WithParamInterface<RollRow> {};

// The camera sits at the origin and looks along +z, so a point at z = 10 has view depth 10 at any
// roll. For a roll of 90 the point is (0, 0, 10) + (1, 0, 0) = (1, 0, 10), and the view matrix
// must take it to (0, 1, 10).
TEST_P(EngineCameraRoll, RollTurnsTheUpVectorAboutTheViewAxis) {
  Camera& camera = AddCamera(scene_, "Cam", {0, 0, 0}, {0, 0, 10});
  // A single key at frame 0 holds for later frames too, so sampling at frame 1 still gives the
  // full roll.
  SetKeys(camera.rollTrack, {{0.0f, GetParam().roll}});
  SetKeys(camera.fovTrack, {{0.0f, 44.0f}});
  SelectCamera(scene_, 1);
  scene_.aspectRatio = 1.0f;
  BuildScene(*device_, scene_, kFolder);
  AnimateScene(*device_, scene_, 1.0f);
  // A point one unit along `up` in front of the camera is straight above the centre.
  ExpectNear(Transformed(D3DXVECTOR3(0, 0, 10) + GetParam().up, camera.viewMatrix), {0, 1, 10}, 1e-6f, "view");
  D3DMATRIX onDevice;
  device_->GetTransform(D3DTS_VIEW, &onDevice);
  // i runs through the matrix row by row, for example i = 6 is m[1][2]. Exact equality is right
  // here: the device must hold the very matrix stored in the camera.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(onDevice.m[i / 4][i % 4], camera.viewMatrix.m[i / 4][i % 4]) << i;
}

INSTANTIATE_TEST_SUITE_P(Rows, EngineCameraRoll,
                         ::testing::Values(RollRow{0.0f, {0, 1, 0}}, RollRow{90.0f, {1, 0, 0}},
                                           RollRow{-90.0f, {-1, 0, 0}}, RollRow{180.0f, {0, -1, 0}}),
                         d3d8_test::RowName<RollRow>);

TEST_F(EngineTest, FieldOfViewTrackGivesOneDegreeMore) {
  Camera& camera = AddCamera(scene_, "Cam", {0, 0, 0}, {0, 0, 10});
  SetKeys(camera.fovTrack, {{0.0f, 44.0f}});
  SelectCamera(scene_, 1);
  scene_.aspectRatio = 2.0f;
  BuildScene(*device_, scene_, kFolder);
  for (float t : {1.0f, 2.0f}) {  // the stored radians do not compound from frame to frame
    AnimateScene(*device_, scene_, t);
    EXPECT_EQ(camera.fov, 0.7853982f) << "frame " << t;
    D3DMATRIX projection;
    device_->GetTransform(D3DTS_PROJECTION, &projection);
    // The projection scale is the cotangent of half the angle: 1 / tan(22.5°) is about 2.414 for
    // _22, and the aspect ratio of 2 halves it to about 1.207 for _11.
    const float focal = 1.0f / std::tan(0.5f * 0.7853982f);
    EXPECT_NEAR(projection._22, focal, 1e-5f);
    EXPECT_NEAR(projection._11, focal / 2.0f, 1e-5f);
    // Left-handed depth mapping: _33 is far / (far − near) and _43 is −near · far / (far − near).
    // With near = 1 the two differ only in sign.
    EXPECT_NEAR(projection._33, 55000.0f / (55000.0f - 1.0f), 1e-6f);  // near 1, far 55000
    EXPECT_NEAR(projection._43, -55000.0f / (55000.0f - 1.0f), 1e-5f);
  }
}

TEST_F(EngineTest, CameraWithoutFieldOfViewTrackKeepsItsAngleFromFrameToFrame) {
  Camera& camera = AddCamera(scene_, "Cam", {0, 0, 0}, {0, 0, 10});
  // Without a track the angle comes from this field, in degrees. If a frame's radians were stored
  // here and read as degrees again, frame 2 would start from 0.785 + 1 instead of 44 + 1, so three
  // frames are checked.
  camera.fov = 44.0f;
  SelectCamera(scene_, 1);
  scene_.aspectRatio = 1.0f;
  BuildScene(*device_, scene_, kFolder);
  for (float t : {1.0f, 2.0f, 3.0f}) {
    AnimateScene(*device_, scene_, t);
    D3DMATRIX projection;
    device_->GetTransform(D3DTS_PROJECTION, &projection);
    EXPECT_NEAR(projection._22, 1.0f / std::tan(0.5f * 0.7853982f), 1e-5f) << "frame " << t;
  }
}

TEST_F(EngineTest, ProjectionComesBeforeViewAndCameraFollowsItsTracks) {
  Camera& camera = AddCamera(scene_, "Cam", {0, 0, 0}, {0, 0, 10});
  // Both tracks move 10 units in x every 10 frames, so frame 5 gives x = 5 and the view direction
  // stays along +z. The placement passed to AddCamera is overwritten by the samples.
  SetKeys(camera.positionTrack, {{0.0f, {0, 0, -10}}, {10.0f, {10, 0, -10}}, {20.0f, {20, 0, -10}}});
  SetKeys(camera.targetTrack, {{0.0f, {0, 0, 0}}, {10.0f, {10, 0, 0}}, {20.0f, {20, 0, 0}}});
  SelectCamera(scene_, 1);
  scene_.aspectRatio = 1.0f;
  BuildScene(*device_, scene_, kFolder);
  const std::vector<std::string> trace = TraceOf([&] { AnimateScene(*device_, scene_, 5.0f); });
  ExpectNear(camera.position, {5, 0, -10}, 1e-5f, "position");
  ExpectNear(camera.target, {5, 0, 0}, 1e-5f, "target");
  const std::vector<std::string> transforms = LinesStartingWith(trace, "SetTransform");
  // ASSERT, because the next lines index the list. Two lines in total also mean that animating
  // sends no world transform.
  ASSERT_EQ(transforms.size(), 2u);
  // The projection is checked by its prefix alone, its numbers being covered by the field-of-view
  // tests. The view line is compared whole.
  EXPECT_EQ(transforms[0].rfind("SetTransform(D3DTS_PROJECTION", 0), 0u);
  EXPECT_EQ(transforms[1], d3d8::trace::Transform(D3DTS_VIEW, camera.viewMatrix));
}

TEST_F(EngineTest, WithoutCurrentCameraTheTransformsStayAndTheRestAnimates) {
  MeshObject& mesh = AddQuad(scene_, "Quad", 1.0f, 0.0f);
  SetKeys(mesh.positionTrack, {{0.0f, {0, 0, 0}}, {10.0f, {10, 0, 0}}});
  // This light has no keys, yet AnimateScene still sends its record, which is why one SetLight is
  // expected below.
  AddOmniLight(scene_, "Key", {1, 2, 3}, {1, 1, 1});
  BuildScene(*device_, scene_, kFolder);
  const std::vector<std::string> trace = TraceOf([&] { AnimateScene(*device_, scene_, 5.0f); });
  EXPECT_TRUE(LinesStartingWith(trace, "SetTransform").empty());
  EXPECT_EQ(LinesStartingWith(trace, "SetLight").size(), 1u);
  ExpectNear(Translation(mesh.worldMatrix), {5, 0, 0}, 1e-6f, "mesh");
}

// --- world matrices ----------------------------------------------------------------------

TEST_F(EngineTest, WorldMatrixScalesThenRotatesThenMoves) {
  MeshObject& mesh = AddQuad(scene_, "Quad", 1.0f, 0.0f);
  D3DXQUATERNION quarterTurnY;  // not normalised: the engine normalises the sample
  // Yaw is the turn about y, so this is (0, 0.707, 0, 0.707); doubling it gives a quaternion of
  // length 2.
  D3DXQuaternionRotationYawPitchRoll(&quarterTurnY, 0.5f * D3DX_PI, 0.0f, 0.0f);
  const D3DXQUATERNION& q = quarterTurnY;
  // q refers to quarterTurnY itself. The new quaternion is built from all four old components
  // before the assignment changes them.
  quarterTurnY = D3DXQUATERNION(2.0f * q.x, 2.0f * q.y, 2.0f * q.z, 2.0f * q.w);
  // Two equal keys hold the mesh at x = 10 but still make it count as animated, so its matrix is
  // computed at frame 3 rather than taken from the build.
  SetKeys(mesh.positionTrack, {{0.0f, {10, 0, 0}}, {10.0f, {10, 0, 0}}});
  SetKeys(mesh.rotationTrack, {{0.0f, quarterTurnY}});
  SetKeys(mesh.scaleTrack, {{0.0f, {2, 1, 1}}});
  BuildScene(*device_, scene_, kFolder);
  AnimateScene(*device_, scene_, 3.0f);
  // (1, 0, 0) scaled to (2, 0, 0), turned a quarter about y to (0, 0, −2), moved by 10 in x.
  ExpectNear(Transformed({1, 0, 0}, mesh.worldMatrix), {10, 0, -2}, 1e-5f, "point");
}

// Three meshes in a chain plus one deeper: root (moving), child (static), grandchild
// (static), great-grandchild (static).
class EngineHierarchy : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // BuildScene needs a device; without one the four node pointers stay null.
    if (device_ == nullptr) return;
    // A parent of 0xFFFF marks a node without a parent, which gets depth 0.
    root_ = &Node("Root", 0, 0xFFFF, {0, 0, 0});
    // Two keys make the root the moving node, at one unit of x per frame.
    SetKeys(root_->positionTrack, {{0.0f, {0, 0, 0}}, {10.0f, {10, 0, 0}}});
    // Parents are added before their children because BuildScene assigns depths in one pass in
    // list order.
    child_ = &Node("Child", 1, 0, {1, 0, 0});
    grandchild_ = &Node("Grandchild", 2, 1, {0, 1, 0});
    deepest_ = &Node("Deepest", 3, 2, {0, 0, 1});
    BuildScene(*device_, scene_, kFolder);
  }

  // The single position key makes the node static, and the position is an offset from the parent
  // wherever the parent's matrix is applied.
  MeshObject& Node(const char* name, uint16_t node, uint16_t parent, D3DXVECTOR3 position) {
    MeshObject& mesh = AddQuad(scene_, name, 1.0f, 0.0f);
    mesh.nodeId = node;
    mesh.parentId = parent;
    SetKeys(mesh.positionTrack, {{0.0f, position}});
    return mesh;
  }

  MeshObject* root_ = nullptr;
  MeshObject* child_ = nullptr;
  MeshObject* grandchild_ = nullptr;
  MeshObject* deepest_ = nullptr;
};

// At frame 5 the root is at x = 5, the child at 5 + 1 = 6 and the grandchild at (6, 1, 0). Frame 8
// follows in the same scene: the child must then be at 9, so the parent's movement must not pile
// up over frames.
TEST_F(EngineHierarchy, StaticChildrenFollowTheirMovingParentDownToDepthTwo) {
  ASSERT_EQ(scene_.maxDepth, 3u);
  // Static describes the node's own tracks; its world matrix still changes with the parent's.
  EXPECT_EQ(child_->isStatic, 1);
  for (float t : {5.0f, 8.0f}) {
    AnimateScene(*device_, scene_, t);
    ExpectNear(Translation(root_->worldMatrix), {t, 0, 0}, 1e-5f, "root");
    ExpectNear(Translation(child_->worldMatrix), {t + 1, 0, 0}, 1e-5f, "child");
    ExpectNear(Translation(grandchild_->worldMatrix), {t + 1, 1, 0}, 1e-5f, "grandchild");
    ExpectNear(Translation(deepest_->worldMatrix), {0, 0, 1}, 0.0f, "depth 3 keeps its own matrix");
  }
}

// --- lights --------------------------------------------------------------------------------

D3DLIGHT8 PointLight(D3DXVECTOR3 position, D3DCOLORVALUE diffuse, D3DCOLORVALUE specular, const float* attenuation) {
  // Zeroing leaves direction, falloff, theta and phi at 0, which a point light's trace line must
  // match.
  D3DLIGHT8 light{};
  light.Type = D3DLIGHT_POINT;
  light.Diffuse = diffuse;
  light.Specular = specular;
  // Ambient is the same for every light colour, unlike diffuse and specular.
  light.Ambient = {1, 1, 1, 0};
  light.Position = position;
  light.Range = FLT_MAX;
  light.Attenuation0 = attenuation[0];
  light.Attenuation1 = attenuation[1];
  light.Attenuation2 = attenuation[2];
  return light;
}

TEST_F(EngineTest, AnimatedColourKeysAreReorderedAndScaled) {
  // The position and colour given here differ from the sampled ones, so a light left at its
  // starting values would fail the check.
  OmniLight& light = AddOmniLight(scene_, "Key", {1, 2, 3}, {1, 1, 1});
  // Stored as (r, b, g) = (1, 0, 0.5): red 1, green 0.5, blue 0.
  SetKeys(light.colourTrack, {{0.0f, {1, 0, 0.5f}}, {10.0f, {1, 0, 0.5f}}, {20.0f, {1, 0, 0.5f}}});
  SetKeys(light.positionTrack, {{0.0f, {0, 0, 0}}, {10.0f, {10, 0, 0}}, {20.0f, {20, 0, 0}}});
  scene_.attenuation[0] = 0.5f;
  scene_.attenuation[1] = 0.01f;
  scene_.attenuation[2] = 0.001f;
  BuildScene(*device_, scene_, kFolder);
  const std::vector<std::string> trace = TraceOf([&] { AnimateScene(*device_, scene_, 10.0f); });
  // Frame 10 falls on the middle key. Diffuse is 40 times the colour and specular 3 times, so (1,
  // 0.5, 0) becomes (40, 20, 0) and (3, 1.5, 0).
  EXPECT_EQ(LinesStartingWith(trace, "SetLight"),
            std::vector<std::string>{d3d8::trace::Light(
                0, PointLight({10, 0, 0}, {40, 20, 0, 0}, {3, 1.5f, 0, 0}, scene_.attenuation))});
  // The scene's attenuation is copied into the light itself, not just into the device record.
  EXPECT_EQ(light.attenuation[2], 0.001f);
}

TEST_F(EngineTest, StaticOmniLightKeepsItsChunkValues) {
  OmniLight& light = AddOmniLight(scene_, "Key", {1, 2, 3}, {0.5f, 0.25f, 1.0f});
  // Two keys on a track are too few to animate an omni light. Black and (9, 9, 9) would show up in
  // the record if the tracks were sampled all the same.
  SetKeys(light.colourTrack, {{0.0f, {0, 0, 0}}, {10.0f, {0, 0, 0}}});
  SetKeys(light.positionTrack, {{0.0f, {9, 9, 9}}, {10.0f, {9, 9, 9}}});
  BuildScene(*device_, scene_, kFolder);
  const std::vector<std::string> trace = TraceOf([&] { AnimateScene(*device_, scene_, 5.0f); });
  // Red 0.5 gives diffuse 0.5 · 40 = 20 and specular 0.5 · 3 = 1.5.
  EXPECT_EQ(LinesStartingWith(trace, "SetLight"),
            std::vector<std::string>{d3d8::trace::Light(
                0, PointLight({1, 2, 3}, {20, 10, 40, 0}, {1.5f, 0.75f, 3, 0}, scene_.attenuation))});
}

TEST_F(EngineTest, SpotLightValuesOnTheDevice) {
  SpotLight& spot = AddSpotLight(scene_, "Spot", {0, 10, 0}, {0, 0, 0});
  spot.colour[0] = 1.0f;
  spot.colour[1] = 0.5f;
  spot.colour[2] = 0.0f;
  // Two keys are enough to move a spot light, unlike an omni light, which needs three on a track.
  SetKeys(spot.positionTrack, {{0.0f, {0, 10, 0}}, {10.0f, {0, 20, 0}}});
  SetKeys(spot.targetTrack, {{0.0f, {1, 0, 0}}});
  SetKeys(spot.hotspotTrack, {{0.0f, 20.0f}, {10.0f, 30.0f}, {20.0f, 20.0f}});
  SetKeys(spot.falloffTrack, {{0.0f, 40.0f}});
  scene_.attenuation[0] = 1.0f;
  scene_.attenuation[1] = 0.045f;
  BuildScene(*device_, scene_, kFolder);
  const std::vector<std::string> trace = TraceOf([&] { AnimateScene(*device_, scene_, 10.0f); });

  // Fields not set below, such as Attenuation2, are expected to be 0.
  D3DLIGHT8 expected{};
  expected.Type = D3DLIGHT_SPOT;
  expected.Diffuse = {40, 20, 0, 0};
  expected.Specular = {3, 1.5f, 0, 0};
  expected.Ambient = {1, 1, 1, 0};
  expected.Position = {0, 20, 0};
  expected.Direction = {1, -20, 0};  // target − position, not normalised
  expected.Range = FLT_MAX;
  // The falloff track does not feed this field, which stays at 1; its 40 degrees go into Phi, the
  // outer cone, and the hotspot's 30 into Theta, the inner one.
  expected.Falloff = 1.0f;
  expected.Attenuation0 = 1.0f;
  expected.Attenuation1 = 0.045f;
  expected.Theta = 30.0f * 0.017453292f;
  expected.Phi = 40.0f * 0.017453292f;
  EXPECT_EQ(LinesStartingWith(trace, "SetLight"), std::vector<std::string>{d3d8::trace::Light(0, expected)});
  // Called after AnimateScene, so it reads the sampled values stored in the spot light and must
  // give the record the device was sent.
  const D3DLIGHT8 made = MakeSpotLight(spot);
  // D3DLIGHT8 holds nothing but four-byte members, so there are no padding bytes to upset a byte
  // comparison.
  EXPECT_EQ(std::memcmp(&made, &expected, sizeof expected), 0);
}

TEST_F(EngineTest, DeviceLightIndicesSkipFlares) {
  AddOmniLight(scene_, "flrLamp", {1, 1, 1}, {1, 1, 1});
  AddOmniLight(scene_, "Key", {2, 2, 2}, {1, 1, 1});
  AddSpotLight(scene_, "Spot", {3, 3, 3}, {0, 0, 0});
  BuildScene(*device_, scene_, kFolder);
  const std::vector<std::string> trace = TraceOf([&] { AnimateScene(*device_, scene_, 1.0f); });
  std::vector<std::string> lights;
  for (const std::string& line : trace) {
    // Twenty characters end just after the light type, as in "SetLight(0, type 1, ", which leaves
    // out the colours and positions. The shorter LightEnable lines are kept whole.
    if (line.rfind("SetLight", 0) == 0 || line.rfind("LightEnable", 0) == 0) lights.push_back(line.substr(0, 20));
  }
  // The flare comes first in the list but uses up no index: the omni light gets 0 and the spot 1.
  // Each light is enabled right after it is set.
  EXPECT_EQ(lights, (std::vector<std::string>{"SetLight(0, type 1, ", "LightEnable(0, 1)", "SetLight(1, type 2, ",
                                              "LightEnable(1, 1)"}));
}

}  // namespace
}  // namespace enginetest
