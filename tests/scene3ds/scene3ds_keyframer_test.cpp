// Keyframer-section chunks: the walk, node handlers and key readers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/scene3ds/chunk_builder.h"
#include "tests/scene3ds/read_helper.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Builds small 3ds files in memory, reads them with ReadBytes and checks the resulting scene, the
// log text and the fatal message. The editor section defines objects by name, and the keyframer
// section then holds nodes that attach tracks to them, so a node's name and its place among the
// others decide where its keys end up. Mesh and omni nodes pick their tracks by chunk id, while
// camera and spot nodes go by position. The file's y and z are exchanged on reading, which is why
// many expected vectors look reordered.
void Mesh(ChunkBuilder& b, const char* name) {
  b.Begin(0x4000).Text(name).Begin(0x4100).VertexList({0, 0, 0}).End().End();
}

// Leaves a camera without any track, so whatever track a test finds on it came from the keyframer
// section. Each helper closes the chunks it opens, so the next object starts at the same level.
void CameraObject(ChunkBuilder& b, const char* name) {
  b.Begin(0x4000).Text(name).Begin(0x4700).Floats({1, 2, 3, 4, 5, 6, 7, 8}).End().End();
}

// A light chunk without a 0x4610 inside it, which the reader files under omniLights.
void OmniObject(ChunkBuilder& b, const char* name) {
  b.Begin(0x4000).Text(name).Begin(0x4600).Floats({0, 0, 0}).FloatColour(1, 1, 1).End().End();
}

// The 0x4610 chunk nested in the light is what makes the reader file it under spotLights.
void SpotObject(ChunkBuilder& b, const char* name) {
  b.Begin(0x4000).Text(name).Begin(0x4600).Floats({0, 0, 0}).FloatColour(1, 1, 1);
  // The three closing calls end 0x4610, 0x4600 and 0x4000, from the inside out.
  b.Begin(0x4610).Floats({1, 1, 1, 10, 20}).End().End().End();
}

// Each set flag bit announces one float before the key's value, lowest bit first: bit 0 tension,
// bit 1 continuity, bit 2 bias. The floats for bits 3 and 4 are read past. Miscounting them would
// shift the value and every key after it.
TEST(Scene3dsKeys, SplineFlagsAnnounceOptionalFloats) {
  const auto read = ReadBytes(SceneFile([](ChunkBuilder& b) { Mesh(b, "M"); },
                                        [](ChunkBuilder& b) {
                                          b.Begin(0xB002).NodeId(0).NodeHeader("M");
                                          b.Begin(0xB020).TrackHeader(3);
                                          b.Key(0, 0x1F, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, {1, 2, 3});
                                          b.Key(10, 0x00, {}, {4, 5, 6});
                                          // 0x05 sets bits 0 and 2, so 0.7 is the tension, 0.9 the
                                          // bias, and continuity stays 0.
                                          b.Key(20, 0x05, {0.7f, 0.9f}, {7, 8, 9});
                                          b.End().End();
                                        }));
  const VectorTrack& track = read->scene.meshes->positionTrack;
  ASSERT_EQ(track.keyCount, 3u);
  const VectorKey* k = track.keys;
  EXPECT_EQ(k[0].frame, 0.0f);
  EXPECT_FLOAT_EQ(k[0].tension, 0.1f);
  EXPECT_FLOAT_EQ(k[0].continuity, 0.2f);
  EXPECT_FLOAT_EQ(k[0].bias, 0.3f);
  // The file holds (1, 2, 3); y and z change places.
  EXPECT_EQ(k[0].value, D3DXVECTOR3(1, 3, 2));
  EXPECT_EQ(k[1].frame, 10.0f);
  EXPECT_EQ(k[1].tension, 0.0f);
  EXPECT_EQ(k[1].value, D3DXVECTOR3(4, 6, 5));
  EXPECT_FLOAT_EQ(k[2].tension, 0.7f);
  EXPECT_EQ(k[2].continuity, 0.0f);
  EXPECT_FLOAT_EQ(k[2].bias, 0.9f);
  EXPECT_EQ(k[2].value, D3DXVECTOR3(7, 9, 8));
  EXPECT_THAT(read->log, HasSubstr("Frame:  0.000000   X:  1.000000      Y:  3.000000      Z:  2.000000  \n"));
}

