// Fuzzes the JPEG layer in the program's own sequence: parameters, then the whole
// picture into a padded BGR bitmap, top-down or bottom-up as the first byte says.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ijl/ijl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool bottomUp = (data[0] & 1) != 0;
  const IJL_COLOR output = (data[0] & 2) != 0 ? IJL_OTHER : IJL_BGR;
  JPEG_CORE_PROPERTIES properties;
  ijlInit(&properties);
  properties.JPGBytes = data + 1;
  properties.JPGSizeBytes = static_cast<DWORD>(size - 1);
  if (ijlRead(&properties, IJL_JBUFF_READPARAMS) == IJL_OK &&
      uint64_t{properties.JPGWidth} * properties.JPGHeight <= (1u << 20)) {
    const DWORD pad = ((properties.JPGWidth * 3 + 3) & ~3u) - properties.JPGWidth * 3;
    std::vector<BYTE> dib((properties.JPGWidth * 3 + pad) * size_t{properties.JPGHeight});
    properties.DIBBytes = dib.data();
    properties.DIBWidth = properties.JPGWidth;
    properties.DIBHeight = bottomUp ? -static_cast<int>(properties.JPGHeight) : static_cast<int>(properties.JPGHeight);
    properties.DIBPadBytes = pad;
    properties.DIBColor = output;
    ijlRead(&properties, IJL_JBUFF_READWHOLEIMAGE);
  }
  ijlFree(&properties);
  return 0;
}
