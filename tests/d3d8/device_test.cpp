// The Direct3D object and the device's frame calls: display modes from the host,
// capabilities, the call trace, presenting and reading back, call validation.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/d3d8/call_trace.h"
#include "tests/d3d8/device_fixture.h"

namespace d3d8_test {
namespace {

TEST(D3d8Direct3D, ModesComeFromTheHostWithTheirFormats) {
  host::OfflineHost::Options options;
  // The expected table shows the mapping: 32 bits become A8R8G8B8 when the last field is true and
  // X8R8G8B8 otherwise, 24 bits become R8G8B8 and 16 bits R5G6B5. The modes keep the host's order,
  // repeated sizes included.
  options.modes = {{640, 480, 60, 32, false}, {800, 600, 0, 32, false}, {1024, 768, 75, 32, true},
                   {1024, 768, 60, 24, false}, {800, 600, 60, 16, false}};
  host::OfflineHost host(options);
  host::SetCurrentHost(&host);
  IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
  ASSERT_NE(d3d, nullptr);
  ASSERT_EQ(d3d->GetAdapterModeCount(D3DADAPTER_DEFAULT), 5u);
  struct Expected {
    UINT width, height, refresh;
    D3DFORMAT format;
  };
  const Expected expected[5] = {{640, 480, 60, D3DFMT_X8R8G8B8}, {800, 600, 60, D3DFMT_X8R8G8B8},
                                {1024, 768, 75, D3DFMT_A8R8G8B8}, {1024, 768, 60, D3DFMT_R8G8B8},
                                {800, 600, 60, D3DFMT_R5G6B5}};
  for (UINT i = 0; i < 5; ++i) {
    D3DDISPLAYMODE mode{};
    ASSERT_EQ(d3d->EnumAdapterModes(D3DADAPTER_DEFAULT, i, &mode), D3D_OK);
    EXPECT_EQ(mode.Width, expected[i].width) << "mode " << i;
    EXPECT_EQ(mode.Height, expected[i].height) << "mode " << i;
    EXPECT_EQ(mode.RefreshRate, expected[i].refresh) << "mode " << i << " (no rate reported counts as 60)";
    EXPECT_EQ(mode.Format, expected[i].format) << "mode " << i;
  }
  D3DDISPLAYMODE mode{};
  // Five modes have indices 0 to 4, so 5 is the first one out of range.
  EXPECT_EQ(d3d->EnumAdapterModes(D3DADAPTER_DEFAULT, 5, &mode), D3DERR_INVALIDCALL);
  // Only adapter 0 exists; asking about another gives a count of zero.
  EXPECT_EQ(d3d->GetAdapterModeCount(1), 0u);
  D3DCAPS8 caps{};
  ASSERT_EQ(d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps), D3D_OK);
  EXPECT_NE(caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT, 0u);
  // These are lower bounds, so a driver that offers more still passes.
  EXPECT_GE(caps.MaxPointSize, 510.0f);
  EXPECT_GE(caps.MaxActiveLights, 8u);
  EXPECT_EQ(Direct3DCreate8(D3D_SDK_VERSION + 1), nullptr);
  // The host is a local variable: the Direct3D object is released and the current-host pointer
  // cleared while it still exists.
  d3d->Release();
  host::SetCurrentHost(nullptr);
}

class D3d8Device : public DeviceTest {};

TEST_F(D3d8Device, FreshDeviceHasDirect3dDefaults) {
  struct RenderDefault {
    D3DRENDERSTATETYPE state;
    DWORD value;
  };
  const float one = 1.0f;
  // Float render states travel as the bit pattern of the float in a DWORD, so 1.0f is stored as
  // 0x3F800000, not as 1. Copying the bytes avoids reading a float through a DWORD pointer.
  DWORD oneBits;
  std::memcpy(&oneBits, &one, sizeof oneBits);
  const RenderDefault defaults[] = {
      {D3DRS_ZENABLE, TRUE},  // with the automatic depth buffer
      {D3DRS_ZWRITEENABLE, TRUE},       {D3DRS_CULLMODE, D3DCULL_CCW},         {D3DRS_LIGHTING, TRUE},
      {D3DRS_SHADEMODE, D3DSHADE_GOURAUD}, {D3DRS_FILLMODE, D3DFILL_SOLID},    {D3DRS_SRCBLEND, D3DBLEND_ONE},
      {D3DRS_DESTBLEND, D3DBLEND_ZERO}, {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},      {D3DRS_TEXTUREFACTOR, 0xFFFFFFFF},
      {D3DRS_SPECULARENABLE, FALSE},    {D3DRS_LOCALVIEWER, TRUE},             {D3DRS_COLORVERTEX, TRUE},
      {D3DRS_POINTSIZE, oneBits},       {D3DRS_BLENDOP, D3DBLENDOP_ADD},       {D3DRS_AMBIENT, 0}};
  for (const RenderDefault& d : defaults) {
    // The starting value matches none of the defaults, so a getter that reports success without
    // writing is caught.
    DWORD value = 0xDEADBEEF;
    ASSERT_EQ(device_->GetRenderState(d.state, &value), D3D_OK);
    EXPECT_EQ(value, d.value) << d3d8::RenderStateName(d.state);
  }
  DWORD value = 0;
  // Each stage's coordinate index defaults to its own number, so a stage other than 0 is needed to
  // tell this from a plain zero.
  device_->GetTextureStageState(1, D3DTSS_TEXCOORDINDEX, &value);
  EXPECT_EQ(value, 1u) << "stage 1 reads set 1";
  device_->GetTextureStageState(1, D3DTSS_COLOROP, &value);
  EXPECT_EQ(value, static_cast<DWORD>(D3DTOP_DISABLE));
  device_->GetTextureStageState(0, D3DTSS_ALPHAOP, &value);
  EXPECT_EQ(value, static_cast<DWORD>(D3DTOP_SELECTARG1));
}

TEST_F(D3d8Device, CallTraceRecordsCallsInOrder) {
  IDirect3DVertexBuffer8* quad = nullptr;
  // Four vertices of 28 bytes, the size of a ScreenVertex quad. It is created before the trace
  // starts, yet the trace still names it vertexbuffer#1.
  ASSERT_EQ(device_->CreateVertexBuffer(112, 0, 0x144, D3DPOOL_MANAGED, &quad), D3D_OK);
  device_->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);  // before the trace is on
  device_->EnableCallTrace(true);
  const float size = 510.0f;
  DWORD sizeBits;
  std::memcpy(&sizeBits, &size, sizeof sizeBits);
  device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  device_->BeginScene();
  device_->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  device_->SetRenderState(D3DRS_AMBIENT, 0xFF303030);
  device_->SetRenderState(D3DRS_POINTSIZE, sizeBits);
  device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
  device_->SetTexture(0, nullptr);
  device_->SetVertexShader(0x144);
  device_->SetStreamSource(0, quad, 28);
  device_->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
  device_->EndScene();
  device_->Present(nullptr, nullptr, nullptr, nullptr);
  device_->EnableCallTrace(false);
  device_->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);  // after it is off
  // Arguments are printed by their meaning: the ambient colour in hexadecimal, the point size as
  // the float 510 rather than its bits, and the buffer by number, since an address would change
  // from run to run. The clear flags 0x3 are target (1) plus depth (2). The two ZWRITEENABLE calls
  // with FALSE are absent because they fall outside the traced span.
  const std::vector<std::string> expected = {
      "Clear(0, null, 0x3, 0xFF000000, 1, 0)",
      "BeginScene()",
      "SetRenderState(D3DRS_ZWRITEENABLE, 1)",
      "SetRenderState(D3DRS_AMBIENT, 0xFF303030)",
      "SetRenderState(D3DRS_POINTSIZE, 510)",
      "SetTextureStageState(0, D3DTSS_ALPHAARG1, 0)",
      "SetTexture(0, null)",
      "SetVertexShader(0x144)",
      "SetStreamSource(0, vertexbuffer#1, 28)",
      "DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2)",
      "EndScene()",
      "Present()"};
  // Switching the trace off stops recording but keeps the lines; ClearCallTrace is what empties
  // them.
  EXPECT_EQ(device_->CallTrace(), expected);
  EXPECT_EQ(d3d8::trace::RenderState(D3DRS_ZWRITEENABLE, 1), expected[2]);
  device_->ClearCallTrace();
  EXPECT_TRUE(device_->CallTrace().empty());
}

