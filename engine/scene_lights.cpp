/*
 * Turns light fields into D3DLIGHT8 records: sampling writes track values into the light,
 * BaseLight fills what both kinds share, MakeSpotLight adds the cone, and Apply hands the record
 * over. A changed light reaches the device only through its next Apply call.
 */
#include "engine/scene_lights.h"

#include <cfloat>

#include "core/vertex_formats.h"
#include "scene3ds/scene.h"

namespace {

// A colour component of 0.5 gives diffuse 20 and specular 1.5. Direct3D divides by the attenuation
// polynomial in the distance, so where that reaches 40 a full diffuse component is back at 1.
constexpr float kDiffuseScale = 40.0f;
constexpr float kSpecularScale = 3.0f;

// The members both kinds share: colours from (r, g, b), white ambient, position,
// infinite range and the light's attenuation.
D3DLIGHT8 BaseLight(D3DLIGHTTYPE type, const float* rgb, const D3DXVECTOR3& position, const float* attenuation) {
  D3DLIGHT8 light{};
  light.Type = type;
  light.Diffuse = {kDiffuseScale * rgb[0], kDiffuseScale * rgb[1], kDiffuseScale * rgb[2], 0.0f};
  light.Specular = {kSpecularScale * rgb[0], kSpecularScale * rgb[1], kSpecularScale * rgb[2], 0.0f};
  light.Ambient = {1.0f, 1.0f, 1.0f, 0.0f};
  light.Position = position;
  light.Range = FLT_MAX;
  light.Attenuation0 = attenuation[0];
  light.Attenuation1 = attenuation[1];
  light.Attenuation2 = attenuation[2];
  return light;
}

void Apply(IDirect3DDevice8& device, const D3DLIGHT8& light, DWORD index) {
  device.SetLight(index, &light);
  device.LightEnable(index, TRUE);
}

}  // namespace

void SampleOmniLight(OmniLight& light, float t) {
  // The track holds colours as (r, b, g).
  D3DXVECTOR3 rbg(light.colour.x, light.colour.z, light.colour.y);
  // The current colour is the starting value, so a track without keys brings it back unchanged:
  // (0.1, 0.2, 0.3) goes in as (0.1, 0.3, 0.2) and is swapped back.
  SampleTrack(light.colourTrack, t, &rbg);
  light.colour = D3DXVECTOR3(rbg.x, rbg.z, rbg.y);
  SampleTrack(light.positionTrack, t, &light.position);
}

void SampleSpotLight(SpotLight& light, float t) {
  SampleTrack(light.positionTrack, t, &light.position);
  SampleTrack(light.targetTrack, t, &light.target);
  SampleTrack(light.falloffTrack, t, &light.falloff);
  SampleTrack(light.hotspotTrack, t, &light.hotspot);
}

D3DLIGHT8 MakeOmniLight(const OmniLight& light) {
  const float rgb[3] = {light.colour.x, light.colour.y, light.colour.z};
  return BaseLight(D3DLIGHT_POINT, rgb, light.position, light.attenuation);
}

D3DLIGHT8 MakeSpotLight(const SpotLight& light) {
  D3DLIGHT8 record = BaseLight(D3DLIGHT_SPOT, light.colour, light.position, light.attenuation);
  record.Direction = light.target - light.position;
  record.Falloff = 1.0f;
  // Direct3D wants Theta, the inner cone angle, no larger than Phi, the outer one, so hotspot must
  // not exceed falloff: 30 and 60 degrees become about 0.52 and 1.05.
  record.Theta = light.hotspot * kRadiansPerDegree;
  record.Phi = light.falloff * kRadiansPerDegree;
  return record;
}

void ApplyOmniLight(IDirect3DDevice8& device, const OmniLight& light, DWORD index) {
  Apply(device, MakeOmniLight(light), index);
}

void ApplySpotLight(IDirect3DDevice8& device, const SpotLight& light, DWORD index) {
  Apply(device, MakeSpotLight(light), index);
}
