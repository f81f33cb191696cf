// What the system's control classes share: their registration, the state each keeps per
// window, notifying the parent, asking it for colours, and drawing labels.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <zeptal/platform/gdi.h>
#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user.h>
#include <zeptal/platform/user/controls.h>
#include <zeptal/platform/user/drawtext.h>

namespace zeptal::user::controls {

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Per-window records of one control class, made at WM_NCCREATE and dropped at
// WM_NCDESTROY; kept per system so that every test starts from none.
template <class T>
class Records {
 public:
  // The record of a window; null for a window that has none.
  static T* Find(HWND hwnd) {
    auto& m = Map();
    auto it = m.find(hwnd);
    return it == m.end() ? nullptr : it->second.get();
  }
  // Makes the window's record; null when there is no memory for it.
  static T* Make(HWND hwnd) {
    return GuardedCall(static_cast<T*>(nullptr), [&] {
      auto& slot = Map()[hwnd];
      slot = std::make_unique<T>();
      return slot.get();
    });
  }
  static void Drop(HWND hwnd) { Map().erase(hwnd); }

 private:
  static std::map<HWND, std::unique_ptr<T>>& Map() {
    static const int key = 0;
    return SystemExtension<std::map<HWND, std::unique_ptr<T>>>(Layer::kUser, &key);
  }
};

// The style's kind: the low four bits for buttons and statics.
inline DWORD StyleOf(HWND hwnd) {
  return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

// WM_COMMAND to the parent: the id, the control in the low word and the code in the high.
void Notify(HWND control, WORD code);

// The colours the parent chooses for the control (WM_CTLCOLOR); its brush, or one of the
// window colour when the parent leaves it to the default. Selects the text colour and the
// background colour into the context.
class CtlColorBrush {
 public:
  CtlColorBrush(HWND control, HDC dc, WORD type);
  ~CtlColorBrush();
  CtlColorBrush(const CtlColorBrush&) = delete;
  CtlColorBrush& operator=(const CtlColorBrush&) = delete;
  HBRUSH get() const { return brush_; }

 private:
  HBRUSH brush_ = 0;
  bool owned_ = false;
};

// A solid brush of a colour for the time it is used.
class SolidBrush {
 public:
  explicit SolidBrush(COLORREF color) : brush_(CreateSolidBrush(color)) {}
  ~SolidBrush() {
    if (brush_) DeleteObject(brush_);
  }
  SolidBrush(const SolidBrush&) = delete;
  SolidBrush& operator=(const SolidBrush&) = delete;
  operator HBRUSH() const { return brush_; }  // NOLINT(google-explicit-constructor)
  explicit operator bool() const { return static_cast<bool>(brush_); }

 private:
  HBRUSH brush_;
};

// The control's font selected into the context for a scope (the system font when the control
// has none).
class FontInDC {
 public:
  FontInDC(HDC dc, HFONT font);
  ~FontInDC();
  FontInDC(const FontInDC&) = delete;
  FontInDC& operator=(const FontInDC&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// The metrics of the control's font (the system font when it has none) through a context of the
// window; false, the metrics left as they were, when no context is to be had.
bool FontMetrics(HWND hwnd, HFONT font, TEXTMETRIC* tm);

// The height of a line in the control's font, at least 1; 16 when no context is to be had.
int FontHeight(HWND hwnd, HFONT font);

// Fills a rectangle with a system colour.
void FillSysColor(HDC dc, const RECT& r, std::int16_t color);

// Draws a label with DrawText in the context's text colour, or greyed: in COLOR_GRAYTEXT when
// that is a colour that shows against the background, else dithered from the text colour.
void DrawLabel(HDC dc, const std::string& text, RECT* rect, UINT format, bool grey);

// Where DrawText would put a single-line label in `rect` with `format`'s alignment.
RECT LabelRect(HDC dc, const std::string& text, const RECT& rect, UINT format);

// Asks for the window to be drawn again: its whole client area is made invalid.
void Redraw(HWND hwnd);

}  // namespace zeptal::user::controls
