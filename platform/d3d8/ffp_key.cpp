/*
 * Condenses the Direct3D state and vertex layout of a draw into the FfpKey that selects its shader
 * program. BuildFfpKey fills the key through BuildLighting and BuildStages, and settings that
 * can't affect the draw are mostly left at zero so that equivalent states share a program.
 * Equality and hashing work on the key's raw bytes, so any field left inconsistent would split or
 * mix cache entries. CollectActiveLights also serves the uniform code, which keeps light i in the
 * shader and light i in the uploads the same light.
 */
#include "platform/d3d8/ffp_key.h"

#include <cstring>

#include "platform/d3d8/gl_api.h"
#include "platform/d3d8/resources.h"

namespace d3d8 {
namespace {

// A vertex colour is used only if colour vertices are enabled and the layout really has that
// colour. A state asking for D3DMCS_COLOR1 on vertices without diffuse therefore falls back to the
// material.
uint8_t ResolveSource(DWORD source, bool colorVertex, const VertexLayout& layout) {
  if (colorVertex && source == D3DMCS_COLOR1 && layout.hasDiffuse) return kSourceDiffuse;
  if (colorVertex && source == D3DMCS_COLOR2 && layout.hasSpecular) return kSourceSpecular;
  return kSourceMaterial;
}

void BuildLighting(FfpKey& key, const StateTable& state, const VertexLayout& layout) {
  const auto& rs = state.render;
  key.lighting = rs[D3DRS_LIGHTING] != 0 && !layout.pretransformed;
  // Returning here leaves the light and source fields at zero, so unlit draws don't get separate
  // programs for lighting settings they ignore.
  if (!key.lighting) return;
  const LightSlot* active[kMaxActiveLights];
  // Without a normal no light can be evaluated, so the count is 0 and only the emissive and global
  // ambient terms remain.
  key.lightCount = static_cast<uint8_t>(layout.hasNormal ? CollectActiveLights(state, active) : 0);
  for (int i = 0; i < key.lightCount; ++i) key.lightTypes[i] = static_cast<uint8_t>(active[i]->light.Type);
  const bool colorVertex = rs[D3DRS_COLORVERTEX] != 0;
  key.diffuseSource = ResolveSource(rs[D3DRS_DIFFUSEMATERIALSOURCE], colorVertex, layout);
  key.ambientSource = ResolveSource(rs[D3DRS_AMBIENTMATERIALSOURCE], colorVertex, layout);
  key.specularSource = ResolveSource(rs[D3DRS_SPECULARMATERIALSOURCE], colorVertex, layout);
  key.emissiveSource = ResolveSource(rs[D3DRS_EMISSIVEMATERIALSOURCE], colorVertex, layout);
  key.localViewer = rs[D3DRS_LOCALVIEWER] != 0;
  key.normalizeNormals = rs[D3DRS_NORMALIZENORMALS] != 0;
}

uint8_t TextureKind(IDirect3DTexture8* texture) {
  if (texture == nullptr) return 0;
  if (kOpaqueAlphaInShader && texture->Storage().format == D3DFMT_X8R8G8B8) return kOpaqueTexture;
  return 1;
}

void BuildStages(FfpKey& key, const StateTable& state, const VertexLayout& layout) {
  for (int s = 0; s < kStageCount; ++s) {
    const auto& ts = state.stage[s];
    if (ts[D3DTSS_COLOROP] == D3DTOP_DISABLE) break;  // later stages stay zero
    StageKey& stage = key.stages[s];
    stage.colorOp = static_cast<uint8_t>(ts[D3DTSS_COLOROP]);
    stage.colorArg1 = static_cast<uint8_t>(ts[D3DTSS_COLORARG1]);
    stage.colorArg2 = static_cast<uint8_t>(ts[D3DTSS_COLORARG2]);
    stage.alphaOp = static_cast<uint8_t>(ts[D3DTSS_ALPHAOP]);
    stage.alphaArg1 = static_cast<uint8_t>(ts[D3DTSS_ALPHAARG1]);
    stage.alphaArg2 = static_cast<uint8_t>(ts[D3DTSS_ALPHAARG2]);
    stage.hasTexture = TextureKind(state.textures[s]);
    const DWORD set = ts[D3DTSS_TEXCOORDINDEX];
    // With one coordinate set in the layout, index 0 stays 0 and index 1 becomes 0xFF. The bound
    // also keeps the shader from naming an input the vertex doesn't supply.
    stage.texCoordSet = set < static_cast<DWORD>(layout.texCoordSets) ? static_cast<uint8_t>(set) : 0xFF;
  }
}

}  // namespace

bool FfpKey::operator==(const FfpKey& other) const {
  // This relies on the struct having no padding; a wider member could add bytes of unspecified
  // value and make equal keys differ.
  return std::memcmp(this, &other, sizeof(FfpKey)) == 0;
}

size_t FfpKeyHash::operator()(const FfpKey& key) const {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&key);
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (size_t i = 0; i < sizeof(FfpKey); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return static_cast<size_t>(hash);
}

int CollectActiveLights(const StateTable& state, const LightSlot* active[kMaxActiveLights]) {
  int count = 0;
  for (const LightSlot& slot : state.lights) {
    if (!slot.enabled) continue;
    if (count == kMaxActiveLights) break;
    // The pointers lead into state.lights, so they are valid only as long as that table is.
    // Enabled lights past the limit are ignored.
    active[count++] = &slot;
  }
  return count;
}

FfpKey BuildFfpKey(const StateTable& state, const VertexLayout& layout, bool points) {
  const auto& rs = state.render;
  FfpKey key;
  key.pretransformed = layout.pretransformed;
  key.blendWeight = !layout.pretransformed && layout.blendWeights == 1 && rs[D3DRS_VERTEXBLEND] == D3DVBF_1WEIGHTS;
  key.hasNormal = layout.hasNormal;
  key.hasDiffuse = layout.hasDiffuse;
  key.hasSpecular = layout.hasSpecular;
  BuildLighting(key, state, layout);
  key.specularEnable = rs[D3DRS_SPECULARENABLE] != 0;
  key.points = points;
  key.spriteCoords = points && rs[D3DRS_POINTSPRITEENABLE] != 0;
  key.pointScale = points && !layout.pretransformed && rs[D3DRS_POINTSCALEENABLE] != 0;
  key.flat = rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT;
  // A test that lets every pixel through counts as no test, and alphaFunc is then zeroed so both
  // cases give the same key.
  key.alphaTest = rs[D3DRS_ALPHATESTENABLE] != 0 && rs[D3DRS_ALPHAFUNC] != D3DCMP_ALWAYS;
  key.alphaFunc = key.alphaTest ? static_cast<uint8_t>(rs[D3DRS_ALPHAFUNC]) : 0;
  BuildStages(key, state, layout);
  return key;
}

}  // namespace d3d8
