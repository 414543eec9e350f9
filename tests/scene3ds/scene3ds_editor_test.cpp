// Editor-section chunks: objects, meshes, lights, cameras and materials.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/scene3ds/chunk_builder.h"
#include "tests/scene3ds/read_helper.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Writes a named object (0x4000) holding a mesh chunk (0x4100) whose one sub-chunk is a vertex
// list. VertexList closes its own chunk, so the two End calls close 0x4100 and then 0x4000. The
// default is a single vertex at the origin with no faces, enough for tests that look at names,
// counts and node numbers.
void Mesh(ChunkBuilder& b, const char* name, const std::vector<float>& xyz = {0, 0, 0}) {
  b.Begin(0x4000).Text(name).Begin(0x4100).VertexList(xyz).End().End();
}

// Writes an object whose camera chunk holds eight floats: position, target, roll and lens, in the
// file's axis order. Such an object uses up two node numbers, which the numbering tests rely on.
void CameraObject(ChunkBuilder& b, const char* name) {
  b.Begin(0x4000).Text(name).Begin(0x4700).Floats({1, 2, 3, 4, 5, 6, 7, 8}).End().End();
}

// Writes a light with no spot chunk, so the reader files it as an omni light. The colour has to
// follow the position directly: a light whose first sub-chunk is something else ends the read.
void OmniObject(ChunkBuilder& b, const char* name) {
  b.Begin(0x4000).Text(name).Begin(0x4600).Floats({0, 0, 0}).FloatColour(1, 1, 1).End().End();
}

// The object "Odd" puts a vertex list straight under 0x4000, where the reader expects the chunk
// that says what the object is. No mesh comes of it, although a proper 0x4100 follows.
TEST(Scene3dsObjects, OnlyTheFirstSubChunkDecidesTheKind) {
  const auto read = ReadBytes(EditorFile([](ChunkBuilder& b) {
    // A vertex list first: the mesh chunk after it is never looked at.
    b.Begin(0x4000).Text("Odd").VertexList({1, 2, 3}).Begin(0x4100).VertexList({1, 2, 3}).End().End();
    // A well-formed object after the odd one shows that the walk goes on to the next object, and
    // its node number shows whether the odd one used one up.
    CameraObject(b, "Cam");
  }));
  EXPECT_EQ(read->scene.meshes, nullptr);
  EXPECT_EQ(read->scene.meshCount, 0);
  ASSERT_NE(read->scene.cameras, nullptr);
  EXPECT_EQ(read->scene.cameras->nodeId, 0);  // the odd object took no number
}

// Meshes and omni lights advance the counter by one, cameras by two. With M at 0, A holds 1 and 2,
// B holds 3 and 4, so L gets 5 and N gets 6. The counter is shared by the different kinds, though
// their records end up in separate lists.
TEST(Scene3dsObjects, NodeCounterNumbersObjectsInFileOrder) {
  const auto read = ReadBytes(EditorFile([](ChunkBuilder& b) {
    Mesh(b, "M");        // 0
    CameraObject(b, "A");  // 1, takes two
    CameraObject(b, "B");  // 3
    OmniObject(b, "L");    // 5
    Mesh(b, "N");        // 6
  }));
  const auto cameras = Records(read->scene.cameras);
  ASSERT_EQ(cameras.size(), 2u);
  EXPECT_EQ(cameras[0]->nodeId, 1);
  EXPECT_EQ(cameras[1]->nodeId, 3);
  // The list keeps file order, and its back links have to agree with that.
  EXPECT_EQ(cameras[1]->prev, cameras[0]);
  EXPECT_EQ(read->scene.omniLights->nodeId, 5);
  const auto meshes = Records(read->scene.meshes);
  ASSERT_EQ(meshes.size(), 2u);
  EXPECT_EQ(meshes[0]->nodeId, 0);
  EXPECT_EQ(meshes[1]->nodeId, 6);
  // Counts records, not node numbers: two cameras, though they took four numbers.
  EXPECT_EQ(read->scene.cameraCount, 2);
}

