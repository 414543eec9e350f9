#include "overlay/fade_picture.h"

// Pictures are drawn once the texture loading and screen quads are in place.
void FadePicture::Load(const OverlayScreen& target) { screen = &target; }

void FadePicture::Draw() {}