// A file key holds an angle and an axis. The quaternion is the axis times sin(angle / 2) with
// cos(angle / 2) as w, after y and z of the axis are exchanged: half a turn about file z gives (0,
// 1, 0, 0). A zero axis gives four zeros, w included, rather than cos(1). The axis length is kept,
// so (0, 2, 0) gives z = 2.
TEST(Scene3dsKeys, RotationKeysBecomeQuaternions) {
  struct Case {
    const char* name;
    uint16_t flags;
    float angle;
    float axis[3];  // file order
    D3DXQUATERNION expected;
  };
  const float pi = 3.14159265f;
  const Case cases[] = {
      {"zero axis", 0, 2.0f, {0, 0, 0}, {0, 0, 0, 0}},
      {"half turn about file z", 0, pi, {0, 0, 1}, {0, 1, 0, 0}},
      {"flags 0x1F are stepped over", 0x1F, pi, {1, 0, 0}, {1, 0, 0, 0}},
      {"axis is not normalised", 0, pi, {0, 2, 0}, {0, 0, 2, 0}},
  };
  for (const Case& c : cases) {
    const auto read = ReadBytes(SceneFile([](ChunkBuilder& b) { Mesh(b, "M"); },
                                          [&](ChunkBuilder& b) {
                                            b.Begin(0xB002).NodeId(0).NodeHeader("M");
                                            b.Begin(0xB021).TrackHeader(1);
                                            const std::initializer_list<float> spline = {1, 2, 3, 4, 5};
                                            // The number of floats must match the flag bits: five
                                            // for 0x1F, none for 0. If they disagreed, the reader
                                            // would take the angle and axis from the wrong place.
                                            b.Key(7, c.flags, c.flags != 0 ? spline : std::initializer_list<float>{},
                                                  {c.angle, c.axis[0], c.axis[1], c.axis[2]});
                                            b.End().End();
                                          }));
    const RotationTrack& track = read->scene.meshes->rotationTrack;
    ASSERT_EQ(track.keyCount, 1u) << c.name;
    EXPECT_EQ(track.keys[0].frame, 7.0f) << c.name;
    const D3DXQUATERNION& q = track.keys[0].rotation;
    // Compared with a tolerance because the float pi is inexact, which leaves the cosine of half
    // of it slightly off zero.
    EXPECT_NEAR(q.x, c.expected.x, 1e-6) << c.name;
    EXPECT_NEAR(q.y, c.expected.y, 1e-6) << c.name;
    EXPECT_NEAR(q.z, c.expected.z, 1e-6) << c.name;
    EXPECT_NEAR(q.w, c.expected.w, 1e-6) << c.name;
  }
}

// A node finds its mesh by name, not by order: the node for B comes first and A's comes last. A
// name that matches no mesh adds a record without vertices at the end of the list, so that its
// tracks and its place in the hierarchy are kept.
TEST(Scene3dsMeshNode, NamesAMeshOrAppendsADummy) {
  const auto read = ReadBytes(SceneFile(
      [](ChunkBuilder& b) {
        Mesh(b, "A");
        Mesh(b, "B");
      },
      [](ChunkBuilder& b) {
        b.Begin(0xB002).NodeId(4).NodeHeader("B", 0xFFFF).End();
        b.Begin(0xB002).NodeId(7).NodeHeader("$$$DUMMY", 4).Track(0xB020, {{0, 1, 2, 3}}).End();
        b.Begin(0xB002).NodeId(9).NodeHeader("A", 7).End();
      }));
  const auto meshes = Records(read->scene.meshes);
  ASSERT_EQ(meshes.size(), 3u);
  // The list is longer than meshCount as soon as there are dummies, so code that must reach them
  // has to follow the links, not the count.
  EXPECT_EQ(read->scene.meshCount, 2);  // the dummy is not counted
  EXPECT_EQ(meshes[1]->nodeId, 4);
  // Ids are kept as the file gives them, and 0xFFFF must stay unsigned: the log shows 65535, not
  // -1.
  EXPECT_EQ(meshes[1]->parentId, 0xFFFF);
  EXPECT_STREQ(meshes[2]->name, "$$$DUMMY");
  EXPECT_EQ(meshes[2]->prev, meshes[1]);
  EXPECT_EQ(meshes[2]->vertexCount, 0);
  EXPECT_EQ(meshes[2]->vertices, nullptr);
  EXPECT_EQ(meshes[2]->nodeId, 7);
  EXPECT_EQ(meshes[2]->parentId, 4);
  ASSERT_EQ(meshes[2]->positionTrack.keyCount, 1u);
  EXPECT_EQ(meshes[0]->nodeId, 9);
  // A's parent is the dummy with id 7, so dropping dummies would leave A pointing at a node that
  // does not exist.
  EXPECT_EQ(meshes[0]->parentId, 7);
  EXPECT_THAT(read->log, HasSubstr("Obj. parent ID: 65535 \n"));
}

