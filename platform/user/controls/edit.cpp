// The single-line EDIT class: typing, the caret, selection with the mouse and the keyboard,
// horizontal scrolling, password and case styles, a length limit and the notifications.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "control_common.h"

namespace zeptal::user::controls {

namespace {

constexpr std::size_t kDefaultLimit = 30000;
// EM_SETSEL and EM_LINELENGTH take 0xFFFF as a special mark, so it cannot also be a position.
constexpr std::size_t kLargestLimit = 0xFFFE;  // positions must stay below 0xFFFF
constexpr std::int16_t kMargin = 1;            // between the client's left edge and the text

// Everything one edit window remembers between messages. anchor and caret are byte offsets from 0
// to text.size(), and either may be the larger; equal offsets mean nothing is selected. Code that
// shortens the text has to bring both back into range, because View::Span indexes with them
// unchecked.
struct Edit {
  std::string text;
  std::size_t anchor = 0;  // the end of the selection that stays
  std::size_t caret = 0;   // the end that moves, where the caret is
  std::size_t first = 0;   // the first character shown
  std::size_t limit = kDefaultLimit;
  bool modified = false;
  bool focus = false;
  bool mouse_down = false;
  char password = 0;  // the character shown for each one; 0 shows the text
  HFONT font = 0;
  // One step of undo: the text and selection before the last change.
  bool can_undo = false;
  // Holds the state before the last change, and after an undo the state that was undone.
  std::string undo_text;
  std::size_t undo_anchor = 0, undo_caret = 0;

  std::size_t SelMin() const { return std::min(anchor, caret); }
  std::size_t SelMax() const { return std::max(anchor, caret); }
};

using Edits = Records<Edit>;

DWORD StyleBits(HWND hwnd) {
  return StyleOf(hwnd);
}

// Case of the ANSI character set: the Latin-1 letters as well as the ASCII ones.
char ToUpper(char c) {
  auto u = static_cast<unsigned char>(c);
  // The two cases lie 0x20 apart, so 0xE9 becomes 0xC9. 0xF7 is the division sign, not a letter,
  // and 0xFF has no capital in Latin-1, so both pass unchanged.
  if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
    return static_cast<char>(u - 0x20);
  return c;
}

char ToLower(char c) {
  auto u = static_cast<unsigned char>(c);
  if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
    return static_cast<char>(u + 0x20);
  return c;
}

// What the style makes of text put in: the case it asks for; line ends and other control
// characters than tabs are not kept in a single line.
std::string Conform(HWND hwnd, const char* s, std::size_t n) {
  DWORD style = StyleBits(hwnd);
  std::string out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    char c = s[i];
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') continue;
    if (style & ES_UPPERCASE) c = ToUpper(c);
    if (style & ES_LOWERCASE) c = ToLower(c);
    out += c;
  }
  return out;
}

// The context, font and measures of the text as shown.
class View {
 public:
  // Measures the text once, at construction, so a View is out of date as soon as the text, font or
  // password character changes. The font is selected in the initialiser list, ahead of the body,
  // because every measure below depends on it.
  View(HWND hwnd, const Edit& e, HDC dc) : dc_(dc), font_(dc, e.font) {
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    line_ = tm.tmHeight;
    GetClientRect(hwnd, &format_);
    format_.left = static_cast<std::int16_t>(format_.left + kMargin);
    format_.right = static_cast<std::int16_t>(std::max<int>(format_.left, format_.right - kMargin));
    std::int16_t spare = static_cast<std::int16_t>(format_.bottom - format_.top - line_);
    // Centres the line vertically: 20 pixels of height and a line of 16 leave 4 spare, so the text
    // starts 2 down. If the line is taller than the window, it starts at the top and loses its
    // lower part.
    top_ = static_cast<std::int16_t>(format_.top + std::max<std::int16_t>(0, spare / 2));
    Shown(e, &shown_);
    // Running sums with one entry more than there are characters, so the end of the text has an x
    // too. Widths 5, 6 and 4 give 0, 5, 11, 15, and any stretch is then one subtraction.
    x_.assign(shown_.size() + 1, 0);
    for (std::size_t i = 0; i < shown_.size(); ++i) x_[i + 1] = x_[i] + Width(shown_[i]);
  }

