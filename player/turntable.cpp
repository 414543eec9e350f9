#include "player/turntable.h"

// The record and the arm move once the scene engine animates them.
void UpdateRecordTransform(Turntable& /*turntable*/, float /*angle*/) {}

void UpdateTonearmTransform(Turntable& /*turntable*/, float /*position*/) {}
