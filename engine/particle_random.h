// The emitters' random fraction: (rand − 16384) / 16384, from −1 to 16383/16384,
// drawn from the program's one generator.
#pragma once

#include "platform/crt/crt.h"

inline float RandomParticleFraction() { return static_cast<float>(crt::rand() - 16384) * 0.00006103515625f; }