  static void Shown(const Edit& e, std::string* out) {
    *out = e.password ? std::string(e.text.size(), e.password) : e.text;
  }

  int Width(char c) {
    auto u = static_cast<unsigned char>(c);
    // Asks GDI once per character value and keeps the answer; -1 marks a value not measured yet.
    if (widths_[u] < 0) widths_[u] = LOWORD(GetTextExtent(dc_, &c, 1));
    return widths_[u];
  }
  // Width of text not shown yet (to decide whether it would fit).
  int WidthOf(const std::string& s, char password) {
    int w = 0;
    for (char c : s) w += Width(password ? password : c);
    return w;
  }

  // Where character i starts, in client coordinates, with `first` shown first.
  int X(std::size_t i, std::size_t first) const {
    // Characters scrolled out get an x left of the margin. With sums 0, 5, 11, 15, a left edge of
    // 1 and first = 1, character 0 is at 1 + 0 - 5 = -4 and character 2 at 7.
    return format_.left + x_[std::min(i, shown_.size())] - x_[std::min(first, shown_.size())];
  }
  int TextWidth() const { return x_.back(); }
  // Unlike X, this does not clamp: both positions must lie within the shown text.
  int Span(std::size_t from, std::size_t to) const { return x_[to] - x_[from]; }
  // The position nearest to a point's x.
  std::size_t Hit(int x, std::size_t first) const {
    // A point in the right half of a character counts as the position after it. With a left edge
    // of 1 and a first character 5 wide, x = 2 gives position 0 and x = 3 gives 1, as 1 + 5 / 2 is
    // 3. A point left of the margin can find a character scrolled out, which lets a drag scroll
    // back.
    std::size_t best = 0;
    for (std::size_t i = 0; i <= shown_.size(); ++i) {
      if (X(i, first) <= x) best = i;
      if (i < shown_.size() && X(i, first) + (x_[i + 1] - x_[i]) / 2 <= x) best = i + 1;
    }
    return std::min(best, shown_.size());
  }

