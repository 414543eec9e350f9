// The state setters: each records into the state table and marks what it changes;
// nothing reaches GL before the next draw.
#include "platform/d3d8/device_core.h"
#include "platform/d3d8/gl_convert.h"

namespace {

// Keeps the device's state between draws and works out what each change affects. Two kinds of mark
// are left: dirty bits for groups of state, and a bump for each uniform group whose values
// changed. Many setters first compare with the stored value, so that repeating a state costs the
// next draw nothing. Getters answer from the table and never ask GL. Textures and buffers are held
// as plain pointers that the table does not own.
bool MatricesEqual(const D3DMATRIX& a, const D3DMATRIX& b) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      if (a.m[r][c] != b.m[r][c]) return false;
    }
  }
  return true;
}

}  // namespace

// The trace comes before the checks, so refused calls appear in it too.
HRESULT IDirect3DDevice8::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  d3d8::DeviceCore& core = *core_;
  core.Trace([&] { return d3d8::trace::RenderState(state, value); });
  // This must precede the table access, since the state number is used directly as an index.
  if (state >= static_cast<DWORD>(d3d8::kRenderStateCount)) return D3DERR_INVALIDCALL;
  // A refused value leaves the stored one in place, so GetRenderState goes on returning the last
  // accepted value.
  if (!d3d8::IsSupportedRenderStateValue(state, value)) {
    d3d8::ReportUnsupported(d3d8::RenderStateName(state) != nullptr ? d3d8::RenderStateName(state) : "render state",
                            value);
    return D3DERR_INVALIDCALL;
  }
  DWORD& slot = core.state.render[state];
  // Returning here leaves the marks alone, so setting a state to the value it already has causes
  // no work at the next draw.
  if (slot == value) return D3D_OK;
  slot = value;
  const d3d8::StateEffect effect = d3d8::EffectOfRenderState(state);
  // Bits are added, never replaced, because several setters may run before one draw.
  core.state.dirty |= effect.dirty;
  // kUniformGroupCount stands for no group. Without this test Bump would be given a number one
  // past the last group.
  if (effect.uniformGroup != d3d8::kUniformGroupCount) {
    core.state.Bump(static_cast<d3d8::UniformGroup>(effect.uniformGroup));
  }
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
  if (value == nullptr || state >= static_cast<DWORD>(d3d8::kRenderStateCount)) return D3DERR_INVALIDCALL;
  *value = core_->state.render[state];
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
  d3d8::DeviceCore& core = *core_;
  core.Trace([&] { return d3d8::trace::TextureStageState(stage, type, value); });
  // Both numbers index the two-dimensional stage table, so both are checked before it is touched.
  if (stage >= static_cast<DWORD>(d3d8::kStageCount) || type >= static_cast<DWORD>(d3d8::kStageStateCount)) {
    return D3DERR_INVALIDCALL;
  }
  if (!d3d8::IsSupportedStageStateValue(type, value)) {
    d3d8::ReportUnsupported(d3d8::StageStateName(type) != nullptr ? d3d8::StageStateName(type) : "stage state",
                            value);
    return D3DERR_INVALIDCALL;
  }
  DWORD& slot = core.state.stage[stage][type];
  if (slot == value) return D3D_OK;
  slot = value;
  // Only the dirty bits of the effect are used: a stage state bumps no uniform group here.
  core.state.dirty |= d3d8::EffectOfStageState(type).dirty;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) {
  if (value == nullptr || stage >= static_cast<DWORD>(d3d8::kStageCount) ||
      type >= static_cast<DWORD>(d3d8::kStageStateCount)) {
    return D3DERR_INVALIDCALL;
  }
  *value = core_->state.stage[stage][type];
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix) {
  d3d8::DeviceCore& core = *core_;
  // The null check precedes the trace because the trace reads the matrix.
  if (matrix == nullptr) return D3DERR_INVALIDCALL;
  core.Trace([&] { return d3d8::trace::Transform(type, *matrix); });
  D3DMATRIX* slot = nullptr;
  switch (type) {
    case D3DTS_VIEW: slot = &core.state.view; break;
    case D3DTS_PROJECTION: slot = &core.state.projection; break;
    case D3DTS_WORLD: slot = &core.state.world; break;
    case D3DTS_WORLD1: slot = &core.state.world1; break;
    // The table has room for four matrices: view, projection and two world matrices. Any other
    // type is reported and changes nothing.
    default: d3d8::ReportUnsupported("transform", type); return D3DERR_INVALIDCALL;
  }
  // The comparison is by float value: 0 and -0 count as equal, while a matrix holding a NaN never
  // matches and is stored and bumped each time.
  if (MatricesEqual(*slot, *matrix)) return D3D_OK;
  *slot = *matrix;
  core.state.Bump(d3d8::kUniformTransforms);
  if (type == D3DTS_VIEW) core.state.Bump(d3d8::kUniformLights);  // lights live in camera space
  return D3D_OK;
}

