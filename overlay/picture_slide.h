// One picture group of the picture show: a quad inside the info window's content
// texture that shows one of its JPEG pictures at a time, added onto what is there.
#pragma once

#include <cstdint>
#include <span>

class IDirect3DDevice8;
class IDirect3DTexture8;
class IDirect3DVertexBuffer8;

class PictureSlide {
 public:
  static constexpr uint32_t kMaxPictures = 30;

  virtual ~PictureSlide() = default;

  // Sets the quad's place, in the content texture's pixels.
  void Place(float left, float top, float w, float h);
  // Makes the quad at the place set before, with the v coordinate reversed so that a
  // JPEG texture (which holds its picture upside down) shows the right way up; shows
  // picture 0 at full brightness.
  void Load(IDirect3DDevice8& device);
  // Appends one texture per JPEG file, in order; a file that cannot be loaded leaves
  // its slot empty (drawn with no texture bound). At most kMaxPictures in all.
  void LoadPictures(IDirect3DDevice8& device, std::span<const char* const> files);
  // Appends a texture that another slide loaded.
  void AddPicture(IDirect3DTexture8* picture);
  // Draws the current picture at the grey level `level`, blended ONE/ONE between
  // the two halves of the overlay state convention; nothing while the index is −1.
  // An index past the last one wraps to 0 first.
  void Draw(IDirect3DDevice8& device);

  float x = 0.0f;  // top-left corner, content-texture pixels
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  float level = 255.0f;       // grey level 0..255 of the quad's colour
  int32_t currentIndex = 0;   // picture shown; −1 shows nothing
  uint32_t lastIndex = 0;     // index of the last picture
  IDirect3DTexture8* pictures[kMaxPictures] = {};
  uint32_t pictureCount = 0;
  IDirect3DVertexBuffer8* quad = nullptr;
};
