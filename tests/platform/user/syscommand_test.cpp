// System commands and the mouse on the frame: moving and sizing in the modal loop, the
// caption boxes, double clicks and Alt+F4.
#include <zeptal/platform/gdi.h>
#include <zeptal/platform/user.h>
#include <zeptal/platform/user/input.h>

#include <string>
#include <vector>

#include "message_trace.h"

namespace {

class SysCommandTest : public zeptal::testing::UserTest {
 protected:
  // Posts a mouse message to the window as the mouse at the screen point would give it.
  static void PostMouse(HWND w, UINT msg, std::int16_t x, std::int16_t y) {
    POINT p{x, y};
    ScreenToClient(w, &p);
    PostMessage(w, msg, 0, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
  }
  static LPARAM At(std::int16_t x, std::int16_t y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
  }
  static std::string RectText(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
  }
  static void Drain() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
};

TEST_F(SysCommandTest, DraggingTheCaptionMovesAndTheFrameSizes) {
  // The window at (100, 100)-(300, 250); its frame (4) and the corners' reach (18 past it)
  // as its hit test gives them.
  HWND w = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, {100, 100, 300, 250});
  struct Case {
    std::int16_t hit;
    POINT from, to;
    const char* rect;
  };
  const Case cases[] = {
      {HTCAPTION, {150, 110}, {170, 140}, "120,130,320,280"},
      {HTBOTTOMRIGHT, {299, 249}, {349, 279}, "100,100,350,280"},
      {HTLEFT, {100, 200}, {80, 200}, "80,100,300,250"},
      {HTTOP, {200, 100}, {200, 90}, "100,90,300,250"},
      {HTTOPRIGHT, {299, 100}, {319, 120}, "100,120,320,250"},
      {HTBOTTOM, {200, 249}, {260, 240}, "100,100,300,241"},  // sideways moves do not count
      {HTLEFT, {100, 200}, {290, 200}, "200,100,300,250"},    // no narrower than the minimum
      {HTTOP, {200, 100}, {200, 300}, "100,223,300,250"},
  };
  for (const Case& c : cases) {
    MoveWindow(w, 100, 100, 200, 150, TRUE);
    ASSERT_EQ(SendMessage(w, WM_NCHITTEST, 0, At(c.from.x, c.from.y)), c.hit);
    PostMouse(w, WM_MOUSEMOVE, static_cast<std::int16_t>((c.from.x + c.to.x) / 2),
              static_cast<std::int16_t>((c.from.y + c.to.y) / 2));
    PostMouse(w, WM_MOUSEMOVE, c.to.x, c.to.y);
    PostMouse(w, WM_LBUTTONUP, c.to.x, c.to.y);
    SendMessage(w, WM_NCLBUTTONDOWN, static_cast<WPARAM>(c.hit), At(c.from.x, c.from.y));
    EXPECT_EQ(RectText(w), c.rect) << c.hit;
  }
  DestroyWindow(w);
}

TEST_F(SysCommandTest, KeysMoveTheOutlineEnterTakesItEscapeGivesUp) {
  HWND w = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, {100, 100, 300, 250});
  for (BYTE vk : {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}) PostMessage(w, WM_KEYDOWN, vk, 0);
  SendMessage(w, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, At(150, 110));
  EXPECT_EQ(RectText(w), "116,108,316,258");
  PostMouse(w, WM_MOUSEMOVE, 250, 200);
  PostMessage(w, WM_KEYDOWN, VK_ESCAPE, 0);
  SendMessage(w, WM_SYSCOMMAND, SC_SIZE + 8, At(315, 257));
  EXPECT_EQ(RectText(w), "116,108,316,258");
  // A maximised window is not moved, nor one without a sizing frame sized.
  HWND dlg = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, {400, 100, 500, 200});
  PostMouse(dlg, WM_LBUTTONUP, 480, 220);
  SendMessage(dlg, WM_SYSCOMMAND, SC_SIZE + 8, At(499, 199));
  EXPECT_EQ(RectText(dlg), "400,100,500,200");
  Drain();  // the button-up no loop took
  ShowWindow(w, SW_MAXIMIZE);
  std::string full = RectText(w);
  PostMouse(w, WM_LBUTTONUP, 50, 50);
  SendMessage(w, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, At(10, 10));
  EXPECT_EQ(RectText(w), full);
  Drain();
  DestroyWindow(w);
  DestroyWindow(dlg);
}