// Unlike SetTransform, an unknown type fails here without a report, and *matrix is left untouched.
HRESULT IDirect3DDevice8::GetTransform(D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix) {
  if (matrix == nullptr) return D3DERR_INVALIDCALL;
  const d3d8::StateTable& s = core_->state;
  switch (type) {
    case D3DTS_VIEW: *matrix = s.view; return D3D_OK;
    case D3DTS_PROJECTION: *matrix = s.projection; return D3D_OK;
    case D3DTS_WORLD: *matrix = s.world; return D3D_OK;
    case D3DTS_WORLD1: *matrix = s.world1; return D3D_OK;
    default: return D3DERR_INVALIDCALL;
  }
}

HRESULT IDirect3DDevice8::SetLight(DWORD index, const D3DLIGHT8* light) {
  d3d8::DeviceCore& core = *core_;
  if (light == nullptr) return D3DERR_INVALIDCALL;
  core.Trace([&] { return d3d8::trace::Light(index, *light); });
  // The index limit also bounds memory, since the table grows to index + 1 entries: at most 65536.
  if (light->Type < D3DLIGHT_POINT || light->Type > D3DLIGHT_DIRECTIONAL || index > 0xFFFF) {
    return D3DERR_INVALIDCALL;
  }
  auto& lights = core.state.lights;
  // Setting light 5 in an empty table makes six entries, 0 to 5, and the five before it are only
  // default-constructed.
  if (index >= lights.size()) lights.resize(index + 1);
  lights[index].light = *light;
  if (lights[index].enabled) core.state.Bump(d3d8::kUniformLights);
  return D3D_OK;
}

HRESULT IDirect3DDevice8::LightEnable(DWORD index, BOOL enable) {
  d3d8::DeviceCore& core = *core_;
  core.Trace([&] { return d3d8::trace::LightEnable(index, enable); });
  if (index > 0xFFFF) return D3DERR_INVALIDCALL;
  auto& lights = core.state.lights;
  if (index >= lights.size()) {
    // A light enabled before it was set is Direct3D's default light: white,
    // directional, pointing along +z.
    lights.resize(index + 1);
    D3DLIGHT8& fresh = lights[index].light;
    fresh.Type = D3DLIGHT_DIRECTIONAL;
    fresh.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 0.0f};
    fresh.Direction = D3DVECTOR{0.0f, 0.0f, 1.0f};
  }
  // Any nonzero BOOL means on, so 1 and -1 are the same state and do not count as a change.
  const bool on = enable != 0;
  if (lights[index].enabled == on) return D3D_OK;
  lights[index].enabled = on;
  core.state.dirty |= d3d8::kDirtyShading;  // the key holds the active lights' types
  // This also picks up a SetLight made while the light was off, since SetLight bumps the group
  // only for enabled lights.
  core.state.Bump(d3d8::kUniformLights);
  return D3D_OK;
}