  const RECT& Format() const { return format_; }
  std::int16_t Top() const { return top_; }
  std::int16_t Line() const { return line_; }
  const std::string& Text() const { return shown_; }
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  FontInDC font_;
  std::int16_t line_ = 0;
  std::int16_t top_ = 0;
  RECT format_{};
  std::string shown_;
  std::vector<int> x_;
  std::vector<int> widths_ = std::vector<int>(256, -1);  // by character, measured once
};

// A window context for measuring or drawing, given back at the end of the scope.
class WindowContext {
 public:
  // Declare it before any View that uses its context: locals are destroyed in reverse order, so
  // the View puts the old font back before the context is released.
  explicit WindowContext(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
  ~WindowContext() {
    if (dc_) ReleaseDC(hwnd_, dc_);
  }
  WindowContext(const WindowContext&) = delete;
  WindowContext& operator=(const WindowContext&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// Moves `first` so that the caret shows: only ES_AUTOHSCROLL scrolls, by as little as it can.
void ScrollToCaret(HWND hwnd, Edit* e, View& v) {
  if (!(StyleBits(hwnd) & ES_AUTOHSCROLL)) {
    e->first = 0;
    return;
  }
  const int width = v.Format().right - v.Format().left;
  // The text may have become shorter since the last scroll, and Span needs positions inside it.
  // The steps below then go right until the caret fits and back left while the whole tail still
  // fits. With characters 5 wide, a width of 20 and caret at the end of 10, first goes to 6; cut
  // to 8 characters, it returns to 4.
  e->first = std::min(e->first, e->text.size());
  if (e->caret < e->first) e->first = e->caret;
  while (e->first < e->caret && v.Span(e->first, e->caret) > width) ++e->first;
  // Text that fits from an earlier start shows from there.
  while (e->first > 0 && v.Span(e->first - 1, e->text.size()) <= width) --e->first;
}

void PlaceCaret(HWND hwnd, const Edit& e, const View& v) {
  // The caret is shared with other windows, so it is moved just while this control has the focus.
  if (!e.focus) return;
  int x = std::clamp(v.X(e.caret, e.first), static_cast<int>(v.Format().left),
                     static_cast<int>(v.Format().right));
  SetCaretPos(static_cast<std::int16_t>(x), v.Top());
  (void)hwnd;
}

void Paint(HWND hwnd, Edit* e, HDC dc) {
  View v(hwnd, *e, dc);
  // Comes before any drawing, since each x below is counted from e->first.
  ScrollToCaret(hwnd, e, v);
  DWORD style = StyleBits(hwnd);
  RECT rc{};
  GetClientRect(hwnd, &rc);
  // Saved after the View has selected the font, so RestoreDC undoes the colours, background mode
  // and clipping but keeps the font, which the View itself puts back at the end.
  std::int16_t saved = SaveDC(dc);
  CtlColorBrush back(hwnd, dc, CTLCOLOR_EDIT);
  FillRect(dc, &rc, back.get());
  // A selection that begins before e->first is drawn from its true start, left of the margin; the
  // clipping cuts off what does not belong in view.
  IntersectClipRect(dc, v.Format().left, v.Format().top, v.Format().right, v.Format().bottom);
  SetBkMode(dc, TRANSPARENT);
  const std::string& shown = v.Text();
  // Passes the measured widths to ExtTextOut, so characters land where X and Hit expect them and
  // text drawn in separate pieces joins up.
  std::vector<std::int16_t> dx(shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i)
    dx[i] = static_cast<std::int16_t>(v.Span(i, i + 1));
  auto out = [&](std::size_t from, std::size_t to) {
    if (to <= from) return;
    ExtTextOut(dc, static_cast<std::int16_t>(v.X(from, e->first)), v.Top(), 0, nullptr,
               shown.data() + from, static_cast<UINT>(to - from), dx.data() + from);
  };
  if (style & WS_DISABLED) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  // The selection shows while the control has the focus, or without it under ES_NOHIDESEL. A
  // disabled control does not show it.
  const bool show_sel =
      (e->focus || (style & ES_NOHIDESEL)) && e->SelMin() < e->SelMax() && !(style & WS_DISABLED);
  if (!show_sel) {
    out(e->first, shown.size());
  } else {
    out(e->first, e->SelMin());
    out(e->SelMax(), shown.size());
    RECT sel{static_cast<std::int16_t>(v.X(e->SelMin(), e->first)), v.Top(),
             static_cast<std::int16_t>(v.X(e->SelMax(), e->first)),
             static_cast<std::int16_t>(v.Top() + v.Line())};
    FillSysColor(dc, sel, COLOR_HIGHLIGHT);
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    out(e->SelMin(), e->SelMax());
  }
  RestoreDC(dc, saved);
  PlaceCaret(hwnd, *e, v);
}

// Draws at once (the caret hidden meanwhile), as the text changes while the user types.
void DrawNow(HWND hwnd, Edit* e) {
  // Nothing can be drawn in a hidden window, but the scroll position is still brought up to date
  // for later use.
  if (!IsWindowVisible(hwnd)) {
    WindowContext dc(hwnd);
    if (dc.get()) {
      View v(hwnd, *e, dc.get());
      ScrollToCaret(hwnd, e, v);
    }
    return;
  }
  WindowContext dc(hwnd);
  if (!dc.get()) return;
  // The caret is drawn by inverting pixels, so painting under a visible one would leave marks.
  // Hides add up, so each needs its matching ShowCaret.
  if (e->focus) HideCaret(hwnd);
  Paint(hwnd, e, dc.get());
  if (e->focus) ShowCaret(hwnd);
}

// Must run before the text or selection is touched. There is one step, so each call overwrites the
// one before.
void SaveUndo(Edit* e) {
  e->can_undo = true;
  e->undo_text = e->text;
  e->undo_anchor = e->anchor;
  e->undo_caret = e->caret;
}

// A change of the text by the user or by EM_REPLACESEL: EN_UPDATE before it shows, EN_CHANGE
// after.
void Changed(HWND hwnd, Edit* e) {
  e->modified = true;
  Notify(hwnd, EN_UPDATE);
  // The parent may destroy the control while it handles EN_UPDATE, which frees the record. The
  // lookup by window finds that out; the old pointer cannot be trusted after a notification.
  if (!(e = Edits::Find(hwnd))) return;
  DrawNow(hwnd, e);
  Notify(hwnd, EN_CHANGE);
}

// Puts `in` in place of the selection, as much of it as the limit (and, without
// ES_AUTOHSCROLL, the width) lets in; EN_MAXTEXT when some of it stays out. False when nothing
// changed.
bool Replace(HWND hwnd, Edit* e, const std::string& in) {
  // Selected text is about to go, so it does not count against the limit. With 8 characters, 3 of
  // them selected, and a limit of 10, 5 are kept and 5 may come in; of 7 offered, 2 stay out. The
  // test on room keeps the unsigned subtraction from wrapping when the limit was set below the
  // present length.
  std::size_t from = e->SelMin(), to = e->SelMax();
  std::size_t kept = e->text.size() - (to - from);
  std::size_t room = e->limit > kept ? e->limit - kept : 0;
  std::string take = in.substr(0, std::min(room, in.size()));
  if (!(StyleBits(hwnd) & ES_AUTOHSCROLL) && !take.empty()) {
    WindowContext dc(hwnd);
    if (dc.get()) {
      View v(hwnd, *e, dc.get());
      const int width = v.Format().right - v.Format().left;
      std::string rest = e->text.substr(0, from) + e->text.substr(to);
      // Adds up the width of what remains and then lets characters in from the front until one
      // would pass the edge. A password field is measured by the character it shows, not the one
      // it stores.
      int used = v.WidthOf(rest, e->password);
      std::size_t fit = 0;
      while (fit < take.size()) {
        int w = v.Width(e->password ? e->password : take[fit]);
        if (used + w > width) break;
        used += w;
        ++fit;
      }
      take.resize(fit);
    }
  }
  bool short_of_all = take.size() < in.size();
  // Removing a selection is a change in itself, even when nothing was offered or nothing fitted.
  bool changes = !take.empty() || from != to;
  if (changes) {
    SaveUndo(e);
    e->text.replace(from, to - from, take);
    e->anchor = e->caret = from + take.size();
  }
  if (short_of_all) {
    Notify(hwnd, EN_MAXTEXT);
    if (!(e = Edits::Find(hwnd))) return false;
  }
  if (changes) Changed(hwnd, e);
  return changes;
}

void MoveCaret(HWND hwnd, Edit* e, std::size_t to, bool extend) {
  to = std::min(to, e->text.size());
  e->caret = to;
  if (!extend) e->anchor = to;
  DrawNow(hwnd, e);
}

bool IsWordChar(char c) {
  return c != ' ' && c != '\t';
}

// Skips blanks to the left, then the word before them: in "ab  cd", position 4 leads to 0.
std::size_t WordLeft(const std::string& s, std::size_t i) {
  while (i > 0 && !IsWordChar(s[i - 1])) --i;
  while (i > 0 && IsWordChar(s[i - 1])) --i;
  return i;
}

// Skips the rest of the word and the blanks after it, to land on the start of the next word: in
// "ab  cd", position 0 leads to 4.
std::size_t WordRight(const std::string& s, std::size_t i) {
  while (i < s.size() && IsWordChar(s[i])) ++i;
  while (i < s.size() && !IsWordChar(s[i])) ++i;
  return i;
}

bool ReadOnly(HWND hwnd) {
  return (StyleBits(hwnd) & ES_READONLY) != 0;
}

void KeyDown(HWND hwnd, Edit* e, WPARAM vk) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const std::size_t n = e->text.size();
  switch (vk) {
    case VK_LEFT:
      // Without Shift, an arrow key first collapses the selection to the end on its own side and
      // moves no further.
      if (!shift && e->SelMin() != e->SelMax()) {
        MoveCaret(hwnd, e, e->SelMin(), false);
      } else {
        MoveCaret(hwnd, e, ctrl ? WordLeft(e->text, e->caret) : (e->caret ? e->caret - 1 : 0),
                  shift);
      }
      break;
    case VK_RIGHT:
      if (!shift && e->SelMin() != e->SelMax()) {
        MoveCaret(hwnd, e, e->SelMax(), false);
      } else {
        MoveCaret(hwnd, e, ctrl ? WordRight(e->text, e->caret) : std::min(n, e->caret + 1), shift);
      }
      break;
    case VK_HOME:
      MoveCaret(hwnd, e, 0, shift);
      break;
    case VK_END:
      MoveCaret(hwnd, e, n, shift);
      break;
    case VK_DELETE:
      if (shift) {
        // Sent as a message rather than called directly, so a window procedure put in front of
        // this one sees the cut too.
        SendMessage(hwnd, WM_CUT, 0, 0);
      } else if (!ReadOnly(hwnd)) {
        if (e->SelMin() == e->SelMax()) {
          if (e->caret >= n) break;
          // Selects the character after the caret and lets Replace remove it, so undo and the
          // notifications work as for any selection. Backspace in Char does the same with the
          // character before.
          e->anchor = e->caret + 1;
        }
        Replace(hwnd, e, "");
      }
      break;
    case VK_INSERT:
      if (ctrl) {
        SendMessage(hwnd, WM_COPY, 0, 0);
      } else if (shift) {
        SendMessage(hwnd, WM_PASTE, 0, 0);
      }
      break;
    default:
      break;
  }
}

void Char(HWND hwnd, Edit* e, WPARAM ch) {
  if (ReadOnly(hwnd)) return;
  // Tested before Conform, which would drop it as a control character. Enter and Escape are
  // dropped that way and insert nothing.
  if (ch == VK_BACK) {
    if (e->SelMin() == e->SelMax()) {
      if (e->caret == 0) return;
      e->anchor = e->caret - 1;
    }
    Replace(hwnd, e, "");
    return;
  }
  char c = static_cast<char>(ch & 0xFF);
  std::string in = Conform(hwnd, &c, 1);
  if (in.empty()) return;
  Replace(hwnd, e, in);
}

void SetText(HWND hwnd, Edit* e, LPCSTR text) {
  // The new text is built in full before the record changes, so running out of memory here leaves
  // the old text in place.
  std::string in = text ? Conform(hwnd, text, std::strlen(text)) : std::string();
  e->text = std::move(in);
  e->anchor = e->caret = e->first = 0;
  e->modified = false;
  // Undo does not reach back across a text set from outside. The length limit and EN_MAXTEXT play
  // no part here either, as the text does not go through Replace.
  e->can_undo = false;
  Notify(hwnd, EN_UPDATE);
  if (!(e = Edits::Find(hwnd))) return;
  DrawNow(hwnd, e);
  Notify(hwnd, EN_CHANGE);
}

std::size_t Position(WORD p, std::size_t n) {
  return std::min<std::size_t>(p, n);
}

LRESULT Selection(const Edit& e) {
  // Reports the lower end in the low word, so the caller cannot tell which end holds the caret.
  return MAKELPARAM(static_cast<WORD>(e.SelMin()), static_cast<WORD>(e.SelMax()));
}

void Focus(HWND hwnd, Edit* e, bool on) {
  e->focus = on;
  if (on) {
    WindowContext dc(hwnd);
    std::int16_t height = 0;
    if (dc.get()) {
      View v(hwnd, *e, dc.get());
      height = v.Line();
    }
    CreateCaret(hwnd, 0, 1, height);
    // Drawing puts the new caret in its place while it is still hidden, so ShowCaret does not
    // flash it somewhere else.
    DrawNow(hwnd, e);
    ShowCaret(hwnd);
    Notify(hwnd, EN_SETFOCUS);
  } else {
    e->mouse_down = false;
    DestroyCaret();
    DrawNow(hwnd, e);
    Notify(hwnd, EN_KILLFOCUS);
  }
}

// Copies the selection to the clipboard as text; a password field keeps its text to itself.
bool Copy(HWND hwnd, Edit* e) {
  if (e->password || e->SelMin() == e->SelMax()) return false;
  std::string part = e->text.substr(e->SelMin(), e->SelMax() - e->SelMin());
  // One byte more for the closing NUL that CF_TEXT needs. The clipboard takes movable memory.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, static_cast<DWORD>(part.size() + 1));
  if (!block) return false;
  auto* p = static_cast<char*>(GlobalLock(block));
  if (!p || !OpenClipboard(hwnd)) {
    if (p) GlobalUnlock(block);
    GlobalFree(block);
    return false;
  }
  std::memcpy(p, part.c_str(), part.size() + 1);
  GlobalUnlock(block);
  EmptyClipboard();
  bool put = static_cast<bool>(SetClipboardData(CF_TEXT, block));
  // Once SetClipboardData succeeds the block belongs to the system, so it is freed here just on
  // failure.
  if (!put) GlobalFree(block);
  CloseClipboard();
  return put;
}

// The clipboard's text up to its first line end, in place of the selection.
void Paste(HWND hwnd, Edit* e) {
  if (ReadOnly(hwnd) || !OpenClipboard(hwnd)) return;
  std::string in;
  HGLOBAL block(GetClipboardData(CF_TEXT));
  if (const auto* p = block ? static_cast<const char*>(GlobalLock(block)) : nullptr) {
    // The block can be larger than its text or lack a NUL, so the scan stops at its size as well.
    std::size_t n = 0, size = GlobalSize(block);
    while (n < size && p[n] && p[n] != '\r' && p[n] != '\n') ++n;
    in = Conform(hwnd, p, n);
    GlobalUnlock(block);
  }
  CloseClipboard();
  // An empty result leaves the selection alone instead of deleting it. The record is looked up
  // again because fetching clipboard data can make its owner run code to supply it.
  if (!in.empty() && (e = Edits::Find(hwnd))) Replace(hwnd, e, in);
}

std::size_t HitOf(HWND hwnd, Edit* e, LPARAM lParam) {
  WindowContext dc(hwnd);
  if (!dc.get()) return e->caret;
  View v(hwnd, *e, dc.get());
  // The signed cast matters while the mouse is captured: left of the window, 0xFFFB must read as
  // -5 and not 65531.
  auto x = static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam)));
  return v.Hit(x, e->first);
}

