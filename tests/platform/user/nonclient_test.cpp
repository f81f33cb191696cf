// The non-client area: client rects per frame style, hit test codes, and the frame and
// caption pixels, active and inactive.
#include <string>

#include "display_fixture.h"
#include "message_trace.h"
#include "support/failing_new.h"

namespace {

using zeptal::testing::Lines;

class NonClientTest : public zeptal::testing::UserTest {
 protected:
  HWND MakeEx(DWORD exstyle, DWORD style, HWND parent, RECT r, const char* text = "") {
    return CreateWindowEx(exstyle, zeptal::testing::kScriptedClass, text, style, r.left, r.top,
                          static_cast<std::int16_t>(r.right - r.left),
                          static_cast<std::int16_t>(r.bottom - r.top), parent, HANDLE(0), 0,
                          nullptr);
  }
};

TEST_F(NonClientTest, ClientRectsByFrameStyle) {
  HWND parent = Make(WS_POPUP, 0, {0, 0, 300, 300});
  struct Case {
    const char* what;
    DWORD exstyle, style;
    RECT client;  // for a window rect of (0, 0, 200, 120)
  };
  const Case cases[] = {
      {"no frame", 0, WS_POPUP, {0, 0, 200, 120}},
      {"thin border", 0, WS_POPUP | WS_BORDER, {1, 1, 199, 119}},
      {"dialog frame", 0, WS_POPUP | WS_DLGFRAME, {4, 4, 196, 116}},
      {"modal frame", WS_EX_DLGMODALFRAME, WS_POPUP, {4, 4, 196, 116}},
      {"caption", 0, WS_POPUP | WS_CAPTION, {1, 20, 199, 119}},
      {"caption, modal frame", WS_EX_DLGMODALFRAME, WS_POPUP | WS_CAPTION, {4, 23, 196, 116}},
      {"sizing frame", 0, WS_POPUP | WS_THICKFRAME, {3, 3, 197, 117}},
      {"sizing frame, border", 0, WS_POPUP | WS_THICKFRAME | WS_BORDER, {4, 4, 196, 116}},
      {"overlapped window", 0, WS_OVERLAPPEDWINDOW, {4, 23, 196, 116}},
      {"dialog frame over sizing", 0, WS_POPUP | WS_DLGFRAME | WS_THICKFRAME, {4, 4, 196, 116}},
      {"modal frame over sizing", WS_EX_DLGMODALFRAME, WS_POPUP | WS_THICKFRAME, {4, 4, 196, 116}},
      {"child, border", 0, WS_CHILD | WS_BORDER, {1, 1, 199, 119}},
      {"child, caption, scroll bars",
       0,
       WS_CHILD | WS_CAPTION | WS_VSCROLL | WS_HSCROLL,
       {1, 20, 182, 102}},
  };
  for (const Case& c : cases) {
    HWND w = MakeEx(c.exstyle, c.style, parent, {0, 0, 200, 120});
    ASSERT_TRUE(w) << c.what;
    RECT r{0, 0, 200, 120};
    SendMessage(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
    EXPECT_TRUE(EqualRect(&r, &c.client))
        << c.what << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    // The window's own client area came from the same rule.
    RECT own;
    GetClientRect(w, &own);
    EXPECT_EQ(own.right, c.client.right - c.client.left) << c.what;
    EXPECT_EQ(own.bottom, c.client.bottom - c.client.top) << c.what;
    // The other form: the new window rect in, the new client rect out.
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = RECT{10, 20, 210, 140};
    SendMessage(w, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    RECT moved = c.client;
    OffsetRect(&moved, 10, 20);
    EXPECT_TRUE(EqualRect(&params.rgrc[0], &moved)) << c.what;
    DestroyWindow(w);
  }
  DestroyWindow(parent);
}

TEST_F(NonClientTest, HitTestCodesAtTheEdgesOfEachPart) {
  // A sizing frame of 4 (band and border) around a caption of 19 rows: the window at
  // (100, 100)-(300, 250), inside its frame (104, 104)-(296, 246), client from y 123.
  HWND w = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, {100, 100, 300, 250});
  // A dialog frame of 4 with a caption and system menu, no sizing.
  HWND dlg = MakeEx(WS_EX_DLGMODALFRAME, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0,
                    {400, 100, 500, 160});
  HWND thin = Make(WS_POPUP | WS_BORDER | WS_VISIBLE, 0, {400, 200, 450, 230});
  struct Case {
    HWND hwnd;
    std::int16_t x, y;
    LRESULT code;
  };
  const Case cases[] = {
      {w, 99, 100, HTNOWHERE},     {w, 100, 100, HTTOPLEFT},     {w, 121, 100, HTTOPLEFT},
      {w, 122, 100, HTTOP},        {w, 277, 103, HTTOP},         {w, 278, 103, HTTOPRIGHT},
      {w, 103, 121, HTTOPLEFT},    {w, 103, 122, HTLEFT},        {w, 103, 227, HTLEFT},
      {w, 103, 228, HTBOTTOMLEFT}, {w, 299, 249, HTBOTTOMRIGHT}, {w, 200, 246, HTBOTTOM},
      {w, 296, 200, HTRIGHT},      {w, 104, 104, HTSYSMENU},     {w, 121, 122, HTSYSMENU},
      {w, 122, 110, HTCAPTION},    {w, 259, 110, HTCAPTION},     {w, 260, 110, HTMINBUTTON},
      {w, 277, 110, HTMINBUTTON},  {w, 278, 110, HTMAXBUTTON},   {w, 295, 122, HTMAXBUTTON},
      {w, 200, 122, HTCAPTION},    {w, 200, 123, HTCLIENT},      {w, 300, 200, HTNOWHERE},
      {dlg, 400, 100, HTBORDER},   {dlg, 403, 130, HTBORDER},    {dlg, 404, 110, HTSYSMENU},
      {dlg, 422, 110, HTCAPTION},  {dlg, 496, 110, HTBORDER},    {dlg, 450, 123, HTCLIENT},
      {thin, 400, 200, HTBORDER},  {thin, 401, 201, HTCLIENT},   {thin, 449, 229, HTBORDER},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SendMessage(c.hwnd, WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)), c.code)
        << c.x << "," << c.y;
  DestroyWindow(w);
  DestroyWindow(dlg);
  DestroyWindow(thin);
}

TEST_F(NonClientTest, DrawingUnderFailingAllocationsLeavesNoObjects) {
  HWND w = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, {10, 10, 200, 120}, nullptr, 0, "Title");
  zeptal::testing::FailEachNew([&] { SendMessage(w, WM_NCACTIVATE, TRUE, 0); },
                               [](bool) {
                                 EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_DC), 0u);
                                 EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_BRUSH), 0u);
                                 EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_REGION), 0u);
                               });
  DestroyWindow(w);
}