// There is no comparison with the stored material, so every call with a material bumps the group,
// even for equal values.
HRESULT IDirect3DDevice8::SetMaterial(const D3DMATERIAL8* material) {
  d3d8::DeviceCore& core = *core_;
  if (material == nullptr) return D3DERR_INVALIDCALL;
  core.Trace([&] { return d3d8::trace::Material(*material); });
  core.state.material = *material;
  core.state.Bump(d3d8::kUniformMaterial);
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetTexture(DWORD stage, IDirect3DTexture8* texture) {
  d3d8::DeviceCore& core = *core_;
  core.Trace([&] {
    return "SetTexture(" + std::to_string(stage) + ", " +
           (texture != nullptr ? texture->Storage().Name() : std::string("null")) + ")";
  });
  if (stage >= static_cast<DWORD>(d3d8::kStageCount)) return D3DERR_INVALIDCALL;
  // The slot is a reference into the table, so assigning it below changes the stage. Null is valid
  // and empties the stage.
  IDirect3DTexture8*& slot = core.state.textures[stage];
  if (slot == texture) return D3D_OK;
  // With or without a texture changes the shader; one texture for another does not.
  if ((slot == nullptr) != (texture == nullptr)) core.state.dirty |= d3d8::kDirtyShading;
  slot = texture;
  core.state.dirty |= d3d8::kDirtyTextures;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetViewport(const D3DVIEWPORT8* viewport) {
  d3d8::DeviceCore& core = *core_;
  if (viewport == nullptr) return D3DERR_INVALIDCALL;
  core.Trace([&] {
    return "SetViewport(" + std::to_string(viewport->X) + ", " + std::to_string(viewport->Y) + ", " +
           std::to_string(viewport->Width) + ", " + std::to_string(viewport->Height) + ")";
  });
  // The limits are those of the colour target in use now, so when both change, SetRenderTarget has
  // to come first.
  const D3DSURFACE_DESC& target = core.targets.Colour()->Info().desc;
  if (viewport->Width == 0 || viewport->Height == 0 || viewport->X + viewport->Width > target.Width ||
      viewport->Y + viewport->Height > target.Height) {
    return D3DERR_INVALIDCALL;
  }
  core.state.viewport = *viewport;
  core.state.dirty |= d3d8::kDirtyViewport;
  core.state.Bump(d3d8::kUniformViewport);
  // Direct3D's point scaling multiplies by the viewport height, so the point uniforms depend on
  // the viewport as well.
  core.state.Bump(d3d8::kUniformPoint);
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetViewport(D3DVIEWPORT8* viewport) {
  if (viewport == nullptr) return D3DERR_INVALIDCALL;
  *viewport = core_->state.viewport;
  return D3D_OK;
}

// The handle is taken as a vertex format code, and one that DecodeVertexFormat rejects leaves the
// old format in force.
HRESULT IDirect3DDevice8::SetVertexShader(DWORD fvf) {
  d3d8::DeviceCore& core = *core_;
  core.Trace([&] { return "SetVertexShader(" + d3d8::trace::Hex(fvf) + ")"; });
  if (!d3d8::DecodeVertexFormat(fvf).valid) {
    d3d8::ReportUnsupported("vertex format", fvf);
    return D3DERR_INVALIDCALL;
  }
  if (core.state.fvf == fvf) return D3D_OK;
  core.state.fvf = fvf;
  // A new vertex format can call for a different shader, so the shading choice is marked as well
  // as the format stored.
  core.state.dirty |= d3d8::kDirtyShading;
  return D3D_OK;
}

// Zero, meaning the fixed-function pipeline, is the only handle accepted. Nothing is stored,
// because there is no other choice to remember.
HRESULT IDirect3DDevice8::SetPixelShader(DWORD handle) {
  core_->Trace([&] { return "SetPixelShader(" + std::to_string(handle) + ")"; });
  if (handle != 0) {
    d3d8::ReportUnsupported("pixel shader", handle);
    return D3DERR_INVALIDCALL;
  }
  return D3D_OK;
}

// Only stream 0 exists. No mark is left for a new buffer or stride, so a draw has to take both
// from the table rather than wait for a dirty bit.
HRESULT IDirect3DDevice8::SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) {
  d3d8::DeviceCore& core = *core_;
  core.Trace([&] {
    return "SetStreamSource(" + std::to_string(stream) + ", " +
           (buffer != nullptr ? buffer->Storage().Name() : std::string("null")) + ", " + std::to_string(stride) + ")";
  });
  if (stream != 0) return D3DERR_INVALIDCALL;
  core.state.stream = buffer;
  core.state.stride = stride;
  return D3D_OK;
}

// Direct3D 8 adds the base to each index at draw time: with a base of 100, index 3 names vertex
// 103. As with the stream, no mark is left.
HRESULT IDirect3DDevice8::SetIndices(IDirect3DIndexBuffer8* buffer, UINT baseVertexIndex) {
  d3d8::DeviceCore& core = *core_;
  core.Trace([&] {
    return "SetIndices(" + (buffer != nullptr ? buffer->Storage().Name() : std::string("null")) + ", " +
           std::to_string(baseVertexIndex) + ")";
  });
  core.state.indices = buffer;
  core.state.baseVertexIndex = baseVertexIndex;
  return D3D_OK;
}
