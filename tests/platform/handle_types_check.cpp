// Compiled, not run: without a REFUSE_ macro every use below must compile; with one, the
// mistake it names must be refused by the compiler.
#include <map>
#include <type_traits>
#include <unordered_map>

#include <zeptal/zeptal.h>

static_assert(sizeof(HWND) == 2 && sizeof(HBITMAP) == 2 && sizeof(HGDIOBJ) == 2);
static_assert(std::is_trivially_copyable_v<HDC> && std::is_standard_layout_v<HDC>);
static_assert(!std::is_same_v<HWND, HDC> && !std::is_same_v<HBRUSH, HBITMAP>);
static_assert(std::is_same_v<HINSTANCE, HMODULE> && std::is_same_v<HDIB, HGLOBAL>);
static_assert(std::is_same_v<HFILE, std::int16_t>);
// No implicit way from an integer, or between kinds.
static_assert(!std::is_convertible_v<int, HWND> && !std::is_convertible_v<WORD, HWND>);
static_assert(!std::is_convertible_v<HWND, WORD> && !std::is_convertible_v<HWND, bool>);
static_assert(!std::is_convertible_v<HBRUSH, HBITMAP> && !std::is_constructible_v<HDC, HWND>);
static_assert(!std::is_convertible_v<HGDIOBJ, HBITMAP> && !std::is_convertible_v<HANDLE, HWND>);
static_assert(!std::is_convertible_v<HWND, HGDIOBJ> && !std::is_convertible_v<HDC, HGDIOBJ>);

void Uses(HWND hwnd, HDC hdc, HBITMAP bitmap, HBRUSH brush, LPARAM lParam, WPARAM wParam) {
  HWND none = 0;
  none = NULL;
  none = nullptr;
  if (none || !hwnd || hwnd == 0 || 0 != hwnd || hwnd == nullptr) return;
  ReleaseDC(hwnd, hdc);
  HGDIOBJ previous = SelectObject(hdc, bitmap);  // any GDI object is a HGDIOBJ
  SelectObject(hdc, HBITMAP(previous));          // and goes back explicitly
  DeleteObject(brush);
  HANDLE any = hwnd;  // every handle is a HANDLE
  any = bitmap;
  HWND from_message = HWND(LOWORD(lParam));  // handles in messages convert explicitly
  HBRUSH from_word = HBRUSH(wParam);
  WORD value = from_message.Value();
  std::map<HWND, int> by_window{{hwnd, 1}};
  std::unordered_map<HBRUSH, int> by_brush{{from_word, value}};
  (void)any;
  (void)(hwnd < from_message);

#if defined(REFUSE_RELEASEDC_ARGUMENTS_SWAPPED)
  ReleaseDC(hdc, hwnd);
#elif defined(REFUSE_BRUSH_AS_BITMAP)
  bitmap = brush;
#elif defined(REFUSE_BRUSH_PASSED_AS_BITMAP)
  CreatePatternBrush(brush);
#elif defined(REFUSE_INTEGER_AS_HANDLE)
  int number = 0x1234;
  HWND window = number;
  (void)window;
#elif defined(REFUSE_HANDLE_AS_INTEGER)
  WORD word = hwnd;
  (void)word;
#elif defined(REFUSE_GENERIC_HANDLE_IMPLICITLY_NARROWED)
  HBITMAP old = SelectObject(hdc, bitmap);
  (void)old;
#elif defined(REFUSE_CAST_BETWEEN_KINDS)
  HDC dc = static_cast<HDC>(hwnd);
  (void)dc;
#elif defined(REFUSE_HANDLE_ARITHMETIC)
  HWND next = hwnd + 1;
  (void)next;
#endif
}
