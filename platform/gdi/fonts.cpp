// Logical fonts and their realisation: the faces applications name map to the display's
// bitmap faces (the .fon files of the VGA's 96 dots an inch) where a file holds the size asked
// for, and otherwise to installed TrueType faces of close metrics, sized at 96 dots an inch.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "fonts.h"

namespace zeptal::gdi {
namespace {

// Largest cell height or width realised, in pixels; larger requests are realised at this size.
constexpr int kMaxFontPixels = 1000;

// The installed families standing in for the system's faces.
enum class Files : BYTE { kSans, kSerif, kMono, kSymbol };

struct FaceEntry {
  const char* name;      // as applications name it
  const char* reported;  // what GetTextFace answers (the name a substitution gives)
  Files files;
  BYTE pitch_and_family;  // the LOGFONT pitch and family of the face
  BYTE charset;
  bool truetype;
  // Horizontal scale of the stand-in face, so that its widths come close to the face it
  // stands for (the raster fonts were wider for their height than the TrueType faces).
  BYTE x_num;
  BYTE x_den;
  std::int16_t default_height;   // the cell height for lfHeight 0
  const char* raster = nullptr;  // the bitmap face file, if the display has one
};

constexpr BYTE kSwiss = VARIABLE_PITCH | FF_SWISS;
constexpr BYTE kRoman = VARIABLE_PITCH | FF_ROMAN;
constexpr BYTE kModern = FIXED_PITCH | FF_MODERN;

constexpr FaceEntry kFaces[] = {
    {"System", "System", Files::kSans, kSwiss, ANSI_CHARSET, false, 13, 14, 16, "vgasys.fon"},
    {"MS Sans Serif", "MS Sans Serif", Files::kSans, kSwiss, ANSI_CHARSET, false, 1, 1, 13,
     "sserife.fon"},
    {"Helv", "MS Sans Serif", Files::kSans, kSwiss, ANSI_CHARSET, false, 1, 1, 13, "sserife.fon"},
    {"Arial", "Arial", Files::kSans, kSwiss, ANSI_CHARSET, true, 1, 1, 16},
    {"Helvetica", "Arial", Files::kSans, kSwiss, ANSI_CHARSET, true, 1, 1, 16},
    {"MS Serif", "MS Serif", Files::kSerif, kRoman, ANSI_CHARSET, false, 1, 1, 13},
    {"Tms Rmn", "MS Serif", Files::kSerif, kRoman, ANSI_CHARSET, false, 1, 1, 13},
    {"Times New Roman", "Times New Roman", Files::kSerif, kRoman, ANSI_CHARSET, true, 1, 1, 16},
    {"Times", "Times New Roman", Files::kSerif, kRoman, ANSI_CHARSET, true, 1, 1, 16},
    {"Courier", "Courier", Files::kMono, kModern, ANSI_CHARSET, false, 4, 3, 13, "coure.fon"},
    {"Courier New", "Courier New", Files::kMono, kModern, ANSI_CHARSET, true, 1, 1, 16},
    {"Terminal", "Terminal", Files::kMono, kModern, OEM_CHARSET, false, 14, 9, 12},
    {"Fixedsys", "Fixedsys", Files::kMono, kModern, ANSI_CHARSET, false, 1, 1, 15, "vgafix.fon"},
    {"Small Fonts", "Small Fonts", Files::kSans, kSwiss, ANSI_CHARSET, false, 1, 1, 11,
     "smalle.fon"},
    {"Symbol", "Symbol", Files::kSymbol, VARIABLE_PITCH | FF_DECORATIVE, SYMBOL_CHARSET, true, 1, 1,
     16},
};

bool SameName(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

// The face of that name (case does not matter), or null.
const FaceEntry* FindFace(std::string_view name) {
  for (const FaceEntry& f : kFaces)
    if (SameName(f.name, name)) return &f;
  return nullptr;
}

const FaceEntry& FaceNamed(std::string_view name) {
  const FaceEntry* f = FindFace(name);
  return f ? *f : kFaces[0];
}

// The face that stands for a logical font: the named one, else one chosen by character set,
// pitch and family as the font mapper substitutes.
const FaceEntry& ChooseFace(const LOGFONT& log) {
  std::string_view name(log.lfFaceName, strnlen(log.lfFaceName, LF_FACESIZE));
  if (const FaceEntry* f = FindFace(name)) return *f;
  if (log.lfCharSet == OEM_CHARSET) return FaceNamed("Terminal");
  if (log.lfCharSet == SYMBOL_CHARSET) return FaceNamed("Symbol");
  const BYTE pitch = log.lfPitchAndFamily & 0x03;
  const BYTE family = log.lfPitchAndFamily & 0xF0;
  if (pitch == FIXED_PITCH || family == FF_MODERN) return FaceNamed("Courier New");
  if (family == FF_ROMAN) return FaceNamed("Times New Roman");
  if (name.empty() && log.lfPitchAndFamily == 0) return FaceNamed("System");
  return FaceNamed("Arial");
}

// ---------------------------------------------------------------------------------------
// Face files. Found by their known paths under the font directory ($ZEPTAL_FONT_DIR, else the
// system's), without a font configuration library.

struct StyleFiles {
  const char* regular;
  const char* bold;
  const char* italic;
  const char* bold_italic;
};

constexpr StyleFiles kLiberationSans = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                                        "LiberationSans-Italic.ttf",
                                        "LiberationSans-BoldItalic.ttf"};
constexpr StyleFiles kLiberationSerif = {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf",
                                         "LiberationSerif-Italic.ttf",
                                         "LiberationSerif-BoldItalic.ttf"};
constexpr StyleFiles kLiberationMono = {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf",
                                        "LiberationMono-Italic.ttf",
                                        "LiberationMono-BoldItalic.ttf"};
constexpr StyleFiles kDejaVuSans = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                    "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
constexpr StyleFiles kDejaVuSerif = {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf",
                                     "DejaVuSerif-Italic.ttf", "DejaVuSerif-BoldItalic.ttf"};
constexpr StyleFiles kDejaVuMono = {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf",
                                    "DejaVuSansMono-Oblique.ttf", "DejaVuSansMono-BoldOblique.ttf"};

// Families in order of preference. The Symbol font's signs are best covered by DejaVu Sans.
std::vector<const StyleFiles*> FamiliesFor(Files files) {
  switch (files) {
    case Files::kSans:
      return {&kLiberationSans, &kDejaVuSans};
    case Files::kSerif:
      return {&kLiberationSerif, &kDejaVuSerif};
    case Files::kMono:
      return {&kLiberationMono, &kDejaVuMono};
    case Files::kSymbol:
      return {&kDejaVuSans, &kLiberationSans};
  }
  return {};
}

const char* FileOf(const StyleFiles& f, bool bold, bool italic) {
  return bold ? (italic ? f.bold_italic : f.bold) : (italic ? f.italic : f.regular);
}

constexpr const char* kSubdirs[] = {"truetype/liberation", "truetype/liberation2",
                                    "truetype/dejavu", ""};

struct ResolvedFile {
  std::string path;  // empty: no face file
  bool embolden = false;
  bool oblique = false;
};

// The text unit's per-system state: where the faces are, and the default font.
struct TextState {
  bool ready = false;
  std::filesystem::path root;
  std::filesystem::path raster_root;  // where the bitmap face files lie
  std::map<int, ResolvedFile> files;  // by (files, bold, italic)
  bool scanned = false;
  std::string any_file;  // any TrueType file under the root, for when no known one is there
  std::shared_ptr<RealizedFont> default_font;
};

const char kTextStateKey = 0;

TextState& Text() {
  TextState& t = SystemExtension<TextState>(Layer::kGdi, &kTextStateKey);
  if (!t.ready) {
    t.ready = true;
    const char* dir = std::getenv("ZEPTAL_FONT_DIR");
    t.root = dir && *dir ? std::filesystem::path(dir) : std::filesystem::path("/usr/share/fonts");
    // Another font directory holds the bitmap faces too; by default they are where Debian's
    // package of the display fonts puts them.
    t.raster_root = dir && *dir ? t.root : std::filesystem::path("/usr/share/wine/fonts");
  }
  return t;
}

// The bitmap face file of that name, or empty.
std::string FindRaster(const TextState& t, const char* file) {
  std::error_code ec;
  std::filesystem::path p = t.raster_root / file;
  return std::filesystem::is_regular_file(p, ec) ? p.string() : std::string();
}

std::string FindKnown(const TextState& t, const char* file) {
  std::error_code ec;
  for (const char* sub : kSubdirs) {
    std::filesystem::path p = t.root / sub / file;
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

bool HasTrueTypeExtension(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".ttf";
}

// Any TrueType file under the root, preferring a sans-serif one, for a system without the
// known faces.
const std::string& AnyFile(TextState& t) {
  if (t.scanned) return t.any_file;
  t.scanned = true;
  std::vector<std::string> found;
  std::error_code ec;
  std::filesystem::recursive_directory_iterator it(
      t.root, std::filesystem::directory_options::skip_permission_denied, ec);
  for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code fec;
    if (it->is_regular_file(fec) && HasTrueTypeExtension(it->path()))
      found.push_back(it->path().string());
  }
  std::sort(found.begin(), found.end());
  auto sans = std::find_if(found.begin(), found.end(), [](const std::string& s) {
    return std::filesystem::path(s).filename().string().find("Sans") != std::string::npos;
  });
  if (sans != found.end())
    t.any_file = *sans;
  else if (!found.empty())
    t.any_file = found.front();
  return t.any_file;
}

// The file of a family in a style: the style's own file, else a plainer file of the same
// family with the missing style synthesised, else the next family, else any face at all.
const ResolvedFile& Resolve(Files files, bool bold, bool italic) {
  TextState& t = Text();
  const int key = static_cast<int>(files) * 4 + (bold ? 2 : 0) + (italic ? 1 : 0);
  auto it = t.files.find(key);
  if (it != t.files.end()) return it->second;
  ResolvedFile r;
  bool found = false;
  for (const StyleFiles* family : FamiliesFor(files)) {
    for (int drop = 0; drop < 4 && !found; ++drop) {
      // drop bit 0: synthesise the italic; bit 1: synthesise the bold.
      const bool synth_italic = (drop & 1) != 0, synth_bold = (drop & 2) != 0;
      if ((synth_italic && !italic) || (synth_bold && !bold)) continue;
      std::string path =
          FindKnown(t, FileOf(*family, bold && !synth_bold, italic && !synth_italic));
      if (!path.empty()) {
        r = ResolvedFile{path, synth_bold, synth_italic};
        found = true;
      }
    }
    if (found) break;
  }
  if (!found) {
    const std::string& any = AnyFile(t);
    r = ResolvedFile{any, bold && !any.empty(), italic && !any.empty()};
  }
  return t.files.emplace(key, r).first->second;
}

// ---------------------------------------------------------------------------------------
// Sizes.

int DivRound(int a, int b) {  // b > 0
  return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}
int DivCeil(int a, int b) {  // a >= 0, b > 0
  return (a + b - 1) / b;
}

struct VerticalSize {
  int ppem;
  int height;
  int ascent;
  int descent;
};

int AscentAt(const FaceMetrics& m, int ppem) {
  return DivCeil(m.win_ascent * ppem, m.units_per_em);
}
int DescentAt(const FaceMetrics& m, int ppem) {
  return DivCeil(m.win_descent * ppem, m.units_per_em);
}
int CellAt(const FaceMetrics& m, int ppem) {
  return AscentAt(m, ppem) + DescentAt(m, ppem);
}

// A positive height is the cell's (the largest em whose cell fits, the rest going to the
// internal leading); a negative one the em's.
VerticalSize SizeFor(const FaceMetrics& m, int height) {
  if (height < 0) {
    const int ppem = std::min(-height, kMaxFontPixels);
    return {ppem, CellAt(m, ppem), AscentAt(m, ppem), DescentAt(m, ppem)};
  }
  height = std::clamp(height, 1, kMaxFontPixels);
  int ppem = std::max(1, height * m.units_per_em / (m.win_ascent + m.win_descent));
  while (ppem > 1 && CellAt(m, ppem) > height) --ppem;
  while (CellAt(m, ppem + 1) <= height) ++ppem;
  const int descent = DescentAt(m, ppem);
  const int cell = std::max(height, CellAt(m, ppem));
  return {ppem, cell, cell - descent, descent};
}

// The average width by the rule that dialog base units follow: the width of the 52 letters,
// halved per letter pair and rounded.
int AverageWidth(const FontInstance& f) {
  int total = 0;
  for (char c = 'a'; c <= 'z'; ++c) total += f.Advance(static_cast<BYTE>(c));
  for (char c = 'A'; c <= 'Z'; ++c) total += f.Advance(static_cast<BYTE>(c));
  return (total / 26 + 1) / 2;
}

// The size of a bitmap face that a logical font asks for: exactly its cell height (positive),
// its character height (negative) or its default size (0), and its average width if one is
// asked; null when the file lacks that size, and the TrueType stand-in takes the request.
const StrikeInfo* ChooseStrike(const std::vector<StrikeInfo>& strikes, const LOGFONT& log,
                               const FaceEntry& face) {
  const int height = log.lfHeight != 0 ? log.lfHeight : face.default_height;
  for (const StrikeInfo& s : strikes) {
    if (s.charset != face.charset) continue;
    const bool size = height > 0 ? s.height == height : s.height - s.internal_leading == -height;
    const bool width =
        log.lfWidth == 0 || std::abs(static_cast<int>(log.lfWidth)) == s.average_width;
    if (size && width) return &s;
  }
  return nullptr;
}

// Escapement in tenths of a degree counter-clockwise, to the nearest quarter turn.
BYTE QuarterTurns(const LOGFONT& log) {
  const int escapement = ((log.lfEscapement % 3600) + 3600) % 3600;
  return static_cast<BYTE>(((escapement + 450) / 900) % 4);
}

// A bitmap face at one of its sizes, its metrics as its header gives them. A weight above the
// face's own is drawn emboldened and italic is slanted, as the display's fonts were simulated.
std::shared_ptr<RealizedFont> RealizeStrike(const LOGFONT& log, const FaceEntry& face,
                                            const std::string& path, const StrikeInfo& strike) {
  FontKey key;
  key.path = path;
  key.face_index = strike.face_index;
  key.strike = true;
  key.embolden = log.lfWeight >= FW_SEMIBOLD && strike.weight < FW_SEMIBOLD;
  key.oblique = log.lfItalic != 0 && !strike.italic;
  key.fixed_pitch = (strike.pitch_and_family & 0x01) == 0;
  key.map = CharMap::kNative;

  auto r = std::make_shared<RealizedFont>();
  r->instance = &GetFontInstance(key);
  std::strncpy(r->face, face.reported, LF_FACESIZE - 1);
  const int extra = key.embolden ? 1 : 0;
  TEXTMETRIC& tm = r->metrics;
  tm.tmHeight = strike.height;
  tm.tmAscent = strike.ascent;
  tm.tmDescent = static_cast<std::int16_t>(strike.height - strike.ascent);
  tm.tmInternalLeading = strike.internal_leading;
  tm.tmExternalLeading = strike.external_leading;
  tm.tmAveCharWidth = static_cast<std::int16_t>(strike.average_width + extra);
  tm.tmMaxCharWidth = static_cast<std::int16_t>(strike.max_width + extra);
  tm.tmWeight = key.embolden ? FW_BOLD : strike.weight;
  tm.tmItalic = (log.lfItalic || strike.italic) ? 1 : 0;
  tm.tmUnderlined = log.lfUnderline ? 1 : 0;
  tm.tmStruckOut = log.lfStrikeOut ? 1 : 0;
  tm.tmFirstChar = strike.first_char;
  tm.tmLastChar = strike.last_char;
  tm.tmDefaultChar = strike.default_char;
  tm.tmBreakChar = strike.break_char;
  tm.tmPitchAndFamily = strike.pitch_and_family;
  tm.tmCharSet = strike.charset;
  // Slanted rows reach past the last advance.
  tm.tmOverhang = static_cast<std::int16_t>(key.oblique ? (strike.height - 1) / 2 : 0);
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;

  r->quarter_turns = QuarterTurns(log);
  r->underline = log.lfUnderline != 0;
  r->strike_out = log.lfStrikeOut != 0;
  // One pixel below the baseline, and a third of the letters' height above it.
  r->underline_row = static_cast<std::int16_t>(std::min(strike.ascent + 1, strike.height - 1));
  const int letters = strike.ascent - strike.internal_leading;
  r->strike_row = static_cast<std::int16_t>(
      std::clamp(strike.ascent - letters / 3 - 1, 0, std::max(0, strike.ascent - 1)));
  return r;
}

std::shared_ptr<RealizedFont> Realize(const LOGFONT& log) {
  const FaceEntry& face = ChooseFace(log);
  if (face.raster) {
    const std::string path = FindRaster(Text(), face.raster);
    if (!path.empty())
      if (const StrikeInfo* strike = ChooseStrike(StrikesOf(path), log, face))
        return RealizeStrike(log, face, path, *strike);
  }
  const bool bold = log.lfWeight >= FW_SEMIBOLD;
  const bool italic = log.lfItalic != 0;
  const ResolvedFile& file = Resolve(face.files, bold, italic);
  const FaceMetrics& m = FaceMetricsFor(file.path);

  const VerticalSize v = SizeFor(m, log.lfHeight != 0 ? log.lfHeight : face.default_height);
  FontKey key;
  key.path = file.path;
  key.y_ppem = static_cast<std::uint16_t>(v.ppem);
  key.embolden = file.embolden;
  key.oblique = file.oblique;
  key.fixed_pitch = (face.pitch_and_family & 0x03) == FIXED_PITCH;
  key.map = face.charset == OEM_CHARSET      ? CharMap::kOem
            : face.charset == SYMBOL_CHARSET ? CharMap::kSymbol
                                             : CharMap::kAnsi;
  int x = std::max(1, (v.ppem * face.x_num + face.x_den / 2) / face.x_den);
  if (log.lfWidth != 0) {
    // A width asks for that average width: scale from the natural one, then settle on the
    // nearest size whose hinted advances give it.
    const int target = std::min(std::abs(static_cast<int>(log.lfWidth)), kMaxFontPixels);
    key.x_ppem = static_cast<std::uint16_t>(x);
    const int natural = AverageWidth(GetFontInstance(key));
    if (natural > 0) x = std::clamp(DivRound(x * target, natural), 1, kMaxFontPixels * 2);
    int last_step = 0;
    for (int i = 0; i < 8; ++i) {
      key.x_ppem = static_cast<std::uint16_t>(x);
      const int avg = AverageWidth(GetFontInstance(key));
      const int step = avg < target ? 1 : avg > target ? -1 : 0;
      if (step == 0 || step == -last_step || x + step < 1) break;
      x += step;
      last_step = step;
    }
  }
  key.x_ppem = static_cast<std::uint16_t>(x);

  auto r = std::make_shared<RealizedFont>();
  r->instance = &GetFontInstance(key);
  std::strncpy(r->face, face.reported, LF_FACESIZE - 1);

  TEXTMETRIC& tm = r->metrics;
  tm.tmHeight = static_cast<std::int16_t>(v.height);
  tm.tmAscent = static_cast<std::int16_t>(v.ascent);
  tm.tmDescent = static_cast<std::int16_t>(v.descent);
  tm.tmInternalLeading = static_cast<std::int16_t>(std::max(0, v.height - v.ppem));
  const int gap = m.typo_ascent + m.typo_descent + m.typo_line_gap - m.win_ascent - m.win_descent;
  tm.tmExternalLeading =
      static_cast<std::int16_t>(std::max(0, DivRound(gap * v.ppem, m.units_per_em)));
  tm.tmAveCharWidth = static_cast<std::int16_t>(AverageWidth(*r->instance));
  std::int16_t widest = 0;
  for (int c = 0x20; c < 0x100; ++c)
    widest = std::max(widest, r->instance->Advance(static_cast<BYTE>(c)));
  tm.tmMaxCharWidth = widest;
  tm.tmWeight = log.lfWeight > 0 ? log.lfWeight : FW_NORMAL;
  tm.tmItalic = italic ? 1 : 0;
  tm.tmUnderlined = log.lfUnderline ? 1 : 0;
  tm.tmStruckOut = log.lfStrikeOut ? 1 : 0;
  const bool oem = face.charset == OEM_CHARSET;
  tm.tmFirstChar = oem ? 0x00 : 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = oem ? 0x20 : 0x7F;  // 0x7F shows the face's default glyph
  tm.tmBreakChar = 0x20;
  // The pitch bit set means a variable pitch, as the system has it.
  tm.tmPitchAndFamily =
      static_cast<BYTE>((face.pitch_and_family & 0xF0) | (key.fixed_pitch ? 0 : TMPF_FIXED_PITCH) |
                        (face.truetype ? TMPF_VECTOR | TMPF_TRUETYPE : 0));
  tm.tmCharSet = face.charset;
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;

  r->quarter_turns = QuarterTurns(log);
  r->underline = log.lfUnderline != 0;
  r->strike_out = log.lfStrikeOut != 0;

  const int ul_height = std::max(1, DivRound(m.underline_thickness * v.ppem, m.units_per_em));
  const int ul_row =
      v.ascent + std::max(0, DivRound(-m.underline_position * v.ppem, m.units_per_em));
  r->underline_height = static_cast<std::int16_t>(ul_height);
  r->underline_row = static_cast<std::int16_t>(std::max(0, std::min(ul_row, v.height - ul_height)));
  const int so_height = std::max(1, DivRound(m.strikeout_size * v.ppem, m.units_per_em));
  const int so_row = v.ascent - DivRound(m.strikeout_position * v.ppem, m.units_per_em);
  r->strike_height = static_cast<std::int16_t>(so_height);
  r->strike_row = static_cast<std::int16_t>(std::clamp(so_row, 0, std::max(0, v.ascent - 1)));
  return r;
}

HFONT AddFont(const LOGFONT& log) {
  auto font = std::make_unique<FontObject>();
  font->type = OBJ_FONT;
  font->log = log;
  font->log.lfFaceName[LF_FACESIZE - 1] = '\0';
  return HFONT(AddObject(std::move(font)));
}

}  // namespace

const RealizedFont& ContextFont(DeviceContext& dc) {
  if (FontObject* font = Find<FontObject>(dc.font, OBJ_FONT)) {
    if (!font->realized) font->realized = Realize(font->log);
    return *static_cast<const RealizedFont*>(font->realized.get());
  }
  TextState& t = Text();
  if (!t.default_font) t.default_font = Realize(StockFontLog(SYSTEM_FONT));
  return *t.default_font;
}

}  // namespace zeptal::gdi

HFONT CreateFont(std::int16_t height, std::int16_t width, std::int16_t escapement,
                 std::int16_t orientation, std::int16_t weight, BYTE italic, BYTE underline,
                 BYTE strike_out, BYTE char_set, BYTE out_precision, BYTE clip_precision,
                 BYTE quality, BYTE pitch_and_family, LPCSTR face) try {
  LOGFONT log{};
  log.lfHeight = height;
  log.lfWidth = width;
  log.lfEscapement = escapement;
  log.lfOrientation = orientation;
  log.lfWeight = weight;
  log.lfItalic = italic;
  log.lfUnderline = underline;
  log.lfStrikeOut = strike_out;
  log.lfCharSet = char_set;
  log.lfOutPrecision = out_precision;
  log.lfClipPrecision = clip_precision;
  log.lfQuality = quality;
  log.lfPitchAndFamily = pitch_and_family;
  if (face) std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
  return zeptal::gdi::AddFont(log);
} catch (const std::exception&) {
  return 0;
}

HFONT CreateFontIndirect(const LOGFONT* font) try {
  if (!font) return 0;
  return zeptal::gdi::AddFont(*font);
} catch (const std::exception&) {
  return 0;
}
