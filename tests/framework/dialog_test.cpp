// CDialog and data exchange: a modal dialog from a module's template run in a task of its own
// and answered by injected keys and commands; its members go into the controls as it starts
// and come back on OK, not on Cancel; a field that does not hold a number stops OK with a
// message box and the focus back on it.
#include <string>

#include <zeptal/platform/kernel.h>

#include "dialog_module.h"
#include "window_support.h"

namespace {

using zeptal::testing::WindowTest;

// A text field as the tests need it: keeps its text, wants characters, remembers the last
// selection and limit it was given.
constexpr char kFieldClass[] = "TestField";
DWORD g_lastSelection = 0;
WPARAM g_lastLimit = 0;

LRESULT FieldProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL;
    case EM_SETSEL:
      g_lastSelection = static_cast<DWORD>(lParam);
      return 0;
    case EM_LIMITTEXT:
      g_lastLimit = wParam;
      return 0;
    default:
      return DefWindowProc(hWnd, msg, wParam, lParam);
  }
}

constexpr WORD kTemplateId = 300;
const zeptal::testing::DialogModule<2> kModule(
    "FWDLG", kTemplateId, "Exchange", 90,
    {{
        {kFieldClass, 10, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 4, 4, 80, 12},
        {kFieldClass, 11, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 4, 20, 80, 12},
    }},
    36);

class CExchangeDialog : public CDialog {
 public:
  explicit CExchangeDialog(UINT id) : CDialog(id) {}
  CString m_strName = "Ada";
  int m_nNumber = 7;
  int m_nCheck = 1;
  int m_nRadio = 2;
  int maxChars = 10;
  bool initialised = false;

  BOOL ONINITDIALOG() override {
    initialised = true;
    return CDialog::ONINITDIALOG();
  }

 protected:
  void DODATAEXCHANGE(CDataExchange* pDX) override {
    DDX_Text(pDX, 10, m_strName);
    DDV_MaxChars(pDX, m_strName, maxChars);
    DDX_Text(pDX, 11, m_nNumber);
    DDV_MinMaxInt(pDX, m_nNumber, -100, 100);
    DDX_Check(pDX, 12, m_nCheck);
    DDX_Radio(pDX, 13, m_nRadio);
  }
};

// What the dialog's task ends with.
struct Outcome {
  int result = -2;
  std::string name;
  int number = 0, check = 0, radio = 0;
};

class DialogTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    WNDCLASS wc{};
    wc.lpfnWndProc = &FieldProc;
    wc.cbWndExtra = 0;
    wc.lpszClassName = kFieldClass;
    wc.style = CS_GLOBALCLASS;
    ASSERT_NE(RegisterClass(&wc), 0);
    g_lastSelection = 0;
    g_lastLimit = 0;
  }

  // Runs the dialog in a task of its own, until it waits for the user.
  HTASK Start(Outcome* out, UINT id = kTemplateId) {
    HTASK t = zeptal::StartTask("APP", [out, id] {
      HINSTANCE module = LoadLibrary("FWDLG");
      AfxSetResourceHandle(module);
      CExchangeDialog dlg(id);
      out->result = dlg.DoModal();
      out->name = static_cast<LPCSTR>(dlg.m_strName);
      out->number = dlg.m_nNumber;
      out->check = dlg.m_nCheck;
      out->radio = dlg.m_nRadio;
      FreeLibrary(module);
      return 0;
    });
    zeptal::RunUntilIdle();
    return t;
  }
  static HWND Dialog() { return FindWindow(WC_DIALOG, "Exchange"); }
  static void Type(HWND field, const char* text) { SetWindowText(field, text); }
  // The text of the message box that shows now (its static texts joined), or "".
  static std::string BoxText() {
    HWND box = GetActiveWindow();
    if (box == 0 || box == Dialog()) return "";
    std::string s;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char cls[16] = "";
      GetClassName(c, cls, sizeof cls);
      if (std::string(cls) == "STATIC") s += Text(c);
    }
    return s;
  }
};

TEST_F(DialogTest, MembersGoInAtTheStartAndComeBackOnOk) {
  Outcome out;
  Start(&out);
  HWND dlg = Dialog();
  ASSERT_TRUE(dlg);
  EXPECT_EQ(Text(GetDlgItem(dlg, 10)), "Ada");
  EXPECT_EQ(Text(GetDlgItem(dlg, 11)), "7");
  EXPECT_EQ(IsDlgButtonChecked(dlg, 12), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 15), 1u);  // the third of the group
  EXPECT_EQ(IsDlgButtonChecked(dlg, 13), 0u);
  EXPECT_EQ(g_lastLimit, 10u);  // DDV_MaxChars limits the field as it starts

  Type(GetDlgItem(dlg, 10), "Grace");
  Type(GetDlgItem(dlg, 11), "  -42 ");
  CheckDlgButton(dlg, 12, 0);
  CheckRadioButton(dlg, 13, 15, 13);
  Key(VK_RETURN);  // the default button: OK
  EXPECT_EQ(out.result, IDOK);
  EXPECT_EQ(out.name, "Grace");
  EXPECT_EQ(out.number, -42);
  EXPECT_EQ(out.check, 0);
  EXPECT_EQ(out.radio, 0);
  EXPECT_FALSE(IsWindow(dlg));
}

