// Particle emitters: a mesh named "emitter" plus at least one more character is not
// drawn; it becomes a fixed set of particles born at random points of a horizontal
// rectangle in the mesh's local space, carried by the mesh's world matrix, flying
// along a direction that leans around the mesh's local up axis, and drawn as point
// sprites. The settings come from a text file named after the mesh ("emitter1.cfg").
//
// Every random value comes from the program's one generator (crt::rand), in a fixed
// order: at creation x then z of each particle's birth point; at each birth the life,
// then the direction's x lean, then its z lean. The same generator state therefore
// gives the same particles.
//
// Motion and ageing count updates (frames), not time. One thread; the emitter owns
// its arrays, the device owns its buffer and texture.
#pragma once

#include <cstdint>
#include <vector>

#include "core/vertex_formats.h"
#include "platform/d3dx8/d3dx8_math.h"

class IDirect3DDevice8;
class IDirect3DTexture8;
class IDirect3DVertexBuffer8;
struct InputState;
struct MeshObject;

struct ParticleEmitter {
  std::vector<D3DXVECTOR3> spawnPoints;  // birth points in the mesh's local space
  std::vector<D3DXVECTOR3> velocities;   // world space, per update
  std::vector<float> lives;              // updates left; below 0 (or NaN): born again next update
  char textureName[16] = {};             // at most 15 characters; empty: no texture
  IDirect3DVertexBuffer8* vertexBuffer = nullptr;  // particleCount PointVertex entries; null without particles
  IDirect3DTexture8* texture = nullptr;            // null: drawn untextured
  int32_t particleCount = 0;
  float visibleFrom = 0.0f;   // a particle born at t is visible if visibleFrom < t < visibleUntil,
  float visibleUntil = 0.0f;  // otherwise transparent black
  float lifeRange = 0.0f;     // a newborn's life is drawn from −lifeRange to +lifeRange
  float speed = 0.0f;         // factor on the velocity at each update
  float spread = 0.0f;        // sideways lean of a newborn's direction; keys C and V change it
  float pointSize = 0.0f;     // sprite size in pixels
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t alpha = 0;
  float extentX = 0.0f;  // half-width of the birth rectangle along local x
  float extentZ = 0.0f;  // half-depth along local z
  MeshObject* mesh = nullptr;
};

// Virtual-key codes that change every emitter's spread by 0.01 per update while held.
inline constexpr int kSpreadUpKey = 67;    // "C"
inline constexpr int kSpreadDownKey = 86;  // "V"
// The most particles one emitter gets; a settings file asking for more gives none and
// a line on standard error.
inline constexpr unsigned kMaxParticles = 100000;

// Fills the settings from the file "<mesh name>.cfg" in the working directory: twelve
// white-space separated tokens (count, spread, life range, speed, point size, red,
// green, blue, alpha, first and last frame of visibility, texture file). A token is
// read up to its 19th character. Values missing from the file, or the whole file
// when it cannot be opened, keep the defaults: 250 particles, spread 0, life range
// 280, speed 1, point size 10, colour 255 in every channel, always visible, no
// texture. `emitter.mesh` must be set.
void ReadEmitterSettings(ParticleEmitter& emitter);

// Makes the texture, the arrays and the vertex buffer and places every particle at
// its birth point with a negative life, so that it is born at the first update. A
// count below 1 gives no particles; a count too large for a buffer gives none and
// a line on standard error. Settings must have been read.
void CreateEmitter(IDirect3DDevice8& device, ParticleEmitter& emitter);

// Advances every particle by one update at animation frame t: moves it, and gives a
// particle whose life ran out a new birth from the mesh's current worldMatrix. The
// keys C and V of `input` raise or lower the spread first.
void UpdateEmitter(ParticleEmitter& emitter, float t, const InputState& input);

// Draws the particles as points of pointSize pixels with the world matrix identity,
// under the render states the caller has set. Draws nothing without particles.
void DrawEmitter(IDirect3DDevice8& device, const ParticleEmitter& emitter);