LRESULT Handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    Edit* e = Edits::Make(hwnd);
    // FALSE at WM_NCCREATE makes the window's creation fail, so no edit window goes on without a
    // record.
    if (!e) return FALSE;
    if (StyleBits(hwnd) & ES_PASSWORD) e->password = '*';
    LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
    auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    // The initial text is stored directly, without notifications and without marking the text
    // modified.
    if (cs && cs->lpszName) e->text = Conform(hwnd, cs->lpszName, std::strlen(cs->lpszName));
    return r;
  }
  Edit* e = Edits::Find(hwnd);
  // Messages that arrive before WM_NCCREATE or after WM_NCDESTROY find no record and get the
  // default handling.
  if (!e) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_NCDESTROY:
      Edits::Drop(hwnd);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_GETDLGCODE:
      // Tells the dialog manager to pass arrows and characters on to KeyDown and Char, and that
      // the control understands EM_SETSEL.
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETCURSOR:
      if (LOWORD(static_cast<DWORD>(lParam)) == static_cast<WORD>(HTCLIENT)) {
        SetCursor(LoadCursor(0, IDC_IBEAM));
        return TRUE;
      }
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (dc) Paint(hwnd, e, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETTEXT:
      SetText(hwnd, e, reinterpret_cast<LPCSTR>(lParam));
      return TRUE;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<LPSTR>(lParam);
      if (!buffer || wParam == 0) return 0;
      // wParam counts the closing NUL: a buffer of 5 gets at most 4 characters, and the result
      // leaves the NUL out.
      std::size_t n = std::min<std::size_t>(e->text.size(), wParam - 1u);
      std::memcpy(buffer, e->text.data(), n);
      buffer[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(e->text.size());
    case WM_SETFONT:
      e->font = HFONT(static_cast<WORD>(wParam));
      if (lParam) Redraw(hwnd);
      return 0;
    case WM_GETFONT:
      return e->font.Value();
    case WM_ENABLE:
      Redraw(hwnd);
      return 0;
    case WM_SETFOCUS:
      Focus(hwnd, e, true);
      return 0;
    case WM_KILLFOCUS:
      Focus(hwnd, e, false);
      return 0;
    case WM_LBUTTONDOWN: {
      if (GetFocus() != hwnd) {
        SetFocus(hwnd);
        // Taking the focus notifies the parent through EN_SETFOCUS, and the control may be gone
        // afterwards.
        if (!(e = Edits::Find(hwnd))) return 0;
      }
      bool extend = (wParam & MK_SHIFT) != 0;
      MoveCaret(hwnd, e, HitOf(hwnd, e, lParam), extend);
      e->mouse_down = true;
      SetCapture(hwnd);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      std::size_t at = HitOf(hwnd, e, lParam);
      // Grows both ways from the point to the nearest blanks. In "ab cd", position 2 selects "ab"
      // and position 3 selects "cd".
      std::size_t from = at, to = at;
      while (from > 0 && IsWordChar(e->text[from - 1])) --from;
      while (to < e->text.size() && IsWordChar(e->text[to])) ++to;
      e->anchor = from;
      MoveCaret(hwnd, e, to, true);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (e->mouse_down) {
        std::size_t at = HitOf(hwnd, e, lParam);
        if (at != e->caret) MoveCaret(hwnd, e, at, true);
      }
      return 0;
    case WM_LBUTTONUP:
      if (e->mouse_down) {
        e->mouse_down = false;
        ReleaseCapture();
      }
      return 0;
    case WM_CANCELMODE:
      if (e->mouse_down) {
        e->mouse_down = false;
        ReleaseCapture();
      }
      return 0;
    case WM_KEYDOWN:
      KeyDown(hwnd, e, wParam);
      return 0;
    case WM_CHAR:
      Char(hwnd, e, wParam);
      return 0;
    case WM_COPY:
      Copy(hwnd, e);
      return 0;
    case WM_CUT:
      // Nothing is deleted unless the copy reached the clipboard, so a failed cut loses no text.
      if (!ReadOnly(hwnd) && Copy(hwnd, e) && (e = Edits::Find(hwnd))) Replace(hwnd, e, "");
      return 0;
    case WM_PASTE:
      GuardedCall([&] { Paste(hwnd, e); });
      return 0;
    case WM_CLEAR:
      if (!ReadOnly(hwnd) && e->SelMin() != e->SelMax()) Replace(hwnd, e, "");
      return 0;
    case WM_UNDO:
    case EM_UNDO: {
      if (!e->can_undo || ReadOnly(hwnd)) return FALSE;
      // Undoing twice gives the change back.
      std::swap(e->text, e->undo_text);
      // The selection is exchanged along with the text it belongs to, which keeps both offsets
      // within its length.
      std::swap(e->anchor, e->undo_anchor);
      std::swap(e->caret, e->undo_caret);
      Changed(hwnd, e);
      return TRUE;
    }
    case EM_CANUNDO:
      return e->can_undo ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
      e->can_undo = false;
      e->undo_text.clear();
      return 0;
    case EM_GETSEL:
      return Selection(*e);
    case EM_SETSEL: {
      WORD start = LOWORD(static_cast<DWORD>(lParam));
      WORD end = HIWORD(static_cast<DWORD>(lParam));
      // A start beyond the end is allowed and leaves the caret at the lower position. Offsets past
      // the text are clamped: start 2 and end 0xFFFF in 10 characters select 2 to 10.
      if (start == 0xFFFF) {
        e->anchor = e->caret;  // no selection, the caret stays
      } else {
        e->anchor = Position(start, e->text.size());
        e->caret = Position(end, e->text.size());
      }
      DrawNow(hwnd, e);
      return 0;
    }
    case EM_REPLACESEL: {
      auto* text = reinterpret_cast<LPCSTR>(lParam);
      if (ReadOnly(hwnd)) return 0;
      Replace(hwnd, e, text ? Conform(hwnd, text, std::strlen(text)) : std::string());
      return 0;
    }
    case EM_GETMODIFY:
      return e->modified ? TRUE : FALSE;
    case EM_SETMODIFY:
      e->modified = wParam != 0;
      return 0;
    case EM_GETLINECOUNT:
      return 1;
    case EM_LINEINDEX:
      // There is one line, so index 0 and 0xFFFF, the line with the caret, both start at 0; other
      // lines do not exist.
      return (wParam == 0 || wParam == 0xFFFF) ? 0 : -1;
    case EM_LINEFROMCHAR:
    case EM_GETFIRSTVISIBLELINE:
      return 0;
    case EM_LINELENGTH:
      // -1: the characters of the line outside the selection.
      if (wParam == 0xFFFF)
        return static_cast<LRESULT>(e->text.size() - (e->SelMax() - e->SelMin()));
      return static_cast<LRESULT>(e->text.size());
    case EM_GETLINE: {
      auto* buffer = reinterpret_cast<LPSTR>(lParam);
      if (!buffer) return 0;
      WORD size = 0;
      // The caller passes the buffer's size in its first word, which must be read before the text
      // overwrites it. No NUL is added: size 4 and "abcdef" give "abcd" and the result 4.
      std::memcpy(&size, buffer, sizeof size);
      std::size_t n = std::min<std::size_t>(size, e->text.size());
      std::memcpy(buffer, e->text.data(), n);
      return static_cast<LRESULT>(n);
    }
    case EM_LIMITTEXT:
      // 0 asks for the largest limit. Text already longer is not cut; Replace just finds no room
      // for more.
      e->limit = wParam == 0 ? kLargestLimit : std::min<std::size_t>(wParam, kLargestLimit);
      return 0;
    case EM_SETPASSWORDCHAR:
      e->password = static_cast<char>(wParam & 0xFF);
      Redraw(hwnd);
      return 0;
    case EM_GETPASSWORDCHAR:
      return static_cast<BYTE>(e->password);
    case EM_SETREADONLY: {
      DWORD style = StyleBits(hwnd);
      // The style bit is the one place this state is kept, and ReadOnly reads it afresh each time.
      SetWindowLong(hwnd, GWL_STYLE,
                    static_cast<LONG_PTR>(wParam ? (style | ES_READONLY) : (style & ~ES_READONLY)));
      return TRUE;
    }
    case EM_GETRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return 0;
      WindowContext dc(hwnd);
      if (!dc.get()) return 0;
      View v(hwnd, *e, dc.get());
      *r = v.Format();
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

// Memory running out in the middle of a message leaves the control as it was and answers 0.
LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return GuardedCall(LRESULT{0}, [&] { return Handle(hwnd, msg, wParam, lParam); });
}

}  // namespace zeptal::user::controls