// Mesh sub-chunks may come in any order, here scale before pivot before rotation, and the 0xB011
// chunk between them does not disturb the reading. The first number of each Track row is the
// frame; the rest is the key's value.
TEST(Scene3dsMeshNode, SubChunksAreTakenById) {
  const auto read = ReadBytes(SceneFile([](ChunkBuilder& b) { Mesh(b, "M"); },
                                        [](ChunkBuilder& b) {
                                          b.Begin(0xB002).NodeId(3).NodeHeader("M");
                                          b.Track(0xB022, {{0, 2, 3, 4}});
                                          b.Begin(0xB013).Floats({1, 2, 3}).End();
                                          b.Track(0xB021, {{0, 1, 1, 0, 0}, {5, 1, 1, 0, 0}});
                                          b.Begin(0xB011).Text("instance").End();
                                          b.Track(0xB020, {{0, 1, 2, 3}});
                                          b.Track(0xB020, {{0, 4, 5, 6}, {9, 7, 8, 9}});  // replaces
                                          b.End();
                                        }));
  const MeshObject& mesh = *read->scene.meshes;
  EXPECT_EQ(mesh.nodeId, 3);
  EXPECT_EQ(mesh.pivot, D3DXVECTOR3(1, 3, 2));
  ASSERT_EQ(mesh.scaleTrack.keyCount, 1u);
  // Scale keys exchange y and z as positions do: (2, 3, 4) becomes (2, 4, 3).
  EXPECT_EQ(mesh.scaleTrack.keys[0].value, D3DXVECTOR3(2, 4, 3));
  EXPECT_EQ(mesh.rotationTrack.keyCount, 2u);
  // The count is 2, not 3: a repeated track takes the place of the earlier one and is not added to
  // it.
  ASSERT_EQ(mesh.positionTrack.keyCount, 2u);
  EXPECT_EQ(mesh.positionTrack.keys[1].value, D3DXVECTOR3(7, 9, 8));
  EXPECT_THAT(read->log, HasSubstr("Read Scale Track : \n"));
}

// After the node id and header, the third, fourth and fifth sub-chunks must be position, field of
// view and roll. The target node has no say in which camera it serves: its name is not looked up,
// and it goes to the camera of the node before it.
TEST(Scene3dsCameraNode, TracksByPosition) {
  const auto read = ReadBytes(SceneFile(
      [](ChunkBuilder& b) {
        CameraObject(b, "C1");
        CameraObject(b, "C2");
      },
      [](ChunkBuilder& b) {
        b.Begin(0xB003).NodeId(0).NodeHeader("C2").Track(0xB020, {{0, 1, 2, 3}});
        b.Track(0xB023, {{0, 60}, {10, 30}}).Track(0xB024, {{0, 5}}).End();
        b.Begin(0xB004).NodeId(1).NodeHeader("ignored").Track(0xB020, {{0, 4, 5, 6}}).End();
      }));
  const auto cameras = Records(read->scene.cameras);
  ASSERT_EQ(cameras.size(), 2u);
  // The pointer is the test for an unread track, as its count would be 1 even without keys.
  EXPECT_EQ(cameras[0]->positionTrack.keys, nullptr);
  const Camera& c2 = *cameras[1];
  ASSERT_EQ(c2.fovTrack.keyCount, 2u);
  EXPECT_FLOAT_EQ(c2.fovTrack.keys[1].value, 30.0f);
  ASSERT_EQ(c2.rollTrack.keyCount, 1u);
  ASSERT_NE(c2.targetTrack.keys, nullptr);  // the target belongs to the camera node before it
  EXPECT_EQ(c2.targetTrack.keys[0].value, D3DXVECTOR3(4, 6, 5));
  EXPECT_THAT(read->log, HasSubstr("Cam Name: C2 \n"));
}

