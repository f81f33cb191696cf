// CBitmap::LoadBitmap: a module's bitmap resource, a packed DIB, made into a device bitmap.
#include <zeptal/framework/gdi_objects.h>

#include <cstring>
#include <vector>

#include <zeptal/platform/gdi.h>
#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user.h>
#include <zeptal/framework/module.h>

namespace {

// The bitmap of a packed DIB of `size` bytes; 0 when its header, colours or rows do not fit.
HBITMAP BitmapFromPackedDib(const BYTE* p, DWORD size) {
  // A packed DIB is header, colour table and rows in one block; each part is measured against
  // `size` before it is used.
  if (size < sizeof(BITMAPINFOHEADER)) return 0;
  BITMAPINFOHEADER header;
  std::memcpy(&header, p, sizeof header);
  // A longer header is accepted and its extra fields are dropped below. A negative height, which
  // marks top-down rows, is refused.
  if (header.biSize < sizeof header || header.biSize > size || header.biWidth <= 0 ||
      header.biHeight <= 0 || header.biPlanes != 1)
    return 0;
  const DWORD bits = header.biBitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return 0;
  DWORD colours = header.biClrUsed;
  // Zero means the full table: 4 bits give 16 colours. At 24 bits it stays zero and there is no
  // table.
  if (colours == 0 && bits <= 8) colours = DWORD{1} << bits;
  if (colours > 256) return 0;
  // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 units, 16
  // bytes. The 64-bit type keeps large sizes from wrapping past the check below.
  const std::uint64_t stride = ((static_cast<std::uint64_t>(header.biWidth) * bits + 31) / 32) * 4;
  std::uint64_t image = stride * static_cast<std::uint64_t>(header.biHeight);
  if (header.biCompression != 0) image = header.biSizeImage;  // run-length rows: as given
  const std::uint64_t table = header.biSize + std::uint64_t{colours} * sizeof(RGBQUAD);
  if (table + image > size) return 0;
  // The header and colours as one record, aligned as the GDI reads them.
  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD));
  std::memcpy(info.data(), &header, sizeof header);
  // The colours now follow the plain header directly, so its size must say so or the GDI would
  // look for them further on.
  reinterpret_cast<BITMAPINFOHEADER*>(info.data())->biSize = sizeof(BITMAPINFOHEADER);
  std::memcpy(info.data() + sizeof header, p + header.biSize, colours * sizeof(RGBQUAD));
  HDC screen = ::GetDC(0);
  HBITMAP bitmap =
      ::CreateDIBitmap(screen, reinterpret_cast<const BITMAPINFOHEADER*>(info.data()), CBM_INIT,
                       p + table, reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
  ::ReleaseDC(0, screen);
  return bitmap;
}

HBITMAP LoadFrom(HINSTANCE module, LPCSTR name) {
  HRSRC resource = ::FindResource(module, name, MAKEINTRESOURCE(RT_BITMAP));
  if (resource == 0) return 0;
  DWORD size = ::SizeofResource(module, resource);
  HGLOBAL data = ::LoadResource(module, resource);
  const auto* p = data ? static_cast<const BYTE*>(::LockResource(data)) : nullptr;
  HBITMAP bitmap = p ? BitmapFromPackedDib(p, size) : HBITMAP(0);
  // The bitmap has its own copy of the rows by now, so the resource can go.
  if (data) ::FreeResource(data);
  return bitmap;
}

}  // namespace

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
  if (m_hObject != 0) return FALSE;
  // A numbered resource is looked for to find the module that has it; a string name below goes
  // straight to the current resource handle.
  HINSTANCE module = AfxFindResourceHandle(RT_BITMAP, static_cast<WORD>(nIDResource));
  return Attach(LoadFrom(module, MAKEINTRESOURCE(static_cast<WORD>(nIDResource))));
}

BOOL CBitmap::LoadBitmap(LPCSTR lpszResourceName) {
  if (m_hObject != 0 || lpszResourceName == nullptr) return FALSE;
  // A number packed as a pointer must not be read as a string; the other overload takes it.
  if (IS_INTRESOURCE(lpszResourceName))
    return LoadBitmap(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(lpszResourceName)));
  return Attach(LoadFrom(AfxGetResourceHandle(), lpszResourceName));
}
