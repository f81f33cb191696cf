// Cursors: stock cursors made when first asked for, module cursors read from their resources,
// and the one cursor on the screen, which presenters lay over the screen's pixels.
#include <cstring>
#include <map>
#include <utility>

#include <zeptal/platform/gdi.h>
#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user/cursor.h>

#include "stock_cursors.h"
#include "user_state.h"

namespace {

using zeptal::user::CursorImage;

// Keeps the cursors of one system and tells presenters what to draw for the one shown. LoadCursor
// finds or makes a handle, SetCursor chooses the shown one, CurrentCursorPicture copies its masks
// and place, and OverlayCursor blends that copy into a block of pixels. All but the last share
// this state, kept as an extension of the system. A handle counts as a cursor while it has an
// entry in images; stock and loaded only lead from an id to a handle.
struct CursorState {
  std::map<WORD, HCURSOR> stock;                         // id -> handle
  std::map<std::pair<HINSTANCE, WORD>, HCURSOR> loaded;  // module cursors
  std::map<HCURSOR, CursorImage> images;
  HCURSOR shown = 0;
  ~CursorState() {
    // NewCursor enters every handle in images as well as in its table, so this one loop releases
    // stock and module cursors alike, each once.
    for (auto& [h, image] : images) zeptal::ReleaseHandle(h);
  }
};

// Only the address matters: it is the key under which the state is stored and found.
const int kStateKey = 0;

CursorState& State() {
  return zeptal::SystemExtension<CursorState>(zeptal::Layer::kUser, &kStateKey);
}

std::size_t RowBytes(LONG width) {
  // Bitmap rows are padded to 32 bits: a width of 32 takes 4 bytes, a width of 33 takes 8.
  return ((static_cast<std::size_t>(width) + 31) / 32) * 4;
}

// Reads a cursor resource; false when its bytes are not one.
bool FromResource(const zeptal::ResourceEntry& r, CursorImage* image) {
  if (!r.data || r.size < 4 + sizeof(BITMAPINFOHEADER)) return false;
  const auto* bytes = static_cast<const BYTE*>(r.data);
  BITMAPINFOHEADER h;
  // Copied out because the header lies 4 bytes into the data, after the hot spot, and may not be
  // aligned for direct access.
  std::memcpy(&h, bytes + 4, sizeof h);
  if (h.biSize != sizeof h || h.biPlanes != 1 || h.biBitCount != 1 || h.biCompression != BI_RGB)
    return false;
  // The height covers both masks, one above the other, so it must be even, and 128 stands for a
  // cursor 64 rows high.
  if (h.biWidth <= 0 || h.biWidth > 64 || h.biHeight <= 0 || h.biHeight > 128 || h.biHeight % 2)
    return false;
  LONG height = h.biHeight / 2;
  std::size_t colours = h.biClrUsed && h.biClrUsed < 2 ? h.biClrUsed : 2;
  std::size_t row = RowBytes(h.biWidth);
  std::size_t mask = row * static_cast<std::size_t>(height);
  std::size_t start = 4 + sizeof h + colours * sizeof(RGBQUAD);
  // Keeps the reads below inside the resource. A 32 by 32 cursor with two colours has 4-byte rows
  // and 128-byte masks, starts at 4 + 40 + 8 = 52 and needs 308 bytes.
  if (start + 2 * mask > r.size) return false;
  image->width = static_cast<std::int16_t>(h.biWidth);
  image->height = static_cast<std::int16_t>(height);
  // The hot spot is two little-endian words, x first.
  image->hot = POINT{static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8)),
                     static_cast<std::int16_t>(bytes[2] | (bytes[3] << 8))};
  std::size_t n = static_cast<std::size_t>(h.biWidth) * static_cast<std::size_t>(height);
  image->xor_mask.assign(n, 0);
  image->and_mask.assign(n, 0);
  const BYTE* xor_rows = bytes + start;
  const BYTE* and_rows = xor_rows + mask;
  for (LONG y = 0; y < height; ++y) {
    std::size_t from = static_cast<std::size_t>(height - 1 - y) * row;  // bottom-up
    for (LONG x = 0; x < h.biWidth; ++x) {
      std::size_t at = static_cast<std::size_t>(y * h.biWidth + x);
      // The leftmost pixel is the highest bit: x = 10 reads byte 1 of the row with the bit 0x20.
      BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
      image->xor_mask[at] = (xor_rows[from + x / 8] & bit) != 0;
      image->and_mask[at] = (and_rows[from + x / 8] & bit) != 0;
    }
  }
  return true;
}

bool IsStockId(WORD id) {
  return (id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32645);
}

// A handle for a cursor that `table` records under `key`; 0, with nothing recorded, when
// either cannot be had.
template <class Table, class Key>
HCURSOR NewCursor(CursorState& s, Table& table, const Key& key, CursorImage image) {
  HCURSOR h = HCURSOR(zeptal::NewHandle(zeptal::HandleKind::kCursor));
  if (!h) return 0;
  return zeptal::GuardedCall(HCURSOR{}, [&] {
    // Undoes both entries and the handle when an insertion throws. Erasing by key cannot hit an
    // older cursor, since LoadCursor calls this only after finding the key absent.
    zeptal::ScopeFail unrecorded([&] {
      table.erase(key);
      s.images.erase(h);
      zeptal::ReleaseHandle(h);
    });
    s.images.emplace(h, std::move(image));
    table.emplace(key, h);
    return h;
  });
}

