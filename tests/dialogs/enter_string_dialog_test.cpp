// CEnterStringDialog: run modally by a client and answered with injected keys and clicks;
// its template, caption, prompt and initial text, the focus on the field, the length limit,
// the trimming of blanks on OK and the value kept on Cancel, and the order of what it does.
#include <string>
#include <vector>

#include "dialog_client.h"

namespace {

using zeptal::testing::DialogClientTest;
using zeptal::testing::ScenarioApp;

struct Outcome {
  int result = -2;
  std::string value;
};

// The dialog with its handling recorded: the data exchange's direction, the initialisation,
// OK and Cancel.
class CRecordedEntry : public CEnterStringDialog {
 public:
  using CEnterStringDialog::CEnterStringDialog;
  std::vector<std::string>* log = nullptr;

 protected:
  void DODATAEXCHANGE(CDataExchange* pDX) override {
    CEnterStringDialog::DODATAEXCHANGE(pDX);
    log->push_back(std::string(pDX->m_bSaveAndValidate ? "save " : "load ") +
                   static_cast<LPCSTR>(m_strValue));
  }
  BOOL ONINITDIALOG() override {
    log->push_back("init");
    BOOL r = CEnterStringDialog::ONINITDIALOG();
    log->push_back("caption " + std::string(static_cast<LPCSTR>(m_strCaption)));
    return r;
  }
  void ONOK() override {
    log->push_back("ok");
    CEnterStringDialog::ONOK();
  }
  void ONCANCEL() override {
    log->push_back("cancel");
    CEnterStringDialog::ONCANCEL();
  }
};

class EnterStringDialogTest : public DialogClientTest {
 protected:
  // The client opens the dialog over a main window of its own.
  HTASK Open(Outcome* out, const char* initial, int limit, std::vector<std::string>* log) {
    return StartClient([=](ScenarioApp& app) {
      CWnd main;
      main.CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 600, 440, 0, 0);
      app.m_pMainWnd = &main;
      CRecordedEntry dlg("Rename", "New &name:", initial, limit, &main);
      dlg.log = log;
      out->result = dlg.DoModal();
      out->value = static_cast<LPCSTR>(dlg.m_strValue);
      app.m_pMainWnd = nullptr;
      return 0;
    });
  }
  static HWND Dialog() { return FindWindow("#32770", "Rename"); }
  static HWND Field() { return GetDlgItem(Dialog(), 1012); }
};

TEST_F(EnterStringDialogTest, ShowsItsTemplateCentredWithTheFocusOnTheField) {
  Outcome out;
  std::vector<std::string> log;
  HTASK t = Open(&out, "draft", 0, &log);
  HWND dlg = Dialog();
  ASSERT_TRUE(dlg);
  EXPECT_EQ(Text(GetDlgItem(dlg, 1011)), "New &name:");
  EXPECT_EQ(Text(Field()), "draft");
  EXPECT_EQ(Text(GetDlgItem(dlg, IDOK)), "OK");
  EXPECT_EQ(Text(GetDlgItem(dlg, IDCANCEL)), "Cancel");
  EXPECT_EQ(GetFocus(), Field());
  const LONG_PTR style = GetWindowLong(dlg, GWL_STYLE);
  EXPECT_EQ(style & WS_SYSMENU, 0);
  EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | DS_MODALFRAME), WS_POPUP | WS_CAPTION | DS_MODALFRAME);
  // 203 x 56 dialog units of MS Sans Serif 8, centred over the owner.
  RECT client{0, 0, 203, 56};
  MapDialogRect(dlg, &client);
  RECT have{};
  GetClientRect(dlg, &have);
  EXPECT_EQ(have.right, client.right);
  EXPECT_EQ(have.bottom, client.bottom);
  RECT owner = ScreenRect(FindWindow(nullptr, "Main"));
  RECT box = ScreenRect(dlg);
  EXPECT_LE(std::abs((box.left + box.right) - (owner.left + owner.right)), 1);
  EXPECT_LE(std::abs((box.top + box.bottom) - (owner.top + owner.bottom)), 1);
  EXPECT_EQ(GetWindow(dlg, GW_OWNER), FindWindow(nullptr, "Main"));

  Key(VK_END);
  Type("ed");
  Key(VK_RETURN);
  EXPECT_EQ(Result(t), 0);
  EXPECT_EQ(out.result, IDOK);
  EXPECT_EQ(out.value, "drafted");
  const std::vector<std::string> expected = {"init", "load draft", "caption Rename", "ok",
                                             "save drafted"};
  EXPECT_EQ(log, expected);
}