// Uses a different clear colour on each side of Present, so the presented frame and the back
// buffer being drawn cannot be mistaken for each other.
TEST_F(D3d8Device, PresentKeepsTheFinishedFrameReadable) {
  std::vector<uint32_t> pixels;
  EXPECT_FALSE(device_->ReadPresentedFrame(pixels)) << "nothing presented yet";
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF123456, 1.0f, 0);
  ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF654321, 1.0f, 0);  // the next frame
  ASSERT_TRUE(device_->ReadPresentedFrame(pixels));
  ASSERT_EQ(pixels.size(), static_cast<size_t>(width_) * height_);
  // The first and last pixels are opposite corners of the frame.
  EXPECT_EQ(pixels[0], 0xFF123456u);
  EXPECT_EQ(pixels.back(), 0xFF123456u);
  ASSERT_TRUE(device_->ReadBackBuffer(pixels));
  EXPECT_EQ(pixels[0], 0xFF654321u);
}

// Skipped drawing leaves the back buffers as they were, answers every call as a drawing
// device does, and keeps the states set meanwhile for the first draw after it.
TEST_F(D3d8Device, SkippedDrawsAndClearsDrawNothingButKeepTheirChecksAndStates) {
  UseScreenStates();
  // Two frames are presented because the back buffers alternate: blue goes into one and green into
  // the other. The skipped frame then lands on the blue one, and after its Present the green one
  // is current again. Only the left half is coloured, so x = 32 probes the quad and x = 96 the
  // black clear.
  for (const D3DCOLOR left : {0xFF0000FFu, 0xFF00FF00u}) {  // one frame in each back buffer
    ASSERT_EQ(device_->BeginScene(), D3D_OK);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    DrawScreenQuad(0, 0, 64, 128, left);
    ASSERT_EQ(device_->EndScene(), D3D_OK);
    ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  }

  device_->SkipDrawing(true);
  ASSERT_EQ(device_->BeginScene(), D3D_OK);
  // White would show at both probes if this clear were carried out.
  EXPECT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0), D3D_OK);
  EXPECT_EQ(device_->Clear(0, nullptr, D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0, 1.0f, 0), D3D_OK);
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  // DrawScreenQuad itself expects D3D_OK, so this also checks that a skipped draw reports success.
  DrawScreenQuad(0, 0, 128, 128, 0xFF808080);
  // Left unfilled: with drawing skipped its size matters, not its contents.
  IDirect3DVertexBuffer8* quad = nullptr;
  ASSERT_EQ(device_->CreateVertexBuffer(112, 0, 0x144, D3DPOOL_MANAGED, &quad), D3D_OK);
  device_->SetVertexShader(0x144);
  device_->SetStreamSource(0, quad, 28);
  // A fan of n triangles needs n + 2 vertices, so 3 triangles need 5 and the 112-byte buffer holds
  // 4.
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 3), D3DERR_INVALIDCALL) << "five vertices in a four";
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2), D3D_OK);
  ASSERT_EQ(device_->EndScene(), D3D_OK);
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2), D3DERR_INVALIDCALL) << "outside a scene";
  ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(device_->ReadPresentedFrame(pixels));
  EXPECT_EQ(PixelAt(pixels, 32, 64), 0xFF0000FFu) << "the skipped frame's buffer holds the first frame still";
  EXPECT_EQ(PixelAt(pixels, 96, 64), 0xFF000000u);
  ASSERT_TRUE(device_->ReadBackBuffer(pixels));
  EXPECT_EQ(PixelAt(pixels, 32, 64), 0xFF00FF00u) << "the next one holds the second";

  // Drawn again: the additive blend set while skipping adds red to the green.
  device_->SkipDrawing(false);
  ASSERT_EQ(device_->BeginScene(), D3D_OK);
  // There is no Clear before this draw, because the green left in the buffer is the destination of
  // the blend. With ONE and ONE, 0xFF00FF00 plus 0xFFFF0000 saturates to 0xFFFFFF00. Had the blend
  // states been lost, x = 32 would read plain red; x = 96 reads red either way, since its
  // destination is black.
  DrawScreenQuad(0, 0, 128, 128, 0xFFFF0000);
  ASSERT_EQ(device_->EndScene(), D3D_OK);
  pixels = Pixels();
  EXPECT_EQ(PixelAt(pixels, 32, 64), 0xFFFFFF00u);
  EXPECT_EQ(PixelAt(pixels, 96, 64), 0xFFFF0000u);
}