TEST_F(SysCommandTest, TheLoopPassesOtherMessagesOnAndLeavesTheScreenAsItWas) {
  auto row = [](std::int16_t y) {
    HDC dc = GetDC(0);
    std::vector<COLORREF> px;
    for (std::int16_t x = 300; x < 420; ++x) px.push_back(GetPixel(dc, x, y));
    ReleaseDC(0, dc);
    return px;
  };
  std::vector<UINT> heard;
  std::vector<COLORREF> during;
  HWND w = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, {100, 100, 300, 250},
                [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
                  if (m == WM_USER) during = row(130);
                  if (m == WM_USER || m == WM_MOUSEMOVE || m == WM_LBUTTONUP) heard.push_back(m);
                  return false;
                });
  // The outline stands at (320, 130)-(520, 280) when WM_USER and then Escape come.
  std::vector<COLORREF> before = row(130);
  PostMouse(w, WM_MOUSEMOVE, 370, 140);
  PostMessage(w, WM_USER, 0, 0);
  PostMessage(w, WM_KEYDOWN, VK_ESCAPE, 0);
  SendMessage(w, WM_NCLBUTTONDOWN, HTCAPTION, At(150, 110));
  EXPECT_EQ(heard, std::vector<UINT>{WM_USER});  // the mouse was the loop's
  ASSERT_EQ(during.size(), before.size());
  EXPECT_EQ(during[10], before[10]);  // left of the outline
  EXPECT_NE(during[20], before[20]);  // its grey dots invert every other pixel
  EXPECT_EQ(during[21], before[21]);
  EXPECT_NE(during[22], before[22]);
  EXPECT_EQ(row(130), before);
  EXPECT_EQ(RectText(w), "100,100,300,250");
  DestroyWindow(w);
}

TEST_F(SysCommandTest, CaptionBoxesActWhenTheButtonGoesUpOverThem) {
  // The top-left pixel of the maximise box's face, seen each time WM_USER comes.
  std::vector<COLORREF> corner;
  HWND w = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, {100, 100, 300, 250},
                [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
                  if (m != WM_USER) return false;
                  HDC dc = GetDC(0);
                  corner.push_back(GetPixel(dc, 279, 104));
                  ReleaseDC(0, dc);
                  return true;
                });
  // Maximise box at x 278..295, minimise box at 260..277, on caption rows 104..122.
  PostMessage(w, WM_USER, 0, 0);
  PostMouse(w, WM_MOUSEMOVE, 200, 110);  // off the box: it comes up again
  PostMessage(w, WM_USER, 0, 0);
  PostMouse(w, WM_LBUTTONUP, 200, 110);
  SendMessage(w, WM_NCLBUTTONDOWN, HTMAXBUTTON, At(290, 110));
  EXPECT_FALSE(IsZoomed(w));
  HDC dc = GetDC(0);
  corner.push_back(GetPixel(dc, 279, 104));
  ReleaseDC(0, dc);
  // Pressed in: its shadow; raised: its highlight.
  EXPECT_EQ(corner,
            (std::vector<COLORREF>{RGB(128, 128, 128), RGB(255, 255, 255), RGB(255, 255, 255)}));
  PostMouse(w, WM_MOUSEMOVE, 200, 110);
  PostMouse(w, WM_MOUSEMOVE, 285, 112);  // back over it
  PostMouse(w, WM_LBUTTONUP, 285, 112);
  SendMessage(w, WM_NCLBUTTONDOWN, HTMAXBUTTON, At(290, 110));
  EXPECT_TRUE(IsZoomed(w));
  // Maximised, the same box restores.
  RECT r;
  GetWindowRect(w, &r);
  RECT box{static_cast<std::int16_t>(r.right - 22), static_cast<std::int16_t>(r.top + 4),
           static_cast<std::int16_t>(r.right - 4), static_cast<std::int16_t>(r.top + 22)};
  std::int16_t bx = static_cast<std::int16_t>(box.left + 5),
               by = static_cast<std::int16_t>(box.top + 5);
  ASSERT_EQ(SendMessage(w, WM_NCHITTEST, 0, At(bx, by)), HTMAXBUTTON);
  PostMouse(w, WM_LBUTTONUP, bx, by);
  SendMessage(w, WM_NCLBUTTONDOWN, HTMAXBUTTON, At(bx, by));
  EXPECT_FALSE(IsZoomed(w));
  EXPECT_EQ(RectText(w), "100,100,300,250");
  PostMouse(w, WM_LBUTTONUP, 265, 110);
  SendMessage(w, WM_NCLBUTTONDOWN, HTMINBUTTON, At(265, 110));
  EXPECT_TRUE(IsIconic(w));
  DestroyWindow(w);
}

