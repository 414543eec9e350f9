// One small scene of every kind of record: the exact "engine.log" and every field the
// reader fills.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/scene3ds/chunk_builder.h"
#include "tests/scene3ds/read_helper.h"
#include "tests/scene3ds/sample_scenes.h"

namespace {

// The log of GoldenScene, line by line as the reader writes it.
std::string VectorKeyLines(const char* frame, const char* x, const char* y, const char* z) {
  // Builds the text for one vector key. The numbers are passed as strings in logged order, so a
  // position (4, 5, 6) in the file is given as 4, 6, 5. The text ends with a newline and then a
  // space, which becomes the start of whatever is logged next.
  return std::string("Frame:  ") + frame + "  " + " X:  " + x + "     " + " Y:  " + y + "     " + " Z:  " + z +
         "  \n ";
}

// Builds the expected text in the order the reader logs it: editor section first, then the closing
// "Reading ok" lines, then the keyframer. The comparison is exact, so spelling, trailing spaces
// and blank lines all count.
std::string GoldenLog() {
  std::string log;
  log += "Read data from 3D STUDIO file......... ... .  \n";
  log += "Reading objects ..... . . .. \n";
  log += "\n";
  // Material.
  log += "Read  Material chunk ...........\n ";
  log += "Material Name: Wood \n ";
  log += "Ambient R: 1.000000  \n";
  // The byte 128 times 1/255.
  log += "Ambient G: 0.501961  \n";
  log += "Ambient B: 0.000000  \n";
  log += " \n ";
  log += "Shiness: 40.000000  \n";
  log += "Shiness strenght: 0.500000  \n";
  log += "File Name: wood.jpg \n";
  log += "Material opacity map: mask.bmp \n";
  log += "\n";
  // Mesh.
  log += "\n\n\n";
  log += "Read OBJECT trigonometry... \n";
  log += "OBJECT name: Box \n";
  log += "Chunk: 4110 \n";
  log += " Name mat: Wood \n";
  log += "Chunk: 4120 \n";
  log += "Chunk: 4140 \n";
  // Omni light (four sub-chunks), flare (one), spot light (spot chunk fifth).
  log += "Read Omni LIGHT data............ \n";
  log += "Read Omni LIGHT data............ \n";
  // The id of a light's fifth sub-chunk. The two lights before have fewer than five and log no
  // such line.
  log += " 4610 \n";
  log += "Read Spot Light Chunk ....... \n";
  // The position first, then the target, both with y and z already swapped.
  log += " X: 7.000000  Y: 9.000000  Z:8.000000 \n";
  log += " X: 1.000000  Y: 3.000000  Z:2.000000 \n";
  log += " Hotspot : 30.000000 \n";
  log += " Falloff : 45.000000 \n";
  // Camera.
  log += "Read CAMERA data........... \n";
  log += "Camera Name: Cam \n ";
  log += "\n";
  log += "Reading ok !!!!!!! . . .. . .. .. . .. \n";
  log += "\n";
  // Keyframer: the segment's neighbour 0xB009 is stepped into after 14 bytes.
  log += "==================>>>> b009 \n";
  log += "Read Mesh tracks ..... \n";
  log += "Object ID: 0 \n";
  log += "Obj.track name: Box \n";
  log += "Obj. parent ID: 65535 \n";
  log += "Obj. Pivot X: 1.000000 Y: 3.000000 Z: 2.000000 \n";
  log += VectorKeyLines("0.000000", "4.000000", "6.000000", "5.000000");
  // The key is logged twice: first as read, with the angle 1.5 under W and the axis (0, 1, 0),
  // then as a quaternion. Its W is cos(0.75) = 0.731689 and its Y is sin(0.75) = 0.681639.
  log += " FRAME: 0.000000 , W: 1.500000 , X: 0.000000  Y: 1.000000  Z: 0.000000 \n";
  log += " FRAME: 0.000000 , W: 0.731689 , X: 0.000000  Y: 0.681639  Z: 0.000000 \n";
  log += "Read Scale Track : \n";
  log += VectorKeyLines("0.000000", "1.000000", "1.000000", "1.000000");
  log += "\n";
  // A node's id is logged after the node's own lines: b002 belongs to the mesh tracks above, b003
  // to the camera tracks below.
  log += "==================>>>> b002 \n";
  log += "Camera tracks..............    \n";
  log += "Cam Name: Cam \n";
  log += VectorKeyLines("0.000000", "10.000000", "30.000000", "20.000000");
  log += "\n";
  log += "==================>>>> b003 \n";
  log += "Camera target track........    \n";
  log += VectorKeyLines("0.000000", "0.000000", "0.000000", "1.000000");
  log += "==================>>>> b004 \n";
  log += "Omni Light track........    \n";
  log += "Light name: Lamp \n";
  log += "Light Chunk ID: b020 \n";
  log += " num_keys: 1 \n";
  // The colour key comes before the position key. It goes through the same y/z swap as a position,
  // so the colour (1, 0.5, 0.25) shows as 1, 0.25, 0.5.
  log += VectorKeyLines("0.000000", "1.000000", "0.250000", "0.500000");
  log += VectorKeyLines("0.000000", "1.000000", "3.000000", "2.000000");
  log += "\n";
  log += "==================>>>> b005 \n";
  log += "Omni Light track........    \n";
  log += "Light name: flrSun \n";
  log += "Light Chunk ID: b020 \n";
  log += " num_keys: 1 \n";
  log += VectorKeyLines("0.000000", "1.000000", "1.000000", "1.000000");
  log += VectorKeyLines("0.000000", "4.000000", "6.000000", "5.000000");
  log += "\n";
  log += "==================>>>> b005 \n";
  log += "Spot Light track........    \n";
  log += "Spot Light name: Spot \n";
  log += VectorKeyLines("0.000000", "7.000000", "9.000000", "8.000000");
  // Both chunk ids come before the two values, and here the frame is printed as a whole number.
  log += "CHUNK: b027 \n";
  log += "CHUNK: b028 \n";
  log += " FRAME: 0 , hotspot: 30.000000 \n";
  log += " FRAME: 0 , falloff: 45.000000 \n";
  log += "==================>>>> b007 \n";
  log += "Spot Light Target track........    \n";
  log += VectorKeyLines("0.000000", "1.000000", "3.000000", "2.000000");
  // The last node's id ends the log; the closing "Reading ok" lines came earlier, before the
  // keyframer.
  log += "==================>>>> b006 \n";
  return log;
}

// Goes through LoadScene3ds on a real file rather than ReadBytes. The path is given with a
// backslash while the file lies in a folder "!models", so the loader has to find it despite the
// separator. The log goes to "engine.log" in the working directory, hence the temporary one.
TEST(Scene3dsGolden, LoadWritesTheExactEngineLog) {
  TempWorkingDirectory directory;
  std::filesystem::create_directory("!models");
  ASSERT_TRUE(WriteFile("!models/Scene.3ds", GoldenScene()));
  Scene scene;
  EXPECT_EQ(LoadScene3ds("!models\\Scene.3ds", &scene), 1);
  EXPECT_EQ(FileText("engine.log"), GoldenLog());
  FreeScene3ds(&scene);
}

// Reads the same scene from memory and checks what the editor section leaves in the records. Node
// numbers run on across the lists: box 0, lamp 1, flare 2, spot light 3 and 4, camera 5.
TEST(Scene3dsGolden, CountsAndEditorRecords) {
  const auto read = ReadBytes(GoldenScene());
  const Scene& scene = read->scene;
  EXPECT_EQ(read->fatal, "");
  EXPECT_EQ(scene.meshCount, 1);
  // The lamp and the flare; the spot light is not included.
  EXPECT_EQ(scene.omniLightCount, 2);
  EXPECT_EQ(scene.cameraCount, 1);
  EXPECT_EQ(scene.emitterCount, 0);
  EXPECT_EQ(scene.startFrame, 0u);
  EXPECT_EQ(scene.endFrame, 100u);

  const auto materials = Records(scene.materials);
  ASSERT_EQ(materials.size(), 1u);
  const Material& m = *materials[0];
  EXPECT_STREQ(m.name, "Wood");
  EXPECT_STREQ(m.textureFile, "wood.jpg");
  EXPECT_STREQ(m.opacityFile, "mask.bmp");
  EXPECT_FLOAT_EQ(m.ambient[0], 1.0f);
  EXPECT_FLOAT_EQ(m.ambient[1], 128 * 0.003921569f);
  EXPECT_FLOAT_EQ(m.diffuse[0], 51 * 0.003921569f);
  EXPECT_FLOAT_EQ(m.diffuse[2], 0.6f);
  EXPECT_FLOAT_EQ(m.specular[2], 1.0f);
  EXPECT_FLOAT_EQ(m.shininess, 40.0f);
  EXPECT_FLOAT_EQ(m.shininessStrength, 0.5f);
  EXPECT_EQ(m.sphereMap, 1);
  EXPECT_EQ(m.hasOpacityMap, 1);
  // Stays set from the transparency chunk, even though the opacity map puts the opacity below back
  // to 1.
  EXPECT_EQ(m.isTransparent, 1);
  EXPECT_FLOAT_EQ(m.opacity, 1.0f);  // the opacity map, read after the transparency

  const auto meshes = Records(scene.meshes);
  ASSERT_EQ(meshes.size(), 1u);
  const MeshObject& box = *meshes[0];
  EXPECT_STREQ(box.name, "Box");
  EXPECT_STREQ(box.materialName, "Wood");
  ASSERT_EQ(box.vertexCount, 3);
  ASSERT_EQ(box.faceCount, 1);
  EXPECT_EQ(box.vertices[2], D3DXVECTOR3(0.0f, 2.0f, 1.0f));  // file (0, 1, 2)
  EXPECT_EQ(box.faces[0], 0);
  EXPECT_EQ(box.faces[1], 1);
  EXPECT_EQ(box.faces[2], 2);
  EXPECT_FLOAT_EQ(box.texCoords[1][0], 1.0f);
  EXPECT_FLOAT_EQ(box.texCoords[1][1], 0.75f);  // 1 - v
  // Checks just that the array was allocated, not the values in it.
  ASSERT_NE(box.normals, nullptr);
  // The only mesh, so it has no neighbour on either side.
  EXPECT_EQ(box.prev, nullptr);
  EXPECT_EQ(box.next, nullptr);

  const auto omnis = Records(scene.omniLights);
  ASSERT_EQ(omnis.size(), 2u);
  EXPECT_STREQ(omnis[0]->name, "Lamp");
  EXPECT_EQ(omnis[0]->nodeId, 1);
  EXPECT_EQ(omnis[0]->isFlare, 0);
  EXPECT_EQ(omnis[0]->position, D3DXVECTOR3(1.0f, 3.0f, 2.0f));
  EXPECT_EQ(omnis[0]->colour, D3DXVECTOR3(1.0f, 0.5f, 0.25f));  // colour chunks keep r, g, b
  EXPECT_FLOAT_EQ(omnis[0]->attenuation[1], 0.1f);
  EXPECT_STREQ(omnis[1]->name, "flrSun");
  EXPECT_EQ(omnis[1]->nodeId, 2);
  EXPECT_EQ(omnis[1]->isFlare, 1);
  EXPECT_EQ(omnis[1]->prev, omnis[0]);

  const auto spots = Records(scene.spotLights);
  ASSERT_EQ(spots.size(), 1u);
  const SpotLight& spot = *spots[0];
  EXPECT_STREQ(spot.name, "Spot");
  EXPECT_EQ(spot.nodeId, 3);
  EXPECT_EQ(spot.position, D3DXVECTOR3(7.0f, 9.0f, 8.0f));
  EXPECT_EQ(spot.target, D3DXVECTOR3(1.0f, 3.0f, 2.0f));
  EXPECT_FLOAT_EQ(spot.hotspot, 30.0f);
  EXPECT_FLOAT_EQ(spot.falloff, 45.0f);
  EXPECT_FLOAT_EQ(spot.colour[0], 0.5f);

  const auto cameras = Records(scene.cameras);
  ASSERT_EQ(cameras.size(), 1u);
  const Camera& cam = *cameras[0];
  EXPECT_STREQ(cam.name, "Cam");
  EXPECT_EQ(cam.nodeId, 5);  // a spot light takes two numbers
  EXPECT_EQ(cam.position, D3DXVECTOR3(10.0f, 30.0f, 20.0f));
  EXPECT_FLOAT_EQ(cam.roll, 5.0f);
  // The value from the editor section. The keyframer's key for the same camera says 45 and does
  // not overwrite it.
  EXPECT_FLOAT_EQ(cam.fov, 35.0f);
}

// Checks what the keyframer adds to records the editor section created. The ASSERT lines on key
// pointers and counts come before the keys are read, so a missing track stops the test instead of
// leading it through a null pointer.
TEST(Scene3dsGolden, KeyframerTracks) {
  const auto read = ReadBytes(GoldenScene());
  const Scene& scene = read->scene;
  const MeshObject& box = *scene.meshes;
  EXPECT_EQ(box.nodeId, 0);
  // The value a node without a parent has; the log prints it as 65535.
  EXPECT_EQ(box.parentId, 0xFFFF);
  EXPECT_EQ(box.pivot, D3DXVECTOR3(1.0f, 3.0f, 2.0f));
  ASSERT_EQ(box.positionTrack.keyCount, 1u);
  EXPECT_EQ(box.positionTrack.keys[0].value, D3DXVECTOR3(4.0f, 6.0f, 5.0f));
  ASSERT_EQ(box.rotationTrack.keyCount, 1u);
  // sin of half the angle 1.5, since the axis is (0, 1, 0). A tolerance is used because the value
  // comes out of trigonometry in floats.
  EXPECT_NEAR(box.rotationTrack.keys[0].rotation.y, std::sin(0.75f), 1e-6);
  ASSERT_NE(box.scaleTrack.keys, nullptr);

  const Camera& cam = *scene.cameras;
  ASSERT_NE(cam.positionTrack.keys, nullptr);
  ASSERT_NE(cam.fovTrack.keys, nullptr);
  ASSERT_NE(cam.rollTrack.keys, nullptr);
  ASSERT_NE(cam.targetTrack.keys, nullptr);
  EXPECT_FLOAT_EQ(cam.fovTrack.keys[0].value, 45.0f);
  EXPECT_FLOAT_EQ(cam.rollTrack.keys[0].value, 5.0f);
  // The file's (0, 1, 0) after the swap.
  EXPECT_EQ(cam.targetTrack.keys[0].value, D3DXVECTOR3(0.0f, 0.0f, 1.0f));

  // 3D Studio's order puts the position track before the colour track.
  const OmniLight& lamp = *scene.omniLights;
  ASSERT_EQ(lamp.colourTrack.keyCount, 1u);
  ASSERT_NE(lamp.colourTrack.keys, nullptr);
  EXPECT_EQ(lamp.colourTrack.keys[0].value, D3DXVECTOR3(1.0f, 0.25f, 0.5f));  // r, b, g
  ASSERT_NE(lamp.positionTrack.keys, nullptr);
  EXPECT_EQ(lamp.positionTrack.keys[0].value, D3DXVECTOR3(1.0f, 3.0f, 2.0f));

  const SpotLight& spot = *scene.spotLights;
  // Hotspot and falloff have tracks of their own, and the target's track is kept in the spot
  // light's record although the file gives it as a separate node.
  ASSERT_NE(spot.hotspotTrack.keys, nullptr);
  ASSERT_NE(spot.falloffTrack.keys, nullptr);
  ASSERT_NE(spot.targetTrack.keys, nullptr);
  EXPECT_FLOAT_EQ(spot.hotspotTrack.keys[0].value, 30.0f);
  EXPECT_FLOAT_EQ(spot.falloffTrack.keys[0].value, 45.0f);
  EXPECT_EQ(spot.targetTrack.keys[0].value, D3DXVECTOR3(1.0f, 3.0f, 2.0f));
}

}  // namespace