// The same name goes to a mesh and to a light, because the emitter mark is checked on meshes and
// the flare mark on omni lights. "emitter" needs at least one more character after it, while "flr"
// is enough alone. Case matters, as "Emitter1" shows.
TEST(Scene3dsObjects, NameRules) {
  struct Case {
    const char* name;
    const char* stored;
    int isEmitter;
    int isFlare;
  };
  const Case cases[] = {
      {"emitter", "emitter", 0, 0},
      {"emitterA", "emitterA", 1, 0},
      {"Emitter1", "Emitter1", 0, 0},
      {"flr", "flr", 0, 1},
      {"flrSun", "flrSun", 0, 1},
      {"fl", "fl", 0, 0},
      {"flame", "flame", 0, 0},
      {"emitter_with_a_long_name", "emitter_with_a", 1, 0},  // cut to 14 characters
  };
  for (const Case& c : cases) {
    const auto read = ReadBytes(EditorFile([&](ChunkBuilder& b) {
      Mesh(b, c.name);
      OmniObject(b, c.name);
    }));
    ASSERT_NE(read->scene.meshes, nullptr) << c.name;
    ASSERT_NE(read->scene.omniLights, nullptr) << c.name;
    EXPECT_STREQ(read->scene.meshes->name, c.stored) << c.name;
    EXPECT_EQ(read->scene.meshes->isEmitter, c.isEmitter) << c.name;
    // The scene holds one mesh, so the emitter count must equal that mesh's flag.
    EXPECT_EQ(read->scene.emitterCount, c.isEmitter) << c.name;
    // An emitter still counts as a mesh.
    EXPECT_EQ(read->scene.meshCount, 1) << c.name;
    EXPECT_EQ(read->scene.omniLights->isFlare, c.isFlare) << c.name;
    // The log shows the name after the cut to 14 characters, not the one in the file.
    EXPECT_THAT(read->log, HasSubstr(std::string("OBJECT name: ") + c.stored + " \n")) << c.name;
  }
}

// Reading the vertex list gives each vertex planar coordinates, and a later mapping chunk
// overwrites them. The order of the two chunks therefore decides which values remain.
TEST(Scene3dsMesh, TextureCoordinates) {
  struct Case {
    const char* name;
    // Has an effect only together with `mapping`; without a mapping chunk there is nothing to
    // place.
    bool mappingFirst;
    bool mapping;
    float u1;
    float v1;
  };
  // Vertex 1 is read from file (4, 5, 6): planar coordinates are (file x, file z).
  const Case cases[] = {
      {"planar default", false, false, 4.0f, 6.0f},
      {"mapping after the vertices", false, true, 0.25f, 0.25f},
      {"mapping before the vertices has none to fill", true, true, 4.0f, 6.0f},
  };
  for (const Case& c : cases) {
    const auto read = ReadBytes(EditorFile([&](ChunkBuilder& b) {
      b.Begin(0x4000).Text("M").Begin(0x4100);
      // A count of 2, then one (u, v) pair per vertex. v is stored as 1 - v, so vertex 1's (0.25,
      // 0.75) is expected as (0.25, 0.25).
      auto mapping = [&] { b.Begin(0x4140).U16(2).Floats({0.5f, 0.5f, 0.25f, 0.75f}).End(); };
      if (c.mapping && c.mappingFirst) {
        mapping();
      }
      b.VertexList({1, 2, 3, 4, 5, 6});
      if (c.mapping && !c.mappingFirst) {
        mapping();
      }
      b.End().End();
    }));
    const MeshObject& mesh = *read->scene.meshes;
    ASSERT_EQ(mesh.vertexCount, 2) << c.name;
    // Positions have y and z swapped on reading, (4, 5, 6) becoming (4, 6, 5), whichever way the
    // texture coordinates were filled.
    EXPECT_EQ(mesh.vertices[1], D3DXVECTOR3(4.0f, 6.0f, 5.0f)) << c.name;
    EXPECT_FLOAT_EQ(mesh.texCoords[1][0], c.u1) << c.name;
    EXPECT_FLOAT_EQ(mesh.texCoords[1][1], c.v1) << c.name;
  }
}