TEST_F(DialogTest, CancelLeavesTheMembers) {
  struct Case {
    const char* what;
    bool escape;  // else IDCANCEL as a command
  } cases[] = {{"Escape", true}, {"the Cancel command", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Outcome out;
    Start(&out);
    HWND dlg = Dialog();
    ASSERT_TRUE(dlg);
    Type(GetDlgItem(dlg, 10), "Changed");
    Type(GetDlgItem(dlg, 11), "99");
    if (c.escape) {
      Key(VK_ESCAPE);
    } else {
      PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      zeptal::RunUntilIdle();
    }
    EXPECT_EQ(out.result, IDCANCEL);
    EXPECT_EQ(out.name, "Ada");
    EXPECT_EQ(out.number, 7);
    EXPECT_FALSE(IsWindow(dlg));
  }
}

TEST_F(DialogTest, FailingFieldStopsOkWithAMessageAndTheFocusOnIt) {
  struct Case {
    const char* name;
    const char* number;
    const char* message;
    WORD field;
  } cases[] = {
      {"Bob", "12x", "Please enter an integer.", 11},
      {"Bob", "", "Please enter an integer.", 11},
      {"Bob", "99999999999", "Please enter an integer.", 11},
      {"Bob", "101", "Please enter an integer between -100 and 100.", 11},
      {"Far too long a name", "5", "Please enter no more than 10 characters.", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    Outcome out;
    Start(&out);
    HWND dlg = Dialog();
    ASSERT_TRUE(dlg);
    Type(GetDlgItem(dlg, 10), c.name);
    Type(GetDlgItem(dlg, 11), c.number);
    CheckDlgButton(dlg, 12, 0);
    PostMessage(dlg, WM_COMMAND, IDOK, 0);
    zeptal::RunUntilIdle();
    EXPECT_EQ(out.result, -2);  // still running: the box asks the user
    EXPECT_EQ(BoxText(), c.message);
    Key(VK_RETURN);  // the box's OK
    EXPECT_TRUE(IsWindow(dlg));
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, c.field));
    EXPECT_EQ(g_lastSelection, MAKELONG(0, 0xFFFF));  // its text selected
    // Put right, OK ends the dialog with every field taken.
    Type(GetDlgItem(dlg, 10), "Bob");
    Type(GetDlgItem(dlg, 11), "42");
    PostMessage(dlg, WM_COMMAND, IDOK, 0);
    zeptal::RunUntilIdle();
    EXPECT_EQ(out.result, IDOK);
    EXPECT_EQ(out.name, "Bob");
    EXPECT_EQ(out.number, 42);
    EXPECT_EQ(out.check, 0);
  }
}

TEST_F(DialogTest, MissingTemplateGivesMinusOne) {
  Outcome out;
  HTASK t = Start(&out, 999);
  EXPECT_EQ(out.result, -1);
  EXPECT_EQ(zeptal::TaskExitCode(t), 0);
}

TEST_F(DialogTest, ModelessDialogIsCreatedEmptyAndTiedToItsObject) {
  HINSTANCE module = LoadLibrary("FWDLG");
  AfxSetResourceHandle(module);
  {
    CExchangeDialog dlg(0);
    EXPECT_FALSE(dlg.Create(999u));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    ASSERT_TRUE(dlg.Create(kTemplateId));
    EXPECT_TRUE(dlg.initialised);
    EXPECT_EQ(CWnd::FromHandlePermanent(dlg.m_hWnd), &dlg);
    EXPECT_EQ(Text(GetDlgItem(dlg.m_hWnd, 11)), "7");
    // The framework's procedure is in front of the dialog manager's.
    EXPECT_EQ(GetWindowLong(dlg.m_hWnd, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&AfxWndProc));
    EXPECT_EQ(dlg.SendMessage(DM_GETDEFID), MAKELONG(IDOK, DC_HASDEFID));
    SetWindowText(GetDlgItem(dlg.m_hWnd, 11), "3");
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_nNumber, 3);
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.m_hWnd, nullptr);
  }
  FreeLibrary(module);
}

}  // namespace

// The application's loop: a modeless dialog takes its keys, idle time releases temporaries,
// WM_QUIT ends the loop with its code.
class CLoopApp : public CWinApp {
 public:
  CLoopApp() : CWinApp("LOOP") {}
  int idles = 0;
  BOOL OnIdle(LONG lCount) override {
    ++idles;
    return CWinApp::OnIdle(lCount);
  }
};

TEST_F(DialogTest, MessageLoopServesModelessDialogsAndReleasesTemporaries) {
  int idles = 0;
  HTASK t = zeptal::StartTask("LOOP", [&idles] {
    HINSTANCE module = LoadLibrary("FWDLG");
    AfxSetResourceHandle(module);
    CLoopApp app;
    CExchangeDialog dlg(0);
    if (!dlg.Create(kTemplateId)) return -1;
    CWnd::FromHandle(GetDesktopWindow());  // a temporary for the idle time to release
    int code = app.Run();
    idles = app.idles;
    dlg.DestroyWindow();
    FreeLibrary(module);
    return code;
  });
  zeptal::RunUntilIdle();
  const DWORD blocks = system().LiveTaskBlocks(t);
  HWND dlg = Dialog();
  ASSERT_TRUE(dlg);
  HWND first = GetDlgItem(dlg, 10);
  PostMessage(dlg, WM_NEXTDLGCTL, first.Value(), TRUE);
  zeptal::RunUntilIdle();
  EXPECT_EQ(GetFocus(), first);
  Key(VK_TAB);  // through the loop's PreTranslateMessage to the dialog manager
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 11));
  EXPECT_LT(system().LiveTaskBlocks(t), blocks + 1);  // nothing piles up between idles
  PostAppMessage(t, WM_QUIT, 5, 0);
  zeptal::RunUntilIdle();
  EXPECT_EQ(zeptal::TaskExitCode(t), 5);
  EXPECT_GT(idles, 0);
}
