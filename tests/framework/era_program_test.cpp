// A whole program as an application of the time is written: an application in a task of its
// own whose main window opens a dialog with data exchange from a button; the user drives it
// all with the keyboard and the mouse while another application's window goes on answering.
// Also the control classes over the system's own controls.
#include <string>
#include <vector>

#include <zeptal/platform/kernel.h>

#include "dialog_module.h"
#include "window_support.h"

namespace {

using zeptal::testing::WindowTest;

constexpr WORD kTemplateId = 400;
constexpr UINT kOpenId = 100;
const zeptal::testing::DialogModule<1> kModule(
    "ERADLG", kTemplateId, "Person", 80,
    {{
        {"EDIT", 10, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 4, 4, 80, 12},
    }},
    20);

std::vector<std::string> g_log;

class CPersonDialog : public CDialog {
 public:
  explicit CPersonDialog(CWnd* parent) : CDialog(kTemplateId, parent) {}
  CString m_strName = "Augusta Ada";  // an old record, longer than the field allows now
  int m_nCheck = 1;
  int m_nRadio = 0;
  CEdit m_edit;

  BOOL ONINITDIALOG() override {
    g_log.push_back("init");
    return CDialog::ONINITDIALOG();
  }
  void ONOK() override {
    g_log.push_back("ok");
    CDialog::ONOK();
  }

 protected:
  void DODATAEXCHANGE(CDataExchange* pDX) override {
    g_log.push_back(pDX->m_bSaveAndValidate ? "save" : "load");
    DDX_Control(pDX, 10, m_edit);
    DDX_Text(pDX, 10, m_strName);
    DDV_MaxChars(pDX, m_strName, 8);
    DDX_Check(pDX, 12, m_nCheck);
    DDX_Radio(pDX, 13, m_nRadio);
  }
};

// What the program ends with.
struct Outcome {
  int result = -2;
  std::string name;
  int check = -1, radio = -1;
  bool editTied = false;
};
Outcome g_outcome;

class CMainFrame : public CWnd {
 public:
  CButton m_open;

 protected:
  int ONCREATE(LPCREATESTRUCT cs) {
    if (CWnd::ONCREATE(cs) == -1) return -1;
    return m_open.Create("&Open...", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 34),
                         this, kOpenId)
               ? 0
               : -1;
  }
  void ONOPEN() {
    g_log.push_back("open");
    CPersonDialog dlg(this);
    g_outcome.result = dlg.DoModal();
    g_outcome.name = static_cast<LPCSTR>(dlg.m_strName);
    g_outcome.check = dlg.m_nCheck;
    g_outcome.radio = dlg.m_nRadio;
    g_outcome.editTied = dlg.m_edit.m_hWnd == nullptr;  // let go with its window
    g_log.push_back("closed");
  }
  void ONDESTROY() {
    CWnd::ONDESTROY();
    PostQuitMessage(3);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainFrame, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_BN_CLICKED(kOpenId, ONOPEN)
END_MESSAGE_MAP()

class CEraApp : public CWinApp {
 public:
  CEraApp() : CWinApp("ERA") {}
  CMainFrame frame;
  BOOL InitInstance() override {
    if (!frame.CreateEx(0, nullptr, "Era", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 200, 300, 200, 0,
                        0))
      return FALSE;
    m_pMainWnd = &frame;
    return TRUE;
  }
};

// The other application: a plain window that counts its paints and answers a query.
constexpr char kOtherClass[] = "EraOther";
constexpr UINT kOtherQuery = WM_USER + 9;
int g_otherPaints = 0;

LRESULT OtherProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kOtherQuery) return 1000 + static_cast<LRESULT>(wParam);
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(hWnd, &ps);
    ++g_otherPaints;
    EndPaint(hWnd, &ps);
    return 0;
  }
  return DefWindowProc(hWnd, msg, wParam, lParam);
}

DWORD LiveGdi() {
  DWORD n = 0;
  for (UINT type : {OBJ_PEN, OBJ_BRUSH, OBJ_BITMAP, OBJ_REGION, OBJ_FONT, OBJ_PAL, OBJ_DC})
    n += zeptal::LiveGdiObjects(type);
  return n;
}

class EraProgramTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_log.clear();
    g_outcome = Outcome{};
    g_otherPaints = 0;
  }
  static void Type(const char* letters) {
    for (const char* p = letters; *p; ++p) Key(static_cast<UINT>(*p - 'a' + 'A'));
  }
  static POINT Centre(HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    return POINT{static_cast<std::int16_t>((r.left + r.right) / 2),
                 static_cast<std::int16_t>((r.top + r.bottom) / 2)};
  }
  // The other application still works: it answers at once and paints what is uncovered.
  static void ExpectOtherAnswers(HWND other) {
    EXPECT_EQ(SendMessage(other, kOtherQuery, 5, 0), 1005);
    const int paints = g_otherPaints;
    InvalidateRect(other, nullptr, TRUE);
    zeptal::RunUntilIdle();
    EXPECT_EQ(g_otherPaints, paints + 1);
  }
};

TEST_F(EraProgramTest, DialogDrivenByTheUserWhileAnotherApplicationWorks) {
  const DWORD gdi = LiveGdi();
  const DWORD blocks = system().LiveGlobalBlocks();
  WNDCLASS wc{};
  wc.lpfnWndProc = &OtherProc;
  wc.lpszClassName = kOtherClass;
  wc.style = CS_GLOBALCLASS;
  ASSERT_NE(RegisterClass(&wc), 0);
  HTASK otherTask = zeptal::StartTask("OTHER", [] {
    HWND w =
        CreateWindow(kOtherClass, "Other", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, 0, 0, 0, nullptr);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    DestroyWindow(w);
    return static_cast<int>(msg.wParam);
  });
  zeptal::RunUntilIdle();
  HWND other = FindWindow(kOtherClass, "Other");
  ASSERT_TRUE(other);

  HTASK eraTask = zeptal::StartTask("ERA", [] {
    HINSTANCE module = LoadLibrary("ERADLG");
    AfxSetResourceHandle(module);
    int code = -1;
    {
      CEraApp app;
      if (app.InitInstance()) code = app.Run();
    }
    FreeLibrary(module);
    return code;
  });
  zeptal::RunUntilIdle();
  HWND frame = FindWindow(nullptr, "Era");
  ASSERT_TRUE(frame);

  // A click on the main window's button opens the dialog; its task now sits in the modal loop.
  zeptal::InjectClick(Centre(GetDlgItem(frame, kOpenId)), VK_LBUTTON);
  zeptal::RunUntilIdle();
  HWND dlg = FindWindow(WC_DIALOG, "Person");
  ASSERT_TRUE(dlg);
  HWND edit = GetDlgItem(dlg, 10);
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(Text(edit), "Augusta Ada");
  EXPECT_EQ(IsDlgButtonChecked(dlg, 12), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 13), 1u);
  EXPECT_FALSE(IsWindowEnabled(frame));  // the owner waits for the dialog
  ExpectOtherAnswers(other);

  // Enter with the stored name too long: the box says why, and Enter dismisses it.
  Key(VK_RETURN);
  HWND box = GetActiveWindow();
  ASSERT_TRUE(box);
  EXPECT_NE(box, dlg);
  std::string said;
  for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) said += Text(c);
  EXPECT_NE(said.find("Please enter no more than 8 characters."), std::string::npos) << said;
  EXPECT_EQ(g_outcome.result, -2);
  ExpectOtherAnswers(other);
  Key(VK_RETURN);
  EXPECT_FALSE(IsWindow(box));
  ASSERT_TRUE(IsWindow(dlg));
  EXPECT_EQ(GetFocus(), edit);  // back on the field, its text selected for typing over
  EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(0, 11));

  Type("grace");  // replaces the selection
  EXPECT_EQ(Text(edit), "grace");
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 12));
  Key(VK_SPACE);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 12), 0u);
  Key(VK_TAB);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 13));
  Key(VK_DOWN);  // the arrow moves within the group and picks the next one
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 14));
  EXPECT_EQ(IsDlgButtonChecked(dlg, 14), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 13), 0u);
  Key(VK_RETURN);  // on a radio button Enter means the default button: OK

  EXPECT_FALSE(IsWindow(dlg));
  EXPECT_EQ(g_outcome.result, IDOK);
  EXPECT_EQ(g_outcome.name, "grace");
  EXPECT_EQ(g_outcome.check, 0);
  EXPECT_EQ(g_outcome.radio, 1);
  EXPECT_TRUE(g_outcome.editTied);
  const std::vector<std::string> order = {"open", "init", "load", "ok",
                                          "save", "ok",   "save", "closed"};
  EXPECT_EQ(g_log, order);
  EXPECT_TRUE(IsWindowEnabled(frame));
  ExpectOtherAnswers(other);

  // Closing the main window ends the program; the other one ends on its quit message.
  PostMessage(frame, WM_CLOSE, 0, 0);
  zeptal::RunUntilIdle();
  EXPECT_EQ(zeptal::TaskExitCode(eraTask), 3);
  PostAppMessage(otherTask, WM_QUIT, 4, 0);
  zeptal::RunUntilIdle();
  EXPECT_EQ(zeptal::TaskExitCode(otherTask), 4);
  EXPECT_EQ(zeptal::LiveWindowCount(), 0u);
  EXPECT_EQ(LiveGdi(), gdi);
  EXPECT_EQ(system().LiveGlobalBlocks(), blocks);
}

