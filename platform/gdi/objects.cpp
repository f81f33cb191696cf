// GDI objects: the object table, stock objects, deletion rules, descriptions, and the
// pens, brushes and bitmaps themselves.
#include <algorithm>
#include <cstring>
#include <new>

#include "bitmap_bits.h"
#include "core.h"

namespace zeptal::gdi {

// Looks a handle up in the current system's table. A type of 0 accepts any object. A zero handle,
// no current system, an unused handle or another type gives null, so a caller that names a type
// can cast the result to that type's class.
GdiObject* FindObject(HGDIOBJ handle, UINT type) {
  if (!handle || !System::Current()) return nullptr;
  GdiState& state = State();
  GdiObject* object = state.objects.Find(handle);
  if (!object || (type != 0 && object->type != type)) return nullptr;
  return object;
}

// Takes the object over and returns its new handle. When no system is current or no handle can be
// had, the result is 0 and the object dies with the parameter.
HGDIOBJ AddObject(std::unique_ptr<GdiObject> object) {
  if (!object || !System::Current()) return 0;
  GdiState& state = State();
  // The stock flag and the type's counter are fetched now because Insert releases the pointer:
  // after it, object is null and can no longer be read.
  const bool stock = object->stock;
  if (!stock) CountAllocation();
  DWORD& live = state.live[object->type];
  HGDIOBJ handle = HGDIOBJ(NewHandle(HandleKind::kGdiObject));
  if (!handle) return 0;
  try {
    state.objects.Insert(handle, object);
  } catch (...) {
    // A failed Insert leaves the object with the unique_ptr, which destroys it during unwinding,
    // so only the handle has to be given back.
    ReleaseHandle(handle);
    throw;
  }
  // Counted only once the object is in the table, so neither early return nor exception leaves the
  // count too high.
  if (!stock) ++live;
  return handle;
}

// Enters an object the table does not own: the caller must keep it alive as long as the table.
// Unlike AddObject, it leaves the live count alone.
HGDIOBJ AddKeptObject(GdiObject* object) {
  if (!object || !System::Current()) return 0;
  GdiState& state = State();
  HGDIOBJ handle = HGDIOBJ(NewHandle(HandleKind::kGdiObject));
  if (!handle) return 0;
  try {
    state.objects.InsertKept(handle, object);
  } catch (...) {
    ReleaseHandle(handle);
    throw;
  }
  return handle;
}

namespace {

// Takes an object out for good, without asking whether it is stock or selected; DeleteObject
// checks that first. The type is read before Erase, which may destroy the object, and the handle
// is released last, so it cannot be given out again while its slot is still filled.
void RemoveObject(HGDIOBJ handle) {
  GdiState& state = State();
  GdiObject* object = state.objects.Find(handle);
  if (!object) return;
  UINT type = object->type;
  if (type == OBJ_PAL) ForgetPalette(HPALETTE(handle));
  DWORD& live = state.live[type];
  // An object marked as system-owned left the count in SetObjectOwnedBySystem and must not be
  // subtracted twice.
  if (live > 0 && !object->system) --live;
  state.objects.Erase(handle);
  ReleaseHandle(handle);
}

// Tells whether GetObject can report the row width in 16 signed bits and whether the total size
// fits a LONG. A row of 32766 bytes passes, one of 32768 does not. The 64-bit row keeps the
// product from wrapping before it is compared.
bool FitsDescription(const Surface& s) {
  const std::int64_t row = s.WidthBytes();
  return row <= 0x7FFF && row * s.planes * s.height <= 0x7FFFFFFF;
}

// Accepts one plane at the listed depths, or two to four planes of one bit each. Thus 1 x 4 and 4
// x 1 pass, while 4 planes of 4 bits do not.
bool ValidBitmapFormat(UINT planes, UINT bits_per_pixel) {
  if (planes == 1)
    return bits_per_pixel == 1 || bits_per_pixel == 4 || bits_per_pixel == 8 ||
           bits_per_pixel == 16 || bits_per_pixel == 24 || bits_per_pixel == 32;
  return bits_per_pixel == 1 && planes >= 2 && planes <= 4;
}

// A new bitmap; zero width or height gives a 1 x 1 monochrome one, as Windows does.
HBITMAP NewBitmap(std::int16_t width, std::int16_t height, UINT planes, UINT bits_per_pixel,
                  const void* bits) {
  // Negative sizes must go before the casts to std::size_t below, which would turn them into huge
  // counts.
  if (!System::Current() || width < 0 || height < 0) return 0;
  // The format is replaced along with the size, so a 0 x 20 request succeeds whatever format it
  // names. The caller's bits are dropped because they were laid out for another shape.
  if (width == 0 || height == 0) {
    width = height = 1;
    planes = bits_per_pixel = 1;
    bits = nullptr;
  }
  if (!ValidBitmapFormat(planes, bits_per_pixel)) return 0;
  std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (count > kMaxPixels) return 0;
  auto bitmap = std::make_unique<BitmapObject>();
  bitmap->type = OBJ_BITMAP;
  Surface& s = bitmap->surface;
  s.width = width;
  s.height = height;
  s.planes = static_cast<BYTE>(planes);
  s.bits_per_pixel = static_cast<BYTE>(bits_per_pixel);
  s.format = FormatFor(planes, bits_per_pixel);
  // The row width must fit BITMAP's 16-bit bmWidthBytes, and the bits of all rows and planes
  // the LONG that GetBitmapBits and SetBitmapBits count in.
  if (!FitsDescription(s)) return 0;
  CountAllocation(count * sizeof(s.pixels[0]));
  s.pixels.assign(count, 0);
  if (bits) {
    BitsLayout l = LayoutOf(s);
    const BYTE* in = static_cast<const BYTE*>(bits);
    // Input rows lie row_bytes apart, so the caller must supply height times that many bytes; no
    // length is passed to check against.
    for (int y = 0; y < height; ++y) DecodeRow(s, y, in + y * l.row_bytes, l.plane_row_bytes);
  }
  return HBITMAP(AddObject(std::move(bitmap)));
}

// Stores the description as given; callers have already checked style and hatch. The pattern is
// null except for pattern brushes.
HBRUSH NewBrush(const LOGBRUSH& log, std::shared_ptr<Surface> pattern) {
  auto brush = std::make_unique<BrushObject>();
  brush->type = OBJ_BRUSH;
  brush->log = log;
  brush->pattern = std::move(pattern);
  return HBRUSH(AddObject(std::move(brush)));
}

// A pattern brush keeps a copy of the bitmap's top left 8 x 8 pixels (less when smaller).
std::shared_ptr<Surface> PatternOf(HBITMAP bitmap) {
  BitmapObject* b = Find<BitmapObject>(bitmap, OBJ_BITMAP);
  if (!b) return nullptr;
  const Surface& from = b->surface;
  auto copy = std::make_shared<Surface>();
  copy->width = std::min<std::int16_t>(from.width, 8);
  copy->height = std::min<std::int16_t>(from.height, 8);
  copy->planes = from.planes;
  copy->bits_per_pixel = from.bits_per_pixel;
  copy->format = from.format;
  CountAllocation();
  copy->pixels.resize(static_cast<std::size_t>(copy->width) * copy->height);
  // Copied row by row since the two surfaces differ in row length: a 20 x 5 bitmap gives an 8 x 5
  // copy, taking the first 8 pixels of each row.
  for (int y = 0; y < copy->height; ++y) std::copy_n(from.Row(y), copy->width, copy->Row(y));
  return copy;
}

// Returns the bytes copied, or the full record size when buffer is null, so a caller can ask how
// much room it needs. A 10-byte record with size 4 yields its first 4 bytes and returns 4; with
// size 100 it yields 10.
std::int16_t CopyOut(const void* record, std::size_t record_size, std::int16_t size, void* buffer) {
  if (!buffer) return static_cast<std::int16_t>(record_size);
  if (size <= 0) return 0;
  std::size_t n = std::min(record_size, static_cast<std::size_t>(size));
  std::memcpy(buffer, record, n);
  return static_cast<std::int16_t>(n);
}

}  // namespace

}  // namespace zeptal::gdi

