// Icons: stock icons made when first asked for, module icons read from their resources, and
// drawing through the AND and XOR masks.
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include <zeptal/platform/gdi.h>
#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user/icon.h>

#include "stock_icons.h"

namespace {

// One icon: the XOR image as a DIB (header and colour table, then rows) and the AND mask's
// rows, both bottom-up as DIBs keep them.
struct Icon {
  // Size in pixels of one image, not of the stacked pair a resource holds: FromResource stores
  // half of biHeight here.
  std::int16_t width = 0;
  std::int16_t height = 0;
  // A BITMAPINFOHEADER with its colour table right behind it, so DrawIcon can hand the bytes to
  // StretchDIBits as a BITMAPINFO.
  std::vector<BYTE> colour_info;
  std::vector<BYTE> colour_bits;
  std::vector<BYTE> mask_bits;
  // DestroyIcon refuses an icon with this set, so the handles cached in IconState::stock stay
  // valid.
  bool stock = false;
};

// The icons map owns the pictures; the other two only lead from a request to a handle. A handle in
// either must also be a key of icons, so additions and removals touch both sides.
struct IconState {
  std::map<WORD, HICON> stock;
  std::map<std::pair<HINSTANCE, WORD>, HICON> loaded;  // by module and resource handle
  std::map<HICON, Icon> icons;
  // Walking icons alone is enough, as stock and loaded repeat the same handles.
  ~IconState() {
    for (auto& [h, icon] : icons) zeptal::ReleaseHandle(h);
  }
};

// Its address is the key under which the state is found; the value is not used.
const int kStateKey = 0;

IconState* StateOrNull() {
  if (!zeptal::System::Current()) return nullptr;
  return zeptal::GuardedCall(static_cast<IconState*>(nullptr), [] {
    return &zeptal::SystemExtension<IconState>(zeptal::Layer::kUser, &kStateKey);
  });
}

// DIB rows are padded to whole 32-bit units: 32 pixels at 4 bits take 16 bytes, and 33 pixels at 1
// bit take 8.
std::size_t RowBytes(LONG width, WORD bits) {
  return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
}

// The VGA colours that stock pictures name.
constexpr RGBQUAD kVga[16] = {
    {0, 0, 0, 0},       {0, 0, 128, 0},   {0, 128, 0, 0},   {0, 128, 128, 0},
    {128, 0, 0, 0},     {128, 0, 128, 0}, {128, 128, 0, 0}, {192, 192, 192, 0},
    {128, 128, 128, 0}, {0, 0, 255, 0},   {0, 255, 0, 0},   {0, 255, 255, 0},
    {255, 0, 0, 0},     {255, 0, 255, 0}, {255, 255, 0, 0}, {255, 255, 255, 0},
};

// The colours must hold count entries; with a count of 0, as for 24-bit images, the pointer is not
// read.
std::vector<BYTE> InfoBytes(LONG width, LONG height, WORD bits, const RGBQUAD* colours,
                            std::size_t count) {
  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + count * sizeof(RGBQUAD));
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = bits;
  h.biCompression = BI_RGB;
  h.biClrUsed = static_cast<DWORD>(count);
  std::memcpy(info.data(), &h, sizeof h);
  if (count) std::memcpy(info.data() + sizeof h, colours, count * sizeof(RGBQUAD));
  return info;
}