TEST_F(EnterStringDialogTest, CancelLeavesTheValueAsItWas) {
  struct Case {
    const char* what;
    int how;  // 0 Escape, 1 click on Cancel, 2 the IDCANCEL command
  } cases[] = {{"Escape", 0}, {"Cancel clicked", 1}, {"IDCANCEL", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Outcome out;
    std::vector<std::string> log;
    HTASK t = Open(&out, "  keep me  ", 0, &log);
    ASSERT_TRUE(Dialog());
    Type(" other");
    if (c.how == 0) Key(VK_ESCAPE);
    if (c.how == 1) Click(GetDlgItem(Dialog(), IDCANCEL));
    if (c.how == 2) {
      PostMessage(Dialog(), WM_COMMAND, IDCANCEL, 0);
      zeptal::RunUntilIdle();
    }
    EXPECT_EQ(Result(t), 0);
    EXPECT_EQ(out.result, IDCANCEL);
    EXPECT_EQ(out.value, "  keep me  ");  // not even trimmed
    const std::vector<std::string> expected = {"init", "load   keep me  ", "caption Rename",
                                               "cancel"};
    EXPECT_EQ(log, expected);
  }
}

TEST_F(EnterStringDialogTest, OkTakesTheTextWithoutTheBlanksAroundIt) {
  struct Case {
    const char* entered;
    const char* value;
  } cases[] = {
      {"  two words  ", "two words"}, {"   ", ""},        {"", ""},
      {"tail\t", "tail\t"},                                // only the space is a blank
      {"\t lead", "\t lead"},         {" a  b ", "a  b"},  // blanks inside stay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entered);
    Outcome out;
    std::vector<std::string> log;
    HTASK t = Open(&out, "", 0, &log);
    ASSERT_TRUE(Dialog());
    SetWindowText(Field(), c.entered);
    Click(GetDlgItem(Dialog(), IDOK));
    EXPECT_EQ(Result(t), 0);
    EXPECT_EQ(out.result, IDOK);
    EXPECT_EQ(out.value, c.value);
  }
  // Typed by the user too.
  Outcome out;
  std::vector<std::string> log;
  HTASK t = Open(&out, "", 0, &log);
  Type("  two words  ");
  Key(VK_RETURN);
  EXPECT_EQ(Result(t), 0);
  EXPECT_EQ(out.value, "two words");
}

TEST_F(EnterStringDialogTest, TheLimitCountsTheTerminator) {
  struct Case {
    int limit;
    const char* initial;
    const char* typed;
    const char* value;
  } cases[] = {
      {10, "", "abcdefghijkl", "abcdefghi"},  // at most 9 characters
      {0, "", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxyz"},
      {-5, "", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxyz"},
      {2, "", "xyz", "x"},
      // The limit comes after the initial text, which shows in full; nothing more goes in.
      {4, "longer", "q", "longer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    Outcome out;
    std::vector<std::string> log;
    HTASK t = Open(&out, c.initial, c.limit, &log);
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(Text(Field()), c.initial);
    Key(VK_END);
    Type(c.typed);
    Key(VK_RETURN);
    EXPECT_EQ(Result(t), 0);
    EXPECT_EQ(out.result, IDOK);
    EXPECT_EQ(out.value, c.value);
  }
}

TEST_F(EnterStringDialogTest, WithoutTheLibraryJoinedTheTemplateIsNotFound) {
  HTASK t = StartClient(
      [](ScenarioApp&) {
        CEnterStringDialog dlg("Rename", "Name:", "x", 0, nullptr);
        return dlg.DoModal();
      },
      false);
  EXPECT_EQ(Result(t), -1);
}

}  // namespace
