// The logical fonts of the stock fonts, as a VGA display at 96 dots an inch provides them.
#include <cstring>

#include "gdi_state.h"

namespace zeptal::gdi {
namespace {

LOGFONT Log(std::int16_t height, std::int16_t width, std::int16_t weight, BYTE charset,
            BYTE pitch_and_family, const char* face) {
  LOGFONT log{};
  log.lfHeight = height;
  log.lfWidth = width;
  log.lfWeight = weight;
  log.lfCharSet = charset;
  log.lfOutPrecision = OUT_DEFAULT_PRECIS;
  log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  log.lfQuality = DEFAULT_QUALITY;
  log.lfPitchAndFamily = pitch_and_family;
  std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
  return log;
}

}  // namespace

LOGFONT StockFontLog(std::int16_t index) {
  switch (index) {
    case ANSI_VAR_FONT:  // 8 points
      return Log(-11, 0, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    case ANSI_FIXED_FONT:  // 10 points, an 8 x 13 cell
      return Log(13, 8, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Courier");
    case OEM_FIXED_FONT:  // the 8 x 12 OEM font of the VGA
      return Log(12, 8, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN, "Terminal");
    case SYSTEM_FIXED_FONT:  // the 8 x 15 fixed system font of Windows 2
      return Log(15, 8, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Fixedsys");
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    default:
      // Bold, 16 pixels high; its average width of 8 gives the dialog base units 8 and 16.
      return Log(16, 0, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "System");
  }
}

}  // namespace zeptal::gdi
