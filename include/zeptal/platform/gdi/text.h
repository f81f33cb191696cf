// Fonts and text output.
#pragma once

#include <zeptal/platform/types.h>

// Describes fonts, makes them, and places, draws and measures text. A LOGFONT, or the same values
// passed one by one to CreateFont, yields a font handle; the output and measuring calls take only
// a context, so the font has to be selected into it before they are used. Alignment and extra
// character spacing are likewise state of the context and hold for later calls too.
inline constexpr int LF_FACESIZE = 32;

struct LOGFONT {
  // A positive value asks for a cell height, a negative one for a character height, which leaves
  // out the internal leading.
  std::int16_t lfHeight;
  std::int16_t lfWidth;
  std::int16_t lfEscapement;
  std::int16_t lfOrientation;
  std::int16_t lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE];
};
// Five 16-bit fields, eight bytes and the 32-byte name make 10 + 8 + 32 = 50; each 16-bit field
// falls on an even offset, so no packing is needed here.
static_assert(sizeof(LOGFONT) == 50);

#pragma pack(push, 1)
struct TEXTMETRIC {
  std::int16_t tmHeight;
  std::int16_t tmAscent;
  std::int16_t tmDescent;
  std::int16_t tmInternalLeading;
  std::int16_t tmExternalLeading;
  std::int16_t tmAveCharWidth;
  std::int16_t tmMaxCharWidth;
  std::int16_t tmWeight;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  // Eight 16-bit fields and nine bytes put this at offset 16 + 9 = 25, an odd address that only
  // the 1-byte packing allows; natural alignment would add a padding byte and make the record 32
  // bytes. Read it through the struct, not through a std::int16_t pointer.
  std::int16_t tmOverhang;
  std::int16_t tmDigitizedAspectX;
  std::int16_t tmDigitizedAspectY;
};
#pragma pack(pop)
static_assert(sizeof(TEXTMETRIC) == 31);

inline constexpr std::int16_t FW_DONTCARE = 0;
inline constexpr std::int16_t FW_THIN = 100;
inline constexpr std::int16_t FW_LIGHT = 300;
inline constexpr std::int16_t FW_NORMAL = 400;
inline constexpr std::int16_t FW_MEDIUM = 500;
inline constexpr std::int16_t FW_SEMIBOLD = 600;
inline constexpr std::int16_t FW_BOLD = 700;
inline constexpr std::int16_t FW_HEAVY = 900;

inline constexpr BYTE ANSI_CHARSET = 0;
// Not zero: a LOGFONT cleared to zeros asks for ANSI_CHARSET, although its zero weight,
// precisions, quality, pitch and family do mean the default.
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE SYMBOL_CHARSET = 2;
inline constexpr BYTE OEM_CHARSET = 255;

inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE DRAFT_QUALITY = 1;
inline constexpr BYTE PROOF_QUALITY = 2;
inline constexpr BYTE DEFAULT_PITCH = 0;
// The pitch sits in the low bits and the family in the high four, so one byte carries both:
// FIXED_PITCH | FF_MODERN is 0x31.
inline constexpr BYTE FIXED_PITCH = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;
inline constexpr BYTE FF_DONTCARE = 0x00;
inline constexpr BYTE FF_ROMAN = 0x10;
inline constexpr BYTE FF_SWISS = 0x20;
inline constexpr BYTE FF_MODERN = 0x30;
inline constexpr BYTE FF_SCRIPT = 0x40;
inline constexpr BYTE FF_DECORATIVE = 0x50;

// TEXTMETRIC tmPitchAndFamily bits. TMPF_FIXED_PITCH set means a variable pitch.
inline constexpr BYTE TMPF_FIXED_PITCH = 0x01;
inline constexpr BYTE TMPF_VECTOR = 0x02;
inline constexpr BYTE TMPF_TRUETYPE = 0x04;
inline constexpr BYTE TMPF_DEVICE = 0x08;

// Text alignment.
inline constexpr UINT TA_NOUPDATECP = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
// Contains the TA_RIGHT bit, so mask with TA_CENTER and compare the whole value; testing align &
// TA_RIGHT is also true for centred text.
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
// Contains the TA_BOTTOM bit in the same way (24 = 16 + 8), so the vertical part is read by
// masking with 24.
inline constexpr UINT TA_BASELINE = 24;

// ExtTextOut options.
inline constexpr UINT ETO_GRAYED = 0x0001;
inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;

ZEPTAL_EXPORT HFONT CreateFont(std::int16_t height, std::int16_t width, std::int16_t escapement,
                               std::int16_t orientation, std::int16_t weight, BYTE italic,
                               BYTE underline, BYTE strike_out, BYTE char_set, BYTE out_precision,
                               BYTE clip_precision, BYTE quality, BYTE pitch_and_family,
                               LPCSTR face);
ZEPTAL_EXPORT HFONT CreateFontIndirect(const LOGFONT* font);

ZEPTAL_EXPORT UINT SetTextAlign(HDC dc, UINT align);
ZEPTAL_EXPORT UINT GetTextAlign(HDC dc);
ZEPTAL_EXPORT BOOL TextOut(HDC dc, std::int16_t x, std::int16_t y, LPCSTR text, std::int16_t count);
// When given, dx holds one advance for each of the count characters and replaces the font's own
// widths; rc matters for ETO_OPAQUE and ETO_CLIPPED.
ZEPTAL_EXPORT BOOL ExtTextOut(HDC dc, std::int16_t x, std::int16_t y, UINT options, const RECT* rc,
                              LPCSTR text, UINT count, const std::int16_t* dx);
// Width in the low word, height in the high word.
ZEPTAL_EXPORT DWORD GetTextExtent(HDC dc, LPCSTR text, std::int16_t count);
ZEPTAL_EXPORT BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
ZEPTAL_EXPORT std::int16_t GetTextFace(HDC dc, std::int16_t size, LPSTR face);
ZEPTAL_EXPORT std::int16_t SetTextCharacterExtra(HDC dc, std::int16_t extra);