// A material chunk (0x4130) counts when it comes first inside the face list. Mesh M has smoothing
// groups ahead of it and ends up without a material; mesh N has it first and gets the name, cut to
// 14 characters.
TEST(Scene3dsMesh, OnlyTheFirstFaceSubChunkNamesTheMaterial) {
  const auto read = ReadBytes(EditorFile([](ChunkBuilder& b) {
    b.Begin(0x4000).Text("M").Begin(0x4100).VertexList({0, 0, 0, 1, 0, 0, 0, 1, 0});
    // One face written by hand: the count, three vertex indices and a flags word. The chunk stays
    // open so that sub-chunks can follow the face data.
    b.Begin(0x4120).U16(1).U16(0).U16(1).U16(2).U16(7);
    b.Begin(0x4150).U32(0).End();  // smoothing groups first
    b.Begin(0x4130).Text("Late").U16(0).End();
    // Closes the face list, the mesh and the object, in that order.
    b.End().End().End();
    b.Begin(0x4000).Text("N").Begin(0x4100).VertexList({0, 0, 0});
    // With a face count of 0 the material chunk follows the count directly, so the name is taken
    // even from a mesh without faces.
    b.Begin(0x4120).U16(0).Begin(0x4130).Text("a_very_long_material").U16(0).End().End();
    b.End().End();
  }));
  const auto meshes = Records(read->scene.meshes);
  ASSERT_EQ(meshes.size(), 2u);
  EXPECT_EQ(meshes[0]->materialName, nullptr);
  EXPECT_EQ(meshes[0]->faceCount, 1);
  EXPECT_STREQ(meshes[1]->materialName, "a_very_long_ma");
  // A material that is taken logs its name between these two lines. Finding them next to each
  // other shows that M logged none.
  EXPECT_THAT(read->log, HasSubstr("Chunk: 4110 \nChunk: 4120 \n"));
}

// With three vertices the valid indices are 0 to 2. Of the four faces, (0, 1, 3) and (65535, 0, 1)
// are dropped, while (0, 1, 2) and (2, 1, 0) stay.
TEST(Scene3dsMesh, FacesWithAVertexIndexOutOfRangeAreDropped) {
  const auto read = ReadBytes(EditorFile([](ChunkBuilder& b) {
    b.Begin(0x4000).Text("M").Begin(0x4100).VertexList({0, 0, 0, 1, 0, 0, 0, 1, 0});
    b.FaceList({0, 1, 2, 0, 1, 3, 2, 1, 0, 65535, 0, 1});
    b.End().End();
  }));
  const MeshObject& mesh = *read->scene.meshes;
  ASSERT_EQ(mesh.faceCount, 2);
  // `faces` is a flat array with three indices per face, so the second kept face starts at element
  // 3 and there is no gap where the dropped one was.
  EXPECT_EQ(mesh.faces[3], 2);  // the third face moved up
  EXPECT_EQ(mesh.faces[5], 0);
  // The log numbers faces by their place in the file, counted from 0 and including those already
  // dropped.
  EXPECT_THAT(read->log, HasSubstr("Face 1 dropped: vertex index not below 3 \n"));
  EXPECT_THAT(read->log, HasSubstr("Face 3 dropped: vertex index not below 3 \n"));
}

