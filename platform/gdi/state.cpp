// The GDI's per-system state: made on first use with the screen surface, the stock objects
// and the system palette, and gone with the system.
#include <new>

#include "gdi_state.h"

namespace zeptal::gdi {

namespace {

// Builds the GDI state of a system on first request and hands out that same state afterwards.
// State() finds the holder through the current system and lets Initialize fill it once, as the
// ready flag records. Initialize sets up the stock brushes, pens, fonts, palette and bitmaps
// through one helper per kind, and AddStock marks and registers each object to give the handle
// kept in the state. CountAllocation keeps its failure counter in that state too, so calling it
// can trigger the whole setup.
struct StateHolder {
  GdiState state;
  bool ready = false;
};

// Its address, not its value, is what State() passes as the key.
const int kStateKey = 0;

HGDIOBJ AddStock(GdiObject& object) {
  object.stock = true;
  return AddKeptObject(&object);
}

HBRUSH StockBrush(BrushObject& brush, UINT style, COLORREF color) {
  brush.type = OBJ_BRUSH;
  brush.log = LOGBRUSH{style, color, 0};
  return HBRUSH(AddStock(brush));
}

HPEN StockPen(PenObject& pen, std::int16_t style, COLORREF color) {
  pen.type = OBJ_PEN;
  pen.log = LOGPEN{static_cast<UINT>(style), POINT{1, 0}, color};
  return HPEN(AddStock(pen));
}

HFONT StockFont(FontObject& font, std::int16_t index) {
  font.type = OBJ_FONT;
  font.log = StockFontLog(index);
  return HFONT(AddStock(font));
}

// The default palette: the 20 static colours, which sit at system entries 0-9 and 246-255.
HPALETTE StockPalette(PaletteObject& palette) {
  palette.type = OBJ_PAL;
  palette.entries.assign(kStaticColors.begin(), kStaticColors.end());
  palette.to_system.resize(kStaticColors.size());
  // Entries 0-9 keep their number, while 10 maps to 236 + 10 = 246 and 19 to 255.
  for (std::size_t i = 0; i < kStaticColors.size(); ++i)
    palette.to_system[i] = static_cast<BYTE>(i < 10 ? i : 236 + i);
  palette.realized = true;
  return HPALETTE(AddStock(palette));
}

HBITMAP StockBitmap(BitmapObject& bitmap, std::int16_t width, std::int16_t height, Format format,
                    BYTE bits_per_pixel) {
  bitmap.type = OBJ_BITMAP;
  Surface& s = bitmap.surface;
  s.width = width;
  s.height = height;
  s.planes = 1;
  s.bits_per_pixel = bits_per_pixel;
  s.format = format;
  // One element per pixel whatever bits_per_pixel says, so a 640 x 480 screen takes 307,200
  // elements in either format.
  s.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  return HBITMAP(AddStock(bitmap));
}

// Needs a current system, as System::Current() is used here without a null test.
void Initialize(GdiState& state) {
  const SystemOptions& options = System::Current()->Options();
  state.display = options.display;
  // Room for a program's first contexts at once, rather than growing the table step by step
  // as a system starts.
  state.contexts.reserve(8);
  InitSystemPalette(state);

  state.stock_objects = std::make_unique<StockObjects>();
  StockObjects& o = *state.stock_objects;
  state.stock[WHITE_BRUSH] = StockBrush(o.brushes[0], BS_SOLID, RGB(255, 255, 255));
  state.stock[LTGRAY_BRUSH] = StockBrush(o.brushes[1], BS_SOLID, RGB(192, 192, 192));
  state.stock[GRAY_BRUSH] = StockBrush(o.brushes[2], BS_SOLID, RGB(128, 128, 128));
  state.stock[DKGRAY_BRUSH] = StockBrush(o.brushes[3], BS_SOLID, RGB(64, 64, 64));
  state.stock[BLACK_BRUSH] = StockBrush(o.brushes[4], BS_SOLID, RGB(0, 0, 0));
  state.stock[NULL_BRUSH] = StockBrush(o.brushes[5], BS_NULL, 0);
  state.stock[WHITE_PEN] = StockPen(o.pens[0], PS_SOLID, RGB(255, 255, 255));
  state.stock[BLACK_PEN] = StockPen(o.pens[1], PS_SOLID, RGB(0, 0, 0));
  state.stock[NULL_PEN] = StockPen(o.pens[2], PS_NULL, 0);
  // The list's order picks the slot in o.fonts; the stock index picks the description and the
  // handle's place in state.stock.
  std::size_t next_font = 0;
  for (std::int16_t font : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT,
                            DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT})
    state.stock[static_cast<std::size_t>(font)] = StockFont(o.fonts[next_font++], font);
  state.stock[DEFAULT_PALETTE] = StockPalette(o.palette);

  state.stock_bitmap = StockBitmap(o.mono, 1, 1, Format::kMono, 1);
  // Each dimension falls back on its own, so 800 x 0 gives an 800 x 480 screen.
  std::int16_t width = options.screen_width > 0 ? options.screen_width : 640;
  std::int16_t height = options.screen_height > 0 ? options.screen_height : 480;
  if (state.display == DisplayKind::kPalette8)
    state.screen = StockBitmap(o.screen, width, height, Format::kIndex8, 8);
  else
    state.screen = StockBitmap(o.screen, width, height, Format::kRgb, 24);
}

}  // namespace

void CountAllocation(std::size_t bytes) {
  System* system = System::Current();
  if (!system) return;
  // A counter of 3 lets two calls pass and fails the third; it then rests at 0, which plans no
  // failure.
  unsigned& nth = State().fail_allocation;
  if (nth && --nth == 0) throw std::bad_alloc();
  const std::size_t cap = system->Options().gdi_allocation_cap;
  // A cap of 0 means no limit, and a request of exactly the cap still passes.
  if (cap && bytes > cap) throw std::bad_alloc();
}

GdiState& State() {
  StateHolder& holder = SystemExtension<StateHolder>(Layer::kGdi, &kStateKey);
  if (!holder.ready) {
    // Marked first: making the stock objects goes through State() again.
    holder.ready = true;
    Initialize(holder.state);
  }
  return holder.state;
}

}  // namespace zeptal::gdi