TEST_F(D3d8Device, ClearRectsAreClippedToTheViewport) {
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  // The right and bottom edges are exclusive. On the 128 x 128 target the first rectangle covers 0
  // to 9 and the second 100 to 127 in both directions, so the probes sit on either side of those
  // edges.
  const D3DRECT rects[2] = {{-20, -20, 10, 10}, {100, 100, 400, 400}};
  ASSERT_EQ(device_->Clear(2, rects, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0), D3D_OK);
  const std::vector<uint32_t> pixels = Pixels();
  EXPECT_EQ(PixelAt(pixels, 9, 9), 0xFFFFFFFFu);
  EXPECT_EQ(PixelAt(pixels, 10, 10), 0xFF000000u);
  EXPECT_EQ(PixelAt(pixels, 127, 127), 0xFFFFFFFFu);
  EXPECT_EQ(PixelAt(pixels, 99, 127), 0xFF000000u);
}

// Walks one device through a scene in which refused calls are mixed with valid ones. The order
// matters: a refused call must leave the state as it was, and the valid calls after it show that.
TEST_F(D3d8Device, CallsOutOfOrderOrOutOfRangeFail) {
  IDirect3DVertexBuffer8* quad = nullptr;
  ASSERT_EQ(device_->CreateVertexBuffer(112, 0, 0x144, D3DPOOL_MANAGED, &quad), D3D_OK);
  device_->SetVertexShader(0x144);
  device_->SetStreamSource(0, quad, 28);
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2), D3DERR_INVALIDCALL) << "outside a scene";
  EXPECT_EQ(device_->EndScene(), D3DERR_INVALIDCALL);
  ASSERT_EQ(device_->BeginScene(), D3D_OK);
  // The refused second BeginScene leaves the first scene open, so the valid draw below still
  // succeeds.
  EXPECT_EQ(device_->BeginScene(), D3DERR_INVALIDCALL);
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 3), D3DERR_INVALIDCALL) << "five vertices in a four";
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2), D3D_OK);
  EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 1), D3DERR_INVALIDCALL) << "no indices";
  IDirect3DIndexBuffer8* indices = nullptr;
  // Six bytes hold three 16-bit indices, one triangle.
  ASSERT_EQ(device_->CreateIndexBuffer(6, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices), D3D_OK);
  BYTE* data = nullptr;
  ASSERT_EQ(indices->Lock(0, 0, &data, 0), D3D_OK);
  const uint16_t beyond[3] = {0, 1, 4};
  std::memcpy(data, beyond, sizeof beyond);
  indices->Unlock();
  device_->SetIndices(indices, 0);
  // The vertex count of 5 admits indices 0 to 4, so the call's own range does not rule out index
  // 4. The refusal has to come from comparing the index with the vertex buffer, whose last vertex
  // is 3.
  EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 5, 0, 1), D3DERR_INVALIDCALL)
      << "index 4 in a buffer of four vertices";
  // This refusal also keeps the scene open, which is why EndScene succeeds next.
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL) << "inside a scene";
  EXPECT_EQ(device_->EndScene(), D3D_OK);
  // The cull modes are 1 to 3. The read below starts from 0, so finding D3DCULL_CCW shows that the
  // default survived.
  EXPECT_EQ(device_->SetRenderState(D3DRS_CULLMODE, 7), D3DERR_INVALIDCALL) << "no such cull mode";
  DWORD cull = 0;
  device_->GetRenderState(D3DRS_CULLMODE, &cull);
  EXPECT_EQ(cull, static_cast<DWORD>(D3DCULL_CCW)) << "an unsupported value is ignored";
  // Stage 4 is refused by this device, although Direct3D 8 numbers its stages up to 7.
  EXPECT_EQ(device_->SetTextureStageState(4, D3DTSS_COLOROP, D3DTOP_MODULATE), D3DERR_INVALIDCALL);
  EXPECT_EQ(device_->SetPixelShader(1), D3DERR_INVALIDCALL);
}

