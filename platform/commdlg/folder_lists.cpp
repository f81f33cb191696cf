// The lists of the file dialogs, filled from the current folder: the files that match the
// type, the folders from the root down to the current one and those below it, the drives and
// the types of the filter.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "file_dialog_run.h"

namespace zeptal::commdlg {

namespace {

// As the index of an insert message this is the 16-bit -1, which appends. LB_INSERTSTRING leaves
// items where they are put even in a list with LBS_SORT, as the default template's lists have, so
// the order made here is the order shown.
constexpr WPARAM kAtEnd = 0xFFFF;

// Ignores case. Names that differ only in case compare equal, so their order among themselves is
// not fixed. The casts matter because tolower is undefined for a negative char, as in names with
// bytes above 127.
bool ByName(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) <
           std::tolower(static_cast<unsigned char>(y));
  });
}

// The names in the folder: the subfolders, or the files; hidden names (a leading dot) left out.
std::vector<std::string> Names(const std::string& folder, bool folders) {
  std::vector<std::string> names;
  // A folder that cannot be read gives an empty list, the same as one with nothing in it.
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      // The leading dot also takes out "." and "..", so the folder list never offers them as
      // subfolders.
      if (name.empty() || name[0] == '.') continue;
      std::string full = folder + (folder.back() == '/' ? "" : "/") + name;
      struct stat st {};
      // stat follows links, so a link to a folder is listed as a folder, and a link whose target
      // is gone is left out.
      if (stat(full.c_str(), &st) != 0) continue;
      // Sockets, pipes and devices are neither kind and appear in no list.
      if (folders ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)) names.push_back(name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end(), ByName);
  return names;
}

