// The program's one pseudo-random generator, with the original runtime's formula.
#include "platform/crt/crt.h"

namespace crt {
namespace {
uint32_t g_state = kRandStartState;
}  // namespace

void srand(uint32_t seed) { g_state = seed; }

int rand() {
  g_state = g_state * 214013u + 2531011u;
  return static_cast<int>((g_state >> 16) & 0x7FFFu);
}

uint32_t RandState() { return g_state; }

}  // namespace crt
