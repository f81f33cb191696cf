// The keyboard filter, with keys injected as the keyboard gives them: Tab across dialog and
// page, mnemonics of either, arrows in a group, Enter to the right push button; keys of a
// window that is not a tab dialog, of a page that is the active window and of another task's
// window going on unchanged; and the chain to the next hook.
#include "tab_dialog_fixture.h"

namespace {

using namespace zeptal;
using namespace zeptal::testing;

struct HookCall {
  std::int16_t code;
  WPARAM vk;
  LPARAM data;
  bool operator==(const HookCall&) const = default;
};
std::vector<HookCall> g_next_calls;
HHOOK g_next_hook;
LRESULT g_next_answer = 0;

// The hook beneath the filter: it records what reaches it.
LRESULT NextHook(std::int16_t code, WPARAM vk, LPARAM data) {
  g_next_calls.push_back({code, vk, data});
  return g_next_answer;
}

constexpr LPARAM kAlt = 0x20000000;
constexpr LPARAM kUp = static_cast<LPARAM>(0xC0000001);

class KeyboardFilterTest : public TabDialogTest {
 protected:
  void SetUp() override {
    TabDialogTest::SetUp();
    g_next_calls.clear();
    g_next_answer = 0;
    // A hook of all tasks beneath the filter: the filter is installed again above it.
    g_next_hook = SetWindowsHookEx(WH_KEYBOARD, &NextHook, 0, 0);
    ASSERT_TRUE(g_next_hook);
    INSTALLFILTER(GetZeptalInstance(), 1);
  }
  void TearDown() override {
    UnhookWindowsHookEx(g_next_hook);
    TabDialogTest::TearDown();
  }
  void Focus(HWND h) {
    SetFocus(h);
    Pump();
  }
  int FocusId() { return GetDlgCtrlID(GetFocus()); }
  // The key went past the filter: the next hook saw its press.
  bool Passed(UINT vk) {
    for (const HookCall& c : g_next_calls)
      if (c.vk == vk && !(c.data & 0x80000000)) return true;
    return false;
  }
  static WORD KeyCount(HWND h) { return GetWindowWord(h, 0); }
};

TEST_F(KeyboardFilterTest, TabGoesFromTheDialogsLastStopToThePageAndBack) {
  Open();
  HWND button = dlg_->m_hWndTabButton;
  ASSERT_EQ(GetFocus(), button);
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), PageItem(kNameId));
  EXPECT_FALSE(Passed(VK_TAB));
  Key(VK_TAB, true);
  EXPECT_EQ(GetFocus(), button);
  // From the page's last stop on to the dialog's first, and back.
  Focus(PageItem(kWantAllId));
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), DlgItem(IDOK));
  Key(VK_TAB, true);
  EXPECT_EQ(GetFocus(), PageItem(kWantAllId));
  // Within the page the order is the page's.
  Focus(PageItem(kNameId));
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), PageItem(kRememberId));
  EXPECT_EQ(KeyCount(PageItem(kWantAllId)), 0);
}

TEST_F(KeyboardFilterTest, TabWrapsWithinTheDialogWhenThePageHasNoStop) {
  Open();
  ASSERT_EQ(dlg_->CHANGESUBDIALOG(kEmptyPage, FALSE), 1);
  Focus(dlg_->m_hWndTabButton);
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), DlgItem(IDOK));
  Key(VK_TAB, true);
  EXPECT_EQ(GetFocus(), dlg_->m_hWndTabButton);
}

TEST_F(KeyboardFilterTest, CtrlTabReachesAControlThatWantsAllKeysAndPlainTabLeavesIt) {
  Open();
  HWND wantall = PageItem(kWantAllId);
  Focus(wantall);
  Key(VK_TAB, false, true);
  EXPECT_EQ(GetFocus(), wantall);
  EXPECT_EQ(KeyCount(wantall), 1);
  EXPECT_TRUE(Passed(VK_TAB));
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), DlgItem(IDOK));
}

TEST_F(KeyboardFilterTest, AltTabAndKeysOnlyLookedAtGoOnUntouched) {
  Open();
  HWND button = dlg_->m_hWndTabButton;
  Key(VK_TAB, false, false, true);
  EXPECT_EQ(GetFocus(), button);
  EXPECT_TRUE(Passed(VK_TAB));
  g_next_calls.clear();
  g_next_answer = 77;
  EXPECT_EQ(KEYBOARDPROC(HC_NOREMOVE, VK_TAB, 1), 77);
  EXPECT_EQ(KEYBOARDPROC(-1, VK_TAB, 1), 77);
  EXPECT_EQ(KEYBOARDPROC(HC_ACTION, VK_F1, 1), 77);
  EXPECT_EQ(GetFocus(), button);
  EXPECT_EQ(g_next_calls, (std::vector<HookCall>{
                              {HC_NOREMOVE, VK_TAB, 1}, {-1, VK_TAB, 1}, {HC_ACTION, VK_F1, 1}}));
}