// Item i of a combo box's list.
std::string ComboText(HWND combo, int i) {
  // The length leaves out the terminating null, but the copy writes it: hence one byte more in the
  // buffer, cut off again afterwards. A negative length means there is no such item.
  auto length = SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
  if (length < 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// The folders from the root down to the current one: the root itself, then one part each.
std::vector<std::string> PathDown(const std::string& root, const std::string& folder) {
  // With root "/home" and folder "/home/work/src" the parts are "/home", "work", "src"; with root
  // "/" and folder "/usr/lib" they are "/", "usr", "lib". The root is always there, so the result
  // is never empty.
  std::vector<std::string> parts{root};
  std::string rest = folder.size() > root.size() ? folder.substr(root.size()) : "";
  std::size_t at = 0;
  while (at < rest.size()) {
    std::size_t end = rest.find('/', at);
    if (end == std::string::npos) end = rest.size();
    // Below a root other than "/" the rest begins with a slash, and the empty part before it is
    // dropped here.
    if (end > at) parts.push_back(rest.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

}  // namespace

void FillFiles(FileDialogRun& run) {
  HWND list = GetDlgItem(run.dialog, FD_FILELIST);
  if (!list) return;
  // Drawing is off while the list is rebuilt, so it does not flicker item by item. It has to be
  // turned on again and the list invalidated, or the new items would not show.
  SendMessage(list, WM_SETREDRAW, FALSE, 0);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  for (const std::string& name : Names(CurrentFolder(), false))
    if (MatchesAny(run.patterns, name))
      SendMessage(list, LB_INSERTSTRING, kAtEnd, reinterpret_cast<LPARAM>(name.c_str()));
  SendMessage(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// The open folders go in first, from the root down, so that an open folder's index equals its
// depth. FolderOfItem relies on this. For "/usr/lib" under root "/", items 0 to 2 are "/", "usr"
// and "lib", and the subfolders follow from item 3, all at depth 3.
void FillFolders(FileDialogRun& run) {
  std::string folder = CurrentFolder();
  if (HWND path = GetDlgItem(run.dialog, FD_PATH)) SetWindowText(path, folder.c_str());
  HWND list = GetDlgItem(run.dialog, FD_DIRLIST);
  if (!list) return;
  SendMessage(list, WM_SETREDRAW, FALSE, 0);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  std::vector<std::string> down = PathDown(RootOf(folder, Roots()), folder);
  WORD depth = 0;
  for (const std::string& part : down) {
    auto i = SendMessage(list, LB_INSERTSTRING, kAtEnd, reinterpret_cast<LPARAM>(part.c_str()));
    // A negative index means the insert failed, and there is no item to take the data.
    if (i >= 0)
      SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(i), MAKELONG(depth, kOpenFolder));
    ++depth;
  }
  // The last open folder is the current one; down holds at least the root, so this cannot go below
  // 0.
  auto current = static_cast<WPARAM>(down.size() - 1);
  for (const std::string& name : Names(folder, true)) {
    auto i = SendMessage(list, LB_INSERTSTRING, kAtEnd, reinterpret_cast<LPARAM>(name.c_str()));
    if (i >= 0)
      SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(i), MAKELONG(depth, kClosedFolder));
  }
  SendMessage(list, LB_SETCURSEL, current, 0);
  SendMessage(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// Works only while the list still shows the current folder, as the path is built again from
// CurrentFolder and not kept in the items. An empty result means no such item, and EnterFolder
// refuses it.
std::string FolderOfItem(FileDialogRun& run, int item) {
  HWND list = GetDlgItem(run.dialog, FD_DIRLIST);
  if (!list || item < 0) return {};
  auto data = static_cast<DWORD>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(item), 0));
  std::string folder = CurrentFolder();
  std::vector<std::string> down = PathDown(RootOf(folder, Roots()), folder);
  if (HIWORD(data) == kOpenFolder) {
    // An open folder: the path down to it.
    std::string path = down[0];
    // For "/home/work/src" under root "/home", item 1 gives "/home/work". A root of "/" already
    // ends in the slash, so none is added.
    for (int i = 1; i <= item && i < static_cast<int>(down.size()); ++i)
      path += (path.back() == '/' ? "" : "/") + down[static_cast<std::size_t>(i)];
    return path;
  }
  // A closed folder lies directly below the current one, so its text is all that has to be added.
  auto length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(item), 0);
  if (length < 0) return {};
  std::string name(static_cast<std::size_t>(length) + 1, '\0');
  SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(name.data()));
  name.resize(static_cast<std::size_t>(length));
  return folder + (folder.back() == '/' ? "" : "/") + name;
}

void FillDrives(FileDialogRun& run) {
  HWND combo = GetDlgItem(run.dialog, FD_DRIVES);
  if (!combo) return;
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  std::vector<std::string> roots = Roots();
  // RootOf gives back one of these same strings or "/", so a plain comparison finds the item. If
  // "/" is the answer but not in the list, no drive is selected.
  std::string current = RootOf(CurrentFolder(), roots);
  for (const std::string& root : roots) {
    auto i = SendMessage(combo, CB_INSERTSTRING, kAtEnd, reinterpret_cast<LPARAM>(root.c_str()));
    if (i >= 0 && root == current) SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  }
}

// The drive chosen in the drive list: its folder becomes current unless the current folder is
// on it already.
void ChangeDrive(FileDialogRun& run) {
  HWND combo = GetDlgItem(run.dialog, FD_DRIVES);
  auto i = combo ? SendMessage(combo, CB_GETCURSEL, 0, 0) : -1;
  if (i >= 0) {
    std::string root = ComboText(combo, static_cast<int>(i));
    // EnterFolder has already refreshed the lists when it succeeds. When it fails, the Refresh
    // below also sets the drive list back to the drive that is still current.
    if (!root.empty() && root != RootOf(CurrentFolder(), Roots()) && EnterFolder(run, root)) return;
  }
  Refresh(run);
}

// The filter is pairs of strings, a label and its patterns, closed by an empty string; without
// that end the loop would run past the buffer. With "Text", "*.txt", "C", "*.c;*.h", index 1 gives
// "*.c;*.h", and an index past the end, such as 5, gives the first patterns, "*.txt".
std::string FilterPatterns(const OPENFILENAME& ofn, DWORD index) {
  const char* p = ofn.lpstrFilter;
  if (p == nullptr || *p == '\0') return "*.*";
  std::string first;
  for (DWORD i = 0; *p; ++i) {
    const char* patterns = p + std::char_traits<char>::length(p) + 1;
    if (*patterns == '\0') break;
    if (i == 0) first = patterns;
    if (i == index) return patterns;
    p = patterns + std::char_traits<char>::length(patterns) + 1;
  }
  return first.empty() ? "*.*" : first;
}

// Walks the pairs just as FilterPatterns does and stops at the same places, so an item's index
// here is the index to pass there. Only the labels are shown.
void FillTypes(FileDialogRun& run) {
  HWND combo = GetDlgItem(run.dialog, FD_TYPES);
  if (!combo) return;
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  const char* p = run.ofn->lpstrFilter;
  if (p == nullptr) return;
  int count = 0;
  while (*p) {
    const char* patterns = p + std::char_traits<char>::length(p) + 1;
    if (*patterns == '\0') break;
    SendMessage(combo, CB_INSERTSTRING, kAtEnd, reinterpret_cast<LPARAM>(p));
    ++count;
    p = patterns + std::char_traits<char>::length(patterns) + 1;
  }
  // The client counts types from 1, and 0 is taken as the first. With two types, 2 selects item 1,
  // while 3 is out of range and falls back to item 0, as FilterPatterns does.
  DWORD index = run.ofn->nFilterIndex > 0 ? run.ofn->nFilterIndex - 1 : 0;
  if (static_cast<int>(index) >= count) index = 0;
  SendMessage(combo, CB_SETCURSEL, index, 0);
}

void Refresh(FileDialogRun& run) {
  FillFolders(run);
  FillDrives(run);
  FillFiles(run);
}

// chdir moves the whole process, and each list reads the folder from there, so it must come before
// Refresh. When it fails, the lists and the current folder stay as they were.
bool EnterFolder(FileDialogRun& run, const std::string& folder) {
  if (folder.empty() || chdir(folder.c_str()) != 0) return false;
  Refresh(run);
  // The folder list's selection is now the folder entered: the hook hears of it.
  if (HWND list = GetDlgItem(run.dialog, FD_DIRLIST)) {
    // Read after Refresh, since FillFolders sets this selection; earlier it would be an item of
    // the previous folder's list.
    auto sel = SendMessage(list, LB_GETCURSEL, 0, 0);
    SendMessage(run.dialog, run.sel_change_message, FD_DIRLIST,
                MAKELPARAM(static_cast<WORD>(sel), CD_LBSELCHANGE));
  }
  return true;
}

}  // namespace zeptal::commdlg
