// Cursors: the system's stock cursors and the one cursor shown at a time.
#pragma once

#include <cstdint>
#include <vector>

#include <zeptal/platform/types.h>
#include <zeptal/platform/kernel/modules.h>

inline const LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline const LPCSTR IDC_IBEAM = MAKEINTRESOURCE(32513);
inline const LPCSTR IDC_WAIT = MAKEINTRESOURCE(32514);
inline const LPCSTR IDC_CROSS = MAKEINTRESOURCE(32515);
inline const LPCSTR IDC_UPARROW = MAKEINTRESOURCE(32516);
inline const LPCSTR IDC_SIZE = MAKEINTRESOURCE(32640);
inline const LPCSTR IDC_ICON = MAKEINTRESOURCE(32641);
inline const LPCSTR IDC_SIZENWSE = MAKEINTRESOURCE(32642);
inline const LPCSTR IDC_SIZENESW = MAKEINTRESOURCE(32643);
inline const LPCSTR IDC_SIZEWE = MAKEINTRESOURCE(32644);
inline const LPCSTR IDC_SIZENS = MAKEINTRESOURCE(32645);

// A stock cursor when instance is 0, else the module's cursor resource of that id (type
// RT_GROUP_CURSOR): the hot spot's x and y as two WORDs, then one image as cursor files hold
// it: a 1-bit BITMAPINFOHEADER whose height counts both masks (twice the cursor's), the two
// colours, the XOR rows, then the AND rows, every row bottom-up and padded to 4 bytes. The
// same handle for the same cursor until it is destroyed; 0 when absent or malformed.
ZEPTAL_EXPORT HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
// Shows the cursor and returns the one shown before.
ZEPTAL_EXPORT HCURSOR SetCursor(HCURSOR cursor);
ZEPTAL_EXPORT HCURSOR GetCursor();
ZEPTAL_EXPORT BOOL DestroyCursor(HCURSOR cursor);

namespace zeptal {

// The cursor as the screen shows it, for presenters that lay it over the screen's pixels
// (it is never drawn into the screen itself). One byte a pixel, rows top-down: where the AND
// mask is 1 the screen shows through, inverted where the XOR mask is 1; where the AND mask
// is 0 the XOR mask gives black (0) or white (1).
struct CursorPicture {
  RECT place{};  // on the screen: the mouse position less the hot spot
  HCURSOR cursor = 0;
  std::vector<BYTE> and_mask;
  std::vector<BYTE> xor_mask;
};
// The cursor shown now; false when none shows (none was set, or ShowCursor hid it).
ZEPTAL_EXPORT bool CurrentCursorPicture(CursorPicture* picture);
// Lays the cursor over colours (0x00RRGGBB) of a screen area held with `stride` pixels a row.
ZEPTAL_EXPORT void OverlayCursor(const CursorPicture& picture, const RECT& area,
                                 std::uint32_t* colours, std::size_t stride);

}  // namespace zeptal
