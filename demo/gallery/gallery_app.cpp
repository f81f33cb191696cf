// The gallery's application and its main window: a button per entry and a line for the
// last result, in a task of its own so that the host can play the user meanwhile.
#include <memory>

#include "gallery.h"

namespace gallery {

namespace {

// An entry's button id is this base plus its index in Entries(), so the third entry's button is
// 1002. ONCOMMAND and EntryButton rely on the same sum; the result line's 999 stays just below the
// range.
constexpr UINT kFirstEntryId = 1000;
constexpr UINT kResultId = 999;
constexpr int kButtonWidth = 176, kButtonHeight = 26, kGap = 6, kMargin = 12;

class GalleryFrame : public CWnd {
 protected:
  int ONCREATE(LPCREATESTRUCT cs) {
    if (CWnd::ONCREATE(cs) == -1) return -1;
    // The dialogs' face, so that the main window reads like them.
    if (!font_.CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                          "MS Sans Serif"))
      return -1;
    const auto& entries = Entries();
    int y = kMargin;
    // Each button starts 32 pixels below the one before (26 high plus a gap of 6): y is 12, 44, 76
    // and so on.
    for (std::size_t i = 0; i < entries.size(); ++i, y += kButtonHeight + kGap) {
      auto button = std::make_unique<CButton>();
      if (!button->Create(entries[i]->label, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                          CRect(kMargin, y, kMargin + kButtonWidth, y + kButtonHeight), this,
                          kFirstEntryId + static_cast<UINT>(i)))
        return -1;
      button->SetFont(&font_, FALSE);
      // Held by pointer so that a button object keeps its address when the vector grows; its
      // window stays attached to that object.
      buttons_.push_back(std::move(button));
    }
    if (!result_.Create("Open an entry.", WS_CHILD | WS_VISIBLE | SS_LEFT,
                        CRect(kMargin + kButtonWidth + 2 * kGap, kMargin, 580, kMargin + 16), this,
                        kResultId))
      return -1;
    result_.SetFont(&font_, FALSE);
    return 0;
  }
  // The quit message ends the task's message loop, so closing the main window also ends the
  // application.
  void ONDESTROY() {
    CWnd::ONDESTROY();
    PostQuitMessage(0);
  }
  BOOL ONCOMMAND(WPARAM wParam, LPARAM lParam) override {
    UINT id = LOWORD(static_cast<DWORD>(wParam));
    const auto& entries = Entries();
    // The notification code is in the high word of lParam, the control id in wParam. The upper
    // bound keeps the index below inside the list.
    if (HIWORD(static_cast<DWORD>(lParam)) == BN_CLICKED && id >= kFirstEntryId &&
        id < kFirstEntryId + entries.size()) {
      entries[id - kFirstEntryId]->open(this);
      return TRUE;
    }
    return CWnd::ONCOMMAND(wParam, lParam);
  }
  // Tab, the arrows and the buttons' mnemonics, as in a dialog.
  BOOL PreTranslateMessage(MSG* pMsg) override { return ::IsDialogMessage(m_hWnd, pMsg); }

  DECLARE_MESSAGE_MAP()

 private:
  // Declared before the controls, so destroyed after them: they use the font without owning it.
  CFont font_;
  std::vector<std::unique_ptr<CButton>> buttons_;
  CStatic result_;
};

BEGIN_MESSAGE_MAP(GalleryFrame, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

class GalleryApp : public CWinApp {
 public:
  GalleryApp() : CWinApp(kAppName) {}
  BOOL InitInstance() override {
    INITZEPTAL();
    if (!frame_.CreateEx(0, nullptr, kMainCaption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 8, 8, 624, 464,
                         0, 0))
      return FALSE;
    m_pMainWnd = &frame_;
    zeptal::SetTaskMainWindow(GetCurrentTask(), frame_.m_hWnd);
    ::SetFocus(::GetDlgItem(frame_.m_hWnd, kFirstEntryId));
    return TRUE;
  }

 private:
  GalleryFrame frame_;
};

}  // namespace

HTASK StartGallery() {
  // The application object lives on the new task's stack, and the frame inside it, for as long as
  // the message loop runs.
  HTASK task = zeptal::StartTask("GALLERYTASK", [] {
    GalleryApp app;
    return AfxRunApplication(app);
  });
  if (!task) return 0;
  // Gives the new task its turn to create the window, which is then looked up by its caption.
  zeptal::RunUntilIdle();
  if (!MainWindow()) {
    CloseGallery(task);
    return 0;
  }
  return task;
}

HWND MainWindow() {
  HWND w = FindWindow(nullptr, kMainCaption);
  return w && IsWindow(w) ? w : HWND(0);
}

HWND EntryButton(const Entry& entry) {
  const auto& entries = Entries();
  // Entries are matched by address, so a copy of a listed entry finds no button.
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i] == &entry)
      return GetDlgItem(MainWindow(), static_cast<std::int16_t>(kFirstEntryId + i));
  return 0;
}

BOOL CloseGallery(HTASK task) {
  // An exit code of -1 is taken to mean that the task still runs.
  if (!task || zeptal::TaskExitCode(task) != -1 || !IsTask(task)) return FALSE;
  zeptal::System::Current()->EndTask(task);
  zeptal::RunUntilIdle();
  return TRUE;
}

// The text is kept only in the static control, where LastResult reads it back.
void ShowResult(const std::string& text) {
  SetDlgItemText(MainWindow(), kResultId, text.c_str());
}

std::string LastResult() {
  // Room for 255 characters and the terminator; a longer result comes back cut.
  char buffer[256] = "";
  GetDlgItemText(MainWindow(), kResultId, buffer, sizeof buffer);
  return buffer;
}

}  // namespace gallery
