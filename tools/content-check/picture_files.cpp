// The overlays' pictures, each with the rectangle the show stretches it over.
#include <cmath>
#include <string>
#include <vector>

#include "overlay/picture_show_files.h"
#include "scene3ds/picture_probe.h"
#include "scene3ds/scene_findings.h"
#include "tools/content-check/findings_sources.h"

namespace contentcheck {
namespace {

// Besides naming the decoder, the value decides which checks and words apply: Jpeg alone sets the
// probe's second argument, Alpha asks for an alpha channel, and SetupBmp changes the text for a
// picture that fails.
enum class Loader {
  Jpeg,      // the JPEG path: JPEG pictures only
  Alpha,     // the D3DX loader with alpha kept: any format, alpha expected
  SetupBmp,  // the setup dialog's bitmap
};

struct PictureFile {
  std::string file;
  std::string role;  // what the show draws with it
  Loader loader;
  int width, height;  // the rectangle on the screen, design units
};

// Two sides in proportion within this fraction are taken as meant to fit.
constexpr double kProportionTolerance = 0.02;

// The fixed entries come first, then the picture show's, and the findings keep that order.
std::vector<PictureFile> OverlayPictures() {
  std::vector<PictureFile> pictures = {
      {"!textures\\vinyxc.jpg", "the start cover", Loader::Jpeg, 1024, 768},
      {"!textures\\vinyxc2.jpg", "the start cover", Loader::Jpeg, 1024, 768},
      {"!textures\\vinyx_end_cover.jpg", "the closing picture", Loader::Jpeg, 1024, 768},
      {"!textures\\vinyx_4.jpg", "the corner logo", Loader::Jpeg, 512, 256},
      {"!textures\\Menu.jpg", "the track menu and its titles", Loader::Jpeg, 512, 512},
      {"!textures\\Selected.jpg", "the playing track's highlight bar", Loader::Jpeg, 352, 29},
      {"!textures\\cursor.tga", "the mouse cursor", Loader::Alpha, 32, 32},
      {"!textures\\Window.tga", "the info window's frame", Loader::Alpha, 412, 412},
      {"!textures\\setup.bmp", "the setup dialog's picture", Loader::SetupBmp, 128, 128},
  };
  // The picture show's files go through the JPEG path, so the helper fixes the loader and leaves
  // only the rectangle to the caller.
  auto add = [&](const char* file, const char* role, int width, int height) {
    pictures.push_back({file, role, Loader::Jpeg, width, height});
  };
  for (const char* file : overlay::kAuthorPictureFiles) add(file, "a picture of the picture show", 256, 128);
  add(overlay::kGreetingsTitleFile, "the picture show's greetings title", 256, 128);
  for (const char* file : overlay::kGreetingPictureFiles) add(file, "a greeting of the picture show", 256, 128);
  for (const char* file : overlay::kPulsePictureFiles) add(file, "a pulsing picture of the picture show", 256, 256);
  return pictures;
}

std::string Size(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// Ends the line for a picture that cannot be used; the role is left out for the setup bitmap,
// which belongs to the dialog and not to the show.
std::string Instead(const PictureFile& picture) {
  if (picture.loader == Loader::SetupBmp) return "the setup dialog shows an empty frame";
  return "the show draws a blank rectangle in place of " + picture.role;
}

// A fault ends the checks, as there is then no picture to measure. Otherwise one picture can earn
// two findings, one for missing alpha and one for its proportions.
void CheckPicture(const CheckedFolder& folder, const PictureFile& picture, Findings& findings) {
  const std::string name = DisplayName(picture.file);
  const PictureProbe probe = ProbePicture(folder.Path(picture.file), picture.loader == Loader::Jpeg);
  if (!probe.fault.empty()) {
    findings.push_back(name + " " + probe.fault + ": " + Instead(picture));
    return;
  }
  if (picture.loader == Loader::Alpha && !probe.hasAlpha) {
    findings.push_back(name + " has no alpha channel (a 32-bit TGA has one): " + picture.role +
                       " is drawn as an opaque rectangle");
  }
  const double wanted = static_cast<double>(picture.width) / picture.height;
  const double got = static_cast<double>(probe.width) / probe.height;
  // The deviation is relative, so the wide highlight bar and the square pictures get the same 2
  // percent. Only shape counts, not size: for 1024 x 768 a picture of 800 x 600 gives 1.0 and
  // passes, while 1280 x 1024 gives 1.25 / 1.333 = 0.9375, which is off by 0.0625 and is reported.
  if (std::fabs(got / wanted - 1.0) > kProportionTolerance) {
    findings.push_back(name + " is " + Size(probe.width, probe.height) + ": the show stretches it over " +
                       Size(picture.width, picture.height) + " design units, out of proportion");
  }
}

}  // namespace

void CheckPictures(const CheckedFolder& folder, Findings& findings) {
  for (const PictureFile& picture : OverlayPictures()) CheckPicture(folder, picture, findings);
}

}  // namespace contentcheck
