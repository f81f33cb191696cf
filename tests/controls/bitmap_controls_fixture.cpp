/*
 * Gives each bitmap control test a running client task with a picture dialog, and turns the
 * messages it sees into readable log lines. SetUp builds the system, library, task and dialog in
 * that order, and TearDown takes the dialog down before the system. Spy writes to the shared
 * Log(), which keeps lines only after a test calls Watch(true). The pixel helpers read the screen,
 * so they see what was really painted.
 */
#include "controls/bitmap_controls_fixture.h"

namespace zeptal::testing {

BEGIN_MESSAGE_MAP(CPictureDialog, CDialog)
ON_WM_PAINT()
ON_WM_QUERYNEWPALETTE()
ON_WM_PALETTECHANGED()
END_MESSAGE_MAP()

namespace {

const char* Watched(UINT msg) {
  switch (msg) {
    case WM_PAINT:
      return "WM_PAINT";
    case WM_ERASEBKGND:
      return "WM_ERASEBKGND";
    case WM_DRAWITEM:
      return "WM_DRAWITEM";
    case WM_COMMAND:
      return "WM_COMMAND";
    case WM_LBUTTONDOWN:
      return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP:
      return "WM_LBUTTONUP";
    case WM_KEYDOWN:
      return "WM_KEYDOWN";
    case WM_KEYUP:
      return "WM_KEYUP";
    case WM_SETFOCUS:
      return "WM_SETFOCUS";
    case WM_KILLFOCUS:
      return "WM_KILLFOCUS";
    case WM_ENABLE:
      return "WM_ENABLE";
    case WM_QUERYNEWPALETTE:
      return "WM_QUERYNEWPALETTE";
    case WM_PALETTECHANGED:
      return "WM_PALETTECHANGED";
    default:
      return nullptr;
  }
}

// Messages outside Watched() and windows without a name in the log are dropped, so only the
// dialog, its named controls and windows a test names appear.
void Spy(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, Delivery) {
  const char* name = Watched(msg);
  std::string who = Log().NameOf(hwnd);
  if (name == nullptr || who == "?") return;
  std::string line = who + " " + name;
  if (msg == WM_DRAWITEM) {
    const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    line += " " + Log().NameOf(d->hwndItem) + " " + DrawItemText(*d);
  } else if (msg == WM_COMMAND) {
    // WM_COMMAND's lParam packs the control's handle in the low word and the notification code in
    // the high word.
    const auto code = HIWORD(static_cast<DWORD>(lParam));
    line += " " + Log().NameOf(HWND(LOWORD(static_cast<DWORD>(lParam)))) +
            (code == BN_CLICKED ? " BN_CLICKED" : " code " + std::to_string(code));
  } else if (msg == WM_PALETTECHANGED) {
    line += " from " + Log().NameOf(HWND(static_cast<WORD>(wParam)));
  }
  Log().Add(line);
}

}  // namespace

void BitmapControlsTest::SetUp() {
  OnDisplay::SetUp();
  library_ = LoadLibrary("ZEPTAL.DLL");
  // LoadLibrary reports failure as a value below 32.
  ASSERT_GE(library_, HINSTANCE(32));
  client_ = system().CreateTask("CLIENT");
  ASSERT_TRUE(system().SwitchTask(client_));
  INITZEPTAL();
  // The library stays loaded and joined to the end of every test; the system frees it.
  RecordLiveObjects();
  // The log is one static object, so names and lines of a former test must go; the fresh one
  // starts with recording off.
  Log() = ControlsLog{};
  SetMessageSpy(&Spy);
  dlg_ = std::make_unique<CPictureDialog>();
  ASSERT_TRUE(dlg_->CreateIndirect(&kPictureTemplate));
  ASSERT_TRUE(dlg_->m_bSubclassed);
  HWND dlg = dialog();
  // The client's loop gives the dialog its keys.
  SetTaskMessageHandler(client_, [dlg](MSG& msg) {
    // The handler keeps a raw handle and stays set while TearDown destroys the dialog, hence the
    // IsWindow test.
    if (IsWindow(dlg) && IsDialogMessage(dlg, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  });
  Log().Name(dlg, "dialog");
  Log().Name(button(), "button");
  Log().Name(GetDlgItem(dlg, IDOK), "ok");
  Run();
}

void BitmapControlsTest::TearDown() {
  SetMessageSpy(nullptr);
  // Null when an assertion stopped SetUp before the dialog was made.
  if (dlg_) {
    // The controls let go of the CDIBs their tests own before those go.
    dlg_->m_button.SETDIB(nullptr);
    dlg_->m_area.SETDIB(nullptr);
    dlg_->DestroyWindow();
    dlg_.reset();
  }
  SetTaskMessageHandler(client_, nullptr);
  Run();
  AfxDeleteTempMaps();
  OnDisplay::TearDown();
}

POINT BitmapControlsTest::ScreenOf(HWND hwnd, int x, int y) const {
  POINT p{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  ClientToScreen(hwnd, &p);
  return p;
}

COLORREF BitmapControlsTest::DialogPixel(int x, int y) const {
  POINT p = ScreenOf(dialog(), x, y);
  return ScreenPixel(p.x, p.y);
}

// Right and bottom are exclusive: (12, 12)-(108, 58) gives 96 * 46 = 4416 colours.
std::vector<COLORREF> BitmapControlsTest::DialogPixels(const RECT& r) const {
  std::vector<COLORREF> out;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) out.push_back(DialogPixel(x, y));
  return out;
}

std::string BitmapControlsTest::DialogPicture(const RECT& r) const {
  std::string s;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      COLORREF c = DialogPixel(x, y);
      // Only exact matches get a letter; RGB(201, 100, 50) is already a dot.
      s += c == kWarm ? 'W' : c == kCool ? 'C' : c == kFace ? 'F' : c == RGB(0, 0, 0) ? 'B' : '.';
    }
    s += '\n';
  }
  return s;
}

}  // namespace zeptal::testing
