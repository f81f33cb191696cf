// A client's template and hook: the dialog drives the controls of the template that carry its
// ids, the hook sees the messages first, hears of selections and has the last word on a name.
// Also the folder pictures as they are drawn.
#include <cstring>
#include <string>
#include <vector>

#include "file_dialog_fixture.h"

namespace zeptal::testing {
namespace {

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE, kHidden = WS_CHILD;
constexpr std::int16_t kChosen = 1041;
const DialogItem kItems[] = {
    {"EDIT", kChosen, "", kShown | WS_BORDER | WS_TABSTOP, 7, 16, 147, 12},
    {"LISTBOX", static_cast<WORD>(FD_DIRLIST), "",
     kShown | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
         LBS_HASSTRINGS,
     7, 49, 92, 68},
    {"BUTTON", IDOK, "OK", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON, 105, 32, 50, 14},
    {"BUTTON", IDCANCEL, "Cancel", kShown | WS_TABSTOP, 105, 49, 50, 14},
    {"EDIT", static_cast<WORD>(FD_FILENAME), "", kHidden | WS_BORDER, 145, 126, 7, 12},
    {"LISTBOX", static_cast<WORD>(FD_FILELIST), "", kHidden | LBS_HASSTRINGS, 140, 132, 8, 9},
};
const DialogTemplate kPick = {
    WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 162, 149, "Pick", nullptr, nullptr, 0, kItems, 6};
std::int16_t Load(HINSTANCE, WORD segment, WORD heap, LPCSTR) {
  return LocalInit(HGLOBAL(segment), 0, heap);
}
const ResourceEntry kResources[] = {{RT_DIALOG, 300, &kPick, sizeof kPick}};
const ModuleImage kImage = {"FDLGRES", 512, Load, nullptr, kResources, 1};
const bool kRegistered = (RegisterModuleImage(&kImage), true);

struct HookLog {
  std::vector<std::string> heard;
  OPENFILENAME* init_param = nullptr;
  int refusals = 0;  // names to refuse before one is taken
  std::string result_at_ok;
};
HookLog& Log() {
  static HookLog log;
  return log;
}

// Takes the chosen text of 1041 as the result, as a folder chooser does.
UINT Hook(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  HookLog& log = Log();
  if (msg == WM_INITDIALOG) {
    log.init_param = reinterpret_cast<OPENFILENAME*>(lParam);
    SetDlgItemText(dlg, FD_FILENAME, "Junk");
    log.heard.push_back("init");
    return TRUE;
  }
  if (msg == RegisterWindowMessage(LBSELCHSTRING)) {
    log.heard.push_back("selchange " + std::to_string(wParam) + " " +
                        std::to_string(HIWORD(static_cast<DWORD>(lParam))));
    return 0;
  }
  if (msg == RegisterWindowMessage(FILEOKSTRING)) {
    auto* ofn = reinterpret_cast<OPENFILENAME*>(lParam);
    log.result_at_ok = ofn->lpstrFile;
    log.heard.push_back("fileok");
    if (log.refusals > 0) {
      --log.refusals;
      return 1;
    }
    GetDlgItemText(dlg, kChosen, ofn->lpstrFile, static_cast<std::int16_t>(ofn->nMaxFile));
    ofn->nFileOffset = ofn->nFileExtension = static_cast<UINT>(std::strlen(ofn->lpstrFile));
    return 0;
  }
  return 0;
}

class FileDialogHookTest : public FileDialogTest {
 protected:
  void SetUp() override {
    FileDialogTest::SetUp();
    Log() = HookLog{};
    module_ = LoadLibrary("FDLGRES");
    ASSERT_GE(module_.Value(), 32);
  }
  void TearDown() override {
    FreeLibrary(module_);
    FileDialogTest::TearDown();
  }
  static void ClickOk(HWND dlg) {
    RECT r{};
    GetWindowRect(GetDlgItem(dlg, IDOK), &r);
    Click(POINT{static_cast<std::int16_t>((r.left + r.right) / 2),
                static_cast<std::int16_t>((r.top + r.bottom) / 2)});
  }
  HINSTANCE module_{};
};

TEST_F(FileDialogHookTest, ClientTemplateAndHook) {
  ofn_.Flags = OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_HIDEREADONLY;
  ofn_.hInstance = module_;
  ofn_.lpTemplateName = MAKEINTRESOURCE(300);
  ofn_.lpfnHook = Hook;
  Log().refusals = 1;
  HTASK t = Open(true);
  HWND dlg = FindWindow(WC_DIALOG, "Pick");
  ASSERT_TRUE(dlg) << "the client's caption stays";
  EXPECT_EQ(Log().init_param, &ofn_);
  EXPECT_EQ(Text(GetDlgItem(dlg, FD_FILENAME)), "Junk");
  // The folder list is filled though the template has no file controls in view.
  HWND folders = GetDlgItem(dlg, FD_DIRLIST);
  auto sub = static_cast<int>(
      SendMessage(folders, LB_FINDSTRINGEXACT, 0xFFFF, reinterpret_cast<LPARAM>("sub")));
  ASSERT_GE(sub, 0);
  Log().heard.clear();
  Click(ItemPoint(folders, sub));
  EXPECT_EQ(Log().heard, (std::vector<std::string>{"selchange 1121 0"}));
  EXPECT_EQ(Cwd(), root_) << "a single click only selects";
  DoubleClick(ItemPoint(folders, sub));
  EXPECT_EQ(Cwd(), root_ + "/sub");
  ASSERT_FALSE(Log().heard.empty());
  EXPECT_EQ(Log().heard.back(), "selchange 1121 0") << "the hook hears of the folder entered";
  // OK: the hook sees the checked name and refuses it once; the dialog stays.
  SetDlgItemText(dlg, kChosen, (root_ + "/zeta").c_str());
  Log().heard.clear();
  ClickOk(dlg);
  EXPECT_EQ(Log().heard, (std::vector<std::string>{"fileok"}));
  EXPECT_EQ(Log().result_at_ok, root_ + "/sub/Junk");
  EXPECT_TRUE(IsWindow(dlg));
  ClickOk(dlg);
  EXPECT_EQ(Answer(t), 1);
  EXPECT_EQ(std::string(file_), root_ + "/zeta") << "what the hook wrote is the result";
}

// The drive list's close-up notice reads the lists again: a folder made meanwhile shows.
TEST_F(FileDialogHookTest, DriveListCloseUpReadsTheFoldersAgain) {
  HTASK t = Open();
  HWND dlg = Dialog();
  ASSERT_TRUE(dlg);
  HWND folders = GetDlgItem(dlg, FD_DIRLIST);
  auto find = [&] {
    return SendMessage(folders, LB_FINDSTRINGEXACT, 0xFFFF, reinterpret_cast<LPARAM>("made"));
  };
  MakeFolder("made");
  EXPECT_LT(find(), 0);
  PostMessage(dlg, WM_COMMAND, FD_DRIVES, MAKELPARAM(GetDlgItem(dlg, FD_DRIVES).Value(), 8));
  RunUntilIdle();
  EXPECT_GE(find(), 0);
  EXPECT_EQ(Cwd(), root_) << "the drive stays";
  Key(VK_ESCAPE);
  EXPECT_EQ(Answer(t), 0);
}

TEST_F(FileDialogHookTest, MissingTemplateFails) {
  ofn_.Flags = OFN_ENABLETEMPLATE;
  ofn_.hInstance = module_;
  ofn_.lpTemplateName = MAKEINTRESOURCE(301);
  EXPECT_FALSE(GetOpenFileName(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_NOTEMPLATE);
}

// The folder list's pictures: the folders down the path open (the front tipped forward in the
// bright colour), those below closed, each indented one step further than its parent.
TEST_F(FileDialogHookTest, FolderPictures) {
  HTASK t = Open();
  HWND dlg = Dialog();
  ASSERT_TRUE(dlg);
  HWND folders = GetDlgItem(dlg, FD_DIRLIST);
  UpdateWindow(folders);
  HDC dc = GetDC(folders);
  auto n = static_cast<int>(SendMessage(folders, LB_GETCOUNT, 0, 0));
  ASSERT_GE(n, 3);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    RECT r{};
    SendMessage(folders, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    if (r.top >= 60) break;  // the items in view
    auto data = static_cast<DWORD>(SendMessage(folders, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    auto x = static_cast<std::int16_t>(r.left + 2 + LOWORD(data) * 8);
    auto y = static_cast<std::int16_t>(r.top + (r.bottom - r.top - 12) / 2);
    COLORREF front = HIWORD(data) ? RGB(192, 192, 0) : RGB(255, 255, 0);
    EXPECT_EQ(GetPixel(dc, static_cast<std::int16_t>(x + 8), static_cast<std::int16_t>(y + 8)),
              front);
    EXPECT_EQ(GetPixel(dc, x, static_cast<std::int16_t>(y + 5)), RGB(0, 0, 0)) << "its outline";
    EXPECT_EQ(GetPixel(dc, static_cast<std::int16_t>(x - 1), static_cast<std::int16_t>(y + 5)),
              GetSysColor(COLOR_WINDOW))
        << "nothing left of it";
  }
  ReleaseDC(folders, dc);
  Key(VK_ESCAPE);
  EXPECT_EQ(Answer(t), 0);
}

// The common layout: the name column on the left, the folders in the middle, the buttons on
// the right, each control at its place in the dialog's units.
TEST_F(FileDialogHookTest, Layout) {
  HTASK t = Open();
  HWND dlg = Dialog();
  ASSERT_TRUE(dlg);
  struct Place {
    std::int16_t id, x, y, cx, cy;
  } places[] = {
      {FD_NAMELABEL, 6, 6, 76, 9},       {FD_FILENAME, 6, 16, 90, 12},
      {FD_FILELIST, 6, 32, 90, 68},      {FD_PATH, 110, 18, 92, 9},
      {FD_DIRLIST, 110, 32, 92, 68},     {FD_TYPESLABEL, 6, 104, 90, 9},
      {FD_DRIVESLABEL, 110, 104, 92, 9}, {IDOK, 208, 6, 50, 14},
      {IDCANCEL, 208, 24, 50, 14},       {FD_HELP, 208, 46, 50, 14},
      {FD_READONLY, 208, 68, 50, 12},
  };
  POINT origin{0, 0};
  ClientToScreen(dlg, &origin);
  for (const Place& p : places) {
    SCOPED_TRACE(p.id);
    RECT want{p.x, p.y, static_cast<std::int16_t>(p.x + p.cx),
              static_cast<std::int16_t>(p.y + p.cy)};
    MapDialogRect(dlg, &want);
    RECT got{};
    GetWindowRect(GetDlgItem(dlg, p.id), &got);
    EXPECT_EQ(got.left - origin.x, want.left);
    EXPECT_EQ(got.top - origin.y, want.top);
    EXPECT_EQ(got.right - got.left, want.right - want.left);
  }
  Key(VK_ESCAPE);
  EXPECT_EQ(Answer(t), 0);
}

}  // namespace
}  // namespace zeptal::testing