class NonClientPixels : public zeptal::testing::OnDisplay {
 protected:
  void SetUp() override {
    OnDisplay::SetUp();
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Plain";
    wc.hIcon = LoadIcon(0, IDI_HAND);
    ASSERT_NE(RegisterClass(&wc), 0);
    FillScreen({0, 0, 640, 480}, kBack);
  }
  void TearDown() override {
    EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_DC), 0u);
    EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_BRUSH), 0u);
    DumpOnFailure("frame");
    OnDisplay::TearDown();
  }
  static HWND Dialog(std::int16_t x, std::int16_t y, const char* text) {
    return CreateWindowEx(WS_EX_DLGMODALFRAME, "Plain", text,
                          WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, x, y, 150, 60, 0,
                          HANDLE(0), 0, nullptr);
  }
  // One letter a pixel: K black, W white, N navy, L light grey, D dark grey, t the screen's
  // own teal, ? anything else.
  static char Letter(COLORREF c) {
    switch (c) {
      case RGB(0, 0, 0):
        return 'K';
      case RGB(255, 255, 255):
        return 'W';
      case RGB(0, 0, 128):
        return 'N';
      case RGB(192, 192, 192):
        return 'L';
      case RGB(128, 128, 128):
        return 'D';
      case kBack:
        return 't';
      default:
        return '?';
    }
  }
  static std::string Row(std::int16_t y, std::int16_t from, std::int16_t to) {
    std::string s;
    for (std::int16_t x = from; x < to; ++x) s += Letter(ScreenPixel(x, y));
    return s;
  }
  static std::string Column(std::int16_t x, std::int16_t from, std::int16_t to) {
    std::string s;
    for (std::int16_t y = from; y < to; ++y) s += Letter(ScreenPixel(x, y));
    return s;
  }
  static std::string Times(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }
  static constexpr COLORREF kBack = RGB(0, 128, 128);
};

TEST_P(NonClientPixels, CaptionedDialogFrameActiveAndInactive) {
  HWND a = Dialog(10, 10, "Active dialog");
  HWND b = Dialog(170, 10, "Inactive");
  EXPECT_EQ(SendMessage(a, WM_NCACTIVATE, TRUE, 0), TRUE);
  EXPECT_EQ(SendMessage(b, WM_NCACTIVATE, FALSE, 0), TRUE);
  // Down through the frame and caption near the right edge: the double line with the
  // caption's colour between, 18 rows of caption, its line, the client (never drawn here),
  // and the frame at the bottom.
  std::string client = Times(33, 't');
  EXPECT_EQ(Column(154, 10, 70), "KNNK" + Times(18, 'N') + "K" + client + "KNNK");
  EXPECT_EQ(Column(314, 10, 70), "KWWK" + Times(18, 'W') + "K" + client + "KWWK");
  // Across the middle of the caption: the frame, the system-menu box with its bar and the
  // bar's shadow, the box's line, then the caption before its text.
  std::string box = "LL" + Times(13, 'K') + "DLK";
  EXPECT_EQ(Row(23, 10, 41), "KNNK" + box + Times(9, 'N'));
  EXPECT_EQ(Row(23, 170, 201), "KWWK" + box + Times(9, 'W'));
  // The titles in the caption text colours, between the boxes.
  auto title_pixels = [&](std::int16_t left, char ink) {
    int n = 0;
    for (std::int16_t y = 14; y < 32; ++y)
      for (char c :
           Row(y, static_cast<std::int16_t>(left + 22), static_cast<std::int16_t>(left + 146)))
        n += c == ink;
    return n;
  };
  EXPECT_GT(title_pixels(10, 'W'), 40);
  EXPECT_GT(title_pixels(170, 'K'), 40);
  // Activation swaps the looks; a new title is drawn at once.
  SendMessage(a, WM_NCACTIVATE, FALSE, 0);
  SendMessage(b, WM_NCACTIVATE, TRUE, 0);
  EXPECT_EQ(Column(154, 10, 70), "KWWK" + Times(18, 'W') + "K" + client + "KWWK");
  EXPECT_EQ(Column(314, 10, 70), "KNNK" + Times(18, 'N') + "K" + client + "KNNK");
  SetWindowText(b, "");
  EXPECT_EQ(title_pixels(170, 'W'), 0);
  DestroyWindow(a);
  DestroyWindow(b);
}