// Since camera tracks are taken by position, an unexpected id means the file is not laid out as
// the reader needs, and the read stops there. The stop shows in the log too: the mesh node placed
// after the camera is never reached.
TEST(Scene3dsCameraNode, WrongTrackIdsEndTheRead) {
  struct Case {
    const char* name;
    // Ids of the third, fourth and fifth sub-chunks; 0 marks a slot that is not written.
    uint16_t ids[3];
    bool target;
  };
  const Case cases[] = {
      {"third not a position track", {0xB021, 0xB023, 0xB024}, false},
      {"fourth not a field of view track", {0xB020, 0xB024, 0xB024}, false},
      {"fifth not a roll track", {0xB020, 0xB023, 0xB020}, false},
      {"target's third not a position track", {0xB021, 0, 0}, true},
  };
  for (const Case& c : cases) {
    const auto read = ReadBytes(SceneFile([](ChunkBuilder& b) { CameraObject(b, "C"); },
                                          [&](ChunkBuilder& b) {
                                            b.Begin(c.target ? 0xB004 : 0xB003).NodeId(0).NodeHeader("C");
                                            for (const uint16_t id : c.ids) {
                                              if (id != 0) {
                                                b.Track(id, {{0, 1, 2, 3}});
                                              }
                                            }
                                            b.End();
                                            b.Begin(0xB002).NodeId(1).NodeHeader("Never").End();
                                          }));
    if (c.target) {
      // Without a camera node before it the target is skipped, not checked.
      EXPECT_EQ(read->fatal, "") << c.name;
      EXPECT_THAT(read->log, HasSubstr("No camera node before this target, node skipped \n")) << c.name;
      continue;
    }
    EXPECT_EQ(read->fatal, "Error in 3ds file \n") << c.name;
    EXPECT_THAT(read->log, Not(HasSubstr("Never"))) << c.name;
  }
}

// A camera node whose name is unknown is skipped whole, and the target after it has no camera to
// go to, so it is skipped as well instead of falling to some other camera. Neither ends the read.
TEST(Scene3dsCameraNode, UnknownCameraSkipsItsNodeAndTarget) {
  const auto read = ReadBytes(SceneFile([](ChunkBuilder& b) { CameraObject(b, "C"); },
                                        [](ChunkBuilder& b) {
                                          // For a known camera, 0xB021 as third sub-chunk would be
                                          // fatal; here it passes, which shows that a skipped
                                          // node's tracks are not checked.
                                          b.Begin(0xB003).NodeId(0).NodeHeader("Other").Track(0xB021, {}).End();
                                          b.Begin(0xB004).NodeId(1).NodeHeader("Other").Track(0xB020, {{0, 1, 1, 1}});
                                          b.End();
                                        }));
  EXPECT_EQ(read->fatal, "");
  EXPECT_EQ(read->scene.cameras->positionTrack.keys, nullptr);
  EXPECT_EQ(read->scene.cameras->targetTrack.keys, nullptr);
  EXPECT_THAT(read->log, HasSubstr("No object named Other, node skipped \n"));
  // Shows that the walk went on to the target node after skipping the camera's.
  EXPECT_THAT(read->log, HasSubstr("==================>>>> b004 \n"));
}

// An omni node searches its sub-chunks by id, so colour may come before or after position, or be
// absent, and other tracks in between are passed over. The logged chunk id is that of the first
// sub-chunk after the header, whichever it is.
TEST(Scene3dsOmniNode, ColourAndPositionTracksById) {
  struct Case {
    const char* name;
    std::vector<uint16_t> ids;  // sub-chunks after the node header
    bool colour;
    const char* chunkIdLine;
  };
  const Case cases[] = {
      {"3D Studio order", {0xB020, 0xB025}, true, "Light Chunk ID: b020 \n"},
      {"colour first", {0xB025, 0xB020}, true, "Light Chunk ID: b025 \n"},
      {"no colour track", {0xB020}, false, "Light Chunk ID: b020 \n"},
      {"position after another track", {0xB021, 0xB020}, false, "Light Chunk ID: b021 \n"},
  };
  for (const Case& c : cases) {
    const auto read = ReadBytes(SceneFile([](ChunkBuilder& b) { OmniObject(b, "L"); },
                                          [&](ChunkBuilder& b) {
                                            b.Begin(0xB005).NodeId(0).NodeHeader("L");
                                            for (const uint16_t id : c.ids) {
                                              if (id == 0xB025) {
                                                b.Track(id, {{0, 0.1f, 0.2f, 0.3f}, {5, 0.4f, 0.5f, 0.6f}});
                                              } else {
                                                b.Track(id, {{0, 1, 2, 3}});
                                              }
                                            }
                                            b.End();
                                          }));
    EXPECT_EQ(read->fatal, "") << c.name;
    const OmniLight& light = *read->scene.omniLights;
    ASSERT_EQ(light.positionTrack.keyCount, 1u) << c.name;
    EXPECT_EQ(light.positionTrack.keys[0].value, D3DXVECTOR3(1, 3, 2)) << c.name;
    EXPECT_THAT(read->log, HasSubstr(c.chunkIdLine)) << c.name;
    if (c.colour) {
      ASSERT_EQ(light.colourTrack.keyCount, 2u) << c.name;
      EXPECT_EQ(light.colourTrack.keys[0].value, D3DXVECTOR3(0.1f, 0.3f, 0.2f)) << c.name;
      EXPECT_THAT(read->log, HasSubstr(" num_keys: 2 \n")) << c.name;
    } else {
      EXPECT_EQ(light.colourTrack.keys, nullptr) << c.name;
      // An unread track keeps its default count of 1 beside a null array.
      EXPECT_EQ(light.colourTrack.keyCount, 1u) << c.name;
    }
  }
}