// A new device draws from the default states whatever the device before it left
// in GL: no depth writes, no depth test and additive blending here.
TEST_F(D3d8Device, StartsFromTheDefaultsWhateverTheOneBeforeLeft) {
  // `out` is a reference to an array of four, so the caller's arrays keep their size and sizeof
  // can be passed to DrawVertices.
  const auto quad = [](float z, D3DCOLOR colour, ScreenVertex (&out)[4]) {
    // The corners run clockwise on the screen, where y points down, so the default D3DCULL_CCW
    // keeps the quad. It spans 16 to 112, which covers the probe at (64, 64).
    const ScreenVertex corners[4] = {{16, 16, z, 1, colour, 0, 0}, {112, 16, z, 1, colour, 0, 0},
                                     {112, 112, z, 1, colour, 0, 0}, {16, 112, z, 1, colour, 0, 0}};
    std::memcpy(out, corners, sizeof corners);
  };
  ScreenVertex near[4], far[4];
  quad(0.2f, 0xFF00FF00, near);
  quad(0.8f, 0xFFFF0000, far);
  ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0), D3D_OK);
  ASSERT_EQ(device_->BeginScene(), D3D_OK);
  device_->SetRenderState(D3DRS_LIGHTING, FALSE);
  device_->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  device_->SetRenderState(D3DRS_ZENABLE, FALSE);
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  // The first device draws with depth off and additive blending on, so those are the last states
  // it drew with.
  DrawVertices(D3DPT_TRIANGLEFAN, 2, near, sizeof near, 0x144, sizeof(ScreenVertex));
  ASSERT_EQ(device_->EndScene(), D3D_OK);

  // Called by hand to replace the device within one test; the framework's own call after the body
  // then releases the second one.
  TearDown();
  OpenDevice(128, 128);
  ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0), D3D_OK);
  ASSERT_EQ(device_->BeginScene(), D3D_OK);
  // Lighting is the only state set here, because depth and blending must come from the defaults
  // under test.
  device_->SetRenderState(D3DRS_LIGHTING, FALSE);
  DrawVertices(D3DPT_TRIANGLEFAN, 2, near, sizeof near, 0x144, sizeof(ScreenVertex));
  DrawVertices(D3DPT_TRIANGLEFAN, 2, far, sizeof far, 0x144, sizeof(ScreenVertex));
  ASSERT_EQ(device_->EndScene(), D3D_OK);
  // A leftover state would change the colour: without depth test or depth writes the far quad
  // would cover the near one in red, and additive blending would add red to it. Pure green needs
  // the defaults for all of them.
  ExpectPixel(64, 64, {0, 255, 0}, 0, "the near quad's depth hides the far one, unblended");
}

}  // namespace
}  // namespace d3d8_test