using namespace zeptal::gdi;

HGDIOBJ GetStockObject(std::int16_t index) try {
  if (!zeptal::System::Current() || index < 0 || index >= 17) return 0;
  return State().stock[static_cast<std::size_t>(index)];
} catch (const std::exception&) {
  return 0;
}

namespace zeptal {

// Takes the object out of the live count once: the flag makes a repeated call do nothing here and
// tells RemoveObject not to subtract again. Stock objects were never counted. The object can still
// be deleted.
BOOL SetObjectOwnedBySystem(HGDIOBJ object) try {
  GdiObject* o = FindObject(object);
  if (!o) return FALSE;
  if (o->stock || o->system) return TRUE;
  o->system = true;
  DWORD& live = State().live[o->type];
  if (live > 0) --live;
  return TRUE;
} catch (const std::exception&) {
  return FALSE;
}

}  // namespace zeptal

BOOL DeleteObject(HGDIOBJ object) try {
  GdiObject* o = FindObject(object);
  if (!o) return FALSE;
  // Deleting a stock object reports success but leaves it in place.
  if (o->stock) return TRUE;
  // An object still selected stays, so that whatever has it selected is not left with a destroyed
  // object.
  if (o->selections > 0) return FALSE;
  RemoveObject(object);
  return TRUE;
} catch (const std::exception&) {
  return FALSE;
}

