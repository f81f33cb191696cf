// AfxMessageBox on USER's MessageBox.
#include <zeptal/framework/message_box.h>

#include <zeptal/platform/kernel/tasks.h>
#include <zeptal/platform/user.h>
#include <zeptal/framework/app.h>
#include <zeptal/framework/module.h>

namespace {

// The window the box belongs to: the task's active window, else its main window.
HWND Owner() {
  HWND active = ::GetActiveWindow();
  // The active window counts only if it belongs to the current task, so the box is not owned by
  // another application's window.
  if (active != 0 && ::GetWindowTask(active) == GetCurrentTask()) return active;
  return zeptal::GetTaskMainWindow(GetCurrentTask());
}

}  // namespace

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT) {
  // An icon the caller chose is kept; otherwise MB_YESNO, for example, gains MB_ICONQUESTION.
  if ((nType & MB_ICONMASK) == 0) {
    switch (nType & MB_TYPEMASK) {
      case MB_OK:
      case MB_OKCANCEL:
        nType |= MB_ICONEXCLAMATION;
        break;
      case MB_YESNO:
      case MB_YESNOCANCEL:
        nType |= MB_ICONQUESTION;
        break;
      default:
        break;
    }
  }
  LPCSTR caption = AfxGetAppName();
  return ::MessageBox(Owner(), lpszText ? lpszText : "", caption ? caption : "", nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  char text[256];
  // When no string is loaded, 0 is returned and no box appears.
  if (AfxLoadString(nIDPrompt, text, sizeof text) == 0) return 0;
  // A help ID of -1 stands for the prompt's own ID.
  return AfxMessageBox(text, nType, nIDHelp == UINT(-1) ? nIDPrompt : nIDHelp);
}
