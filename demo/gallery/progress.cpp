// The gallery's entry of the progress dialog: a modeless CProgressDialog whose bar a timer
// of the main window moves, ten files a tick, until the dialog closes itself at the end.
#include <string>

#include "play.h"

namespace gallery {

namespace {

constexpr char kCaption[] = "Copying files";
constexpr LONG kFiles = 200;
constexpr LONG kStep = 10;
constexpr UINT kTimer = 7;
constexpr UINT kTick = 100;  // ms

HWND Dlg() {
  return Dialog(kCaption);
}

std::string Line(LONG copied) {
  return "Copied " + std::to_string(copied) + " of " + std::to_string(kFiles) + " files";
}

void Tick(HWND main, UINT, UINT, DWORD) {
  HWND dlg = Dlg();
  auto* progress = dlg ? static_cast<CProgressDialog*>(CWnd::FromHandlePermanent(dlg)) : nullptr;
  if (!progress) {
    KillTimer(main, kTimer);
    return;
  }
  LONG copied = progress->m_progressBar.m_lPosition + kStep;
  progress->m_progressBar.SETPOSITION(copied);
  progress->SetDlgItemText(IDC_PROGRESS_TEXT, Line(copied).c_str());
  if (copied >= kFiles) {
    KillTimer(main, kTimer);
    progress->DestroyWindow();  // the dialog deletes itself
    ShowResult(std::to_string(kFiles) + " files copied");
  }
}

void Open(CWnd* main) {
  if (Dlg()) return;  // one copy at a time
  auto* progress = new CProgressDialog(kCaption, Line(0).c_str(), 0, kFiles, main);
  if (!progress->m_hWnd) {
    delete progress;
    ShowResult("The progress dialog could not be made");
    return;
  }
  ShowResult("Copying...");
  main->SetTimer(kTimer, kTick, &Tick);
}

// The bar's text shows the percentage, the line the count, and the filled part reaches as
// far as it should: the highlight colour just inside the left edge and just before the end
// of the filled part, the button face just after it.
Check Shows(LONG copied) {
  return [copied] {
    HWND dlg = Dlg();
    if (!dlg) return std::string("the progress dialog is not there");
    std::string line = Text(GetDlgItem(dlg, IDC_PROGRESS_TEXT));
    if (line != Line(copied)) return "the dialog says \"" + line + "\"";
    HWND bar = GetDlgItem(dlg, IDC_PROGRESS_BAR);
    RECT r{};
    GetClientRect(bar, &r);
    int inner = r.right - 2;
    int filled = 1 + inner * static_cast<int>(copied * 100 / kFiles) / 100;
    HDC dc = GetDC(bar);
    COLORREF left = GetPixel(dc, 2, 2), end = GetPixel(dc, filled - 1, 2),
             after = GetPixel(dc, filled + 1, 2);
    ReleaseDC(bar, dc);
    if (left != GetSysColor(COLOR_HIGHLIGHT) || end != GetSysColor(COLOR_HIGHLIGHT))
      return std::string("the filled part is not as long as it should be");
    if (after != GetSysColor(COLOR_BTNFACE)) return std::string("the bar is filled too far");
    return std::string();
  };
}

Check Opened() {
  return [] {
    HWND dlg = Dlg();
    if (!dlg) return std::string("the progress dialog did not open");
    if (GetDlgItem(dlg, IDOK) || GetDlgItem(dlg, IDCANCEL))
      return std::string("the progress dialog has buttons");
    if (Text(GetDlgItem(dlg, IDC_PROGRESS_TEXT)) != Line(0))
      return std::string("the dialog does not say that nothing is copied");
    return std::string();
  };
}

std::vector<Step> Tour();

const Entry kEntry = {"progress", "&Progress...", Open, Tour};

std::vector<Step> Tour() {
  return {
      OpenStep(kEntry, "dialog", "the progress dialog opens at 0%, its timer running", Opened()),
      {"quarter", "half a second: five ticks, 50 files, 25%", [] { zeptal::AdvanceClock(500); },
       Shows(50)},
      {"escape", "Escape leaves the dialog as it is; a second on, 150 files, 75%",
       [] {
         Press(VK_ESCAPE);
         zeptal::AdvanceClock(1000);
       },
       Shows(150)},
      {"done", "another half second: all 200 files, and the dialog closes itself",
       [] { zeptal::AdvanceClock(500); },
       [] {
         if (Dlg()) return std::string("the progress dialog is still there");
         return ResultIs("200 files copied")();
       }},
  };
}

}  // namespace

const Entry& ProgressEntry() {
  return kEntry;
}

}  // namespace gallery