// Picks the record by the type tag, which must match the object's real class for the casts to
// hold. CopyOut then handles size queries and short buffers alike for every type.
std::int16_t GetObject(HGDIOBJ object, std::int16_t size, void* buffer) try {
  GdiObject* o = FindObject(object);
  if (!o) return 0;
  switch (o->type) {
    case OBJ_PEN: {
      LOGPEN log = static_cast<PenObject*>(o)->log;
      return CopyOut(&log, sizeof log, size, buffer);
    }
    case OBJ_BRUSH: {
      LOGBRUSH log = static_cast<BrushObject*>(o)->log;
      return CopyOut(&log, sizeof log, size, buffer);
    }
    case OBJ_BITMAP: {
      const Surface& s = static_cast<BitmapObject*>(o)->surface;
      // Bitmaps are made only when their row width fits the field.
      BITMAP bm{0,        s.width,          s.height, static_cast<std::int16_t>(s.WidthBytes()),
                s.planes, s.bits_per_pixel, 0};
      return CopyOut(&bm, sizeof bm, size, buffer);
    }
    case OBJ_FONT: {
      LOGFONT log = static_cast<FontObject*>(o)->log;
      return CopyOut(&log, sizeof log, size, buffer);
    }
    case OBJ_PAL: {
      // A palette answers with its number of entries, not the entries themselves, so a null buffer
      // gives the size of a WORD.
      WORD count = static_cast<WORD>(static_cast<PaletteObject*>(o)->entries.size());
      return CopyOut(&count, sizeof count, size, buffer);
    }
    case OBJ_REGION: {
      // A region describes itself by its bounding box.
      RECT box = static_cast<RegionObject*>(o)->region.Box();
      return CopyOut(&box, sizeof box, size, buffer);
    }
  }
  return 0;
} catch (const std::exception&) {
  return 0;
}

BOOL UnrealizeObject(HGDIOBJ object) try {
  GdiObject* o = FindObject(object);
  if (!o) return FALSE;
  // Brushes are always aligned to the surface origin, so there is nothing to reset for them.
  if (o->type == OBJ_BRUSH) return TRUE;
  if (o->type == OBJ_PAL) {
    UnrealizePalette(HPALETTE(object), *static_cast<PaletteObject*>(o));
    return TRUE;
  }
  return FALSE;
} catch (const std::exception&) {
  return FALSE;
}

BOOL IsGDIObject(HGDIOBJ object) try {
  return FindObject(object) ? TRUE : FALSE;
} catch (const std::exception&) {
  return FALSE;
}

HPEN CreatePen(std::int16_t style, std::int16_t width, COLORREF color) try {
  LOGPEN log{static_cast<UINT>(style), POINT{width, 0}, color};
  return CreatePenIndirect(&log);
} catch (const std::exception&) {
  return 0;
}

HPEN CreatePenIndirect(const LOGPEN* pen) try {
  if (!pen || !zeptal::System::Current()) return 0;
  // The unsigned comparison also rejects negative styles from CreatePen: -1 becomes the largest
  // UINT.
  if (pen->lopnStyle > static_cast<UINT>(PS_INSIDEFRAME)) return 0;
  auto object = std::make_unique<PenObject>();
  object->type = OBJ_PEN;
  object->log = *pen;
  object->log.lopnWidth.y = 0;
  // A negative width counts by its magnitude, so -3 is stored, and reported by GetObject, as 3.
  if (object->log.lopnWidth.x < 0)
    object->log.lopnWidth.x = static_cast<std::int16_t>(-object->log.lopnWidth.x);
  return HPEN(AddObject(std::move(object)));
} catch (const std::exception&) {
  return 0;
}

HBRUSH CreateSolidBrush(COLORREF color) try {
  if (!zeptal::System::Current()) return 0;
  return NewBrush(LOGBRUSH{BS_SOLID, color, 0}, nullptr);
} catch (const std::exception&) {
  return 0;
}