// Turns a picture of colour characters into a 4-bit image and a 1-bit mask.
Icon FromPicture(const zeptal::user::IconPicture& picture) {
  const int n = zeptal::user::kStockIconSize;
  Icon icon;
  icon.width = icon.height = static_cast<std::int16_t>(n);
  icon.colour_info = InfoBytes(n, n, 4, kVga, 16);
  std::size_t colour_row = RowBytes(n, 4), mask_row = RowBytes(n, 1);
  icon.colour_bits.assign(colour_row * n, 0);
  icon.mask_bits.assign(mask_row * n, 0);
  for (int y = 0; y < n; ++y) {
    std::size_t row = static_cast<std::size_t>(n - 1 - y);  // bottom-up
    for (int x = 0; x < n; ++x) {
      int c = zeptal::user::StockIconColour(picture[y][x]);
      // A negative colour means transparent: the mask bit is set and the colour stays 0, so both
      // drawing steps leave the screen as it was. The leftmost pixel is the high bit: x = 10 sets
      // 0x20 in byte 1.
      if (c < 0) {
        icon.mask_bits[row * mask_row + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
        continue;
      }
      BYTE& b = icon.colour_bits[row * colour_row + x / 2];
      // Two pixels share a byte, the left one in the high half: x = 4 and x = 5 both fall in byte
      // 2.
      b |= static_cast<BYTE>(x % 2 ? c : c << 4);
    }
  }
  icon.stock = true;
  return icon;
}

// Reads an icon image resource; false when its bytes are not one.
bool FromResource(const void* data, DWORD size, Icon* icon) {
  if (!data || size < sizeof(BITMAPINFOHEADER)) return false;
  const auto* bytes = static_cast<const BYTE*>(data);
  BITMAPINFOHEADER h;
  // Copied out because the resource bytes need not be aligned for the header.
  std::memcpy(&h, bytes, sizeof h);
  if (h.biSize != sizeof h || h.biPlanes != 1 || h.biCompression != BI_RGB) return false;
  if (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 8 && h.biBitCount != 24)
    return false;
  // The height counts the colour rows and the mask rows together, hence the doubled limit and the
  // test for an even number. The limits also keep both sizes within 16 bits.
  if (h.biWidth <= 0 || h.biWidth > 256 || h.biHeight <= 0 || h.biHeight > 512 || h.biHeight % 2)
    return false;
  LONG height = h.biHeight / 2;
  std::size_t colours = h.biBitCount == 24 ? 0 : std::size_t{1} << h.biBitCount;
  // biClrUsed can only shorten the table, so a larger value does not stretch it past what the bit
  // depth can index.
  if (h.biClrUsed && h.biClrUsed < colours) colours = h.biClrUsed;
  std::size_t table = colours * sizeof(RGBQUAD);
  std::size_t colour_size = RowBytes(h.biWidth, h.biBitCount) * static_cast<std::size_t>(height);
  std::size_t mask_size = RowBytes(h.biWidth, 1) * static_cast<std::size_t>(height);
  // Checked before anything behind the header is read. A 32 by 32 icon at 4 bits with 16 colours
  // needs 40 + 64 + 512 + 128 = 744 bytes.
  if (sizeof h + table + colour_size + mask_size > size) return false;
  const BYTE* p = bytes + sizeof h;
  icon->width = static_cast<std::int16_t>(h.biWidth);
  icon->height = static_cast<std::int16_t>(height);
  // The header is rebuilt with the halved height; with the resource's own, drawing would look for
  // twice the rows that colour_bits holds.
  icon->colour_info =
      InfoBytes(h.biWidth, height, h.biBitCount, reinterpret_cast<const RGBQUAD*>(p), colours);
  p += table;
  icon->colour_bits.assign(p, p + colour_size);
  p += colour_size;
  icon->mask_bits.assign(p, p + mask_size);
  return true;
}

// Records the icon under a new handle in `table` as well; 0, with nothing recorded, when
// either cannot be had.
template <class Table, class Key>
HICON Keep(IconState& s, Table& table, const Key& key, Icon icon) {
  HICON h = HICON(zeptal::NewHandle(zeptal::HandleKind::kIcon));
  if (!h) return 0;
  return zeptal::GuardedCall(HICON{}, [&] {
    // Set up before the first insertion, so a failure in either one undoes both. Erasing a key
    // that was not yet added does nothing; the callers have already looked the key up and not
    // found it.
    zeptal::ScopeFail unrecorded([&] {
      table.erase(key);
      s.icons.erase(h);
      zeptal::ReleaseHandle(h);
    });
    s.icons.emplace(h, std::move(icon));
    table.emplace(key, h);
    return h;
  });
}

// The id of a stock icon's name: a number, or "#" and a number in text.
bool StockId(LPCSTR name, WORD* id) {
  if (IS_INTRESOURCE(name)) {
    *id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
    return true;
  }
  if (!name || name[0] != '#' || !name[1]) return false;
  std::uint32_t n = 0;
  for (const char* p = name + 1; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    n = n * 10 + static_cast<std::uint32_t>(*p - '0');
    // Testing after each digit keeps n from overflowing however long the text is: "#65535" passes,
    // "#65536" fails.
    if (n > 0xFFFF) return false;
  }
  *id = static_cast<WORD>(n);
  return true;
}

}  // namespace

