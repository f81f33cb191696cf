// GetOpenFileName and GetSaveFileName: the dialog's procedure, the hook and the run around it.
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>

#include "file_dialog_run.h"

namespace zeptal::commdlg {

namespace {

// Run clears this on entry and sets it again on its way out, and both public calls share it.
DWORD last_error = 0;

// The runs open now, by dialog; the one being made has no window yet.
std::map<HWND, FileDialogRun*>& Runs() {
  static std::map<HWND, FileDialogRun*> runs;
  return runs;
}
FileDialogRun* pending = nullptr;

// Finds the run of a dialog, binding the pending one on the first message from a dialog not in the
// map. RunDialog has not returned by then, so this is where run.dialog gets its window. Clearing
// pending keeps a second dialog from claiming the same run. Null means the message belongs to no
// open run.
FileDialogRun* RunOf(HWND dialog) {
  auto it = Runs().find(dialog);
  if (it != Runs().end()) return it->second;
  if (pending != nullptr) {
    pending->dialog = dialog;
    Runs()[dialog] = pending;
    FileDialogRun* run = pending;
    pending = nullptr;
    return run;
  }
  return nullptr;
}

bool Hooked(const FileDialogRun& run) {
  return (run.ofn->Flags & OFN_ENABLEHOOK) && run.ofn->lpfnHook != nullptr;
}

// The buffer has one character more than the text for the terminator that LB_GETTEXT writes: a
// name of 5 characters needs 6, and the resize then drops the extra one. A negative length, for an
// item that does not exist, gives an empty string.
std::string ItemText(HWND list, int item) {
  auto length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(item), 0);
  if (length < 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

void Initialise(FileDialogRun& run) {
  OPENFILENAME& ofn = *run.ofn;
  HWND dlg = run.dialog;
  // The template's caption stays unless the client gives one.
  if (ofn.lpstrTitle) SetWindowText(dlg, ofn.lpstrTitle);
  // nFilterIndex counts from 1 and FilterPatterns from 0: 2 becomes 1, while 0 and 1 both give the
  // first filter.
  DWORD index = ofn.nFilterIndex > 0 ? ofn.nFilterIndex - 1 : 0;
  run.patterns = FilterPatterns(ofn, index);
  FillTypes(run);
  Refresh(run);
  // The start name lies within the client's buffer, whether or not it ends there.
  std::string name;
  if (ofn.lpstrFile && ofn.nMaxFile > 0)
    name.assign(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile));
  if (name.empty()) name = run.patterns;
  if (HWND edit = GetDlgItem(dlg, FD_FILENAME)) {
    SetWindowText(edit, name.c_str());
    // Selects the whole text, so that the first key typed replaces it.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
  }
  if (HWND box = GetDlgItem(dlg, FD_READONLY)) {
    if (ofn.Flags & OFN_HIDEREADONLY) ShowWindow(box, SW_HIDE);
    SendMessage(box, BM_SETCHECK, (ofn.Flags & OFN_READONLY) ? 1 : 0, 0);
  }
  if (HWND help = GetDlgItem(dlg, FD_HELP); help && !(ofn.Flags & OFN_SHOWHELP))
    ShowWindow(help, SW_HIDE);
}

// A new type: its patterns list the files, and a pattern in the name field follows it.
void ChangeType(FileDialogRun& run) {
  // The combo's index already counts from 0, so it needs no shift here. A name without wildcards,
  // such as REPORT.TXT, survives the change of type.
  HWND combo = GetDlgItem(run.dialog, FD_TYPES);
  auto i = combo ? SendMessage(combo, CB_GETCURSEL, 0, 0) : -1;
  if (i < 0) return;
  run.patterns = FilterPatterns(*run.ofn, static_cast<DWORD>(i));
  std::string name = NameTyped(run);
  if (name.empty() || HasWildcards(name))
    SetDlgItemText(run.dialog, FD_FILENAME, run.patterns.c_str());
  FillFiles(run);
}

void Command(FileDialogRun& run, WORD id, WORD code) {
  HWND dlg = run.dialog;
  switch (id) {
    case IDOK:
      ConfirmName(run);
      return;
    case IDCANCEL:
      EndDialog(dlg, IDCANCEL);
      return;
    case FD_HELP:
      if (run.ofn->hwndOwner)
        SendMessage(run.ofn->hwndOwner, RegisterWindowMessage(HELPMSGSTRING), dlg.Value(),
                    reinterpret_cast<LPARAM>(run.ofn));
      return;
    case FD_FILELIST: {
      HWND list = GetDlgItem(dlg, FD_FILELIST);
      auto sel = SendMessage(list, LB_GETCURSEL, 0, 0);
      if (sel < 0) return;
      if (code == LBN_SELCHANGE) {
        // The name field is set before the message goes out, so a hook that reads it there finds
        // the new name.
        SetDlgItemText(dlg, FD_FILENAME, ItemText(list, static_cast<int>(sel)).c_str());
        // Sent to the dialog itself, so it comes back through FileDialogProc and reaches the hook.
        // The low word is the item's index, the high word the kind of change.
        SendMessage(dlg, run.sel_change_message, FD_FILELIST,
                    MAKELPARAM(static_cast<WORD>(sel), CD_LBSELCHANGE));
      } else if (code == LBN_DBLCLK) {
        SetDlgItemText(dlg, FD_FILENAME, ItemText(list, static_cast<int>(sel)).c_str());
        ConfirmName(run);
      }
      return;
    }
    case FD_DIRLIST: {
      HWND list = GetDlgItem(dlg, FD_DIRLIST);
      auto sel = SendMessage(list, LB_GETCURSEL, 0, 0);
      if (sel < 0) return;
      // A single click only notifies the hook; the folder is entered on a double click.
      if (code == LBN_SELCHANGE)
        SendMessage(dlg, run.sel_change_message, FD_DIRLIST,
                    MAKELPARAM(static_cast<WORD>(sel), CD_LBSELCHANGE));
      else if (code == LBN_DBLCLK)
        EnterFolder(run, FolderOfItem(run, static_cast<int>(sel)));
      return;
    }
    case FD_TYPES:
      if (code == CBN_SELCHANGE) ChangeType(run);
      return;
    case FD_DRIVES:
      if (code == CBN_SELCHANGE || code == CBN_CLOSEUP) ChangeDrive(run);
      return;
    default:
      return;
  }
}

// The hook sees each message before the dialog's own handling, and a nonzero answer ends it there.
// WM_INITDIALOG is the exception: the controls are filled first, so that the hook can change them,
// and it gets the OPENFILENAME in lParam.
BOOL FileDialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  FileDialogRun* run = RunOf(dlg);
  if (run == nullptr) return FALSE;
  if (msg == WM_INITDIALOG) {
    Initialise(*run);
    if (Hooked(*run))
      return static_cast<BOOL>(
          run->ofn->lpfnHook(dlg, msg, wParam, reinterpret_cast<LPARAM>(run->ofn)));
    return TRUE;
  }
  if (Hooked(*run) && run->ofn->lpfnHook(dlg, msg, wParam, lParam)) return TRUE;
  switch (msg) {
    case WM_MEASUREITEM:
      MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_DRAWITEM:
      DrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND:
      Command(*run, static_cast<WORD>(wParam), HIWORD(static_cast<DWORD>(lParam)));
      return TRUE;
    case WM_NCDESTROY:
      Runs().erase(dlg);
      return FALSE;
    default:
      return FALSE;
  }
}

BOOL Run(OPENFILENAME* ofn, bool save) {
  last_error = 0;
  if (ofn == nullptr || ofn->lStructSize != sizeof(OPENFILENAME)) {
    last_error = CDERR_STRUCTSIZE;
    return FALSE;
  }
  if ((ofn->Flags & OFN_ENABLEHOOK) && ofn->lpfnHook == nullptr) {
    last_error = CDERR_NOHOOK;
    return FALSE;
  }
  FileDialogRun run;
  run.ofn = ofn;
  run.save = save;
  // Taken before the chdir below, which moves the whole process; OFN_NOCHANGEDIR returns here at
  // the end.
  run.initial_folder = CurrentFolder();
  run.file_ok_message = RegisterWindowMessage(FILEOKSTRING);
  run.sel_change_message = RegisterWindowMessage(LBSELCHSTRING);
  if (ofn->lpstrInitialDir && *ofn->lpstrInitialDir && IsFolder(ofn->lpstrInitialDir)) {
    if (chdir(ofn->lpstrInitialDir) != 0) {
      // The initial folder cannot be entered: the dialog starts where the process is.
    }
  }
  FileDialogRun* outer = pending;
  pending = &run;
  std::int16_t result = RunDialog(run, &FileDialogProc);
  // Still set when no message ever reached the procedure. It would then point to a local that is
  // about to go.
  if (pending == &run) pending = outer;
  // A hook that answers WM_NCDESTROY with nonzero keeps the procedure from erasing the entry, so
  // it is erased here too.
  if (run.dialog) Runs().erase(run.dialog);
  if (ofn->Flags & OFN_NOCHANGEDIR) {
    if (chdir(run.initial_folder.c_str()) != 0) {
      // The folder left has gone meanwhile: the process stays where the user went.
    }
  }
  if (result == -1) {
    last_error = (ofn->Flags & OFN_ENABLETEMPLATE) ? CDERR_NOTEMPLATE : CDERR_INITIALIZATION;
    return FALSE;
  }
  last_error = run.error;
  // An OK with an error recorded in the run still counts as failure.
  return result == IDOK && run.error == 0;
}

}  // namespace

}  // namespace zeptal::commdlg

BOOL GetOpenFileName(OPENFILENAME* ofn) {
  return zeptal::commdlg::Run(ofn, false);
}

BOOL GetSaveFileName(OPENFILENAME* ofn) {
  return zeptal::commdlg::Run(ofn, true);
}

// Keeps its value until the next open or save call. After a FALSE result, 0 means that no error
// was recorded, as when the user cancels.
DWORD CommDlgExtendedError() {
  return zeptal::commdlg::last_error;
}
