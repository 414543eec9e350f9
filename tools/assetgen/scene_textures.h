// The scene's texture and opacity maps, the flare glow and the particle sprite.
// Texture maps are stored upright; meshes address them with v from the top.
#pragma once

#include "tools/assetgen/image.h"
#include "tools/assetgen/mesh.h"
#include "tools/assetgen/tonearm_geometry.h"

namespace assetgen {

// Regions of "trim.jpg", addressed with NormalSpot (a baked reflection per region).
inline constexpr UvRect kTrimChrome{0.0f, 0.0f, 0.5f, 0.5f};
inline constexpr UvRect kTrimRubber{0.5f, 0.0f, 1.0f, 0.5f};
inline constexpr UvRect kTrimSatin{0.0f, 0.5f, 0.5f, 1.0f};
inline constexpr UvRect kTrimLens{0.5f, 0.5f, 1.0f, 1.0f};

Image WalnutTexture();       // "wood.jpg", 512 x 512, tiles, grain along u
Image TableTexture();        // "table.jpg", 512 x 512, tiles, planks along u
Image DeckTexture();         // "deck.jpg", 512 x 512, tiles, brushed along u
Image PlatterEnvironment();  // "platter.jpg", 256 x 256, sphere map (top = up)
Image TrimAtlas();           // "trim.jpg", 256 x 256, the four regions above
Image AcrylicTexture();      // "acrylic.jpg", 256 x 256
Image BrassTexture();        // "brass.jpg", 256 x 64
Image BadgeOpacity();        // "badgeop.bmp", 512 x 128, white letters on black
// "vinyl.jpg", 1024 x 1024: the record seen from above, 300 mm across, centred on
// the spindle; grooves with a gap where each track begins.
Image VinylTexture(const TonearmGeometry& arm);
Image FlareGlow();           // "point.bmp", 256 x 256
Image ParticleSprite();      // "particle.bmp", 32 x 32

}  // namespace assetgen
