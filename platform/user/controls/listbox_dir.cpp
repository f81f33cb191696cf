// LB_DIR: the names in a folder that match a pattern ("*.*", "/some/folder/*.txt", a folder
// alone for all of it), files of the kinds asked for, then folders as "[name]" (with "[..]"
// below the root), then the roots a user can choose as "[-root-]": "/", the home folder and
// those of ZEPTAL_DRIVES (separated by ':'), or "/" and the drives the system was given.
// Names are matched without regard to case, and each kind is added in the order of its names.
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include <zeptal/platform/system.h>

#include "listbox_state.h"

namespace zeptal::user::controls {

namespace {

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool HasWildcard(const std::string& s) {
  return s.find_first_of("*?") != std::string::npos;
}

// "*.*" means every name, with a dot or without, as it did. Only * and ? are wildcards: a
// bracket or a backslash in a pattern stands for itself, as names here may hold them.
bool Matches(const std::string& pattern, const std::string& name) {
  if (pattern == "*.*" || pattern == "*") return true;
  std::string literal;
  for (char ch : pattern) literal += ch == '[' ? std::string("[[]") : std::string(1, ch);
  return fnmatch(literal.c_str(), name.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) == 0;
}

bool ByName(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) <
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

LRESULT ListDirectory(HWND hwnd, UINT attrs, const char* wanted) {
  std::string path = wanted && *wanted ? wanted : "*.*";
  std::string folder, pattern;
  if (!HasWildcard(path) && IsDirectory(path)) {
    folder = path;
    pattern = "*.*";
  } else {
    std::size_t slash = path.rfind('/');
    folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    pattern = slash == std::string::npos ? path : path.substr(slash + 1);
    if (pattern.empty()) pattern = "*.*";
  }
  std::vector<std::string> files, folders;
  bool exclusive = (attrs & DDL_EXCLUSIVE) != 0;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name == ".") continue;
      std::string full = folder + (folder.back() == '/' ? "" : "/") + name;
      struct stat st {};
      if (stat(full.c_str(), &st) != 0) continue;
      if (S_ISDIR(st.st_mode)) {
        if (!(attrs & DDL_DIRECTORY)) continue;
        bool parent = name == "..";
        if (parent && folder == "/") continue;
        if (!parent && name[0] == '.' && !(attrs & DDL_HIDDEN)) continue;
        folders.push_back("[" + name + "]");
        continue;
      }
      if (!S_ISREG(st.st_mode) || !Matches(pattern, name)) continue;
      // A file shows when each of its kinds is asked for; with DDL_EXCLUSIVE only files of
      // a kind asked for show, not the plain ones.
      bool hidden = name[0] == '.';
      bool read_only = access(full.c_str(), W_OK) != 0;
      bool wanted = (!hidden || (attrs & DDL_HIDDEN)) && (!read_only || (attrs & DDL_READONLY));
      if (exclusive)
        wanted = wanted && ((hidden && (attrs & DDL_HIDDEN)) ||
                            (read_only && (attrs & DDL_READONLY)) || (attrs & DDL_ARCHIVE));
      if (wanted) files.push_back(name);
    }
    closedir(d);
  } else if (!(attrs & DDL_DRIVES)) {
    return LB_ERR;
  }
  std::sort(files.begin(), files.end(), ByName);
  std::sort(folders.begin(), folders.end(), ByName);
  std::vector<std::string> names = files;
  names.insert(names.end(), folders.begin(), folders.end());
  if (attrs & DDL_DRIVES)
    for (const std::string& root : zeptal::DriveRoots()) names.push_back("[-" + root + "-]");
  LRESULT last = LB_ERR;
  for (const std::string& name : names) {
    LRESULT r = SendMessage(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    if (r == LB_ERRSPACE) return LB_ERRSPACE;
    if (r >= 0) last = r;
    if (!IsWindow(hwnd)) return LB_ERR;
  }
  return last;
}

}  // namespace zeptal::user::controls

namespace zeptal {

std::vector<std::string> DriveRoots() {
  std::vector<std::string> roots{"/"};
  // A system given drives of its own lists those alone.
  if (System* system = System::Current(); system && !system->Options().drives.empty()) {
    for (const std::string& root : system->Options().drives)
      if (!root.empty() && user::controls::IsDirectory(root) &&
          std::find(roots.begin(), roots.end(), root) == roots.end())
        roots.push_back(root);
    return roots;
  }
  if (const char* home = std::getenv("HOME"); home && *home) roots.emplace_back(home);
  if (const char* more = std::getenv("ZEPTAL_DRIVES"); more && *more) {
    std::string list = more;
    std::size_t start = 0;
    while (start <= list.size()) {
      std::size_t end = list.find(':', start);
      if (end == std::string::npos) end = list.size();
      std::string root = list.substr(start, end - start);
      if (!root.empty() && user::controls::IsDirectory(root) &&
          std::find(roots.begin(), roots.end(), root) == roots.end())
        roots.push_back(root);
      start = end + 1;
    }
  }
  return roots;
}

}  // namespace zeptal
