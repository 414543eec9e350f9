#include "overlay/corner_logo.h"

void CornerLogo::Load(const OverlayScreen& target) { screen = &target; }

void CornerLogo::Draw() {}
