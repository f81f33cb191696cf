// The caret. It is drawn straight onto the screen by inverting the pixels under it (XOR with
// its bitmap), so drawing it twice takes it away again; it blinks on the system clock, and
// is taken off while its window paints so that the painting does not leave half of it.
#include <zeptal/platform/gdi.h>
#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user/caret.h>

#include "user_state.h"

namespace zeptal::user {

namespace {

struct CaretState {
  HWND owner = 0;
  HBITMAP bitmap = 0;  // 0 solid, 1 grey, else the picture
  std::int16_t width = 0;
  std::int16_t height = 0;
  POINT pos{0, 0};
  std::int16_t hidden = 1;    // HideCaret calls not yet shown again (a new caret is hidden)
  std::int16_t painting = 0;  // BeginPaint calls of its window not yet ended
  bool on = false;            // its pixels are inverted on the screen now
  DWORD next_blink = 0;
  UINT blink_ms = 0;  // 0 until read from the profile
};

const int kStateKey = 0;

CaretState* Caret() {
  if (!State()) return nullptr;
  return GuardedCall(static_cast<CaretState*>(nullptr),
                     [] { return &SystemExtension<CaretState>(Layer::kUser, &kStateKey); });
}

UINT BlinkMs(CaretState& c) {
  if (!c.blink_ms) {
    UINT ms = GetProfileInt("windows", "CursorBlinkRate", 530);
    c.blink_ms = ms ? ms : 1;
  }
  return c.blink_ms;
}

// Inverts the caret's pixels, where its window shows.
void Invert(CaretState& c) {
  HDC dc = GetDC(c.owner);
  if (!dc) return;
  if (c.bitmap.Value() > 1) {
    HDC src = CreateCompatibleDC(dc);
    HGDIOBJ old = src ? SelectObject(src, c.bitmap) : HGDIOBJ(0);
    if (src) BitBlt(dc, c.pos.x, c.pos.y, c.width, c.height, src, 0, 0, SRCINVERT);
    if (src) {
      SelectObject(src, old);
      DeleteDC(src);
    }
  } else if (c.bitmap) {
    // Grey: every other pixel, as the halftone brush has it.
    static const BYTE kHalftone[16] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0,
                                       0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, kHalftone);
    HBRUSH brush = pattern ? CreatePatternBrush(pattern) : HBRUSH(0);
    HGDIOBJ old = brush ? SelectObject(dc, brush) : HGDIOBJ(0);
    if (brush) PatBlt(dc, c.pos.x, c.pos.y, c.width, c.height, PATINVERT);
    if (brush) {
      SelectObject(dc, old);
      DeleteObject(brush);
    }
    if (pattern) DeleteObject(pattern);
  } else {
    PatBlt(dc, c.pos.x, c.pos.y, c.width, c.height, DSTINVERT);
  }
  ReleaseDC(c.owner, dc);
}

bool Showing(const CaretState& c) {
  return c.owner && c.hidden == 0 && c.painting == 0;
}

// Takes the caret's pixels off the screen.
void Off(CaretState& c) {
  if (!c.on) return;
  c.on = false;
  if (IsWindowVisible(c.owner)) Invert(c);
}

// Puts them on, and starts a full on period.
void On(CaretState& c) {
  if (!Showing(c) || !IsWindowVisible(c.owner)) return;
  if (!c.on) {
    Invert(c);
    c.on = true;
  }
  c.next_blink = Now() + BlinkMs(c);
}

bool Owns(CaretState& c, HWND hwnd) {
  if (!c.owner || !FindWindowRecord(c.owner)) return false;
  if (hwnd) return c.owner == hwnd;
  return FindWindowRecord(c.owner)->task == GetCurrentTask();
}

}  // namespace

bool CaretNextBlink(DWORD* due) {
  CaretState* c = Caret();
  if (!c || !Showing(*c) || !FindWindowRecord(c->owner)) return false;
  *due = c->next_blink;
  return true;
}

