#include "engine/scene_render.h"

#include "core/vertex_formats.h"
#include "engine/flares.h"
#include "engine/mesh_geometry.h"
#include "engine/particle_scene.h"
#include "engine/render_states.h"
#include "engine/sphere_map.h"
#include "scene3ds/scene.h"

namespace {

constexpr DWORD kOpacityAlphaReference = 22;  // texels of alpha 22 or less are discarded

void SetSceneStates(IDirect3DDevice8& device, const Scene& scene) {
  device.SetRenderState(D3DRS_FOGENABLE, scene.fogEnable);
  device.SetRenderState(D3DRS_FOGCOLOR, scene.fogColour);
  device.SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_NONE);
  device.SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_EXP);
  SetFloatRenderState(device, D3DRS_FOGDENSITY, scene.fogDensity);
  device.SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  device.SetRenderState(D3DRS_AMBIENT, scene.ambientColour);
  device.SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
}

// Stage 1 keeps stage 0's colour and takes its alpha from the opacity texture; the
// alpha test discards the clear parts, and what stays writes depth.
void SetOpacityStage(IDirect3DDevice8& device, IDirect3DTexture8* opacityTexture) {
  device.SetTexture(1, opacityTexture);
  device.SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
  device.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  device.SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device.SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
  device.SetRenderState(D3DRS_TEXTUREFACTOR, 0);
  device.SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
  device.SetRenderState(D3DRS_ALPHAREF, kOpacityAlphaReference);
  device.SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
  device.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  device.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR);
  device.SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  device.SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
  device.SetTextureStageState(1, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
  device.SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
}

// The colour operation and the alpha test are undone, and stage 0's alpha comes from
// the diffuse colour again: left on the texture factor (0), every transparent mesh and
// every particle drawn after an opacity-mapped mesh would vanish. The rest stays set
// (depth writes stay on).
void EndOpacityStage(IDirect3DDevice8& device) {
  device.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  device.SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
  device.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
}

// Material, sphere-map coordinates, world matrix and texture of one mesh.
void PrepareMesh(IDirect3DDevice8& device, const Scene& scene, MeshObject& mesh, const Material& material) {
  device.SetMaterial(&mesh.d3dMaterial);
  if (material.sphereMap == 1) {
    D3DXMATRIX view;
    if (scene.currentCamera != nullptr) {
      view = scene.currentCamera->viewMatrix;
    } else {
      D3DXMatrixIdentity(&view);
    }
    mesh.sphereMapMatrix = mesh.worldMatrix;
    ComputeSphereMapCoords(mesh, view);
  }
  device.SetTransform(D3DTS_WORLD, &mesh.worldMatrix);
  device.SetTexture(0, material.texture);
}

// Meshes with buffers that are not emitters, of the given transparency, in list order.
template <typename Draw>
void ForEachDrawnMesh(const Scene& scene, int32_t transparent, Draw draw) {
  for (MeshObject* mesh = scene.meshes; mesh != nullptr; mesh = mesh->next) {
    if (mesh->vertexBuffer == nullptr || mesh->indexBuffer == nullptr || mesh->isEmitter != 0) continue;
    const Material& material = DrawnMaterial(*mesh);
    if (material.isTransparent == transparent) draw(*mesh, material);
  }
}

void DrawOpaqueMeshes(IDirect3DDevice8& device, const Scene& scene) {
  ForEachDrawnMesh(scene, 0, [&](MeshObject& mesh, const Material& material) {
    PrepareMesh(device, scene, mesh, material);
    DrawMesh(device, mesh);
  });
}

void DrawTransparentMeshes(IDirect3DDevice8& device, const Scene& scene) {
  device.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device.SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  ForEachDrawnMesh(scene, 1, [&](MeshObject& mesh, const Material& material) {
    PrepareMesh(device, scene, mesh, material);
    if (material.hasOpacityMap == 1) SetOpacityStage(device, material.opacityTexture);
    DrawMesh(device, mesh);
    if (material.hasOpacityMap == 1) EndOpacityStage(device);
  });
}

// Additive blending weighted by source alpha for the particles' point sprites. They
// write no depth: an opacity-mapped mesh leaves depth writes on, and a sprite's
// clear texels, which add nothing, would then hide the flares drawn after them.
void SetParticleStates(IDirect3DDevice8& device) {
  SetSpriteStates(device);
  device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  device.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device.SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
  device.SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
}

void ResetParticleStates(IDirect3DDevice8& device) {
  ResetSpriteStates(device);
  device.SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
}

}  // namespace

void DrawMesh(IDirect3DDevice8& device, const MeshObject& mesh) {
  device.SetVertexShader(kMeshVertexFormat);
  device.SetIndices(mesh.indexBuffer, 0);
  device.SetStreamSource(0, mesh.vertexBuffer, sizeof(MeshVertex));
  device.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, static_cast<UINT>(mesh.vertexCount), 0,
                              static_cast<UINT>(mesh.faceCount));
}

void RenderScene(IDirect3DDevice8& device, Scene& scene) {
  SetSceneStates(device, scene);
  DrawOpaqueMeshes(device, scene);
  DrawTransparentMeshes(device, scene);

  SetParticleStates(device);
  DrawSceneEmitters(device, scene);
  ResetParticleStates(device);

  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  device.SetTransform(D3DTS_WORLD, &identity);
  DrawFlares(device, scene);
}