// The expected coordinate along an axis is (vertex - origin) · axis divided by the axis length
// squared. For X of length 2 the offset is (2, 0, 0), the dot product 4 and the squared length 4,
// which gives 1. If an axis has no length the whole step is left out, the origin's subtraction
// included, and just the y/z swap remains.
TEST(Scene3dsMesh, LocalAxesMoveVerticesIntoTheObjectFrame) {
  struct Case {
    const char* name;
    std::vector<float> axes;  // X, Y, Z, origin as in the file
    std::vector<float> vertex;
    // In stored order, which is file x, file z, file y.
    D3DXVECTOR3 expected;
  };
  const Case cases[] = {
      {"at the origin", {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3}, {1, 2, 3}, {0, 0, 0}},
      {"along X", {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3}, {2, 2, 3}, {1, 0, 0}},
      {"X of length 2 halves", {2, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3}, {3, 2, 3}, {1, 0, 0}},
      // File Y becomes the third component and file Z the second.
      {"along Y and Z", {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, {0, 4, 5}, {0, 5, 4}},
      {"zero-length axis keeps the vertices", {1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 3}, {7, 8, 9}, {7, 9, 8}},
      // Finite values whose products leave float range: those coordinates become 0.
      {"overflowing dot product", {1e30f, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, {1e30f, 2, 3}, {0, 3, 2}},
      {"tiny axis divides out of range", {1e-20f, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, {1e30f, 2, 3}, {0, 3, 2}},
      // An infinite offset from the origin reaches every coordinate (0 times infinity).
      {"vertex far from a far origin", {1, 0, 0, 0, 1, 0, 0, 0, 1, -3e38f, 0, 0}, {3e38f, 2, 3}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const auto read = ReadBytes(EditorFile([&](ChunkBuilder& b) {
      b.Begin(0x4000).Text("M").Begin(0x4100).VertexList(c.vertex);
      // The axes chunk comes after the vertex list, when there are vertices to move.
      b.Begin(0x4160);
      for (const float a : c.axes) {
        b.F32(a);
      }
      b.End().End().End();
    }));
    const MeshObject& mesh = *read->scene.meshes;
    ASSERT_EQ(mesh.vertexCount, 1) << c.name;
    // An exact comparison, with no tolerance; the finite cases use numbers that divide without
    // rounding.
    EXPECT_EQ(mesh.vertices[0], c.expected) << c.name;
  }
}

// Twelve different numbers make each swap visible. The file's Z axis (7, 8, 9) is logged as the
// second row and its Y axis (4, 5, 6) as the third, and y and z also trade places inside each row.
// The origin (10, 11, 12) gets a line of its own.
TEST(Scene3dsMesh, LocalAxesLogTheSwappedFrame) {
  const auto read = ReadBytes(EditorFile([](ChunkBuilder& b) {
    b.Begin(0x4000).Text("M").Begin(0x4100).VertexList({0, 0, 0});
    b.Begin(0x4160).Floats({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}).End().End().End();
  }));
  // The match is on exact text, spacing and labels included. The chunk id comes last because it is
  // logged after the chunk's contents.
  const std::string expected =
      " x: 1.000000     y: 3.000000     z: 2.000000     w: 0.000000  \n"
      " x: 7.000000     y: 9.000000     z: 8.000000     w: 0.000000  \n"
      " x: 4.000000     y: 6.000000     z: 5.000000     z: 0.000000  \n"
      " x: 0.000000     y: 0.000000     z: 0.000000     w: 1.000000  \n"
      "  x: 10.000000      y: 12.000000      z: 11.000000  \n"
      "Chunk: 4160 \n";
  EXPECT_THAT(read->log, HasSubstr(expected));
}

// Light sub-chunks after the colour, as 3D Studio writes them.
void LightWithSpotAt(ChunkBuilder& b, int spotPosition, int subChunks) {
  // The colour is sub-chunk 1 and is included in `subChunks`, which is why the loop below starts
  // at 2.
  b.Begin(0x4000).Text("L").Begin(0x4600).Floats({1, 2, 3}).FloatColour(0.1f, 0.2f, 0.3f);
  for (int position = 2; position <= subChunks; ++position) {
    if (position == spotPosition) {
      // The spot chunk holds the target's three coordinates, then hotspot and falloff.
      b.Begin(0x4610).Floats({4, 5, 6, 20, 40}).End();
    } else {
      // The filler's id tells its position: the second is 0x465A and the fifth 0x465D, so the log
      // shows which sub-chunk the reader met fifth.
      b.Begin(static_cast<uint16_t>(0x4658 + position)).F32(1).End();
    }
  }
  b.End().End();
}

// Moves the spot chunk through the light's sub-chunks, from second to sixth. The kind of light
// must not depend on that place, nor on how many sub-chunks there are. A fifth sub-chunk has its
// id logged whether or not it is the spot chunk.
TEST(Scene3dsLights, SpotChunkAnywhereMakesASpotLight) {
  struct Case {
    int spotPosition;  // 0: none
    int subChunks;
    bool spot;
    const char* fifthLine;  // the log line with the fifth sub-chunk's id, if any
  };
  const Case cases[] = {
      {0, 4, false, nullptr}, {0, 1, false, nullptr}, {0, 6, false, " 465d \n"},
      {5, 5, true, " 4610 \n"}, {4, 6, true, " 465d \n"}, {6, 6, true, " 465d \n"},
      {2, 2, true, nullptr},
  };
  for (const Case& c : cases) {
    const auto read = ReadBytes(EditorFile([&](ChunkBuilder& b) { LightWithSpotAt(b, c.spotPosition, c.subChunks); }));
    const std::string where = "spot at " + std::to_string(c.spotPosition) + " of " + std::to_string(c.subChunks);
    EXPECT_EQ(read->fatal, "") << where;
    if (c.fifthLine != nullptr) {
      EXPECT_THAT(read->log, HasSubstr(c.fifthLine)) << where;
    }
    if (!c.spot) {
      ASSERT_NE(read->scene.omniLights, nullptr) << where;
      EXPECT_EQ(read->scene.spotLights, nullptr) << where;
      EXPECT_EQ(read->scene.omniLightCount, 1) << where;
      // Colours keep their order; the y/z swap is for positions.
      EXPECT_EQ(read->scene.omniLights->colour, D3DXVECTOR3(0.1f, 0.2f, 0.3f)) << where;
      continue;
    }
    ASSERT_NE(read->scene.spotLights, nullptr) << where;
    EXPECT_EQ(read->scene.omniLights, nullptr) << where;
    EXPECT_EQ(read->scene.omniLightCount, 0) << where;  // spot lights are not counted
    const SpotLight& spot = *read->scene.spotLights;
    // The position comes from the light chunk itself and the target from the spot chunk; both are
    // swapped, so (1, 2, 3) is stored as (1, 3, 2).
    EXPECT_EQ(spot.position, D3DXVECTOR3(1, 3, 2)) << where;
    EXPECT_EQ(spot.target, D3DXVECTOR3(4, 6, 5)) << where;
    EXPECT_FLOAT_EQ(spot.hotspot, 20) << where;
    EXPECT_FLOAT_EQ(spot.falloff, 40) << where;
    // The colour was read before the spot chunk showed what kind of light this is, and must still
    // reach the spot record.
    EXPECT_FLOAT_EQ(spot.colour[2], 0.3f) << where;
  }
}

// The spot light holds 0 and 1, so the omni light after it gets 2.
TEST(Scene3dsLights, SpotLightTakesTwoNumbers) {
  const auto read = ReadBytes(EditorFile([](ChunkBuilder& b) {
    LightWithSpotAt(b, 5, 5);
    OmniObject(b, "O");
  }));
  EXPECT_EQ(read->scene.spotLights->nodeId, 0);
  EXPECT_EQ(read->scene.omniLights->nodeId, 2);
}

// Here a filler chunk stands between the light's position and its colour. The read ends with the
// fatal message with or without a spot chunk. ReadBytes hands that message back in `fatal`, so the
// test can go on to check the scene and the log.
TEST(Scene3dsLights, ALightWithoutItsColourFirstEndsTheRead) {
  for (const bool spot : {false, true}) {
    const auto read = ReadBytes(EditorFile([&](ChunkBuilder& b) {
      b.Begin(0x4000).Text("L").Begin(0x4600).Floats({1, 2, 3});
      b.Begin(0x465A).F32(1).End().FloatColour(1, 1, 1);
      if (spot) {
        b.Begin(0x4610).Floats({4, 5, 6, 20, 40}).End();
      }
      b.End().End();
      // A valid mesh behind the bad light; it would show up in the scene if the walk went on.
      Mesh(b, "After");
    }));
    EXPECT_EQ(read->fatal, "Error in light chunk !! \n") << spot;
    EXPECT_EQ(read->scene.meshes, nullptr) << "the walk stops at the light";
    EXPECT_THAT(read->log, Not(HasSubstr("Reading ok")));
  }
}

// Opacity is 1 minus the percentage over 100, so 1 percent gives 0.99. A percentage of 0 leaves
// the material opaque, and the other cases mark it transparent.
TEST(Scene3dsMaterials, TransparencyAndMaps) {
  struct Case {
    uint16_t transparency;
    float opacity;
    int isTransparent;
  };
  const Case cases[] = {{0, 1.0f, 0}, {1, 0.99f, 1}, {50, 0.5f, 1}, {100, 0.0f, 1}};
  for (const Case& c : cases) {
    const auto read = ReadBytes(EditorFile([&](ChunkBuilder& b) {
      b.Begin(0xAFFF).PercentChunk(0xA050, c.transparency).End();
    }));
    const Material& m = *read->scene.materials;
    EXPECT_FLOAT_EQ(m.opacity, c.opacity) << c.transparency;
    EXPECT_EQ(m.isTransparent, c.isTransparent) << c.transparency;
    // The material has no name and no maps, so these fields stay null or 0.
    EXPECT_EQ(m.name, nullptr);
    EXPECT_EQ(m.textureFile, nullptr);
    EXPECT_EQ(m.sphereMap, 0);
  }
}

// The name is cut to 14 characters, then the part from the first dot on is replaced: .jpg for the
// texture (0xA200), .bmp for the opacity map (0xA210). The result is held to 14 characters too, so
// "twelve_chars.tga" becomes "twelve_chars.t" and then "twelve_chars.j". A name without a dot
// stays as it is.
TEST(Scene3dsMaterials, MapFileNamesGetTheirExtension) {
  struct Case {
    const char* file;
    const char* texture;
    const char* opacity;
  };
  const Case cases[] = {
      {"WOOD.TGA", "WOOD.jpg", "WOOD.bmp"},
      {"mask.bmp", "mask.jpg", "mask.bmp"},
      {"a.b.c", "a.jpg", "a.bmp"},        // the first dot counts
      {"ab.c", "ab.jpg", "ab.bmp"},       // a short extension is written in full
      {"noext", "noext", "noext"},
      {"twelve_chars.tga", "twelve_chars.j", "twelve_chars.b"},  // cut to 14 first
  };
  for (const Case& c : cases) {
    const auto read = ReadBytes(EditorFile([&](ChunkBuilder& b) {
      b.Begin(0xAFFF).MapChunk(0xA200, c.file).MapChunk(0xA210, c.file).End();
    }));
    const Material& m = *read->scene.materials;
    EXPECT_STREQ(m.textureFile, c.texture) << c.file;
    EXPECT_STREQ(m.opacityFile, c.opacity) << c.file;
    EXPECT_EQ(m.hasOpacityMap, 1);
    // The log shows the name with its new extension, not the file's.
    EXPECT_THAT(read->log, HasSubstr(std::string("File Name: ") + c.texture + " \n")) << c.file;
  }
}

TEST(Scene3dsMaterials, ColourChunkIdsAreNotTested) {
  // The inner chunk's first three bytes are the colour, whatever its id.
  const auto read = ReadBytes(EditorFile([](ChunkBuilder& b) {
    // The diffuse colour wraps its bytes in a chunk with the id 0x0012. The bytes are scaled by
    // 1/255: 255 gives 1.0 and 51 gives 0.2.
    b.Begin(0xAFFF).Begin(0xA020).Begin(0x0012).U8(255).U8(0).U8(51).End().End();
    b.ColourChunk(0xA030, 1, 2, 3).Begin(0xA081).End().Begin(0xA084).End().End();
  }));
  const Material& m = *read->scene.materials;
  EXPECT_FLOAT_EQ(m.diffuse[0], 1.0f);
  EXPECT_FLOAT_EQ(m.diffuse[2], 0.2f);
  // The green byte, 2, times the rounded 1/255 factor.
  EXPECT_FLOAT_EQ(m.specular[1], 2 * 0.003921569f);
}

// An editor section with no children is no error: the lists stay null and the log still ends with
// its closing lines.
TEST(Scene3dsEditor, EmptyEditorSectionYieldsNothing) {
  const auto read = ReadBytes(EditorFile([](ChunkBuilder&) {}));
  EXPECT_EQ(read->scene.meshes, nullptr);
  EXPECT_EQ(read->scene.materials, nullptr);
  EXPECT_EQ(read->scene.omniLights, nullptr);
  EXPECT_EQ(read->scene.spotLights, nullptr);
  EXPECT_EQ(read->scene.cameras, nullptr);
  EXPECT_EQ(read->log,
            "Read data from 3D STUDIO file......... ... .  \n"
            "Reading objects ..... . . .. \n"
            "\n"
            "\n"
            "Reading ok !!!!!!! . . .. . .. .. . .. \n"
            "\n");
}

// Two ways to have no editor section: a first chunk that is not the main one, and a main chunk
// holding just a version chunk. Both log the error line, yet neither is fatal, and the closing
// "Reading ok" line still follows.
TEST(Scene3dsEditor, FilesWithoutAnEditorSection) {
  // The id 0x3D3D with its low byte first, then a four-byte length of 6, which is the header
  // alone.
  const std::vector<uint8_t> notMain = {0x3D, 0x3D, 6, 0, 0, 0};
  const auto noEditor = Build3ds([](ChunkBuilder& b) { b.Begin(0x0002).U32(3).End(); });
  for (const auto& bytes : {notMain, noEditor}) {
    const auto read = ReadBytes(bytes);
    EXPECT_EQ(read->fatal, "");
    EXPECT_EQ(read->log,
              "Read data from 3D STUDIO file......... ... .  \n"
              "Error in 3ds file !!! \n"
              "\n"
              "Reading ok !!!!!!! . . .. . .. .. . .. \n"
              "\n");
  }
}

}  // namespace
