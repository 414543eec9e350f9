// The JPEG library interface the program uses: decoding a JPEG file (or a JPEG held
// in memory) into a caller-supplied bitmap buffer, on libjpeg-turbo.
//
// One thread. Every call returns IJL_OK (0) on success and a negative IJLERR on
// failure; a corrupt, truncated or missing file is a failure result, never a crash
// and never a message. The decoder keeps no state between calls: each ijlRead reads
// its source again, so the record may be copied, and ijlFree releases nothing.
//
// Emulated: baseline, progressive and arithmetic-coded 8-bit JPEGs; output of 1 to
// 4 channels, grey, RGB or BGR, or the file's own components unconverted (IJL_OTHER);
// top-down or bottom-up rows with pad bytes. Not emulated: encoding, thumbnails,
// regions of interest, scaling, interrupts.
#pragma once

#include <cstdint>

#include "platform/win32/win32_types.h"

enum IJLERR : int {
  IJL_OK = 0,
  IJL_EXCEPTION_DETECTED = -1,
  IJL_MEMORY_ERROR = -5,
  IJL_INVALID_JPEG_PROPERTIES = -8,  // a null record, a bad mode or an impossible output
  IJL_INVALID_FILENAME = -10,        // no JPGFile, or the file cannot be opened
  IJL_ERROR_EOF = -11,               // the data ends before the picture does
  IJL_ERR_NOT_JPEG = -13,
  IJL_ERR_DATA = -21,                // corrupt JPEG data
  IJL_FILE_ERROR = -23,              // the file cannot be read
};

// ijlRead modes. The JFILE modes read the file named by JPGFile (a data-file name as
// the program writes it, resolved by crt::ResolveDataPath); the JBUFF modes read the
// JPGSizeBytes bytes at JPGBytes.
enum IJLIOTYPE : int {
  IJL_JFILE_READPARAMS = 0,     // fills JPGWidth, JPGHeight, JPGChannels, JPGColor
  IJL_JBUFF_READPARAMS = 1,
  IJL_JFILE_READWHOLEIMAGE = 2, // decodes the whole picture into DIBBytes
  IJL_JBUFF_READWHOLEIMAGE = 3,
};

// Colour spaces of the file (JPGColor) and of the output (DIBColor).
enum IJL_COLOR : int {
  IJL_RGB = 1,
  IJL_BGR = 2,
  IJL_YCBCR = 3,
  IJL_G = 4,       // grey; as input with a 3-channel BGR or RGB output, each value is repeated
  IJL_OTHER = 255, // components copied as stored, no conversion
};

// The decoder's properties record: the fields the program reads and writes.
struct JPEG_CORE_PROPERTIES {
  // Output bitmap, owned by the caller. Row r of the picture (0 = top) goes to row
  // r of the buffer when DIBHeight > 0 (top-down), to row |DIBHeight| − 1 − r when
  // DIBHeight < 0 (bottom-up). A row is DIBWidth × DIBChannels bytes followed by
  // DIBPadBytes pad bytes, which the decoder sets to 0.
  BYTE* DIBBytes;
  DWORD DIBWidth;      // must equal JPGWidth
  int DIBHeight;       // ± JPGHeight
  DWORD DIBPadBytes;
  DWORD DIBChannels;   // 1 to 4
  IJL_COLOR DIBColor;  // BGR or RGB (3 channels), G (1 channel), or OTHER (any count)

  // Input.
  const char* JPGFile;       // JFILE modes
  const BYTE* JPGBytes;      // JBUFF modes
  DWORD JPGSizeBytes;
  DWORD JPGWidth;            // set by the READPARAMS modes
  DWORD JPGHeight;
  DWORD JPGChannels;
  IJL_COLOR JPGColor;        // set by READPARAMS; READWHOLEIMAGE decodes the file as this
};

// Sets the record's defaults: no buffers or file, DIB of 3 BGR channels without pad,
// JPG of 3 YCbCr channels, sizes 0.
IJLERR ijlInit(JPEG_CORE_PROPERTIES* properties);
IJLERR ijlRead(JPEG_CORE_PROPERTIES* properties, IJLIOTYPE mode);
IJLERR ijlFree(JPEG_CORE_PROPERTIES* properties);
