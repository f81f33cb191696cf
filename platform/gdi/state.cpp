// The GDI's per-system state: made on first use with the screen surface, the stock objects
// and the system palette, and gone with the system.
#include <new>

#include "gdi_state.h"

namespace zeptal::gdi {

namespace {

struct StateHolder {
  GdiState state;
  bool ready = false;
};

const int kStateKey = 0;

HGDIOBJ AddStock(std::unique_ptr<GdiObject> object) {
  object->stock = true;
  return AddObject(std::move(object));
}

HBRUSH StockBrush(UINT style, COLORREF color) {
  auto brush = std::make_unique<BrushObject>();
  brush->type = OBJ_BRUSH;
  brush->log = LOGBRUSH{style, color, 0};
  return HBRUSH(AddStock(std::move(brush)));
}

HPEN StockPen(std::int16_t style, COLORREF color) {
  auto pen = std::make_unique<PenObject>();
  pen->type = OBJ_PEN;
  pen->log = LOGPEN{static_cast<UINT>(style), POINT{1, 0}, color};
  return HPEN(AddStock(std::move(pen)));
}

HFONT StockFont(std::int16_t index) {
  auto font = std::make_unique<FontObject>();
  font->type = OBJ_FONT;
  font->log = StockFontLog(index);
  return HFONT(AddStock(std::move(font)));
}

// The default palette: the 20 static colours, which sit at system entries 0-9 and 246-255.
HPALETTE StockPalette() {
  auto palette = std::make_unique<PaletteObject>();
  palette->type = OBJ_PAL;
  palette->entries.assign(kStaticColors.begin(), kStaticColors.end());
  palette->to_system.resize(kStaticColors.size());
  for (std::size_t i = 0; i < kStaticColors.size(); ++i)
    palette->to_system[i] = static_cast<BYTE>(i < 10 ? i : 236 + i);
  palette->realized = true;
  return HPALETTE(AddStock(std::move(palette)));
}

HBITMAP StockBitmap(std::int16_t width, std::int16_t height, Format format, BYTE bits_per_pixel) {
  auto bitmap = std::make_unique<BitmapObject>();
  bitmap->type = OBJ_BITMAP;
  Surface& s = bitmap->surface;
  s.width = width;
  s.height = height;
  s.planes = 1;
  s.bits_per_pixel = bits_per_pixel;
  s.format = format;
  s.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  return HBITMAP(AddStock(std::move(bitmap)));
}

void Initialize(GdiState& state) {
  const SystemOptions& options = System::Current()->Options();
  state.display = options.display;
  // Room for the stock objects and a program's first objects at once, rather than growing
  // the tables step by step as a system starts.
  state.objects.reserve(64);
  state.contexts.reserve(8);
  InitSystemPalette(state);

  state.stock[WHITE_BRUSH] = StockBrush(BS_SOLID, RGB(255, 255, 255));
  state.stock[LTGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(192, 192, 192));
  state.stock[GRAY_BRUSH] = StockBrush(BS_SOLID, RGB(128, 128, 128));
  state.stock[DKGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(64, 64, 64));
  state.stock[BLACK_BRUSH] = StockBrush(BS_SOLID, RGB(0, 0, 0));
  state.stock[NULL_BRUSH] = StockBrush(BS_NULL, 0);
  state.stock[WHITE_PEN] = StockPen(PS_SOLID, RGB(255, 255, 255));
  state.stock[BLACK_PEN] = StockPen(PS_SOLID, RGB(0, 0, 0));
  state.stock[NULL_PEN] = StockPen(PS_NULL, 0);
  for (std::int16_t font : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT,
                            DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT})
    state.stock[static_cast<std::size_t>(font)] = StockFont(font);
  state.stock[DEFAULT_PALETTE] = StockPalette();

  state.stock_bitmap = StockBitmap(1, 1, Format::kMono, 1);
  std::int16_t width = options.screen_width > 0 ? options.screen_width : 640;
  std::int16_t height = options.screen_height > 0 ? options.screen_height : 480;
  if (state.display == DisplayKind::kPalette8)
    state.screen = StockBitmap(width, height, Format::kIndex8, 8);
  else
    state.screen = StockBitmap(width, height, Format::kRgb, 24);
}

}  // namespace

void CountAllocation(std::size_t bytes) {
  System* system = System::Current();
  if (!system) return;
  unsigned& nth = State().fail_allocation;
  if (nth && --nth == 0) throw std::bad_alloc();
  const std::size_t cap = system->Options().gdi_allocation_cap;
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
