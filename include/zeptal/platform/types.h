// The system's basic types, with the widths of the 16-bit system they stand in for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include <zeptal/export.h>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint16_t;
using BOOL = std::int16_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using CHAR = char;
// Slots that carried a far pointer in 32 bits are pointer-wide here.
using WPARAM = std::uint16_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;

// Handles are 16-bit values of distinct types, so that a handle of one kind cannot be passed
// where another kind is meant. 0, NULL and nullptr still mean "no handle"; any other value
// becomes a handle, or a handle a WORD, only explicitly.
namespace zeptal::handle_kind {
struct Any {};  // HANDLE: what every handle widens to
struct GdiObject {};
struct Global {};
struct Instance {};  // HINSTANCE and HMODULE are one type
struct Task {};
struct Resource {};
struct Window {};
struct DC {};
struct Cursor {};
struct Icon {};
struct Bitmap {};
struct Brush {};
struct Pen {};
struct Font {};
struct Palette {};
struct Region {};

template <class Kind>
inline constexpr bool kIsGdiObject =
    std::is_same_v<Kind, Bitmap> || std::is_same_v<Kind, Brush> || std::is_same_v<Kind, Pen> ||
    std::is_same_v<Kind, Font> || std::is_same_v<Kind, Palette> || std::is_same_v<Kind, Region>;

// Whether a handle of kind From converts implicitly to one of kind To (a generic kind).
template <class From, class To>
inline constexpr bool kWidens =
    !std::is_same_v<From, To> &&
    (std::is_same_v<To, Any> || (std::is_same_v<To, GdiObject> && kIsGdiObject<From>));
}  // namespace zeptal::handle_kind

namespace zeptal {

template <class Kind>
class Handle {
 public:
  constexpr Handle() noexcept = default;
  // Null pointer constants (0, NULL, nullptr) mean no handle.
  constexpr Handle(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor)
  // A handle value (from a message parameter or a stored WORD); only ever explicitly.
  template <class I>
  requires std::is_integral_v<I> &&
      (!std::is_same_v<I, bool>)constexpr explicit Handle(I value) noexcept
      : value_(static_cast<WORD>(value)) {}
  // Back from a generic handle (what SelectObject or the handle space gives) to this kind.
  template <class From>
  requires handle_kind::kWidens<Kind, From>
  constexpr explicit Handle(Handle<From> generic) noexcept : value_(generic.Value()) {}

  // To a generic kind: every handle is a HANDLE, every GDI object a HGDIOBJ.
  template <class To>
  requires handle_kind::kWidens<Kind, To>
  constexpr operator Handle<To>() const noexcept {  // NOLINT(google-explicit-constructor)
    return Handle<To>(value_);
  }

  constexpr WORD Value() const noexcept { return value_; }
  constexpr explicit operator bool() const noexcept { return value_ != 0; }

  friend constexpr bool operator==(Handle, Handle) noexcept = default;
  friend constexpr auto operator<=>(Handle, Handle) noexcept = default;

 private:
  WORD value_ = 0;
};

}  // namespace zeptal

template <class Kind>
struct std::hash<zeptal::Handle<Kind>> {
  std::size_t operator()(zeptal::Handle<Kind> h) const noexcept { return h.Value(); }
};

using HANDLE = zeptal::Handle<zeptal::handle_kind::Any>;
using HGLOBAL = zeptal::Handle<zeptal::handle_kind::Global>;
using HLOCAL = HGLOBAL;
using HINSTANCE = zeptal::Handle<zeptal::handle_kind::Instance>;
using HMODULE = HINSTANCE;
using HTASK = zeptal::Handle<zeptal::handle_kind::Task>;
using HFILE = std::int16_t;  // a DOS file number, not a handle of the handle space
using HWND = zeptal::Handle<zeptal::handle_kind::Window>;
using HDC = zeptal::Handle<zeptal::handle_kind::DC>;
using HGDIOBJ = zeptal::Handle<zeptal::handle_kind::GdiObject>;
using HBITMAP = zeptal::Handle<zeptal::handle_kind::Bitmap>;
using HBRUSH = zeptal::Handle<zeptal::handle_kind::Brush>;
using HPEN = zeptal::Handle<zeptal::handle_kind::Pen>;
using HFONT = zeptal::Handle<zeptal::handle_kind::Font>;
using HPALETTE = zeptal::Handle<zeptal::handle_kind::Palette>;
using HRGN = zeptal::Handle<zeptal::handle_kind::Region>;
using HCURSOR = zeptal::Handle<zeptal::handle_kind::Cursor>;
using HICON = zeptal::Handle<zeptal::handle_kind::Icon>;
using HRSRC = zeptal::Handle<zeptal::handle_kind::Resource>;
static_assert(sizeof(HWND) == 2 && std::is_trivially_copyable_v<HWND> &&
              std::is_standard_layout_v<HWND>);

using ATOM = std::uint16_t;
using COLORREF = DWORD;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
inline constexpr HFILE HFILE_ERROR = -1;
inline constexpr HANDLE NULL_HANDLE = nullptr;
// LoadLibrary and the like answer values below this for errors.
inline constexpr HINSTANCE HINSTANCE_ERROR = HINSTANCE(32);

struct POINT {
  std::int16_t x;
  std::int16_t y;
};
struct RECT {
  std::int16_t left;
  std::int16_t top;
  std::int16_t right;
  std::int16_t bottom;
};
struct SIZE {
  std::int16_t cx;
  std::int16_t cy;
};
static_assert(sizeof(POINT) == 4 && sizeof(RECT) == 8);

constexpr WORD LOWORD(DWORD v) {
  return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(DWORD v) {
  return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr BYTE LOBYTE(WORD v) {
  return static_cast<BYTE>(v & 0xFF);
}
constexpr BYTE HIBYTE(WORD v) {
  return static_cast<BYTE>((v >> 8) & 0xFF);
}
constexpr DWORD MAKELONG(WORD lo, WORD hi) {
  return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16);
}
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) {
  return static_cast<LPARAM>(MAKELONG(lo, hi));
}
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
         (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
  return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
  return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
  return static_cast<BYTE>((c >> 16) & 0xFF);
}
