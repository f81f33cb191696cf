// The bitmap controls' fixture: a fresh system on the display kind under test, the library
// joined by a client task, and in it a modeless dialog as a client builds one around the
// controls: a DIB button, a frame that holds a bitmap area, an OK button. The dialog paints
// the area from its WM_PAINT and forwards WM_QUERYNEWPALETTE and WM_PALETTECHANGED to both.
// A recorder logs the messages the controls take part in, and the dialog's calls, in order.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zeptal/zeptal.h>

#include "platform/user/display_fixture.h"
#include "support/dib_builder.h"

namespace zeptal::testing {

using Lines = std::vector<std::string>;

inline constexpr UINT kButtonId = 101;
inline constexpr UINT kFrameId = 102;
// Where the controls are put, in the dialog's client coordinates (pixels).
inline constexpr RECT kFrameRect = {10, 10, 110, 60};    // the area is (12, 12)-(108, 58)
inline constexpr RECT kButtonRect = {120, 10, 195, 33};  // 75 x 23
inline constexpr RECT kOkRect = {120, 40, 170, 63};
// Colours that no static entry of the palette display holds: on that display they show
// exactly only while a palette holding them is realised.
inline constexpr COLORREF kWarm = RGB(200, 100, 50);
inline constexpr COLORREF kCool = RGB(50, 100, 200);
inline constexpr COLORREF kFace = RGB(192, 192, 192);  // the button face of a fresh system

// An 8-bit DIB block of the given size, its top half one colour and its bottom half another.
inline HDIB TwoToneDib(LONG width, LONG height, COLORREF top, COLORREF bottom) {
  std::vector<BYTE> bytes = InfoDib(width, height, 8, 2);
  auto put = [&](std::size_t at, COLORREF c) {
    bytes[at] = GetBValue(c);
    bytes[at + 1] = GetGValue(c);
    bytes[at + 2] = GetRValue(c);
    bytes[at + 3] = 0;
  };
  put(40, top);
  put(44, bottom);
  const std::size_t row = static_cast<std::size_t>((width + 3) / 4 * 4);
  for (LONG y = 0; y < height; ++y) {
    // Rows are stored bottom-up: stored row r is picture row height - 1 - r.
    const BYTE index = (height - 1 - y) < height / 2 ? 0 : 1;
    std::fill_n(bytes.begin() + 48 + static_cast<std::ptrdiff_t>(y * row), width, index);
  }
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(bytes.size()));
  if (block == 0) return 0;
  void* p = GlobalLock(block);
  std::copy(bytes.begin(), bytes.end(), static_cast<BYTE*>(p));
  GlobalUnlock(block);
  return HDIB(block.Value());
}

// A CDIB with a two-tone picture and a palette member made from its colour table (as a
// client gets one by assignment or from an archive).
inline std::unique_ptr<CDIB> TwoTone(LONG width, LONG height, COLORREF top = kWarm,
                                     COLORREF bottom = kCool) {
  CDIB source;
  source.ATTACH(TwoToneDib(width, height, top, bottom));
  auto dib = std::make_unique<CDIB>();
  *dib = source;
  return dib;
}

// The recorder: one line a delivery or call, "receiver MESSAGE" or "dialog: what it did".
class ControlsLog {
 public:
  void Name(HWND hwnd, const std::string& name) { names_[hwnd] = name; }
  void Add(const std::string& line) {
    if (recording_) lines_.push_back(line);
  }
  void Watch(bool on) { recording_ = on; }
  Lines Take() {
    Lines out;
    out.swap(lines_);
    return out;
  }
  std::string NameOf(HWND hwnd) const {
    auto it = names_.find(hwnd);
    return it == names_.end() ? "?" : it->second;
  }

 private:
  std::map<HWND, std::string> names_;
  Lines lines_;
  bool recording_ = false;
};

inline ControlsLog& Log() {
  static ControlsLog log;
  return log;
}

