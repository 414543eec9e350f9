// Reads the captured frames one frame late. Right after frame N is presented, the back
// buffer still holds frame N − 1, finished by then (Present keeps one frame in flight),
// so reading it waits for nothing: the rasteriser threads go on drawing frame N while
// N − 1 is read and handed to the writer and N + 1 is built. Reading the frame just
// presented instead would wait until it is drawn and leave the threads idle meanwhile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/capture/capture_session.h"
#include "tools/capture/frame_writer.h"

namespace capture {

class LaggedReader {
 public:
  LaggedReader(Session& session, FrameWriter& writer) : session_(session), writer_(writer) {}

  // After each NextFrame: the frame just shown is to be written to `pictures` and, when
  // `toVideo`, added to the video (it is read at the next call or at Flush). False when
  // a frame could not be read back.
  bool FrameShown(std::vector<std::string> pictures, bool toVideo);
  // Reads and hands over the frame still waiting, at the end of the run.
  bool Flush();

 private:
  bool HandOver(bool fromBackBuffer);

  Session& session_;
  FrameWriter& writer_;
  bool pending_ = false;
  std::vector<std::string> pendingPictures_;
  bool pendingToVideo_ = false;
  uint64_t pendingPresents_ = 0;  // the device's presents when the waiting frame was shown
};

}  // namespace capture