void BlinkCaretIfDue() {
  CaretState* c = Caret();
  if (!c || !Showing(*c) || !FindWindowRecord(c->owner)) return;
  DWORD now = Now();
  if (static_cast<std::int32_t>(c->next_blink - now) > 0) return;
  // Periods that passed unseen count: an even number of them leaves it as it was.
  UINT ms = BlinkMs(*c);
  DWORD late = now - c->next_blink;
  bool flip = (late / ms) % 2 == 0;
  c->next_blink = now + ms - late % ms;
  if (!flip) return;
  if (c->on) {
    Off(*c);
  } else if (IsWindowVisible(c->owner)) {
    Invert(*c);
    c->on = true;
  }
}

void CaretPaintBegin(HWND hwnd) {
  CaretState* c = Caret();
  if (!c || c->owner != hwnd || !hwnd) return;
  Off(*c);
  ++c->painting;
}

void CaretPaintEnd(HWND hwnd) {
  CaretState* c = Caret();
  if (!c || c->owner != hwnd || !hwnd || c->painting == 0) return;
  if (--c->painting == 0) On(*c);
}

void CaretWindowGoing(HWND hwnd) {
  CaretState* c = Caret();
  if (!c || !c->owner) return;
  Window* owner = FindWindowRecord(c->owner);
  if (!owner || IsDescendant(FindWindowRecord(hwnd), owner)) DestroyCaret();
}

}  // namespace zeptal::user

using namespace zeptal;
using namespace zeptal::user;

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, std::int16_t width, std::int16_t height) {
  CaretState* c = Caret();
  if (!c || !FindWindowRecord(hwnd) || hwnd == State()->desktop) return FALSE;
  DestroyCaret();
  if (bitmap.Value() > 1) {
    BITMAP bm{};
    if (GetObject(bitmap, sizeof bm, &bm) != sizeof bm) return FALSE;
    width = bm.bmWidth;
    height = bm.bmHeight;
  } else {
    if (width <= 0) width = GetSystemMetrics(SM_CXBORDER);
    if (height <= 0) height = GetSystemMetrics(SM_CYBORDER);
  }
  UINT ms = c->blink_ms;
  *c = CaretState{};
  c->blink_ms = ms;
  c->owner = hwnd;
  c->bitmap = bitmap;
  c->width = width;
  c->height = height;
  return TRUE;
}

BOOL DestroyCaret() {
  CaretState* c = Caret();
  if (!c || !c->owner) return FALSE;
  if (FindWindowRecord(c->owner)) Off(*c);
  UINT ms = c->blink_ms;
  *c = CaretState{};
  c->blink_ms = ms;
  return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
  CaretState* c = Caret();
  if (!c || !Owns(*c, hwnd)) return FALSE;
  if (c->hidden > 0 && --c->hidden == 0) On(*c);
  return TRUE;
}

BOOL HideCaret(HWND hwnd) {
  CaretState* c = Caret();
  if (!c || !Owns(*c, hwnd)) return FALSE;
  Off(*c);
  ++c->hidden;
  return TRUE;
}

BOOL SetCaretPos(std::int16_t x, std::int16_t y) {
  CaretState* c = Caret();
  if (!c || !c->owner || !FindWindowRecord(c->owner)) return FALSE;
  if (c->pos.x == x && c->pos.y == y) return TRUE;
  Off(*c);
  c->pos = POINT{x, y};
  On(*c);
  return TRUE;
}

void GetCaretPos(POINT* point) {
  CaretState* c = Caret();
  if (!point) return;
  *point = c ? c->pos : POINT{0, 0};
}

void SetCaretBlinkTime(UINT ms) {
  CaretState* c = Caret();
  if (!c || ms == 0) return;
  c->blink_ms = ms;
  if (c->on) c->next_blink = Now() + ms;
}

UINT GetCaretBlinkTime() {
  CaretState* c = Caret();
  return c ? BlinkMs(*c) : 0;
}