// Position is the one track an omni node must have. A missing colour track is accepted, but a node
// with colour alone ends the read.
TEST(Scene3dsOmniNode, NoPositionTrackEndsTheRead) {
  const auto read = ReadBytes(SceneFile([](ChunkBuilder& b) { OmniObject(b, "L"); },
                                        [](ChunkBuilder& b) {
                                          b.Begin(0xB005).NodeId(0).NodeHeader("L");
                                          b.Track(0xB025, {{0, 1, 1, 1}}).End();
                                        }));
  EXPECT_EQ(read->fatal, "Error in 3ds file \n");
}

// The hotspot is the fifth sub-chunk and the falloff the sixth. As with cameras, the target's own
// name, S.Target here, need not match: it goes to the spot of the node before it.
TEST(Scene3dsSpotNode, TracksByPositionAndKeyLines) {
  const auto read = ReadBytes(SceneFile(
      [](ChunkBuilder& b) { SpotObject(b, "S"); },
      [](ChunkBuilder& b) {
        b.Begin(0xB007).NodeId(0).NodeHeader("S").Track(0xB020, {{0, 1, 2, 3}});
        b.Track(0xB025, {{0, 1, 1, 1}}).Track(0xB027, {{0, 10}, {30, 15}}).Track(0xB028, {{0, 20}}).End();
        b.Begin(0xB006).NodeId(1).NodeHeader("S.Target").Track(0xB020, {{0, 7, 8, 9}}).End();
      }));
  const SpotLight& spot = *read->scene.spotLights;
  ASSERT_EQ(spot.hotspotTrack.keyCount, 2u);
  EXPECT_FLOAT_EQ(spot.hotspotTrack.keys[1].value, 15.0f);
  ASSERT_EQ(spot.falloffTrack.keyCount, 1u);
  ASSERT_NE(spot.targetTrack.keys, nullptr);
  EXPECT_EQ(spot.targetTrack.keys[0].value, D3DXVECTOR3(7, 9, 8));
  // The log names both chunks before listing the keys of either, so the key lines are written only
  // after both tracks are read. Frames are printed as whole numbers, values with six decimals.
  EXPECT_THAT(read->log, HasSubstr("CHUNK: b027 \nCHUNK: b028 \n FRAME: 0 , hotspot: 10.000000 \n"
                                   " FRAME: 30 , hotspot: 15.000000 \n FRAME: 0 , falloff: 20.000000 \n"));
}

// A spot node with too few sub-chunks is logged and left, not fatal, unlike a camera node with a
// wrong id. Whatever was read before the end is kept.
TEST(Scene3dsSpotNode, ShortNodesStopAtTheirEnd) {
  // The id and header make two sub-chunks, so three tracks reach the fifth but not the sixth.
  for (int tracks = 0; tracks <= 3; ++tracks) {
    const auto read = ReadBytes(SceneFile([](ChunkBuilder& b) { SpotObject(b, "S"); },
                                          [&](ChunkBuilder& b) {
                                            b.Begin(0xB007).NodeId(0).NodeHeader("S");
                                            for (int i = 0; i < tracks; ++i) {
                                              // The same id is used for every track, and the fifth
                                              // still becomes the hotspot track: its position
                                              // decides, not its id.
                                              b.Track(0xB020, {{0, 1, 2, 3}});
                                            }
                                            b.End();
                                          }));
    EXPECT_EQ(read->fatal, "") << tracks;
    EXPECT_THAT(read->log, HasSubstr("ends before its sub-chunk")) << tracks;
    // The fifth sub-chunk, when there is one, is the hotspot track.
    EXPECT_EQ(read->scene.spotLights->hotspotTrack.keys != nullptr, tracks == 3) << tracks;
    EXPECT_EQ(read->scene.spotLights->falloffTrack.keys, nullptr) << tracks;
  }
}

