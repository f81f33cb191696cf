// Checks that a packed DIB's header, colour table and measured size lie within its block,
// so that no operation reads or writes past the block of a malformed file.
#pragma once

#include <zeptal/platform/types.h>

namespace zeptal {

constexpr DWORD kInfoHeaderSize = 40;
constexpr DWORD kCoreHeaderSize = 12;

// True when the header that the measuring functions read lies within `block_size` bytes.
bool DibHeaderFits(const BYTE* dib, DWORD block_size);
// True when the header and colour table lie within the block (the rows start inside it).
bool DibTableFits(const BYTE* dib, DWORD block_size);
// True when header, table and all DIBSIZE bytes lie within the block.
bool DibFits(const BYTE* dib, DWORD block_size);
// True when everything the GDI reads of the DIB lies within the block: header, colour table
// and the pixel rows behind them, which for an uncompressed DIB are height x row size bytes
// whatever biSizeImage says, and for a compressed one biSizeImage bytes. A DIB without a
// positive width and height lies outside the layout and never fits.
bool DibPixelsFit(const BYTE* dib, DWORD block_size);

// Row size by the row-size rule, in unsigned 32-bit arithmetic.
inline DWORD DibRowSize(DWORD width, WORD bit_count) {
  return ((width * bit_count + 31) / 32) * 4;
}

}  // namespace zeptal
