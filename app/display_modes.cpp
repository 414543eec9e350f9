/*
 * Filters the adapter's modes and labels those kept. The setup finds a remembered mode again by
 * comparing this label, so a change to its form loses the kept selection.
 */
#include "app/display_modes.h"

bool IsOfferedMode(const D3DDISPLAYMODE& mode) {
  // The size and rate limits bind X8R8G8B8 alone: 640 × 480 at 75 Hz passes as R8G8B8 but not as
  // X8R8G8B8.
  return (mode.Width >= 800 && mode.Height >= 600 && mode.RefreshRate == 60 && mode.Format == D3DFMT_X8R8G8B8) ||
         mode.Format == D3DFMT_R8G8B8 || mode.Format == D3DFMT_A8R8G8B8;
}

namespace {

int BitsPerPixel(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A8R8G8B8: return 32;
    case D3DFMT_R8G8B8: return 24;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5: return 16;
    default: return 0;
  }
}

}  // namespace

std::string ModeText(const D3DDISPLAYMODE& mode) {
  return std::to_string(mode.Width) + "x" + std::to_string(mode.Height) + "x" +
         std::to_string(BitsPerPixel(mode.Format));
}

std::vector<ListedMode> ListDisplayModes(IDirect3D8& d3d) {
  std::vector<ListedMode> listed;
  const UINT count = d3d.GetAdapterModeCount(D3DADAPTER_DEFAULT);
  for (UINT i = 0; i < count; ++i) {
    D3DDISPLAYMODE mode{};
    if (d3d.EnumAdapterModes(D3DADAPTER_DEFAULT, i, &mode) != D3D_OK) continue;
    if (IsOfferedMode(mode)) listed.push_back({mode, ModeText(mode)});
  }
  D3DDISPLAYMODE current{};
  // This mode skips the filter. A zero size is refused because loading divides the width by the
  // height.
  if (listed.empty() && d3d.GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &current) == D3D_OK && current.Width > 0 &&
      current.Height > 0) {
    listed.push_back({current, ModeText(current)});
  }
  return listed;
}