// The scene does have a spot light named S, and the target bears that very name, yet it is
// skipped: only a spot node read earlier can claim a target.
TEST(Scene3dsSpotNode, TargetWithoutSpotNodeIsSkipped) {
  const auto read = ReadBytes(SceneFile([](ChunkBuilder& b) { SpotObject(b, "S"); },
                                        [](ChunkBuilder& b) {
                                          b.Begin(0xB006).NodeId(1).NodeHeader("S").Track(0xB020, {{0, 7, 8, 9}});
                                          b.End();
                                        }));
  EXPECT_EQ(read->scene.spotLights->targetTrack.keys, nullptr);
  EXPECT_THAT(read->log, HasSubstr("No spot light node before this target, node skipped \n"));
}

// The walk starts handling nodes at the segment chunk 0xB008, which also supplies the start and
// end frames. The mesh node ahead of it has no effect, so nodeId stays 0 instead of becoming 5.
TEST(Scene3dsKeyframerWalk, SegmentAndDispatch) {
  const auto read = ReadBytes(Build3ds([](ChunkBuilder& b) {
    b.Begin(0x0002).U32(3).End();
    b.Begin(0x3D3D);
    Mesh(b, "M");
    b.End();
    b.Begin(0xB000);
    b.Begin(0xB002).NodeId(5).NodeHeader("M").End();  // before the segment: not handled
    b.Begin(0xB00A).U16(5).Text("MAXSCENE").U32(100).End();
    b.Begin(0xB008).U32(10).U32(250).End();
    b.Begin(0xB0FF).End();
    b.End();
  }));
  EXPECT_EQ(read->scene.startFrame, 10u);
  EXPECT_EQ(read->scene.endFrame, 250u);
  EXPECT_EQ(read->scene.meshes->nodeId, 0);
  EXPECT_THAT(read->log, Not(HasSubstr("Read Mesh tracks")));
  // The header chunk lies before the segment and gets no dispatch line, while 0xB0FF, after it, is
  // logged.
  EXPECT_THAT(read->log, Not(HasSubstr(">>>> b00a")));
  EXPECT_THAT(read->log, HasSubstr("==================>>>> b0ff \n"));
}

// A file without a keyframer section, or with one that lacks its segment chunk, is valid: the
// objects load, no node is applied and the read finishes normally.
TEST(Scene3dsKeyframerWalk, MissingSectionsEndTheWalkWithoutTracks) {
  const auto noKeyframer = EditorFile([](ChunkBuilder& b) { Mesh(b, "M"); });
  const auto noSegment = Build3ds([](ChunkBuilder& b) {
    b.Begin(0x0002).U32(3).End();
    b.Begin(0x3D3D);
    Mesh(b, "M");
    b.End();
    b.Begin(0xB000).Begin(0xB002).NodeId(5).NodeHeader("M").End().End();
  });
  for (const auto& bytes : {noKeyframer, noSegment}) {
    const auto read = ReadBytes(bytes);
    EXPECT_EQ(read->fatal, "");
    EXPECT_EQ(read->scene.meshCount, 1);
    EXPECT_EQ(read->scene.meshes->nodeId, 0);
    EXPECT_THAT(read->log, testing::EndsWith("Reading ok !!!!!!! . . .. . .. .. . .. \n\n"));
  }
}

// The file opens with 0x3D3D where the others have 0x0002. The fault is found only after the
// editor section has been read and logged as ok, so the scene is already partly filled when the
// read ends.
TEST(Scene3dsKeyframerWalk, EditorChunkFirstEndsTheRead) {
  const auto read = ReadBytes(Build3ds([](ChunkBuilder& b) {
    b.Begin(0x3D3D);
    Mesh(b, "M");
    b.End();
  }));
  EXPECT_EQ(read->fatal, "Error in 3ds file !?!?! ");
  EXPECT_EQ(read->scene.meshCount, 1);  // the editor walk ran first
  EXPECT_THAT(read->log, HasSubstr("Reading ok"));
}

}  // namespace
