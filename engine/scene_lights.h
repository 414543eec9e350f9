// The scene's lights on the device. Device light indices: the omni lights that are
// not flares take 0, 1, 2, ... in list order and the spot lights continue the count;
// flare lights take none.
#pragma once

#include "platform/d3d8/d3d8.h"

struct OmniLight;
struct SpotLight;

// colour (re-ordered from the track's r, b, g) and position at frame t; a track
// without keys leaves its field as it is.
void SampleOmniLight(OmniLight& light, float t);
// position, target, falloff and hotspot (degrees) at frame t.
void SampleSpotLight(SpotLight& light, float t);

// The device light records: a point light, or a spot light aimed from position at
// target (direction not normalised). Diffuse 40 × colour, specular 3 × colour,
// ambient white, infinite range, the light's own attenuation.
D3DLIGHT8 MakeOmniLight(const OmniLight& light);
D3DLIGHT8 MakeSpotLight(const SpotLight& light);

// SetLight(index, record), then LightEnable(index, TRUE).
void ApplyOmniLight(IDirect3DDevice8& device, const OmniLight& light, DWORD index);
void ApplySpotLight(IDirect3DDevice8& device, const SpotLight& light, DWORD index);
