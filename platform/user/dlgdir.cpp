// DlgDirList and DlgDirSelect: a dialog's file list over LB_DIR (or a combo box's over CB_DIR),
// and the name chosen in it.
#include <zeptal/platform/user/dlgdir.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include <zeptal/platform/user/combobox.h>
#include <zeptal/platform/user/dialog.h>
#include <zeptal/platform/user/listbox.h>
#include <zeptal/platform/user/window.h>

namespace {

// Fills a dialog's list box or combo box with directory entries and reads back the chosen one.
// Both control kinds share DirList and DirSelect, which differ only by the message table passed
// in. DirList moves the process's working directory to the requested folder and then sends the
// bare pattern to the control. DirSelect strips the brackets that mark a folder entry.
bool IsFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Current() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? buffer : "";
}

// Cuts text to room - 1 characters and always terminates it: "abcdef" with room 4 gives "abc". A
// null buffer or zero room is left untouched.
void CopyOut(LPSTR out, std::size_t room, const std::string& text) {
  if (out == nullptr || room == 0) return;
  std::size_t n = text.size() < room ? text.size() : room - 1;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

// The messages of the list kind: reset, fill, selection, text length and text.
struct ListMessages {
  UINT reset, dir, cursel, textlen, text;
};
constexpr ListMessages kListBox{LB_RESETCONTENT, LB_DIR, LB_GETCURSEL, LB_GETTEXTLEN, LB_GETTEXT};
constexpr ListMessages kComboBox{CB_RESETCONTENT, CB_DIR, CB_GETCURSEL, CB_GETLBTEXTLEN,
                                 CB_GETLBTEXT};

BOOL DirList(const ListMessages& m, HWND dialog, LPSTR pathPattern, std::int16_t idList,
             std::int16_t idStatic, UINT type) {
  std::string typed = pathPattern && *pathPattern ? pathPattern : "*.*";
  std::string folder, pattern;
  bool wild = typed.find_first_of("*?") != std::string::npos;
  // A plain folder name lists everything in it; "docs" becomes folder "docs" with pattern "*.*"
  // when that folder exists.
  if (!wild && IsFolder(typed)) {
    folder = typed;
    pattern = "*.*";
  } else {
    std::size_t slash = typed.rfind('/');
    if (slash != std::string::npos) folder = slash == 0 ? "/" : typed.substr(0, slash);
    pattern = slash == std::string::npos ? typed : typed.substr(slash + 1);
    if (pattern.empty()) pattern = "*.*";
  }
  // The change of directory outlasts the call and comes before the control is looked up, so a
  // missing list returns FALSE with the directory already changed.
  if (!folder.empty() && (!IsFolder(folder) || chdir(folder.c_str()) != 0)) return FALSE;
  // The caller's buffer is rewritten with the pattern alone and must have room for 260 characters,
  // whatever the length of the text passed in.
  if (pathPattern) CopyOut(pathPattern, 260, pattern);
  if (idList != 0) {
    HWND list = GetDlgItem(dialog, idList);
    if (!list) return FALSE;
    SendMessage(list, m.reset, 0, 0);
    SendMessage(list, m.dir, type & ~DDL_POSTMSGS, reinterpret_cast<LPARAM>(pattern.c_str()));
  }
  if (idStatic != 0) SetDlgItemText(dialog, idStatic, Current().c_str());
  return TRUE;
}

BOOL DirSelect(const ListMessages& m, HWND dialog, LPSTR string, std::int16_t count,
               std::int16_t idList) {
  std::size_t room = count > 0 ? static_cast<std::size_t>(count) : 0;
  // Emptied first, so every failure below leaves an empty string.
  CopyOut(string, room, "");
  HWND list = GetDlgItem(dialog, idList);
  if (!list) return FALSE;
  auto sel = SendMessage(list, m.cursel, 0, 0);
  if (sel < 0) return FALSE;
  auto length = SendMessage(list, m.textlen, static_cast<WPARAM>(sel), 0);
  if (length < 0) return FALSE;
  // One character more than the length leaves room for the terminator, which the resize drops
  // again.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessage(list, m.text, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  // "[src]" becomes "src/" and "[-a-]" becomes "a/"; the closing slash lets a pattern be appended
  // directly.
  bool folder = text.size() >= 2 && text.front() == '[' && text.back() == ']';
  if (folder) {
    text = text.substr(1, text.size() - 2);
    if (text.size() >= 2 && text.front() == '-' && text.back() == '-')
      text = text.substr(1, text.size() - 2);  // a root
    if (text.empty() || text.back() != '/') text += '/';
  }
  CopyOut(string, room, text);
  // FALSE covers both a plain file and a failure; only the copied text tells them apart.
  return folder ? TRUE : FALSE;
}

}  // namespace

BOOL DlgDirList(HWND dialog, LPSTR pathPattern, std::int16_t idList, std::int16_t idStatic,
                UINT type) {
  return DirList(kListBox, dialog, pathPattern, idList, idStatic, type);
}

BOOL DlgDirListComboBox(HWND dialog, LPSTR pathPattern, std::int16_t idComboBox,
                        std::int16_t idStatic, UINT type) {
  return DirList(kComboBox, dialog, pathPattern, idComboBox, idStatic, type);
}

BOOL DlgDirSelectEx(HWND dialog, LPSTR string, std::int16_t count, std::int16_t idList) {
  return DirSelect(kListBox, dialog, string, count, idList);
}

// Without a count, the buffer must hold 128 characters, terminator included.
BOOL DlgDirSelect(HWND dialog, LPSTR string, std::int16_t idList) {
  return DirSelect(kListBox, dialog, string, 128, idList);
}

BOOL DlgDirSelectComboBoxEx(HWND dialog, LPSTR string, std::int16_t count,
                            std::int16_t idComboBox) {
  return DirSelect(kComboBox, dialog, string, count, idComboBox);
}

BOOL DlgDirSelectComboBox(HWND dialog, LPSTR string, std::int16_t idComboBox) {
  return DirSelect(kComboBox, dialog, string, 128, idComboBox);
}
