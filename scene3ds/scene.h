// The scene data model: everything one 3D Studio file yields, as plain records in
// singly or doubly linked lists in file order, plus the fields the scene engine fills.
//
// Conventions:
// - 3D Studio is Z-up: every spatial triple read from a file is stored as
//   (file x, file z, file y). Colours from colour chunks keep (r, g, b); colours that
//   come through a vector key track are stored like any vector key, (r, b, g).
// - Every name is its own 15-byte buffer (new char[15]): at most 14 characters.
// - Each record owns its name buffers, geometry arrays and key arrays; device objects
//   are owned by the scene engine. The program never frees a scene; tests and tools
//   release one with FreeScene3ds (scene3ds.h).
// - Fields not set by the reader start at zero or null unless a default is given.
#pragma once

#include <cstdint>

#include "platform/d3d8/d3d8.h"
#include "platform/d3dx8/d3dx8_math.h"
#include "scene3ds/key_track.h"

// One per emitter mesh, created by the scene engine.
struct ParticleEmitter;

struct Material {
  char* name = nullptr;
  char* textureFile = nullptr;  // map name with the extension made "jpg"; null without a map
  char* opacityFile = nullptr;  // map name with the extension made "bmp"; null without a map
  float ambient[3] = {};        // r, g, b in 0..1
  float diffuse[3] = {};
  float specular[3] = {};
  float shininess = 0.0f;          // percentage 0..100, unscaled
  float shininessStrength = 0.0f;  // percentage × 0.01
  IDirect3DTexture8* texture = nullptr;
  IDirect3DTexture8* opacityTexture = nullptr;
  int32_t sphereMap = 0;  // 1 when the material has the 0xA085 flag chunk
  int32_t hasOpacityMap = 0;
  int32_t isTransparent = 0;  // opacity below 1 or an opacity map: drawn in the second pass
  float opacity = 1.0f;       // 1 − transparency
  Material* next = nullptr;
};

struct MeshObject {
  char* name = nullptr;
  uint16_t nodeId = 0;    // editor counter, then the id of the keyframer node naming it
  uint16_t parentId = 0;  // keyframer id of the parent; 0xFFFF for none
  int32_t isEmitter = 0;  // name is "emitter" followed by at least one more character
  int32_t vertexCount = 0;
  int32_t faceCount = 0;
  D3DXVECTOR3* vertices = nullptr;  // local space, vertexCount entries
  D3DXVECTOR3* normals = nullptr;   // vertexCount entries, filled by the engine
  float (*texCoords)[2] = nullptr;  // (u, v) per vertex
  uint16_t* faces = nullptr;        // a, b, c per face, each below vertexCount
  IDirect3DVertexBuffer8* vertexBuffer = nullptr;
  IDirect3DIndexBuffer8* indexBuffer = nullptr;
  int32_t isStatic = 0;
  D3DXMATRIX sphereMapMatrix{};
  D3DXMATRIX worldMatrix{};
  D3DXMATRIX staticWorldMatrix{};
  D3DXVECTOR3 pivot{};
  uint32_t depth = 0;
  VectorTrack positionTrack;
  VectorTrack scaleTrack;
  RotationTrack rotationTrack;
  char* materialName = nullptr;  // material of the first face-material group; null for none
  Material* material = nullptr;
  D3DMATERIAL8 d3dMaterial{};
  MeshObject* next = nullptr;
  MeshObject* prev = nullptr;
};

struct OmniLight {
  char* name = nullptr;
  uint16_t nodeId = 0;
  D3DXVECTOR3 position{};
  D3DXVECTOR3 colour{1.0f, 1.0f, 1.0f};
  OmniLight* next = nullptr;
  OmniLight* prev = nullptr;
  int32_t isFlare = 0;  // name begins with "flr": drawn as a flare sprite, not lit
  uint32_t isStatic = 0;
  VectorTrack positionTrack;
  VectorTrack colourTrack;  // values in the order (r, b, g)
  float attenuation[3] = {1.0f, 0.1f, 0.0f};
};

struct SpotLight {
  char* name = nullptr;
  uint16_t nodeId = 0;
  D3DXVECTOR3 position{};
  D3DXVECTOR3 target{};
  float hotspot = 0.0f;  // cone angles in degrees
  float falloff = 0.0f;
  float colour[3] = {};
  VectorTrack positionTrack;
  VectorTrack targetTrack;
  ScalarTrack hotspotTrack;
  ScalarTrack falloffTrack;
  SpotLight* next = nullptr;
  SpotLight* prev = nullptr;
  float attenuation[3] = {1.0f, 0.1f, 0.0f};
};

struct Camera {
  char* name = nullptr;
  uint16_t nodeId = 0;
  D3DXVECTOR3 position{};
  D3DXVECTOR3 target{};
  float roll = 0.0f;  // bank angle, degrees
  float fov = 0.0f;   // lens in millimetres as read; the engine replaces it
  VectorTrack positionTrack;
  VectorTrack targetTrack;
  ScalarTrack rollTrack;
  ScalarTrack fovTrack;
  Camera* next = nullptr;
  Camera* prev = nullptr;
  D3DXMATRIX viewMatrix{};
};

struct Scene {
  D3DCOLOR ambientColour = 0;
  float attenuation[3] = {};
  int16_t meshCount = 0;  // editor meshes, emitters included, keyframer dummies not
  int16_t omniLightCount = 0;
  uint16_t cameraCount = 0;
  uint32_t startFrame = 0;
  uint32_t endFrame = 0;
  int32_t flareCount = 0;
  IDirect3DTexture8* flareTexture = nullptr;
  IDirect3DVertexBuffer8* flareVertexBuffer = nullptr;
  uint32_t fogEnable = 0;
  float fogDensity = 0.0f;
  uint32_t fogColour = 0;
  float aspectRatio = 0.0f;
  int32_t emitterCount = 0;
  MeshObject* meshes = nullptr;
  ParticleEmitter* emitters = nullptr;
  Material* materials = nullptr;
  OmniLight* omniLights = nullptr;
  SpotLight* spotLights = nullptr;
  Camera* cameras = nullptr;
  Camera* currentCamera = nullptr;
  uint32_t maxDepth = 0;
};
