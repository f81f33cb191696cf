// The caret on the screen: drawn by inverting, blinking as the clock moves, hidden by count,
// off while its window paints, and gone with its window.
#include <functional>
#include <string>

#include "display_fixture.h"

namespace {

using zeptal::testing::OnDisplay;

std::function<void(HWND)>& OnPaint() {
  static std::function<void(HWND)> f;
  return f;
}

LRESULT PaintingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    if (OnPaint()) OnPaint()(hwnd);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

class CaretTest : public OnDisplay {
 protected:
  void SetUp() override {
    OnDisplay::SetUp();
    OnPaint() = nullptr;
    WNDCLASS wc{};
    wc.lpfnWndProc = PaintingProc;
    wc.lpszClassName = "CaretHost";
    ASSERT_NE(RegisterClass(&wc), 0);
    w_ = CreateWindow("CaretHost", "", WS_POPUP | WS_VISIBLE, 100, 100, 100, 50, 0, 0, 0, nullptr);
    ASSERT_TRUE(w_);
    zeptal::RunUntilIdle();  // its first painting done
    FillScreen({100, 100, 200, 150}, RGB(255, 255, 255));
  }
  void TearDown() override {
    DumpOnFailure("caret");
    OnPaint() = nullptr;
    if (IsWindow(w_)) DestroyWindow(w_);
    OnDisplay::TearDown();
  }
  // The caret's cells along a row of the window's client area: '#' black, '.' white.
  static std::string Row(std::int16_t y, std::int16_t x0, std::int16_t x1) {
    std::string out;
    for (std::int16_t x = x0; x < x1; ++x) {
      COLORREF c =
          ScreenPixel(static_cast<std::int16_t>(100 + x), static_cast<std::int16_t>(100 + y));
      out += c == RGB(0, 0, 0) ? '#' : c == RGB(255, 255, 255) ? '.' : '?';
    }
    return out;
  }
  HWND w_ = 0;
};

TEST_P(CaretTest, ASolidCaretBlinksOnTheClock) {
  ASSERT_TRUE(CreateCaret(w_, 0, 2, 10));
  ASSERT_TRUE(SetCaretPos(5, 3));
  EXPECT_EQ(Row(4, 3, 9), "......");  // a new caret is hidden
  ASSERT_TRUE(ShowCaret(w_));
  EXPECT_EQ(Row(4, 3, 9), "..##..");  // on at once
  EXPECT_EQ(Row(12, 3, 9), "..##..");
  EXPECT_EQ(Row(13, 3, 9), "......");  // 10 high, from y = 3
  EXPECT_EQ(GetCaretBlinkTime(), 530u);
  struct Step {
    DWORD ms;
    const char* row;
  };
  for (Step s : {Step{529, "..##.."}, Step{1, "......"}, Step{529, "......"}, Step{1, "..##.."},
                 Step{1060, "..##.."}, Step{530 * 3, "......"}}) {
    zeptal::AdvanceClock(s.ms);
    EXPECT_EQ(Row(4, 3, 9), s.row) << "after " << s.ms << " ms more";
  }
  // Moving it starts a full period on at the new place, and leaves nothing at the old.
  SetCaretPos(20, 3);
  EXPECT_EQ(Row(4, 3, 24), ".................##..");
  POINT p;
  GetCaretPos(&p);
  EXPECT_EQ(p.x, 20);
  EXPECT_EQ(p.y, 3);
  SetCaretBlinkTime(100);
  zeptal::AdvanceClock(530);  // the period under way keeps its end
  EXPECT_EQ(Row(4, 18, 24), "......");
  zeptal::AdvanceClock(100);
  EXPECT_EQ(Row(4, 18, 24), "..##..");
  EXPECT_TRUE(DestroyCaret());
  EXPECT_EQ(Row(4, 18, 24), "......");
  EXPECT_FALSE(DestroyCaret());
}

TEST_P(CaretTest, HidingCountsAndBelongsToTheCaretsWindow) {
  HWND other = CreateWindow("CaretHost", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  ASSERT_TRUE(CreateCaret(w_, 0, 3, 2));
  EXPECT_TRUE(ShowCaret(0));  // the current task's caret
  EXPECT_EQ(Row(0, 0, 4), "###.");
  EXPECT_FALSE(HideCaret(other));
  EXPECT_TRUE(HideCaret(w_));
  EXPECT_TRUE(HideCaret(w_));
  EXPECT_EQ(Row(0, 0, 4), "....");
  EXPECT_TRUE(ShowCaret(w_));
  zeptal::AdvanceClock(2000);
  EXPECT_EQ(Row(0, 0, 4), "....");  // still hidden once
  EXPECT_TRUE(ShowCaret(w_));
  EXPECT_EQ(Row(0, 0, 4), "###.");
  EXPECT_TRUE(ShowCaret(w_));  // more showings than hidings change nothing
  EXPECT_TRUE(HideCaret(w_));
  EXPECT_EQ(Row(0, 0, 4), "....");
  // Its window goes: so does the caret.
  EXPECT_TRUE(ShowCaret(w_));
  DestroyWindow(w_);
  EXPECT_FALSE(ShowCaret(0));
  EXPECT_FALSE(DestroyCaret());
  EXPECT_FALSE(CreateCaret(HWND(0x7777), 0, 1, 1));
  DestroyWindow(other);
}

TEST_P(CaretTest, GreyAndBitmapCarets) {
  ASSERT_TRUE(CreateCaret(w_, HBITMAP(1), 4, 2));
  ShowCaret(w_);
  EXPECT_EQ(Row(0, 0, 5), ".#.#.");  // every other pixel
  EXPECT_EQ(Row(1, 0, 5), "#.#..");
  // A bitmap's set bits invert; its size is the caret's.
  static const BYTE kBits[4] = {0xC0, 0, 0x60, 0};  // rows of 3 bits: ##. and .##
  HBITMAP bm = CreateBitmap(3, 2, 1, 1, kBits);
  ASSERT_TRUE(CreateCaret(w_, bm, 0, 0));
  EXPECT_EQ(Row(0, 0, 5), ".....");  // the grey caret went with its replacement
  ShowCaret(w_);
  EXPECT_EQ(Row(0, 0, 4), "##..");
  EXPECT_EQ(Row(1, 0, 4), ".##.");
  DestroyCaret();
  DeleteObject(bm);
}

TEST_P(CaretTest, OffWhileItsWindowPaints) {
  ASSERT_TRUE(CreateCaret(w_, 0, 2, 2));
  SetCaretPos(0, 0);
  ShowCaret(w_);
  std::string during;
  OnPaint() = [&](HWND) {
    during = Row(0, 0, 3);
    // The window paints black where the caret is: the caret must not leave a white hole.
    FillScreen({100, 100, 102, 102}, RGB(0, 0, 0));
  };
  InvalidateRect(w_, nullptr, FALSE);
  UpdateWindow(w_);
  EXPECT_EQ(during, "...");        // taken off first
  EXPECT_EQ(Row(0, 0, 3), "...");  // black painted, then inverted by the caret coming back
  zeptal::AdvanceClock(530);
  EXPECT_EQ(Row(0, 0, 3), "##.");
  DestroyCaret();
}

ZEPTAL_USER_ON_BOTH_DISPLAYS(CaretTest);

}  // namespace
