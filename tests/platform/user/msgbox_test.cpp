// MessageBox: its buttons, default button, layout, icon, what it disables while it shows,
// what Escape answers and when it cannot be shown. Each box runs in a task of its own, as an
// application's would, while the test plays the user with injected input.
#include <string>
#include <vector>

#include <zeptal/platform/gdi.h>

#include "message_trace.h"
#include "support/failing_new.h"

namespace {

using zeptal::testing::FailNthNew;
using zeptal::testing::UserTest;

constexpr char kCaption[] = "Box under test";

HWND Box(const char* caption = kCaption) {
  return FindWindow(WC_DIALOG, caption);
}

RECT ScreenRectOf(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return r;
}

POINT Middle(HWND h) {
  RECT r = ScreenRectOf(h);
  return POINT{static_cast<std::int16_t>((r.left + r.right) / 2),
               static_cast<std::int16_t>((r.top + r.bottom) / 2)};
}

std::string Text(HWND h) {
  char buffer[256] = "";
  GetWindowText(h, buffer, sizeof buffer);
  return buffer;
}

class MessageBoxTest : public UserTest {
 protected:
  // Starts a task that shows the box; it runs until the box waits for the user.
  HTASK Show(HWND owner, const char* text, const char* caption, UINT type) {
    HTASK t = zeptal::StartTask("BOX", [=] { return int(MessageBox(owner, text, caption, type)); });
    zeptal::RunUntilIdle();
    return t;
  }
  // The box's answer once the system has run; -1 while the box still shows.
  static int Answer(HTASK t) {
    zeptal::RunUntilIdle();
    return zeptal::TaskExitCode(t);
  }
  static void Click(HWND h) { zeptal::InjectClick(Middle(h), VK_LBUTTON); }
  static void Key(UINT vk) { zeptal::InjectKeyPress(vk); }
};

TEST_F(MessageBoxTest, EachButtonSetItsButtonsAndWhatEscapeAnswers) {
  struct Case {
    UINT type;
    std::vector<std::int16_t> ids;
    std::vector<std::string> labels;
    int escape;  // -1: Escape does nothing
  };
  const Case cases[] = {
      {MB_OK, {IDOK}, {"OK"}, IDOK},
      {MB_OKCANCEL, {IDOK, IDCANCEL}, {"OK", "Cancel"}, IDCANCEL},
      {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, {"&Abort", "&Retry", "&Ignore"}, -1},
      {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, {"&Yes", "&No", "Cancel"}, IDCANCEL},
      {MB_YESNO, {IDYES, IDNO}, {"&Yes", "&No"}, -1},
      {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, {"&Retry", "Cancel"}, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    HTASK t = Show(0, "Text", kCaption, c.type);
    HWND box = Box();
    ASSERT_TRUE(box);
    RECT client{};
    GetClientRect(box, &client);
    std::vector<RECT> places;
    for (std::size_t i = 0; i < c.ids.size(); ++i) {
      HWND b = GetDlgItem(box, c.ids[i]);
      ASSERT_TRUE(b) << c.labels[i];
      EXPECT_EQ(Text(b), c.labels[i]);
      RECT r = ScreenRectOf(b);
      MapWindowPoints(0, box, reinterpret_cast<POINT*>(&r), 2);
      places.push_back(r);
    }
    // One row, left to right, of one size, centred in the box.
    for (std::size_t i = 1; i < places.size(); ++i) {
      EXPECT_EQ(places[i].top, places[0].top);
      EXPECT_EQ(places[i].right - places[i].left, places[0].right - places[0].left);
      EXPECT_GT(places[i].left, places[i - 1].right);
    }
    EXPECT_LE(std::abs((places.front().left - client.left) - (client.right - places.back().right)),
              1);
    if (c.escape == -1) {
      EXPECT_FALSE(GetDlgItem(box, IDCANCEL));
    }
    // The first button is the default, with the focus.
    EXPECT_EQ(LOWORD(static_cast<DWORD>(SendMessage(box, DM_GETDEFID, 0, 0))), c.ids.front());
    EXPECT_EQ(GetFocus(), GetDlgItem(box, c.ids.front()));

    Key(VK_ESCAPE);
    if (c.escape >= 0) {
      EXPECT_EQ(Answer(t), c.escape);
    } else {
      EXPECT_EQ(Answer(t), -1);
      EXPECT_TRUE(IsWindowVisible(box));
      Click(GetDlgItem(box, c.ids.back()));
      EXPECT_EQ(Answer(t), c.ids.back());
    }
    EXPECT_FALSE(IsWindow(box));
  }
}

TEST_F(MessageBoxTest, EveryButtonAnswersItsIdByClickAndTheDefaultByEnter) {
  const std::int16_t ids[] = {IDYES, IDNO, IDCANCEL};
  for (std::int16_t id : ids) {
    HTASK t = Show(0, "Click", kCaption, MB_YESNOCANCEL);
    Click(GetDlgItem(Box(), id));
    EXPECT_EQ(Answer(t), id);
  }
  struct Case {
    UINT type;
    std::int16_t def;
  };
  const Case cases[] = {
      {MB_YESNOCANCEL | MB_DEFBUTTON1, IDYES},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
      // A default beyond the buttons there are falls back to the first.
      {MB_OK | MB_DEFBUTTON3, IDOK},
      {MB_RETRYCANCEL | MB_DEFBUTTON3, IDRETRY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    HTASK t = Show(0, "Default", kCaption, c.type);
    HWND box = Box();
    ASSERT_TRUE(box);
    HWND def = GetDlgItem(box, c.def);
    EXPECT_EQ(GetFocus(), def);
    EXPECT_EQ(LOWORD(static_cast<DWORD>(SendMessage(box, DM_GETDEFID, 0, 0))), c.def);
    EXPECT_EQ(GetWindowLong(def, GWL_STYLE) & 0x0F, static_cast<LONG_PTR>(BS_DEFPUSHBUTTON));
    Key(VK_RETURN);
    EXPECT_EQ(Answer(t), c.def);
  }
}

TEST_F(MessageBoxTest, IconLeftTextWrappedBesideItButtonsBelowBoxCentred) {
  const std::string long_text =
      "This message is long enough that it cannot stand on one line of a box that is at most "
      "five eighths of the screen wide, so it wraps onto several lines.";
  HTASK t = Show(0, long_text.c_str(), nullptr, MB_OKCANCEL | MB_ICONHAND);
  HWND box = Box("Error");  // the caption when none is given
  ASSERT_TRUE(box);
  RECT outer = ScreenRectOf(box);
  EXPECT_LE(std::abs((outer.left + outer.right) - 640), 1);
  EXPECT_LE(std::abs((outer.top + outer.bottom) - 480), 1);
  EXPECT_LE(outer.right - outer.left, 640 * 5 / 8 + 100);

  HWND icon = 0;
  HWND text = 0;
  for (HWND h = GetWindow(box, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (Text(h) == long_text) text = h;
    if ((GetWindowLong(h, GWL_STYLE) & 0x0F) == static_cast<LONG_PTR>(SS_ICON)) icon = h;
  }
  ASSERT_TRUE(icon);
  ASSERT_TRUE(text);
  RECT ri = ScreenRectOf(icon);
  RECT rt = ScreenRectOf(text);
  RECT rb = ScreenRectOf(GetDlgItem(box, IDOK));
  EXPECT_EQ(ri.right - ri.left, GetSystemMetrics(SM_CXICON));
  EXPECT_LT(ri.right, rt.left);
  EXPECT_GT(rt.bottom - rt.top, 2 * 16);  // more than two lines of the system font
  EXPECT_LE(rt.right - rt.left, 640 * 5 / 8);
  EXPECT_GT(rb.top, rt.bottom);
  EXPECT_GT(rb.top, ri.bottom);

  // The hand shows where the icon lies: its red body, its outline at the left edge.
  HDC screen = GetDC(0);
  EXPECT_EQ(GetPixel(screen, static_cast<std::int16_t>(ri.left + 16),
                     static_cast<std::int16_t>(ri.top + 24)),
            RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(screen, ri.left, static_cast<std::int16_t>(ri.top + 16)), RGB(0, 0, 0));
  ReleaseDC(0, screen);
  Key(VK_ESCAPE);
  EXPECT_EQ(Answer(t), IDCANCEL);

  // Without an icon the text starts at the left, and a short text keeps the box as wide as
  // its buttons need.
  t = Show(0, "&Short", kCaption, MB_ABORTRETRYIGNORE);
  box = Box();
  ASSERT_TRUE(box);
  HWND only = 0;
  for (HWND h = GetWindow(box, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
    if (Text(h) == "&Short") only = h;
  ASSERT_TRUE(only);
  EXPECT_LE(ScreenRectOf(only).left, ScreenRectOf(GetDlgItem(box, IDABORT)).left);
  EXPECT_EQ(GetWindowLong(only, GWL_STYLE) & static_cast<LONG_PTR>(SS_NOPREFIX),
            static_cast<LONG_PTR>(SS_NOPREFIX));  // the '&' shows as it is
  Click(GetDlgItem(box, IDIGNORE));
  EXPECT_EQ(Answer(t), IDIGNORE);
}

TEST_F(MessageBoxTest, EachIconMakesItsSound) {
  const UINT icons[] = {MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONASTERISK};
  for (UINT icon : icons) {
    DWORD before = MessageBeepCount(icon);
    HTASK t = Show(0, "Beep", kCaption, MB_OK | icon);
    EXPECT_EQ(MessageBeepCount(icon), before + 1) << icon;
    Key(VK_RETURN);
    EXPECT_EQ(Answer(t), IDOK);
  }
}

TEST_F(MessageBoxTest, WhatEachModeDisablesWhileItShows) {
  HWND owner = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100});
  HWND other = Make(WS_POPUP | WS_VISIBLE, 0, {100, 0, 200, 100});
  HWND off = Make(WS_POPUP | WS_VISIBLE | WS_DISABLED, 0, {200, 0, 300, 100});
  HWND child = Make(WS_CHILD | WS_VISIBLE, owner, {0, 0, 50, 50});

  // Application modal: the owner (the top-level window of the one given) only.
  HTASK t = Show(child, "Appl", kCaption, MB_OK | MB_APPLMODAL);
  EXPECT_FALSE(IsWindowEnabled(owner));
  EXPECT_TRUE(IsWindowEnabled(other));
  EXPECT_EQ(GetWindow(Box(), GW_OWNER), owner);
  Key(VK_RETURN);
  EXPECT_EQ(Answer(t), IDOK);
  EXPECT_TRUE(IsWindowEnabled(owner));

  // System modal: every top-level window of every task, the box on top of them all; those
  // that were disabled before stay so.
  HWND task_window = 0;
  t = zeptal::StartTask("BOX", [&] {
    task_window = CreateWindow(zeptal::testing::kScriptedClass, "", WS_POPUP | WS_VISIBLE, 0, 200,
                               50, 50, 0, 0, 0, nullptr);
    int r = MessageBox(0, "System", kCaption, MB_OK | MB_SYSTEMMODAL);
    DestroyWindow(task_window);
    return r;
  });
  zeptal::RunUntilIdle();
  for (HWND h : {owner, other, off, task_window}) EXPECT_FALSE(IsWindowEnabled(h));
  EXPECT_TRUE(IsWindowEnabled(Box()));
  EXPECT_TRUE(GetWindowLong(Box(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  Key(VK_RETURN);
  EXPECT_EQ(Answer(t), IDOK);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_TRUE(IsWindowEnabled(other));
  EXPECT_FALSE(IsWindowEnabled(off));

  // Task modal without an owner: the top-level windows of the box's task, no others.
  t = zeptal::StartTask("BOX", [&] {
    task_window = CreateWindow(zeptal::testing::kScriptedClass, "", WS_POPUP | WS_VISIBLE, 0, 200,
                               50, 50, 0, 0, 0, nullptr);
    int r = MessageBox(0, "Task", kCaption, MB_OK | MB_TASKMODAL);
    EXPECT_TRUE(IsWindowEnabled(task_window));
    DestroyWindow(task_window);
    return r;
  });
  zeptal::RunUntilIdle();
  EXPECT_FALSE(IsWindowEnabled(task_window));
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_TRUE(IsWindowEnabled(other));
  Key(VK_RETURN);
  EXPECT_EQ(Answer(t), IDOK);
  DestroyWindow(owner);
  DestroyWindow(other);
  DestroyWindow(off);
}

TEST_F(MessageBoxTest, ZeroWhenItCannotBeShown) {
  HWND gone = Make(WS_POPUP, 0, {0, 0, 10, 10});
  DestroyWindow(gone);
  UINT windows = zeptal::LiveWindowCount();
  DWORD beeps = MessageBeepCount();
  EXPECT_EQ(MessageBox(gone, "Owner gone", kCaption, MB_OK), 0);
  EXPECT_EQ(MessageBox(0, "No such buttons", kCaption, 6), 0);
  EXPECT_EQ(MessageBox(0, "No such buttons", kCaption, MB_TYPEMASK | MB_ICONHAND), 0);
  EXPECT_EQ(zeptal::LiveWindowCount(), windows);
  EXPECT_EQ(MessageBeepCount(), beeps);

  system_.reset();
  EXPECT_EQ(MessageBox(0, "No system", kCaption, MB_OK), 0);
}

// Each allocation on the way to showing the box fails in turn: the box is not shown, the
// answer is 0 and nothing is left behind.
TEST_F(MessageBoxTest, OutOfMemoryGivesZeroAndLeavesNothingBehind) {
  HWND owner = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 100});
  const UINT windows = zeptal::LiveWindowCount();
  int refused = 0;
  for (unsigned nth = 1;; ++nth) {
    SCOPED_TRACE(nth);
    HTASK t = zeptal::StartTask("BOX", [&] {
      FailNthNew(nth);
      return int(MessageBox(owner, "Memory", kCaption, MB_OKCANCEL | MB_ICONQUESTION));
    });
    ASSERT_TRUE(t);
    // Back here once the box shows (or the call gave up): closing it is not under test.
    const bool failed = zeptal::testing::NewFailed();
    FailNthNew(0);
    zeptal::RunUntilIdle();
    HWND box = Box();
    if (box)
      PostMessage(box, WM_COMMAND, IDCANCEL,
                  MAKELPARAM(GetDlgItem(box, IDCANCEL).Value(), BN_CLICKED));
    int answer = Answer(t);
    EXPECT_FALSE(Box());
    EXPECT_EQ(zeptal::LiveWindowCount(), windows);
    EXPECT_TRUE(IsWindowEnabled(owner));
    if (!failed) {
      EXPECT_EQ(answer, IDCANCEL);
      break;
    }
    if (!box) {
      EXPECT_EQ(answer, 0);
      ++refused;
    }
  }
  EXPECT_GT(refused, 0);
  DestroyWindow(owner);
}

}  // namespace