// The owner-draw record as the recorder writes it: action and state by name.
inline std::string DrawItemText(const DRAWITEMSTRUCT& d) {
  std::string s;
  s += d.itemAction == ODA_DRAWENTIRE ? "entire"
       : d.itemAction == ODA_SELECT   ? "select"
       : d.itemAction == ODA_FOCUS    ? "focus"
                                      : "?";
  s += " [";
  bool first = true;
  for (auto [bit, name] : {std::pair{ODS_SELECTED, "selected"}, std::pair{ODS_FOCUS, "focus"},
                           std::pair{ODS_DISABLED, "disabled"}}) {
    if (!(d.itemState & bit)) continue;
    if (!first) s += " ";
    s += name;
    first = false;
  }
  return s + "]";
}

// The dialog a client builds around the controls.
class CPictureDialog : public CDialog {
 public:
  CDIBitmapButton m_button;
  CBitmapArea m_area;
  BOOL m_bSubclassed = FALSE;
  // Whether the dialog answers other windows' palette changes.
  BOOL m_bFollowChanges = TRUE;

  BOOL ONINITDIALOG() override {
    CDialog::ONINITDIALOG();
    Place(kButtonId, kButtonRect);
    Place(kFrameId, kFrameRect);
    Place(IDOK, kOkRect);
    m_bSubclassed = m_button.SUBCLASSBUTTON(kButtonId, this);
    m_area.INIT(this, kFrameId);
    return TRUE;
  }

 protected:
  void ONPAINT() {
    CPaintDC dc(this);
    Log().Add("dialog: area ONDRAW");
    m_area.ONDRAW(&dc);
  }
  BOOL ONQUERYNEWPALETTE() {
    UINT area = m_area.UPDATEPALETTE(FALSE);
    UINT button = m_button.UPDATEPALETTE(FALSE);
    Log().Add("dialog: UPDATEPALETTE area " + std::to_string(area) + ", button " +
              std::to_string(button));
    return area + button != 0;
  }
  void ONPALETTECHANGED(CWnd* pFocusWnd) {
    // Its own realisations need no answer.
    if (!m_bFollowChanges || pFocusWnd == this || IsChild(pFocusWnd)) return;
    UINT area = m_area.UPDATEPALETTE(TRUE);
    UINT button = m_button.UPDATEPALETTE(FALSE);
    Log().Add("dialog: UPDATEPALETTE area " + std::to_string(area) + ", button " +
              std::to_string(button));
  }

 private:
  void Place(UINT id, const RECT& r) {
    ::MoveWindow(::GetDlgItem(m_hWnd, static_cast<std::int16_t>(id)), r.left, r.top,
                 static_cast<std::int16_t>(r.right - r.left),
                 static_cast<std::int16_t>(r.bottom - r.top), FALSE);
  }
  DECLARE_MESSAGE_MAP()
};

inline const DialogItem kPictureItems[] = {
    {"BUTTON", kButtonId, "", WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 4, 4, 40, 12},
    {"STATIC", kFrameId, "", WS_VISIBLE | SS_BLACKFRAME, 4, 20, 50, 20},
    {"BUTTON", IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 60, 4, 30, 12},
};
inline const DialogTemplate kPictureTemplate = {
    WS_POPUP | WS_VISIBLE, 10, 10, 110, 60, "", nullptr, nullptr, 0, kPictureItems, 3};

class BitmapControlsTest : public OnDisplay {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The dialog's parts on the screen.
  POINT ScreenOf(HWND hwnd, int x, int y) const;
  COLORREF DialogPixel(int x, int y) const;
  // The colours of a rectangle of the dialog's client area, row by row.
  std::vector<COLORREF> DialogPixels(const RECT& r) const;
  // The rectangle's pixels as letters: W warm, C cool, F button face, B black, . other; one
  // line a row.
  std::string DialogPicture(const RECT& r) const;
  void Run() { RunUntilIdle(); }

  HWND dialog() const { return dlg_->m_hWnd; }
  HWND button() const { return dlg_->m_button.m_hWnd; }
  bool palette_display() const { return GetParam() == DisplayKind::kPalette8; }

  HINSTANCE library_ = 0;
  HTASK client_ = 0;
  std::unique_ptr<CPictureDialog> dlg_;
};

}  // namespace zeptal::testing