TEST_F(KeyboardFilterTest, WithoutAPageOnlyEnterIsTheFilters) {
  Open(TPS_TOP, false);
  Focus(DlgItem(IDOK));
  Key(VK_TAB);
  // The dialog manager moved on; the filter passed the key.
  EXPECT_TRUE(Passed(VK_TAB));
  EXPECT_EQ(GetFocus(), DlgItem(IDCANCEL));
  g_next_calls.clear();
  Key(VK_RETURN);
  EXPECT_FALSE(Passed(VK_RETURN));
  // Enter on a push button clicks it.
  EXPECT_EQ(commands_, (std::vector<std::string>{"dialog 2"}));
}

TEST_F(KeyboardFilterTest, AMnemonicOfThePageIsFoundFromTheDialogPart) {
  Open();
  struct Case {
    HWND from;
    UINT key;
    bool alt;
    HWND to;
  };
  // The label's mnemonic leads to the edit field after it, from the dialog's part too, with
  // or without Alt where the focused control takes no characters.
  const Case cases[] = {
      {DlgItem(IDCANCEL), 'N', false, PageItem(kNameId)},
      {dlg_->m_hWndTabButton, 'N', true, PageItem(kNameId)},
      {PageItem(kRememberId), 'N', false, PageItem(kNameId)},
      // In the edit field the letter is the field's; with Alt it is the mnemonic.
      {PageItem(kNameId), 'R', false, PageItem(kNameId)},
      {PageItem(kNameId), 'R', true, PageItem(kRememberId)},
      // No control has the mnemonic: taken, nothing happens.
      {DlgItem(IDCANCEL), 'Z', false, DlgItem(IDCANCEL)},
  };
  for (const Case& c : cases) {
    Focus(c.from);
    g_next_calls.clear();
    Key(c.key, false, false, c.alt);
    EXPECT_EQ(GetFocus(), c.to) << static_cast<char>(c.key) << " alt " << c.alt;
    bool edit = c.from == PageItem(kNameId) && !c.alt;
    EXPECT_EQ(Passed(c.key), edit) << static_cast<char>(c.key);
  }
  // Alt+R pressed the check box with Space; the edit field got the plain letter.
  EXPECT_EQ(SendMessage(PageItem(kRememberId), BM_GETCHECK, 0, 0), 1);
  char text[16] = "";
  GetWindowText(PageItem(kNameId), text, sizeof text);
  EXPECT_STREQ(text, "r");
}

TEST_F(KeyboardFilterTest, APushButtonsMnemonicClicksItInItsContainerAndLeavesTheFocus) {
  Open();
  Focus(dlg_->m_hWndTabButton);
  Key('B');
  EXPECT_EQ(GetFocus(), dlg_->m_hWndTabButton);
  Focus(PageItem(kRememberId));
  Key('A', false, false, true);
  EXPECT_EQ(GetFocus(), PageItem(kRememberId));
  EXPECT_EQ(commands_, (std::vector<std::string>{"page 205", "dialog 101"}));
}