// The control classes send the real controls' messages and read their answers.
TEST_F(EraProgramTest, ControlClassesOverTheSystemControls) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 200, 120, 0, 0));
  CButton check;
  ASSERT_TRUE(check.Create("Check", WS_CHILD | BS_AUTOCHECKBOX, CRect(4, 4, 80, 20), &parent, 1));
  EXPECT_EQ(check.GetButtonStyle(), static_cast<UINT>(BS_AUTOCHECKBOX));
  EXPECT_EQ(check.GetCheck(), 0);
  check.SetCheck(1);
  EXPECT_EQ(check.GetCheck(), 1);
  EXPECT_EQ(IsDlgButtonChecked(parent.m_hWnd, 1), 1u);
  check.SetState(TRUE);
  EXPECT_TRUE(check.GetState() & 0x0004);  // highlighted
  check.SetButtonStyle(BS_AUTORADIOBUTTON);
  EXPECT_EQ(check.GetButtonStyle(), static_cast<UINT>(BS_AUTORADIOBUTTON));

  CStatic label;
  ASSERT_TRUE(label.Create("Name:", WS_CHILD | SS_LEFT, CRect(4, 24, 80, 36), &parent, 2));
  char text[16] = "";
  label.GetWindowText(text, sizeof text);
  EXPECT_STREQ(text, "Name:");

  CEdit edit;
  ASSERT_TRUE(
      edit.Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, CRect(4, 40, 180, 56), &parent, 3));
  edit.SetWindowText("hello world");
  EXPECT_FALSE(edit.GetModify());
  edit.SetSel(0, 5);
  int start = -1, end = -1;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 5);
  edit.ReplaceSel("goodbye");
  edit.GetWindowText(text, sizeof text);
  EXPECT_STREQ(text, "goodbye world");
  EXPECT_TRUE(edit.CanUndo());
  EXPECT_TRUE(edit.Undo());
  edit.GetWindowText(text, sizeof text);
  EXPECT_STREQ(text, "hello world");
  edit.SetModify(FALSE);
  EXPECT_FALSE(edit.GetModify());
  EXPECT_EQ(edit.GetLineCount(), 1);
  edit.SetPasswordChar('*');
  EXPECT_EQ(edit.GetPasswordChar(), '*');
  EXPECT_TRUE(edit.SetReadOnly(TRUE));
  EXPECT_TRUE(edit.GetStyle() & ES_READONLY);

  parent.DestroyWindow();
  EXPECT_EQ(check.m_hWnd, nullptr);
  EXPECT_EQ(edit.m_hWnd, nullptr);
}

}  // namespace