// The cursor state, or null when the system has none and cannot make it.
CursorState* StateOrNull() {
  if (!zeptal::System::Current()) return nullptr;
  return zeptal::GuardedCall(static_cast<CursorState*>(nullptr), [] { return &State(); });
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  // Only integer ids are served; a name given as a string yields 0.
  if (!IS_INTRESOURCE(name)) return 0;
  CursorState* state = StateOrNull();
  if (!state) return 0;
  CursorState& s = *state;
  WORD id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
  return zeptal::GuardedCall(HCURSOR{}, [&]() -> HCURSOR {
    CursorImage image;
    if (instance == 0) {
      if (!IsStockId(id)) return 0;
      auto it = s.stock.find(id);
      if (it != s.stock.end()) return it->second;
      if (!zeptal::user::StockCursorImage(id, &image)) return 0;
      return NewCursor(s, s.stock, id, std::move(image));
    }
    auto key = std::make_pair(instance, id);
    auto it = s.loaded.find(key);
    // Repeated loads share one handle, so a single DestroyCursor ends it for everyone who loaded
    // it.
    if (it != s.loaded.end()) return it->second;
    const zeptal::ResourceEntry* r = zeptal::FindModuleResource(instance, RT_GROUP_CURSOR, id);
    if (!r || !FromResource(*r, &image)) return 0;
    return NewCursor(s, s.loaded, key, std::move(image));
  });
}

HCURSOR SetCursor(HCURSOR cursor) {
  CursorState* state = StateOrNull();
  if (!state) return 0;
  CursorState& s = *state;
  // An unknown handle changes nothing and returns the cursor still shown. 0 is accepted and leaves
  // no cursor on the screen.
  if (cursor && !s.images.count(cursor)) return s.shown;
  HCURSOR previous = s.shown;
  s.shown = cursor;
  return previous;
}

HCURSOR GetCursor() {
  CursorState* state = StateOrNull();
  return state ? state->shown : 0;
}

BOOL DestroyCursor(HCURSOR cursor) {
  CursorState* state = StateOrNull();
  if (!state) return FALSE;
  CursorState& s = *state;
  // The table is keyed by module and id, so the handle has to be searched for. Once it is removed,
  // the next LoadCursor reads the resource again under a new handle.
  for (auto it = s.loaded.begin(); it != s.loaded.end(); ++it) {
    if (it->second == cursor) {
      if (s.shown == cursor) s.shown = 0;
      s.images.erase(cursor);
      zeptal::ReleaseHandle(cursor);
      s.loaded.erase(it);
      return TRUE;
    }
  }
  return FALSE;  // stock cursors are the system's and stay
}

namespace zeptal {

bool CurrentCursorPicture(CursorPicture* picture) {
  // Presenters look often: nothing is made for a system that has no cursor yet.
  user::UserState* u = user::ExistingState();
  System* sys = System::Current();
  auto* state = sys ? static_cast<CursorState*>(sys->FindExtension(&kStateKey)) : nullptr;
  // A negative count hides the cursor without forgetting which one is set. With no user state the
  // cursor counts as visible, at 0, 0.
  if (!state || !picture || !state->shown || (u && u->cursor_count < 0)) return false;
  auto it = state->images.find(state->shown);
  if (it == state->images.end()) return false;
  const CursorImage& image = it->second;
  POINT mouse = u ? u->cursor_pos : POINT{0, 0};
  // The hot spot, not the corner, sits on the mouse position: mouse 100, 50 with hot spot 3, 5
  // puts the corner at 97, 45.
  POINT at{static_cast<std::int16_t>(mouse.x - image.hot.x),
           static_cast<std::int16_t>(mouse.y - image.hot.y)};
  return GuardedCall(false, [&] {
    // The place is written before the masks are copied, and copying can run out of memory, so the
    // picture is to be used only when the result is true.
    picture->place = RECT{at.x, at.y, static_cast<std::int16_t>(at.x + image.width),
                          static_cast<std::int16_t>(at.y + image.height)};
    picture->cursor = state->shown;
    picture->and_mask = image.and_mask;
    picture->xor_mask = image.xor_mask;
    return true;
  });
}

void OverlayCursor(const CursorPicture& picture, const RECT& area, std::uint32_t* colours,
                   std::size_t stride) {
  // The first element of colours is the top left pixel of area, and stride counts elements, not
  // bytes.
  if (!colours) return;
  const RECT& p = picture.place;
  int width = p.right - p.left;
  std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(p.bottom - p.top);
  if (width <= 0 || picture.and_mask.size() < n || picture.xor_mask.size() < n) return;
  // Clips to the overlap: a picture from 90 to 122 over an area from 0 to 100 touches columns 90
  // to 99. Without overlap the loops do not run.
  int top = std::max<int>(p.top, area.top), bottom = std::min<int>(p.bottom, area.bottom);
  int left = std::max<int>(p.left, area.left), right = std::min<int>(p.right, area.right);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      std::size_t m = static_cast<std::size_t>((y - p.top) * width + (x - p.left));
      std::uint32_t& c = colours[static_cast<std::size_t>(y - area.top) * stride +
                                 static_cast<std::size_t>(x - area.left)];
      // The AND step must come before the XOR. AND 0 gives black with XOR 0 and white with XOR 1;
      // AND 1 keeps the pixel with XOR 0 and inverts its low 24 bits with XOR 1.
      if (!picture.and_mask[m]) c = 0;
      if (picture.xor_mask[m]) c ^= 0xFFFFFF;
    }
}

}  // namespace zeptal