TEST_F(KeyboardFilterTest, ArrowsMoveInARadioGroupCheckingTheNewButtonAndStopAtALabel) {
  Open();
  HWND small = PageItem(kSmallId), large = PageItem(kLargeId);
  SendMessage(small, BM_SETCHECK, 1, 0);
  Focus(small);
  Key(VK_DOWN);
  EXPECT_EQ(GetFocus(), large);
  EXPECT_EQ(SendMessage(large, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(SendMessage(small, BM_GETCHECK, 0, 0), 0);
  // Onto the group's label: nothing happens, the key is taken all the same.
  Key(VK_RIGHT);
  EXPECT_EQ(GetFocus(), large);
  EXPECT_FALSE(Passed(VK_RIGHT));
  Key(VK_UP);
  EXPECT_EQ(GetFocus(), small);
  EXPECT_EQ(SendMessage(small, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(SendMessage(large, BM_GETCHECK, 0, 0), 0);
  // A control that wants the arrows has them.
  Focus(PageItem(kNameId));
  Key(VK_DOWN);
  EXPECT_EQ(GetFocus(), PageItem(kNameId));
  EXPECT_TRUE(Passed(VK_DOWN));
}

TEST_F(KeyboardFilterTest, EnterClicksTheFocusedPushButtonElseTheRightDefault) {
  Open();
  Focus(PageItem(kBrowseId));
  Key(VK_RETURN);
  EXPECT_EQ(GetFocus(), PageItem(kBrowseId));
  // From the edit field: the page's default button, which takes the focus.
  Focus(PageItem(kNameId));
  Key(VK_RETURN);
  EXPECT_EQ(GetFocus(), PageItem(kPageDefId));
  EXPECT_TRUE(IsDefault(PageItem(kPageDefId)));
  // A control that wants all keys has Enter, unless Alt is down.
  HWND wantall = PageItem(kWantAllId);
  Focus(wantall);
  Key(VK_RETURN);
  EXPECT_EQ(KeyCount(wantall), 1);
  Key(VK_RETURN, false, false, true);
  EXPECT_EQ(KeyCount(wantall), 1);
  EXPECT_EQ(commands_, (std::vector<std::string>{"page 205", "page 206", "page 206"}));
}

TEST_F(KeyboardFilterTest, EnterOnAPageWithoutDefaultReachesTheDialogsDefault) {
  Open();
  ASSERT_EQ(dlg_->CHANGESUBDIALOG(kPlainPage, FALSE), 1);
  Focus(PageItem(kNameId));
  Key(VK_RETURN);
  // The dialog's OK: the page is accepted and closed, the dialog's own OK runs.
  ASSERT_FALSE(commands_.empty());
  EXPECT_EQ(commands_[0], "dialog 1");
  EXPECT_TRUE(dlg_->ok_exchanged);
  EXPECT_EQ(dlg_->m_pSubDialog, nullptr);
}

TEST_F(KeyboardFilterTest, ReleasesAreTakenOrPassedByTheRules) {
  Open();
  g_next_answer = 77;
  struct Case {
    HWND focus;
    WPARAM vk;
    LPARAM data;
    LRESULT result;
  };
  HWND edit = PageItem(kNameId), wantall = PageItem(kWantAllId);
  HWND button = dlg_->m_hWndTabButton;
  const Case cases[] = {
      {wantall, VK_RETURN, kUp, 1},  // its press went to the control
      {edit, VK_RETURN, kUp, 1},    {button, VK_TAB, kUp, 77}, {button, VK_LEFT, kUp, 77},
      {edit, 'N', kUp, 77},  // the edit field takes characters
      {edit, 'N', kUp | kAlt, 1},   {button, 'N', kUp, 1},     {button, '7', kUp, 1},
  };
  for (const Case& c : cases) {
    Focus(c.focus);
    HWND before = GetFocus();
    EXPECT_EQ(KEYBOARDPROC(HC_ACTION, c.vk, c.data), c.result)
        << "key " << c.vk << " data " << std::hex << c.data;
    EXPECT_EQ(GetFocus(), before);
  }
  Pump();
  EXPECT_TRUE(commands_.empty());
}

TEST_F(KeyboardFilterTest, KeysOfAWindowThatIsNoTabDialogGoOnUnchanged) {
  Open();
  // A plain dialog of the system's, active: its own dialog manager handles the keys.
  const DialogItem items[] = {
      {"BUTTON", 10, "&One", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 4, 4, 40, 14},
      {"BUTTON", 11, "&Two", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 4, 20, 40, 14},
  };
  const DialogTemplate tmpl = {
      WS_POPUP | WS_VISIBLE | WS_CAPTION, 100, 100, 60, 40, "Plain", nullptr, nullptr, 0, items, 2};
  HWND plain = CreateDialogIndirect(0, &tmpl, 0, nullptr);
  ASSERT_TRUE(plain);
  SetActiveWindow(plain);
  Focus(GetDlgItem(plain, 10));
  g_next_calls.clear();
  for (UINT vk : {UINT(VK_TAB), UINT(VK_DOWN), UINT('N'), UINT(VK_RETURN)}) {
    InjectKeyPress(vk);
    RunUntilIdle();
  }
  ASSERT_EQ(g_next_calls.size(), 8u);
  for (std::size_t i = 0; i < g_next_calls.size(); ++i) {
    EXPECT_EQ(g_next_calls[i].code, HC_ACTION);
    EXPECT_EQ((g_next_calls[i].data & 0x80000000) != 0, i % 2 == 1);
  }
  EXPECT_EQ(g_next_calls[0].vk, VK_TAB);
  EXPECT_EQ(g_next_calls[6].vk, VK_RETURN);
  // Nothing of the tab dialog moved.
  EXPECT_TRUE(commands_.empty());
  EXPECT_TRUE(IsChild(plain, GetFocus()));
  DestroyWindow(plain);
}

TEST_F(KeyboardFilterTest, AKeyOfAnotherTasksActiveWindowGoesToIt) {
  Open();
  HTASK other = system().CreateTask("OTHER");
  ASSERT_TRUE(system().SwitchTask(other));
  static int keys = 0;
  keys = 0;
  WNDCLASS wc{};
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_KEYDOWN && w == VK_TAB) ++keys;
    return DefWindowProc(h, m, w, l);
  };
  wc.lpszClassName = "OtherTop";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND top = CreateWindow("OtherTop", "other", WS_POPUP | WS_VISIBLE | WS_CAPTION, 300, 300, 100,
                          60, 0, 0, 0, nullptr);
  ASSERT_TRUE(top);
  SetFocus(top);
  ASSERT_TRUE(system().SwitchTask(client_));
  RunUntilIdle();
  ASSERT_EQ(GetActiveWindow(), top);
  InjectKeyPress(VK_TAB);
  RunUntilIdle();
  EXPECT_EQ(keys, 1);
  EXPECT_TRUE(Passed(VK_TAB));
  EXPECT_EQ(GetFocus(), top);
  // Back in the tab dialog, the filter has the key again.
  SetActiveWindow(Dlg());
  Focus(dlg_->m_hWndTabButton);
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), PageItem(kNameId));
  ASSERT_TRUE(system().SwitchTask(other));
  DestroyWindow(top);
  ASSERT_TRUE(system().SwitchTask(client_));
}