TEST_F(SysCommandTest, CommandsDoubleClicksAndAltF4) {
  HWND w = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, {100, 100, 300, 250});
  HWND kid = Make(WS_CHILD | WS_VISIBLE, w, {10, 10, 50, 50});
  struct Step {
    UINT msg;
    WPARAM wParam;
    const char* state;  // i: iconic, z: zoomed, n: normal
  };
  const Step steps[] = {
      {WM_SYSCOMMAND, SC_MINIMIZE, "i"},      {WM_NCLBUTTONDBLCLK, HTCAPTION, "n"},
      {WM_SYSCOMMAND, SC_MAXIMIZE, "z"},      {WM_SYSCOMMAND, SC_RESTORE, "n"},
      {WM_NCLBUTTONDBLCLK, HTCAPTION, "z"},   {WM_NCLBUTTONDBLCLK, HTCAPTION, "n"},
      {WM_NCLBUTTONDBLCLK, HTMINBUTTON, "n"}, {WM_SYSCOMMAND, SC_ICON, "i"},
      {WM_SYSCOMMAND, SC_RESTORE, "n"},
  };
  for (const Step& s : steps) {
    SendMessage(w, s.msg, s.wParam, 0);
    std::string state = IsIconic(w) ? "i" : IsZoomed(w) ? "z" : "n";
    EXPECT_EQ(state, s.state) << s.msg << " " << s.wParam;
  }
  // F4 without Alt does nothing; Alt+F4 at the child closes the window it is in.
  SendMessage(kid, WM_SYSKEYDOWN, VK_F1 + 3, 0);
  zeptal::RunUntilIdle();
  ASSERT_TRUE(IsWindow(w));
  SendMessage(kid, WM_SYSKEYDOWN, VK_F1 + 3, 0x20000000);
  zeptal::RunUntilIdle();
  EXPECT_FALSE(IsWindow(w));
  // A double click on the system-menu box closes too.
  HWND other = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, {100, 100, 300, 250});
  SendMessage(other, WM_NCLBUTTONDBLCLK, HTSYSMENU, 0);
  EXPECT_FALSE(IsWindow(other));
}

}  // namespace

namespace {

// The same through the hardware: the mouse and keys injected take the road of live input.
TEST_F(SysCommandTest, TheMouseAndKeysDriveTheFrameThroughTheSystemsInput) {
  HWND w = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, {100, 100, 300, 250});
  HWND other = Make(WS_POPUP | WS_VISIBLE, 0, {400, 200, 500, 300});
  SetActiveWindow(w);
  auto drag = [](POINT from, POINT to) {
    zeptal::InjectMouseMove(from);
    zeptal::InjectMouseButton(VK_LBUTTON, TRUE);
    zeptal::InjectMouseMove(POINT{static_cast<std::int16_t>((from.x + to.x) / 2),
                                  static_cast<std::int16_t>((from.y + to.y) / 2)});
    zeptal::InjectMouseMove(to);  // over another window: the capture keeps the mouse
    zeptal::InjectMouseButton(VK_LBUTTON, FALSE);
    zeptal::RunUntilIdle();
  };
  drag({150, 110}, {450, 250});
  EXPECT_EQ(RectText(w), "400,240,600,390");
  EXPECT_EQ(GetCapture(), HWND(0));
  drag({599, 389}, {579, 379});  // the bottom-right corner
  EXPECT_EQ(RectText(w), "400,240,580,380");
  zeptal::InjectClick(POINT{570, 250}, VK_LBUTTON);  // the maximise box
  zeptal::RunUntilIdle();
  EXPECT_TRUE(IsZoomed(w));
  zeptal::InjectKey(VK_MENU, TRUE);
  zeptal::InjectKeyPress(VK_F1 + 3);
  zeptal::InjectKey(VK_MENU, FALSE);
  zeptal::RunUntilIdle();
  EXPECT_FALSE(IsWindow(w));
  DestroyWindow(other);
}

}  // namespace
