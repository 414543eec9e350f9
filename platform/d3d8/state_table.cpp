/*
 * Supplies the default device state and works out what a state change makes stale. ResetToDefaults
 * fills a StateTable, then marks all GL groups dirty and raises every uniform version, so that
 * nothing applied earlier counts as current. The two EffectOf functions sort single states into GL
 * groups or a uniform group. Float-valued states share the DWORD arrays with the rest and are
 * stored as raw bits.
 */
#include "platform/d3d8/state_table.h"

#include <cstring>

namespace d3d8 {
namespace {

D3DMATRIX Identity() {
  D3DMATRIX m{};
  m._11 = m._22 = m._33 = m._44 = 1.0f;
  return m;
}

void ResetRenderStates(std::array<DWORD, kRenderStateCount>& rs, bool autoDepthStencil,
                       float maxPointSize) {
  // States not set below stay 0, which reads as FALSE for switches such as alpha blending and as
  // 0.0f for float states such as fog start.
  rs.fill(0);
  rs[D3DRS_ZENABLE] = autoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
  rs[D3DRS_FILLMODE] = D3DFILL_SOLID;
  rs[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
  rs[D3DRS_ZWRITEENABLE] = TRUE;
  rs[D3DRS_LASTPIXEL] = TRUE;
  rs[D3DRS_SRCBLEND] = D3DBLEND_ONE;
  rs[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
  rs[D3DRS_CULLMODE] = D3DCULL_CCW;
  rs[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
  rs[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
  // Stored as the bit pattern 0x3F800000; a plain integer 1 would read back as a tiny fraction
  // close to zero.
  rs[D3DRS_FOGEND] = BitsFromFloat(1.0f);
  rs[D3DRS_FOGDENSITY] = BitsFromFloat(1.0f);
  rs[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
  rs[D3DRS_CLIPPING] = TRUE;
  rs[D3DRS_LIGHTING] = TRUE;
  rs[D3DRS_COLORVERTEX] = TRUE;
  rs[D3DRS_LOCALVIEWER] = TRUE;
  rs[D3DRS_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
  rs[D3DRS_SPECULARMATERIALSOURCE] = D3DMCS_COLOR2;
  rs[D3DRS_AMBIENTMATERIALSOURCE] = D3DMCS_MATERIAL;
  rs[D3DRS_EMISSIVEMATERIALSOURCE] = D3DMCS_MATERIAL;
  rs[D3DRS_POINTSIZE] = BitsFromFloat(1.0f);
  rs[D3DRS_POINTSIZE_MIN] = BitsFromFloat(1.0f);
  // Direct3D 9 documents 64 here; the sprites are quads, so the layer's own limit
  // (the caps' MaxPointSize) is the default: a 510-pixel sprite is drawn 510 wide.
  rs[D3DRS_POINTSIZE_MAX] = BitsFromFloat(maxPointSize);
  rs[D3DRS_POINTSCALE_A] = BitsFromFloat(1.0f);
  rs[D3DRS_MULTISAMPLEANTIALIAS] = TRUE;
  // One bit each for red, green, blue and alpha.
  rs[D3DRS_COLORWRITEENABLE] = 0xF;
  rs[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
}

void ResetStageStates(std::array<std::array<DWORD, kStageStateCount>, kStageCount>& stages) {
  for (int s = 0; s < kStageCount; ++s) {
    auto& st = stages[s];
    st.fill(0);
    // Only stage 0 is active by default: it multiplies texture by current colour and takes alpha
    // from the texture. The later stages are disabled but still get full arguments and filters.
    st[D3DTSS_COLOROP] = s == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    st[D3DTSS_ALPHAOP] = s == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    st[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    st[D3DTSS_COLORARG2] = D3DTA_CURRENT;
    st[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    st[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    // Each stage starts with the coordinate set of its own number, so stage 2 reads set 2.
    st[D3DTSS_TEXCOORDINDEX] = static_cast<DWORD>(s);
    st[D3DTSS_ADDRESSU] = D3DTADDRESS_WRAP;
    st[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
    st[D3DTSS_MAGFILTER] = D3DTEXF_POINT;
    st[D3DTSS_MINFILTER] = D3DTEXF_POINT;
    st[D3DTSS_MIPFILTER] = D3DTEXF_NONE;
  }
}

}  // namespace

// Must cover every state that ResetRenderStates writes through BitsFromFloat; a state missing here
// would be taken for an integer.
bool IsFloatRenderState(D3DRENDERSTATETYPE state) {
  switch (state) {
    case D3DRS_FOGSTART:
    case D3DRS_FOGEND:
    case D3DRS_FOGDENSITY:
    case D3DRS_POINTSIZE:
    case D3DRS_POINTSIZE_MIN:
    case D3DRS_POINTSIZE_MAX:
    case D3DRS_POINTSCALE_A:
    case D3DRS_POINTSCALE_B:
    case D3DRS_POINTSCALE_C:
      return true;
    default:
      return false;
  }
}

float FloatFromBits(DWORD bits) {
  float value;
  // Copying the bytes avoids the undefined behaviour of reading a DWORD through a float pointer.
  // 0x3F800000 gives 1.0f, and BitsFromFloat turns it back exactly.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

DWORD BitsFromFloat(float value) {
  DWORD bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The groups draw from one counter, so each gets its own new number: after version 10, the six
// groups hold 11 to 16.
void StateTable::BumpAll() {
  for (int g = 0; g < kUniformGroupCount; ++g) Bump(static_cast<UniformGroup>(g));
}

// Leaves the viewport values as they are, though its dirty bit is set with the others. Versions go
// on rising instead of restarting at 0, because a restarted number could look older than a copy
// already uploaded.
void ResetToDefaults(StateTable& table, bool autoDepthStencil, float maxPointSize) {
  ResetRenderStates(table.render, autoDepthStencil, maxPointSize);
  ResetStageStates(table.stage);
  table.view = table.projection = table.world = table.world1 = Identity();
  table.lights.clear();
  table.material = D3DMATERIAL8{};
  table.textures.fill(nullptr);
  table.fvf = 0;
  table.stream = nullptr;
  table.stride = 0;
  table.indices = nullptr;
  table.baseVertexIndex = 0;
  table.dirty = kDirtyAll;
  table.BumpAll();
}

// A result with one value names GL groups only and leaves uniformGroup at kUniformGroupCount. That
// is one past the last entry of versions, so test for it before calling Bump.
StateEffect EffectOfRenderState(D3DRENDERSTATETYPE state) {
  switch (state) {
    case D3DRS_ALPHABLENDENABLE:
    case D3DRS_SRCBLEND:
    case D3DRS_DESTBLEND:
    case D3DRS_BLENDOP:
    case D3DRS_COLORWRITEENABLE:
      return {kDirtyBlend};
    case D3DRS_ZENABLE:
    case D3DRS_ZWRITEENABLE:
    case D3DRS_ZFUNC:
      return {kDirtyDepth};
    case D3DRS_CULLMODE:
    case D3DRS_FILLMODE:
      return {kDirtyRaster};
    case D3DRS_SHADEMODE:
    case D3DRS_ALPHATESTENABLE:
    case D3DRS_ALPHAFUNC:
    case D3DRS_LIGHTING:
    case D3DRS_SPECULARENABLE:
    case D3DRS_COLORVERTEX:
    case D3DRS_LOCALVIEWER:
    case D3DRS_NORMALIZENORMALS:
    case D3DRS_DIFFUSEMATERIALSOURCE:
    case D3DRS_SPECULARMATERIALSOURCE:
    case D3DRS_AMBIENTMATERIALSOURCE:
    case D3DRS_EMISSIVEMATERIALSOURCE:
    case D3DRS_VERTEXBLEND:
    case D3DRS_POINTSPRITEENABLE:
    case D3DRS_POINTSCALEENABLE:
      // These choose the shader itself, while the values it reads go through uniforms below: the
      // alpha function is shading, the alpha reference a uniform.
      return {kDirtyShading};
    case D3DRS_AMBIENT:
      return {0, kUniformMaterial};
    case D3DRS_TEXTUREFACTOR:
    case D3DRS_ALPHAREF:
      return {0, kUniformPixel};
    case D3DRS_POINTSIZE:
    case D3DRS_POINTSIZE_MIN:
    case D3DRS_POINTSIZE_MAX:
    case D3DRS_POINTSCALE_A:
    case D3DRS_POINTSCALE_B:
    case D3DRS_POINTSCALE_C:
      return {0, kUniformPoint};
    default:
      return {};  // kept, no effect on drawing (fog, edge antialiasing, dithering...)
  }
}

StateEffect EffectOfStageState(D3DTEXTURESTAGESTATETYPE state) {
  switch (state) {
    case D3DTSS_ADDRESSU:
    case D3DTSS_ADDRESSV:
    case D3DTSS_MAGFILTER:
    case D3DTSS_MINFILTER:
    case D3DTSS_MIPFILTER:
      return {kDirtySamplers};
    // Stage states not listed above, such as the colour and alpha operations, count as shading
    // changes.
    default:
      return {kDirtyShading};
  }
}

}  // namespace d3d8
