// The scene's cameras: which one is current, its tracks, its view and projection.
#pragma once

#include <cstdint>

class IDirect3DDevice8;
struct Camera;
struct Scene;

// Makes camera n (1-based in file order, clamped to the camera count) current.
// n = 0 or a scene without cameras changes nothing.
void SelectCamera(Scene& scene, uint32_t n);

// position, target, roll (degrees) and fov (degrees) from the tracks at frame t; a
// track without keys leaves its field as it is.
void SampleCamera(Camera& camera, float t);

// The view (eye at position, looking at target, rolled by roll) into viewMatrix and
// a projection of (fov + 1) degrees, near 1, far 55000, given to the device
// (projection first, then view). fov is stored back in radians when it came from
// the track; a camera without a field-of-view track keeps its degrees, so that the
// next frame does not convert it again.
void SetCameraTransforms(IDirect3DDevice8& device, Camera& camera, float aspectRatio);