TEST_F(KeyboardFilterTest, APageThatIsTheActiveWindowHasOnlyEnterTaken) {
  Open();
  const DialogItem items[] = {
      {"EDIT", kNameId, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 4, 4, 60, 12},
      {"BUTTON", kBrowseId, "&Browse", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 4, 20, 40, 14},
  };
  const DialogTemplate tmpl = {WS_POPUP | WS_VISIBLE | WS_CAPTION,
                               100,
                               100,
                               80,
                               40,
                               "Loose page",
                               nullptr,
                               nullptr,
                               0,
                               items,
                               2};
  auto* page = new CTestPage(kPlainPage);
  ASSERT_TRUE(page->CreateIndirect(&tmpl, nullptr));
  HWND h = page->m_hWnd;
  SetActiveWindow(h);
  Focus(GetDlgItem(h, kNameId));
  g_next_answer = 77;
  // Enter in the edit field: taken, with nothing to press (a page has no default for it).
  EXPECT_EQ(KEYBOARDPROC(HC_ACTION, VK_RETURN, 1), 1);
  EXPECT_EQ(KEYBOARDPROC(HC_ACTION, VK_TAB, 1), 77);
  EXPECT_EQ(KEYBOARDPROC(HC_ACTION, 'B', kAlt), 77);
  EXPECT_EQ(GetFocus(), GetDlgItem(h, kNameId));
  // Enter on its push button clicks it.
  Focus(GetDlgItem(h, kBrowseId));
  EXPECT_EQ(KEYBOARDPROC(HC_ACTION, VK_RETURN, 1), 1);
  Pump();
  EXPECT_EQ(commands_, (std::vector<std::string>{"page 205"}));
  DestroyWindow(h);  // the page deletes itself
}

TEST_F(KeyboardFilterTest, RemovedTheFilterTakesNoKeyAndInstallingAgainKeepsOneHook) {
  Open();
  // Installed twice: one filter, still chaining to the hook beneath.
  INSTALLFILTER(GetZeptalInstance(), 1);
  Focus(dlg_->m_hWndTabButton);
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), PageItem(kNameId));
  Key(VK_F1);
  EXPECT_TRUE(Passed(VK_F1));
  INSTALLFILTER(0, 0);
  Focus(dlg_->m_hWndTabButton);
  g_next_calls.clear();
  Key(VK_TAB);
  EXPECT_TRUE(Passed(VK_TAB));
  // The dialog manager alone: from the strip round to the dialog's first stop.
  EXPECT_EQ(GetFocus(), DlgItem(IDOK));
}

}  // namespace
