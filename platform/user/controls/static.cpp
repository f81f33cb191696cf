// The STATIC class: text (left, centred, right, simple, unwrapped), an icon named by the text,
// and filled or framed rectangles in the black, grey and white of the system colours.
#include <cstdlib>
#include <string>

#include "control_common.h"

namespace zeptal::user::controls {

namespace {

// Runs a static control. StaticProc passes each message to Handle, which makes the window's record
// at WM_NCCREATE, looks it up for later messages and drops it at WM_NCDESTROY; a window without a
// record gets default handling. The record holds just the font and the icon, while the kind and
// the text are read from the window whenever they are needed. Creation, WM_SETTEXT and STM_SETICON
// change the icon through SetIcon, and Draw turns the present state into pixels at WM_PAINT.
struct Static {
  HFONT font = 0;
  HICON icon = 0;
};

using Statics = Records<Static>;

DWORD KindOf(DWORD style) {
  return style & 0x0F;
}

bool IsTextKind(DWORD kind) {
  return kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT || kind == SS_SIMPLE ||
         kind == SS_LEFTNOWORDWRAP;
}

std::string TextOf(HWND hwnd) {
  // A negative length counts as 0. The size + 1 passed below leaves room for the terminator, and
  // the resize then cuts the string to the characters really copied.
  std::string text(static_cast<std::size_t>(std::max<std::int16_t>(0, GetWindowTextLength(hwnd))),
                   '\0');
  if (!text.empty())
    text.resize(static_cast<std::size_t>(
        GetWindowText(hwnd, text.data(), static_cast<std::int16_t>(text.size() + 1))));
  return text;
}

// The icon the text names ("#n" for a number) in the window's module, else among the system's.
HICON LoadNamedIcon(HWND hwnd, const char* name) {
  if (!name || !*name) return 0;
  LPCSTR id = name;
  if (name[0] == '#') {
    char* end = nullptr;
    unsigned long n = std::strtoul(name + 1, &end, 10);
    // Refuses "#" with no digits, trailing characters as in "#12x", zero, and numbers too big for
    // a WORD; "#300" gives id 300.
    if (end == name + 1 || *end || n == 0 || n > 0xFFFF) return 0;
    id = MAKEINTRESOURCE(static_cast<WORD>(n));
  }
  HINSTANCE instance(GetWindowWord(hwnd, GWW_HINSTANCE));
  HICON icon = instance ? LoadIcon(instance, id) : HICON{};
  return icon ? icon : LoadIcon(0, id);
}

// An icon static takes the size of an icon.
void SetIcon(HWND hwnd, Static* s, HICON icon) {
  // An icon of 0 is stored too: the control then paints only its background and keeps its size.
  // The former icon is not destroyed here.
  s->icon = icon;
  if (icon)
    SetWindowPos(hwnd, 0, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

UINT TextFormat(DWORD style) {
  UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
  switch (KindOf(style)) {
    case SS_CENTER:
      return format | DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS;
    case SS_RIGHT:
      return format | DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS;
    case SS_SIMPLE:
      return format | DT_LEFT | DT_SINGLELINE;
    case SS_LEFTNOWORDWRAP:
      return format | DT_LEFT | DT_EXPANDTABS;
    default:
      // SS_LEFT ends up here.
      return format | DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS;
  }
}

void Draw(HWND hwnd, HDC dc) {
  Static* s = Statics::Find(hwnd);
  if (!s || !dc) return;
  DWORD style = StyleOf(hwnd);
  DWORD kind = KindOf(style);
  RECT rc{};
  GetClientRect(hwnd, &rc);
  // Pairs with RestoreDC at the end, so the text colours, background mode and other settings
  // changed below do not outlast the drawing.
  std::int16_t saved = SaveDC(dc);
  if (IsTextKind(kind)) {
    CtlColorBrush back(hwnd, dc, CTLCOLOR_STATIC);
    FillRect(dc, &rc, back.get());
    FontInDC font(dc, s->font);
    SetBkMode(dc, TRANSPARENT);
    DrawLabel(dc, TextOf(hwnd), &rc, TextFormat(style), (style & WS_DISABLED) != 0);
  } else if (kind == SS_ICON) {
    CtlColorBrush back(hwnd, dc, CTLCOLOR_STATIC);
    FillRect(dc, &rc, back.get());
    if (s->icon) DrawIcon(dc, 0, 0, s->icon);
  } else if (kind >= SS_BLACKRECT && kind <= SS_WHITEFRAME) {
    static constexpr std::int16_t kColors[3] = {COLOR_WINDOWFRAME, COLOR_BACKGROUND, COLOR_WINDOW};
    bool frame = kind >= SS_BLACKFRAME;
    // Rectangles and frames run through the same three colours in the same order, so the remainder
    // picks the colour: SS_GRAYFRAME is 4 past SS_BLACKRECT, and 4 % 3 = 1 gives COLOR_BACKGROUND.
    SolidBrush brush(GetSysColor(kColors[(kind - SS_BLACKRECT) % 3]));
    if (frame) {
      FrameRect(dc, &rc, brush);
    } else {
      FillRect(dc, &rc, brush);
    }
  }
  RestoreDC(dc, saved);
}

LRESULT Handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    // FALSE here makes the window's creation fail, so no static goes on without its record.
    if (!Statics::Make(hwnd)) return FALSE;
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  Static* s = Statics::Find(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
  const DWORD kind = KindOf(StyleOf(hwnd));
  switch (msg) {
    case WM_CREATE:
      if (kind == SS_ICON) SetIcon(hwnd, s, LoadNamedIcon(hwnd, TextOf(hwnd).c_str()));
      return 0;
    case WM_NCDESTROY:
      // The record is gone after this, so s must not be used below.
      Statics::Drop(hwnd);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_NCHITTEST:
      // Mouse input passes through to the window beneath, such as the parent.
      return HTTRANSPARENT;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (dc) Draw(hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETTEXT: {
      // The default handling stores the new text first, so the redraw below shows it.
      LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
      if (kind == SS_ICON) SetIcon(hwnd, s, LoadNamedIcon(hwnd, reinterpret_cast<LPCSTR>(lParam)));
      Redraw(hwnd);
      return r;
    }
    case WM_ENABLE:
      Redraw(hwnd);
      return 0;
    case WM_SETFONT:
      s->font = HFONT(static_cast<WORD>(wParam));
      if (lParam) Redraw(hwnd);
      return 0;
    case WM_GETFONT:
      return s->font.Value();
    case STM_SETICON: {
      if (kind != SS_ICON) return 0;
      // Taken before SetIcon overwrites it, because the sender gets the former icon back.
      HICON old = s->icon;
      SetIcon(hwnd, s, HICON(static_cast<WORD>(wParam)));
      Redraw(hwnd);
      return old.Value();
    }
    case STM_GETICON:
      return s->icon.Value();
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

// Memory running out in the middle of a message leaves the control as it was and answers 0.
LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return GuardedCall(LRESULT{0}, [&] { return Handle(hwnd, msg, wParam, lParam); });
}

}  // namespace zeptal::user::controls
