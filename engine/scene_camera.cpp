/*
 * Picks the current camera, samples its tracks and turns the result into device transforms. For a
 * camera with field-of-view keys, SampleCamera must run before each SetCameraTransforms, which
 * replaces the sampled degrees with radians.
 */
#include "engine/scene_camera.h"

#include <cmath>

#include "core/vertex_formats.h"
#include "scene3ds/scene.h"

namespace {

constexpr float kNearPlane = 1.0f;
constexpr float kFarPlane = 55000.0f;

}  // namespace

void SelectCamera(Scene& scene, uint32_t n) {
  const uint32_t m = n < scene.cameraCount ? n : scene.cameraCount;
  if (m == 0 || scene.cameras == nullptr) return;
  Camera* camera = scene.cameras;
  // Camera m is m − 1 links on: n = 5 with 3 cameras gives m = 3 and two steps.
  for (uint32_t step = 1; step < m && camera->next != nullptr; ++step) camera = camera->next;
  scene.currentCamera = camera;
}

void SampleCamera(Camera& camera, float t) {
  SampleTrack(camera.positionTrack, t, &camera.position);
  SampleTrack(camera.targetTrack, t, &camera.target);
  SampleTrack(camera.rollTrack, t, &camera.roll);
  SampleTrack(camera.fovTrack, t, &camera.fov);
}

void SetCameraTransforms(IDirect3DDevice8& device, Camera& camera, float aspectRatio) {
  const float roll = camera.roll * kRadiansPerDegree;
  const D3DXVECTOR3 up(std::sin(roll), std::cos(roll), 0.0f);
  D3DXMatrixLookAtLH(&camera.viewMatrix, &camera.position, &camera.target, &up);

  const float fov = (camera.fov + 1.0f) * kRadiansPerDegree;
  // A sampled 45 becomes 46 degrees, stored as about 0.803; a second call without sampling would
  // take that for degrees.
  if (camera.fovTrack.keys != nullptr) camera.fov = fov;
  D3DXMATRIX projection;
  D3DXMatrixPerspectiveFovLH(&projection, fov, aspectRatio, kNearPlane, kFarPlane);
  device.SetTransform(D3DTS_PROJECTION, &projection);
  device.SetTransform(D3DTS_VIEW, &camera.viewMatrix);
}
