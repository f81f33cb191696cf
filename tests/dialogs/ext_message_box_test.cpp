// EXTMESSAGEBOX: the icon it adds by the buttons, the application's name as the default
// caption, texts and captions from the string table, and the owner it finds when it is
// given none.
#include <string>

#include "dialog_client.h"

namespace {

using zeptal::testing::DialogClientTest;
using zeptal::testing::ScenarioApp;

HWND ActiveBox() {
  HWND box = GetActiveWindow();
  char cls[16] = "";
  GetClassName(box, cls, sizeof cls);
  return std::string(cls) == "#32770" ? box : HWND(0);
}

// The icon the box shows; 0 for none.
HICON BoxIcon(HWND box) {
  for (HWND h = GetWindow(box, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
    if ((GetWindowLong(h, GWL_STYLE) & 0x0F) == static_cast<LONG_PTR>(SS_ICON))
      return HICON(static_cast<WORD>(SendMessage(h, STM_GETICON, 0, 0)));
  return 0;
}

std::string BoxText(HWND box) {
  std::string s;
  for (HWND h = GetWindow(box, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    char cls[16] = "";
    GetClassName(h, cls, sizeof cls);
    if (std::string(cls) == "STATIC" && (GetWindowLong(h, GWL_STYLE) & 0x0F) != SS_ICON) {
      char text[128] = "";
      GetWindowText(h, text, sizeof text);
      s += text;
    }
  }
  return s;
}

class ExtMessageBoxTest : public DialogClientTest {};

TEST_F(ExtMessageBoxTest, AddsTheIconThatSuitsTheButtonsUnlessOneIsAsked) {
  struct Case {
    UINT type;
    LPCSTR icon;  // null: none
    UINT answer_key;
    int answer;
  } cases[] = {
      {MB_OK, IDI_EXCLAMATION, VK_RETURN, IDOK},
      {MB_OKCANCEL, IDI_EXCLAMATION, VK_ESCAPE, IDCANCEL},
      {MB_ABORTRETRYIGNORE, nullptr, 'I', IDIGNORE},
      {MB_YESNOCANCEL, IDI_QUESTION, VK_ESCAPE, IDCANCEL},
      {MB_YESNO, IDI_QUESTION, 'N', IDNO},
      {MB_RETRYCANCEL, nullptr, VK_ESCAPE, IDCANCEL},
      {MB_OKCANCEL | MB_ICONHAND, IDI_HAND, VK_RETURN, IDOK},  // kept as asked
      {MB_YESNO | MB_ICONASTERISK, IDI_ASTERISK, 'Y', IDYES},  // not replaced
      {MB_OK | MB_DEFBUTTON1 | MB_TASKMODAL, IDI_EXCLAMATION, VK_RETURN, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    HTASK t = StartClient(
        [&c](ScenarioApp&) { return EXTMESSAGEBOX("Proceed?", c.type, "Icons", nullptr); });
    HWND box = ActiveBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(Text(box), "Icons");
    EXPECT_EQ(BoxText(box), "Proceed?");
    EXPECT_EQ(BoxIcon(box), c.icon ? LoadIcon(0, c.icon) : HICON(0));
    Key(c.answer_key);
    EXPECT_EQ(Result(t), c.answer);
  }
}

TEST_F(ExtMessageBoxTest, NullCaptionIsTheApplicationsNameAndIdsComeFromTheStringTable) {
  struct Case {
    const char* what;
    int form;  // 0: texts, 1: both ids, 2: text and caption id
    LPCSTR caption;
    UINT text_id, caption_id;
    const char* shown_text;
    const char* shown_caption;
  } cases[] = {
      {"null caption", 0, nullptr, 0, 0, "Hello", "Client App"},
      {"caption given", 0, "Mine", 0, 0, "Hello", "Mine"},
      {"both by id", 1, nullptr, 10201, 10226, "January", "Saturday"},
      {"caption by id", 2, nullptr, 0, 10212, "Hello", "December"},
      // A string the table lacks is empty, never the application's name.
      {"missing caption id", 2, nullptr, 0, 9999, "Hello", ""},
      {"missing text id", 1, nullptr, 9998, 10201, "", "January"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HTASK t = StartClient([&c](ScenarioApp&) {
      switch (c.form) {
        case 0:
          return EXTMESSAGEBOX("Hello", MB_OK, c.caption, nullptr);
        case 1:
          return EXTMESSAGEBOX(c.text_id, MB_OK, c.caption_id, nullptr);
        default:
          return EXTMESSAGEBOX("Hello", MB_OK, c.caption_id, nullptr);
      }
    });
    HWND box = ActiveBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(Text(box), c.shown_caption);
    EXPECT_EQ(BoxText(box), c.shown_text);
    Key(VK_RETURN);
    EXPECT_EQ(Result(t), IDOK);
  }
}

TEST_F(ExtMessageBoxTest, WithoutOwnerTheBoxGoesOverTheMainWindowsLastActivePopup) {
  enum class Owner { kGiven, kMainOnly, kMainWithDialog, kChildAsMain, kNoMain, kMainGone };
  struct Case {
    const char* what;
    Owner kind;
    const char* expected;  // caption of the owner; null: no owner
  } cases[] = {
      {"given owner", Owner::kGiven, "Other"},
      {"main window alone", Owner::kMainOnly, "Main"},
      {"dialog over the main window", Owner::kMainWithDialog, "Dialog over main"},
      {"a child as main window", Owner::kChildAsMain, "Main"},
      {"no main window", Owner::kNoMain, nullptr},
      {"main window object without a window", Owner::kMainGone, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HTASK t = StartClient([&c](ScenarioApp& app) {
      CWnd main;
      CWnd child;
      CWnd other;
      CWnd popup;
      if (c.kind != Owner::kNoMain && c.kind != Owner::kMainGone) {
        main.CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, 0, 0);
        app.m_pMainWnd = &main;
      }
      if (c.kind == Owner::kMainGone) app.m_pMainWnd = &main;
      if (c.kind == Owner::kChildAsMain) {
        child.Create(nullptr, "child", WS_CHILD | WS_VISIBLE, CRect(5, 5, 50, 50), &main, 1);
        app.m_pMainWnd = &child;
      }
      if (c.kind == Owner::kMainWithDialog) {
        popup.CreateEx(0, nullptr, "Dialog over main", WS_POPUP | WS_CAPTION | WS_VISIBLE, 40, 40,
                       200, 100, main.m_hWnd, 0);
      }
      other.CreateEx(0, nullptr, "Other", WS_POPUP | WS_VISIBLE, 400, 10, 100, 100, 0, 0);
      if (c.kind != Owner::kGiven && main.m_hWnd) {
        // The other window is active now; the box still goes over the main window's own.
        SetActiveWindow(c.kind == Owner::kMainWithDialog ? popup.m_hWnd : main.m_hWnd);
        SetActiveWindow(other.m_hWnd);
      }
      int r = EXTMESSAGEBOX("Owned", MB_OK, "Owner", c.kind == Owner::kGiven ? &other : nullptr);
      app.m_pMainWnd = nullptr;
      return r;
    });
    HWND box = FindWindow("#32770", "Owner");
    ASSERT_TRUE(box);
    HWND owner = GetWindow(box, GW_OWNER);
    if (c.expected == nullptr) {
      EXPECT_EQ(owner, HWND(0));
    } else {
      EXPECT_EQ(Text(owner), c.expected);
    }
    Key(VK_RETURN);
    EXPECT_EQ(Result(t), IDOK);
  }
}

// A dialog that asks before it takes the text: the box comes up while the dialog runs modal
// over the main window.
class CAskingEntry : public CEnterStringDialog {
 public:
  using CEnterStringDialog::CEnterStringDialog;
  int answer = -1;

 protected:
  void ONOK() override {
    answer = EXTMESSAGEBOX("Rename it?", MB_YESNO, nullptr, nullptr);
    if (answer == IDYES) CEnterStringDialog::ONOK();
  }
};

TEST_F(ExtMessageBoxTest, WhileTheMainWindowShowsAModalDialogTheDialogOwnsTheBox) {
  HTASK t = StartClient([](ScenarioApp& app) {
    CWnd main;
    main.CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 500, 400, 0, 0);
    app.m_pMainWnd = &main;
    CAskingEntry dlg("Rename", "Name:", "old", 0, &main);
    const int result = dlg.DoModal();
    app.m_pMainWnd = nullptr;
    return result * 10 + dlg.answer;
  });
  HWND dlg = FindWindow("#32770", "Rename");
  ASSERT_TRUE(dlg);
  Key(VK_RETURN);  // OK asks first
  HWND box = ActiveBox();
  ASSERT_TRUE(box);
  ASSERT_NE(box, dlg);
  EXPECT_EQ(GetWindow(box, GW_OWNER), dlg);
  EXPECT_EQ(Text(box), "Client App");
  EXPECT_EQ(BoxIcon(box), LoadIcon(0, IDI_QUESTION));
  EXPECT_FALSE(IsWindowEnabled(dlg));  // the box is modal to the dialog
  Key('Y');
  EXPECT_EQ(Result(t), IDOK * 10 + IDYES);
}

TEST_F(ExtMessageBoxTest, ABoxThatCannotBeShownGivesZero) {
  // No button set of that number, and an owner that is no longer a window.
  HTASK t = StartClient([](ScenarioApp&) {
    int bad_type = EXTMESSAGEBOX("x", 0x0F, "Bad", nullptr);
    CWnd gone;
    gone.CreateEx(0, nullptr, "Gone", WS_POPUP, 0, 0, 10, 10, 0, 0);
    HWND h = gone.m_hWnd;
    gone.DestroyWindow();
    gone.m_hWnd = h;  // a stale handle, as a careless caller keeps it
    int bad_owner = EXTMESSAGEBOX("x", MB_OK, "Bad", &gone);
    gone.m_hWnd = 0;
    return bad_type * 10 + bad_owner + 100;
  });
  EXPECT_EQ(Result(t), 100);
}

}  // namespace
