#include "tools/assetgen/content_set.h"

#include <cstdio>
#include <string>

#include "overlay/picture_show_files.h"
#include "tools/assetgen/covers.h"
#include "tools/assetgen/menu_pictures.h"
#include "tools/assetgen/picture_show.h"
#include "tools/assetgen/scene3ds_writer.h"
#include "tools/assetgen/scene_textures.h"
#include "tools/assetgen/scenes.h"
#include "tools/assetgen/ui_pictures.h"

namespace assetgen {

namespace {

void WriteOverlayPictures(DataFolder& folder, const DiskLabel& label) {
  // Covers, logo, menu and highlight go through the upside-down texture path.
  folder.WriteJpeg("!textures\\vinyxc.jpg", StartCoverA(label.title), JpegStorage::kFlipped);
  folder.WriteJpeg("!textures\\vinyxc2.jpg", StartCoverB(label.title), JpegStorage::kFlipped);
  folder.WriteJpeg("!textures\\vinyx_end_cover.jpg", EndCover(label.title), JpegStorage::kFlipped);
  folder.WriteJpeg("!textures\\vinyx_4.jpg", CornerLogo(), JpegStorage::kFlipped);
  folder.WriteJpeg("!textures\\Menu.jpg", MenuPicture(label.tracks), JpegStorage::kFlipped, 95);
  folder.WriteJpeg("!textures\\Selected.jpg", HighlightPicture(), JpegStorage::kFlipped);
  folder.WriteTga("!textures\\cursor.tga", CursorPicture());
  folder.WriteTga("!textures\\Window.tga", WindowFrame());
  folder.WriteBmp("!textures\\setup.bmp", SetupPicture());
}

void WritePictureShow(DataFolder& folder) {
  // The picture show's quads turn the picture the right way up themselves.
  folder.WriteJpeg(overlay::kGreetingsTitleFile, GreetingsTitle(), JpegStorage::kUpright);
  for (size_t i = 0; i < overlay::kAuthorPictureFiles.size(); ++i)
    folder.WriteJpeg(overlay::kAuthorPictureFiles[i], AuthorPicture(static_cast<int>(i)), JpegStorage::kUpright);
  for (size_t i = 0; i < overlay::kGreetingPictureFiles.size(); ++i)
    folder.WriteJpeg(overlay::kGreetingPictureFiles[i], GreetingPicture(static_cast<int>(i)), JpegStorage::kUpright);
  for (size_t i = 0; i < overlay::kPulsePictureFiles.size(); ++i)
    folder.WriteJpeg(overlay::kPulsePictureFiles[i], PulsePicture(static_cast<int>(i)), JpegStorage::kUpright);
}

void WriteScenes(DataFolder& folder) {
  // Scene texture maps are addressed with v from the picture's top (the program's
  // texture path shows them that way), so they are stored as painted.
  folder.WriteJpeg("!models\\table.jpg", TableTexture(), JpegStorage::kUpright);
  folder.WriteJpeg("!models\\wood.jpg", WalnutTexture(), JpegStorage::kUpright);
  folder.WriteJpeg("!models\\deck.jpg", DeckTexture(), JpegStorage::kUpright);
  folder.WriteJpeg("!models\\platter.jpg", PlatterEnvironment(), JpegStorage::kUpright);
  folder.WriteJpeg("!models\\vinyl.jpg", VinylTexture(SolveTonearm()), JpegStorage::kUpright, 94);
  folder.WriteJpeg("!models\\trim.jpg", TrimAtlas(), JpegStorage::kUpright);
  folder.WriteJpeg("!models\\acrylic.jpg", AcrylicTexture(), JpegStorage::kUpright);
  folder.WriteJpeg("!models\\brass.jpg", BrassTexture(), JpegStorage::kUpright);
  // The opacity map loads as a bitmap, upright, while the texture coordinates are
  // laid out for the JPEG path's upside-down textures: store it flipped to match.
  folder.WriteBmp("badgeop.bmp", FlippedVertically(BadgeOpacity()));
  folder.WriteBmp("point.bmp", FlareGlow());
  folder.WriteBmp("particle.bmp", ParticleSprite());
  folder.WriteBytes("!models\\Scene.3ds", WriteScene3ds(RecordPlayerScene()));
  folder.WriteBytes("!models\\Obj1.3ds", WriteScene3ds(InfoObjectScene()));
}

}  // namespace

std::string EngineSettingsText() { return "1.0 0.045 0.0\n44 40 52\n0 0 0\n0.0\n"; }

std::string EmitterSettingsText() {
  // count, spread, life range, speed, point size, red, green, blue, alpha,
  // visible from, visible until, texture.
  return "220 0.35 240 0.45 7\n255 190 110 150\n120 1000000\nparticle.bmp\n";
}

void WriteContentSet(DataFolder& folder, const DiskLabel& label) {
  WriteOverlayPictures(folder, label);
  WritePictureShow(folder);
  WriteScenes(folder);
  folder.WriteText("Engine.cfg", EngineSettingsText());
  folder.WriteText("emitter1.cfg", EmitterSettingsText());
}

}  // namespace assetgen