TEST_P(NonClientPixels, SizingFrameWithItsCornerMarksAndCaptionButtons) {
  HWND w = CreateWindow("Plain", "Sizing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 80, 200, 100, 0,
                        HANDLE(0), 0, nullptr);
  SendMessage(w, WM_NCACTIVATE, TRUE, 0);
  // Across the left edge: border, grey band, inner line, client.
  EXPECT_EQ(Row(130, 10, 17), "KLLKttt");
  // Along the band at the top and down the band at the left: the marks where the sizing
  // corners end (at the system-menu box's line and at the caption's line).
  EXPECT_EQ(Row(81, 10, 34), "K" + Times(20, 'L') + "KLL");
  EXPECT_EQ(Column(11, 80, 106), "K" + Times(21, 'L') + "KLLL");
  EXPECT_EQ(Column(11, 155, 180), Times(2, 'L') + "K" + Times(21, 'L') + "K");
  // Down the middle of the minimise and maximise boxes: the raised face and the arrows.
  EXPECT_EQ(Column(179, 84, 102), "W" + Times(6, 'L') + "KKKK" + Times(5, 'L') + "DD");
  EXPECT_EQ(Column(197, 84, 102), "W" + Times(5, 'L') + "KKKK" + Times(6, 'L') + "DD");
  // The down arrow narrows row by row, the up arrow widens.
  EXPECT_EQ(Row(91, 175, 184), "LKKKKKKKL");
  EXPECT_EQ(Row(94, 175, 184), "LLLLKLLLL");
  EXPECT_EQ(Row(90, 193, 202), "LLLLKLLLL");
  EXPECT_EQ(Row(93, 193, 202), "LKKKKKKKL");
  DestroyWindow(w);
}

TEST_P(NonClientPixels, OnlyTheUpdateRegionOfTheFrameIsDrawn) {
  HWND a = Dialog(10, 10, "");
  FillScreen({0, 0, 640, 480}, kBack);        // its activation drew the caption
  HRGN part = CreateRectRgn(10, 10, 30, 30);  // on the screen: the top-left corner
  SendMessage(a, WM_NCPAINT, part.Value(), 0);
  DeleteObject(part);
  EXPECT_EQ(Row(10, 8, 34), "ttKKKKKKKKKKKKKKKKKKKKtttt");
  EXPECT_EQ(Column(154, 10, 20), Times(10, 't'));
  // A window that is not visible draws nothing.
  ShowWindow(a, SW_HIDE);
  FillScreen({0, 0, 640, 480}, kBack);
  SendMessage(a, WM_NCPAINT, 1, 0);
  EXPECT_EQ(Row(10, 8, 34), Times(26, 't'));
  DestroyWindow(a);
}

TEST_P(NonClientPixels, AMinimisedWindowShowsItsClassIcon) {
  HWND w = CreateWindow("Plain", "Small", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 80, 200, 100, 0,
                        HANDLE(0), 0, nullptr);
  ShowWindow(w, SW_SHOWMINNOACTIVE);
  ASSERT_TRUE(IsIconic(w));
  RECT r;
  GetWindowRect(w, &r);
  FillScreen(r, kBack);
  SendMessage(w, WM_NCPAINT, 1, 0);
  std::int16_t x = static_cast<std::int16_t>(r.left + (r.right - r.left - 32) / 2);
  std::int16_t y = static_cast<std::int16_t>(r.top + (r.bottom - r.top - 32) / 2);
  EXPECT_EQ(ScreenPixel(x, y), kBack);  // the icon's corner lets the screen through
  EXPECT_EQ(ScreenPixel(static_cast<std::int16_t>(x + 16), static_cast<std::int16_t>(y + 24)),
            RGB(255, 0, 0));
  DestroyWindow(w);
}

ZEPTAL_USER_ON_BOTH_DISPLAYS(NonClientPixels);

}  // namespace
