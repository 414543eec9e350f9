/*
 * Gives the chunk handlers common ground for walking siblings, reporting damage, copying names and
 * converting axes. Faults are expressed as offsets from fileBegin and go through one error writer
 * to the log and, if the caller supplied a list, to errors. The state therefore needs its log and
 * fileBegin set before any handler runs.
 */
#include "scene3ds/reader_state.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

namespace {

unsigned OffsetInFile(const ReaderState& state, const uint8_t* position) {
  return static_cast<unsigned>(position - state.fileBegin);
}

}  // namespace

void LogError(ReaderState& state, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  if (state.errors != nullptr) {
    va_list again;
    // Formatting uses up a va_list, so the kept line works on a copy and the original remains for
    // the log.
    va_copy(again, arguments);
    char line[256];
    // The kept line is cut to 255 characters; the log gets it in full.
    std::vsnprintf(line, sizeof line, format, again);
    va_end(again);
    state.errors->emplace_back(line);
  }
  std::vfprintf(state.log, format, arguments);
  va_end(arguments);
}

bool NextChunk(ReaderState& state, ChunkWalk& walk, Chunk& chunk) {
  if (walk.Next(chunk)) {
    return true;
  }
  const unsigned offset = OffsetInFile(state, walk.faultPosition());
  switch (walk.fault()) {
    // The regular end of the siblings: false is returned without an error line.
    case ChunkFault::none:
      break;
    case ChunkFault::headerCut:
      LogError(state, "Chunk header cut off at offset %u \n", offset);
      break;
    case ChunkFault::lengthTooSmall:
      LogError(state, "Chunk %x at offset %u has a length of %u \n", walk.faultId(), offset, walk.faultLength());
      break;
    case ChunkFault::pastEnd:
      LogError(state, "Chunk %x at offset %u (length %u) runs past its parent \n", walk.faultId(), offset,
               walk.faultLength());
      break;
  }
  return false;
}

void LogShortChunk(ReaderState& state, const Chunk& chunk) {
  LogError(state, "Chunk %x at offset %u is too short (length %u) \n", chunk.id, OffsetInFile(state, chunk.begin),
           chunk.length);
}

std::string_view NameText(std::string_view text) { return text.substr(0, std::min(text.size(), kNameCapacity)); }

char* CopyName(std::string_view text) {
  // Zero-filling the extra byte ends even a full 14-character name with a NUL.
  char* name = new char[kNameCapacity + 1]();
  const std::string_view cut = NameText(text);
  std::memcpy(name, cut.data(), cut.size());
  return name;
}

bool ReadFileTriple(ByteReader& reader, D3DXVECTOR3& out) {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  if (!reader.F32(x) || !reader.F32(y) || !reader.F32(z)) {
    return false;
  }
  // File (1, 2, 3) is stored as (1, 3, 2).
  out = D3DXVECTOR3(x, z, y);
  return true;
}