// Repeated requests for one icon return the same handle until DestroyIcon removes it.
HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  IconState* state = StateOrNull();
  if (!state || !name) return 0;
  IconState& s = *state;
  return zeptal::GuardedCall(HICON{}, [&]() -> HICON {
    if (instance == 0) {
      WORD id = 0;
      if (!StockId(name, &id)) return 0;
      auto it = s.stock.find(id);
      if (it != s.stock.end()) return it->second;
      zeptal::user::IconPicture picture;
      if (!zeptal::user::StockIconPicture(id, &picture)) return 0;
      return Keep(s, s.stock, id, FromPicture(picture));
    }
    HRSRC res = FindResource(instance, name, MAKEINTRESOURCE(RT_GROUP_ICON));
    if (!res) return 0;
    // Keyed by the resource found, not by the name, so different names that lead to one resource
    // share an icon.
    auto key = std::make_pair(instance, res.Value());
    auto it = s.loaded.find(key);
    if (it != s.loaded.end()) return it->second;
    HGLOBAL data = LoadResource(instance, res);
    if (!data) return 0;
    // FromResource copies what it needs, so the resource can go on every way out.
    zeptal::ScopeExit release([&] { FreeResource(data); });
    Icon icon;
    if (!FromResource(LockResource(data), SizeofResource(instance, res), &icon)) return 0;
    return Keep(s, s.loaded, key, std::move(icon));
  });
}

BOOL DrawIcon(HDC dc, std::int16_t x, std::int16_t y, HICON icon) {
  IconState* state = StateOrNull();
  if (!state || !dc) return FALSE;
  auto it = state->icons.find(icon);
  if (it == state->icons.end()) return FALSE;
  const Icon& i = it->second;
  return zeptal::GuardedCall(FALSE, [&] {
    // A set mask bit becomes white, which SRCAND leaves alone; a clear one becomes black, which
    // blanks the pixel for the colours.
    static constexpr RGBQUAD kMono[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    std::vector<BYTE> mask_info = InfoBytes(i.width, i.height, 1, kMono, 2);
    // The mask keeps the screen where it is set and clears it elsewhere; the colours then
    // go in by exclusive or, so white over a kept pixel inverts it.
    if (!StretchDIBits(dc, x, y, i.width, i.height, 0, 0, i.width, i.height, i.mask_bits.data(),
                       reinterpret_cast<const BITMAPINFO*>(mask_info.data()), DIB_RGB_COLORS,
                       SRCAND))
      return FALSE;
    return StretchDIBits(dc, x, y, i.width, i.height, 0, 0, i.width, i.height, i.colour_bits.data(),
                         reinterpret_cast<const BITMAPINFO*>(i.colour_info.data()), DIB_RGB_COLORS,
                         SRCINVERT)
               ? TRUE
               : FALSE;
  });
}

BOOL DestroyIcon(HICON icon) {
  IconState* state = StateOrNull();
  if (!state) return FALSE;
  IconState& s = *state;
  auto it = s.icons.find(icon);
  if (it == s.icons.end() || it->second.stock) return FALSE;
  // The cache entry must go too, or the next LoadIcon would return a dead handle. The map is keyed
  // by resource, so the handle is searched for by value; it stands there at most once.
  for (auto l = s.loaded.begin(); l != s.loaded.end(); ++l) {
    if (l->second == icon) {
      s.loaded.erase(l);
      break;
    }
  }
  s.icons.erase(it);
  zeptal::ReleaseHandle(icon);
  return TRUE;
}
