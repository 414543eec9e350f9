/*
 * Keeps a capture's intermediate files in a temporary folder and has ffmpeg merge them. Create
 * must succeed before Part, Sound and Join give usable paths, and the destructor deletes the
 * folder with its contents, so Join has to come before that.
 */
#include "tools/capture/video_parts.h"

#include <stdlib.h>

#include <cstdio>
#include <system_error>

#include "tools/capture/video_encoder.h"

namespace capture {
namespace {

std::string PartName(size_t index) { return "part-" + std::to_string(index) + ".mp4"; }

}  // namespace

VideoParts::~VideoParts() {
  std::error_code ignored;
  // The error_code overload reports a failed removal without throwing out of the destructor.
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

bool VideoParts::Create(const std::string& videoFile) {
  std::string pattern = (std::filesystem::path(videoFile).parent_path() / ".scenotron-capture-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so it needs a writable, null-terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) return false;
  folder_ = name.data();
  return true;
}

std::string VideoParts::Part(size_t index) const { return (folder_ / PartName(index)).string(); }

std::string VideoParts::Sound() const { return (folder_ / "sound.wav").string(); }

bool VideoParts::Join(const std::string& ffmpeg, const std::vector<size_t>& indices, const std::string& wavFile,
                      const std::string& outFile) const {
  // Names relative to the list's folder, of the parts made there.
  const std::string list = (folder_ / "parts.txt").string();
  std::FILE* file = std::fopen(list.c_str(), "w");
  if (file == nullptr) return false;
  bool listed = true;
  for (const size_t i : indices) listed = std::fprintf(file, "file '%s'\n", PartName(i).c_str()) > 0 && listed;
  // fclose stands first so that the file is closed even when a line could not be written.
  listed = std::fclose(file) == 0 && listed;
  return listed && RunProgram({ffmpeg, "-nostdin", "-loglevel", "error", "-y", "-f", "concat", "-i", list, "-i",
                               wavFile, "-c:v", "copy", "-c:a", "aac", "-shortest", outFile});
}

}  // namespace capture
