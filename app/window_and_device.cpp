/*
 * Opens the show's window, creates the Direct3D 8 device for it from the display settings and
 * gives the device its starting states. The order is fixed: the window needs its registered class,
 * the device needs the window and the Direct3D object, and the states need the device. Each object
 * is stored in Show as soon as it exists, so after a failure Show's destructor still releases the
 * Direct3D object. The states have a function of their own and can be set again on an existing
 * device.
 */
#include "app/window_and_device.h"

#include "app/window_procedure.h"
#include "platform/d3d8/d3d8.h"

namespace {

void SetDefaultStageStates(IDirect3DDevice8& device) {
  device.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device.SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  // The alpha arguments are not set here; Direct3D's defaults are the texture and the current
  // value, which at stage 0 is the diffuse colour.
  device.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  // Stages 0, 1 and 3 filter linearly; stage 2 keeps the device's defaults.
  for (DWORD stage : {0u, 1u, 3u}) {
    device.SetTextureStageState(stage, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    device.SetTextureStageState(stage, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    device.SetTextureStageState(stage, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
  }
}

void SetDefaultRenderStates(IDirect3DDevice8& device) {
  // Drops clockwise faces, the reverse of Direct3D's default, so visible faces must wind
  // counter-clockwise on screen.
  device.SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
  device.SetRenderState(D3DRS_ZENABLE, TRUE);
  device.SetRenderState(D3DRS_LIGHTING, TRUE);
  device.SetRenderState(D3DRS_AMBIENT, 0xFF303030);
  device.SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  // These factors matter only once a draw turns blending on. Left as they are, they add source to
  // destination: 100 over 200 gives 255, the upper limit.
  device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  device.SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
  device.SetRenderState(D3DRS_SPECULARENABLE, TRUE);
  // Without this, a scaling world matrix would also scale the normals and change the brightness of
  // lit surfaces.
  device.SetRenderState(D3DRS_NORMALIZENORMALS, TRUE);
}

}  // namespace

void SetDefaultDeviceStates(IDirect3DDevice8& device) {
  SetDefaultStageStates(device);
  SetDefaultRenderStates(device);
}

HRESULT CreateWindowAndDevice(HINSTANCE /*instance*/, Show& show) {
  const DisplaySettings& display = show.display;

  WNDCLASSEXA windowClass{};
  windowClass.cbSize = 48;
  windowClass.style = CS_CLASSDC;
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "wndclass";
  RegisterClassExA(&windowClass);

  show.window = CreateWindowExA(0, "wndclass", "Engine", WS_OVERLAPPEDWINDOW, 0, 0, static_cast<int>(display.width),
                                static_cast<int>(display.height), nullptr, nullptr, windowClass.hInstance, nullptr);
  // ShowCursor keeps a count and not a switch, so bringing the pointer back takes a matching call
  // with TRUE.
  ShowCursor(FALSE);

  show.d3d = Direct3DCreate8(D3D_SDK_VERSION);
  if (show.d3d == nullptr) return E_FAIL;

  D3DPRESENT_PARAMETERS present{};
  present.BackBufferWidth = display.width;
  present.BackBufferHeight = display.height;
  present.BackBufferFormat = display.format;
  present.BackBufferCount = display.backBufferCount;
  present.MultiSampleType = D3DMULTISAMPLE_NONE;
  // After a present the back buffer's contents are undefined, so each frame has to be drawn in
  // full.
  present.SwapEffect = D3DSWAPEFFECT_DISCARD;
  // With null here, the device presents to the focus window passed to CreateDevice.
  present.hDeviceWindow = nullptr;
  present.Windowed = display.windowed ? TRUE : FALSE;
  present.EnableAutoDepthStencil = TRUE;
  present.AutoDepthStencilFormat = D3DFMT_D24S8;
  const DWORD processing =
      display.hardwareVertexProcessing ? D3DCREATE_HARDWARE_VERTEXPROCESSING : D3DCREATE_SOFTWARE_VERTEXPROCESSING;
  // Success is judged by show.device, which starts null in Show, and not by the returned code.
  show.d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, show.window, processing, &present, &show.device);
  if (show.device == nullptr) return E_FAIL;

  SetDefaultDeviceStates(*show.device);
  // 1 counts as success by the sign rule of HRESULT but is not S_OK, so callers must test with
  // SUCCEEDED or FAILED and not compare with S_OK.
  return 1;
}