HBRUSH CreateHatchBrush(std::int16_t hatch, COLORREF color) try {
  LOGBRUSH log{BS_HATCHED, color, hatch};
  return CreateBrushIndirect(&log);
} catch (const std::exception&) {
  return 0;
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) try {
  if (!brush || !zeptal::System::Current()) return 0;
  switch (brush->lbStyle) {
    case BS_SOLID:
      return NewBrush(LOGBRUSH{BS_SOLID, brush->lbColor, 0}, nullptr);
    case BS_NULL:
      return NewBrush(LOGBRUSH{BS_NULL, 0, 0}, nullptr);
    case BS_HATCHED:
      if (brush->lbHatch < HS_HORIZONTAL || brush->lbHatch > HS_DIAGCROSS) return 0;
      return NewBrush(*brush, nullptr);
    case BS_PATTERN:
      // The bitmap handle travels in the signed hatch field. The cast to WORD restores its bits:
      // 0x8004, held as -32764, comes back as 0x8004.
      return CreatePatternBrush(HBITMAP(static_cast<WORD>(brush->lbHatch)));
  }
  return 0;
} catch (const std::exception&) {
  return 0;
}

// The brush gets its own pixels, so the bitmap may be changed or deleted afterwards. The log keeps
// just the handle's value, for GetObject to report.
HBRUSH CreatePatternBrush(HBITMAP bitmap) try {
  std::shared_ptr<Surface> pattern = PatternOf(bitmap);
  if (!pattern) return 0;
  return NewBrush(LOGBRUSH{BS_PATTERN, 0, static_cast<std::int16_t>(bitmap.Value())},
                  std::move(pattern));
} catch (const std::exception&) {
  return 0;
}

HBITMAP CreateBitmap(std::int16_t width, std::int16_t height, UINT planes, UINT bits_per_pixel,
                     const void* bits) try {
  return NewBitmap(width, height, planes, bits_per_pixel, bits);
} catch (const std::exception&) {
  return 0;
}

// The bmBits slot is 32 bits wide and cannot hold an address here: the bitmap starts blank.
HBITMAP CreateBitmapIndirect(const BITMAP* bitmap) try {
  if (!bitmap) return 0;
  return NewBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel,
                   nullptr);
} catch (const std::exception&) {
  return 0;
}

// Planes and depth come from the context's surface, so a context without one gives 0. The new
// bitmap starts with all pixels zero.
HBITMAP CreateCompatibleBitmap(HDC dc, std::int16_t width, std::int16_t height) try {
  DeviceContext* context = FindDC(dc);
  if (!context) return 0;
  const Surface* s = SurfaceOf(*context);
  if (!s) return 0;
  return NewBitmap(width, height, s->planes, s->bits_per_pixel, nullptr);
} catch (const std::exception&) {
  return 0;
}

LONG GetBitmapBits(HBITMAP bitmap, LONG bytes, void* bits) try {
  BitmapObject* b = Find<BitmapObject>(bitmap, OBJ_BITMAP);
  if (!b || !bits || bytes <= 0) return 0;
  const Surface& s = b->surface;
  BitsLayout l = LayoutOf(s);
  std::size_t want = std::min(static_cast<std::size_t>(bytes), l.total);
  BYTE* out = static_cast<BYTE*>(bits);
  // Each row is encoded here first, so that a last row cut short never writes past the caller's
  // buffer. With 4-byte rows and 10 bytes wanted, the copies are 4, 4 and 2.
  std::vector<BYTE> row(l.row_bytes);
  std::size_t done = 0;
  for (int y = 0; y < s.height && done < want; ++y) {
    EncodeRow(s, y, row.data(), l.plane_row_bytes);
    std::size_t n = std::min(l.row_bytes, want - done);
    std::memcpy(out + done, row.data(), n);
    done += n;
  }
  return static_cast<LONG>(done);
} catch (const std::exception&) {
  return 0;
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD bytes, const void* bits) try {
  BitmapObject* b = Find<BitmapObject>(bitmap, OBJ_BITMAP);
  if (!b || !bits || bytes == 0) return 0;
  Surface& s = b->surface;
  BitsLayout l = LayoutOf(s);
  std::size_t have = std::min(static_cast<std::size_t>(bytes), l.total);
  const BYTE* in = static_cast<const BYTE*>(bits);
  // A partial last row takes what is given and keeps the rest of its pixels.
  std::vector<BYTE> row(l.row_bytes);
  std::size_t done = 0;
  for (int y = 0; y < s.height && done < have; ++y) {
    std::size_t n = std::min(l.row_bytes, have - done);
    // DecodeRow needs a whole row, so the current pixels are encoded first and the given bytes
    // laid over them. With 4-byte rows and 6 bytes given, the second row takes 2 new bytes and
    // keeps its last 2.
    if (n < l.row_bytes) EncodeRow(s, y, row.data(), l.plane_row_bytes);
    std::memcpy(row.data(), in + done, n);
    DecodeRow(s, y, row.data(), l.plane_row_bytes);
    done += n;
  }
  // Reports the whole surface as changed, even when only the first rows were written.
  NoteChange(s, 0, 0, s.width, s.height);
  return static_cast<LONG>(done);
} catch (const std::exception&) {
  return 0;
}
