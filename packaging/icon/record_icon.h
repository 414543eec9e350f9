// The program's icon: a record on a turntable plate with the tonearm over it, drawn
// from shapes so that every size is painted natively rather than scaled down.
#pragma once

#include "tools/assetgen/image.h"

namespace packaging {

// The icon as a square picture of `size` pixels with alpha (transparent outside the plate).
assetgen::Image RecordIcon(int size);

}  // namespace packaging
