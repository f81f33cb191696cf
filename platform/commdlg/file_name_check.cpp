// OK in a file dialog: what the user typed or chose in the name field. A folder is entered, a
// pattern (with a folder or without) becomes the filter, and a file name is checked under the
// client's flags, written to the client's record, offered to the hook and, when all agree,
// the dialog ends.
#include <algorithm>
#include <cstring>
#include <string>

#include "file_dialog_run.h"

namespace zeptal::commdlg {

namespace {

std::string Trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// The messages carry the dialog's caption.
std::string Caption(const FileDialogRun& run) {
  char caption[128] = "";
  GetWindowText(run.dialog, caption, sizeof caption);
  return caption;
}

void Tell(FileDialogRun& run, const std::string& text, UINT type = MB_OK | MB_ICONEXCLAMATION) {
  MessageBox(run.dialog, text.c_str(), Caption(run).c_str(), type);
}

void BackToName(FileDialogRun& run) {
  if (HWND edit = GetDlgItem(run.dialog, FD_FILENAME)) {
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
  }
}

// The type chosen in the types list, from 1.
DWORD ChosenType(FileDialogRun& run) {
  HWND combo = GetDlgItem(run.dialog, FD_TYPES);
  auto i = combo ? SendMessage(combo, CB_GETCURSEL, 0, 0) : -1;
  return i >= 0 ? static_cast<DWORD>(i) + 1 : run.ofn->nFilterIndex;
}

// The chosen file into the client's record. FALSE when its buffer is too small: the dialog then
// ends with the error, as the caller cannot take the name.
bool WriteResult(FileDialogRun& run, const std::string& path) {
  OPENFILENAME& ofn = *run.ofn;
  if (ofn.lpstrFile == nullptr || path.size() + 1 > ofn.nMaxFile) {
    if (ofn.lpstrFile != nullptr && ofn.nMaxFile >= 2) {
      auto need = static_cast<WORD>(std::min<std::size_t>(path.size() + 1, 0xFFFF));
      std::memcpy(ofn.lpstrFile, &need, sizeof need);
    }
    run.error = FNERR_BUFFERTOOSMALL;
    return false;
  }
  std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
  std::size_t name_at = path.rfind('/') + 1;
  std::size_t dot = path.rfind('.');
  ofn.nFileOffset = static_cast<UINT>(name_at);
  ofn.nFileExtension =
      static_cast<UINT>(dot != std::string::npos && dot > name_at ? dot + 1 : path.size());
  if (ofn.lpstrFileTitle != nullptr && ofn.nMaxFileTitle > 0) {
    std::string title = path.substr(name_at);
    std::size_t n = std::min<std::size_t>(title.size(), ofn.nMaxFileTitle - 1);
    std::memcpy(ofn.lpstrFileTitle, title.data(), n);
    ofn.lpstrFileTitle[n] = '\0';
  }
  HWND box = GetDlgItem(run.dialog, FD_READONLY);
  bool read_only = box && SendMessage(box, BM_GETCHECK, 0, 0) != 0;
  ofn.Flags = read_only ? (ofn.Flags | OFN_READONLY) : (ofn.Flags & ~OFN_READONLY);
  ofn.nFilterIndex = ChosenType(run);
  return true;
}

}  // namespace

std::string NameTyped(const FileDialogRun& run) {
  HWND edit = GetDlgItem(run.dialog, FD_FILENAME);
  if (!edit) return {};
  auto length = SendMessage(edit, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(std::min<LRESULT>(length, 0xFFFE)) + 1, '\0');
  auto got = SendMessage(edit, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                         reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(got, 0, length)));
  return text;
}

void ConfirmName(FileDialogRun& run) {
  HWND dlg = run.dialog;
  // Enter in the folder list opens the folder selected there.
  HWND folders = GetDlgItem(dlg, FD_DIRLIST);
  if (folders && GetFocus() == folders) {
    auto sel = SendMessage(folders, LB_GETCURSEL, 0, 0);
    if (sel >= 0) EnterFolder(run, FolderOfItem(run, static_cast<int>(sel)));
    return;
  }
  std::string name = Trimmed(NameTyped(run));
  if (name.empty()) {
    MessageBeep(0);
    return;
  }
  const DWORD flags = run.ofn->Flags;
  if (HasWildcards(name)) {
    // A pattern: its folder part is entered, the rest lists the files.
    std::string pattern = NameOf(name);
    if (name.find('/') != std::string::npos) {
      std::string folder = Absolute(FolderOf(name));
      if (!IsFolder(folder) || !EnterFolder(run, folder)) {
        Tell(run, name + "\nPath not found.\nCheck that the path is right.");
        BackToName(run);
        return;
      }
    }
    if (HasWildcards(FolderOf(name))) {
      Tell(run, name + "\nThis is not a valid file name.");
      BackToName(run);
      return;
    }
    run.patterns = pattern;
    SetDlgItemText(dlg, FD_FILENAME, pattern.c_str());
    FillFiles(run);
    BackToName(run);
    return;
  }
  std::string path = Absolute(name);
  if (IsFolder(path)) {
    // A folder: entered, and the name field shows the patterns again.
    if (!EnterFolder(run, path)) {
      Tell(run, name + "\nAccess denied.");
    } else {
      SetDlgItemText(dlg, FD_FILENAME, run.patterns.c_str());
    }
    BackToName(run);
    return;
  }
  if (!IsFolder(FolderOf(path)) && (flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST))) {
    Tell(run, name + "\nPath not found.\nCheck that the path is right.");
    BackToName(run);
    return;
  }
  // A name without an extension takes the default one, unless a file of that name exists.
  const char* ext = run.ofn->lpstrDefExt;
  if (ext && *ext && NameOf(path).find('.') == std::string::npos && !IsFile(path))
    path += std::string(".") + ext;
  bool exists = IsFile(path);
  if (!exists && (flags & OFN_FILEMUSTEXIST)) {
    Tell(run, NameOf(path) + "\nFile not found.\nCheck that the file name is right.");
    BackToName(run);
    return;
  }
  if (exists && run.save && (flags & OFN_OVERWRITEPROMPT)) {
    if (MessageBox(dlg, (path + " already exists.\nDo you want to replace it?").c_str(),
                   Caption(run).c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
      BackToName(run);
      return;
    }
  }
  if (!WriteResult(run, path)) {
    EndDialog(dlg, IDCANCEL);
    return;
  }
  if ((flags & OFN_ENABLEHOOK) && run.ofn->lpfnHook &&
      run.ofn->lpfnHook(dlg, run.file_ok_message, 0, reinterpret_cast<LPARAM>(run.ofn)))
    return;  // the hook refused the name: the dialog stays
  EndDialog(dlg, IDOK);
}

}  // namespace zeptal::commdlg
