// The silent videos a capture encodes, and its sound until they are joined: kept in a
// folder of their own beside the video, so that the list ffmpeg joins them from names
// only files of that folder, whatever the video's own path holds. The folder goes when
// the parts do.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace capture {

class VideoParts {
 public:
  VideoParts() = default;
  ~VideoParts();
  VideoParts(const VideoParts&) = delete;
  VideoParts& operator=(const VideoParts&) = delete;

  // Makes the folder beside `videoFile`; false (errno set) when it cannot be made.
  bool Create(const std::string& videoFile);
  std::string Part(size_t index) const;  // silent part `index`, from 0
  std::string Sound() const;              // a place for the sound
  // Writes the parts `indices`, one after another without re-encoding, with the sound
  // of `wavFile` into `outFile`.
  bool Join(const std::string& ffmpeg, const std::vector<size_t>& indices, const std::string& wavFile,
            const std::string& outFile) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace capture
