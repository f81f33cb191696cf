// Paths of the file dialogs: the current folder, absolute paths and the roots a user can choose.
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include <zeptal/platform/user/dlgdir.h>

#include "file_dialog_run.h"

namespace zeptal::commdlg {

// When getcwd fails, for instance because the folder was removed or its path does not fit the
// buffer, the answer is "/". Callers can thus count on a path that is not empty and may look at
// its last character.
std::string CurrentFolder() {
  std::vector<char> buffer(4096);
  if (getcwd(buffer.data(), buffer.size()) == nullptr) return "/";
  return buffer.data();
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Anything that exists and is not a folder counts, devices included, which is wider than the
// regular files that the file list shows.
bool IsFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool HasWildcards(const std::string& name) {
  return name.find_first_of("*?") != std::string::npos;
}

// Works on the text alone: the path need not exist and links are not resolved. In "/home/work",
// "../a/./b" becomes "/home/a/b". A ".." at the root is ignored, an empty path gives the current
// folder, and doubled or trailing slashes disappear.
std::string Absolute(const std::string& path) {
  std::string whole = !path.empty() && path[0] == '/' ? path : CurrentFolder() + "/" + path;
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at <= whole.size()) {
    std::size_t end = whole.find('/', at);
    if (end == std::string::npos) end = whole.size();
    std::string part = whole.substr(at, end - at);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string out;
  for (const std::string& part : parts) out += "/" + part;
  return out.empty() ? "/" : out;
}

// A name without a slash gives ".", which Absolute turns into the current folder.
std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<std::string> Roots() {
  // USER's roots, named here as absolute paths without "." or "..".
  std::vector<std::string> roots;
  for (const std::string& root : DriveRoots()) {
    std::string clean = Absolute(root);
    // A linear search keeps the order of DriveRoots. Roots that differ only in writing, such as
    // "/home" and "/home/", come out once.
    if (std::find(roots.begin(), roots.end(), clean) == roots.end()) roots.push_back(clean);
  }
  return roots;
}

std::string RootOf(const std::string& path, const std::vector<std::string>& roots) {
  std::string best = "/";
  for (const std::string& root : roots) {
    // The character after the root must be a slash, so "/home" is not taken to hold "/homes/a".
    // The root "/" fails this test for "/usr", but best starts out as "/" and covers it.
    bool above =
        path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                         path[root.size()] == '/');
    if (above && root.size() > best.size()) best = root;
  }
  return best;
}

bool MatchesAny(const std::string& patterns, const std::string& name) {
  std::size_t at = 0;
  while (at <= patterns.size()) {
    std::size_t end = patterns.find(';', at);
    if (end == std::string::npos) end = patterns.size();
    std::string pattern = patterns.substr(at, end - at);
    pattern.erase(0, pattern.find_first_not_of(' '));
    pattern.erase(pattern.find_last_not_of(' ') + 1);
    // fnmatch would ask for a dot in "*.*", and a name like "Makefile" would be missed.
    if (pattern == "*.*" || pattern == "*") return true;
    // Only * and ? are wildcards: a bracket or a backslash stands for itself.
    std::string literal;
    // "[[]" is a set holding only the bracket, so "a[1].txt" becomes "a[[]1].txt" and matches the
    // file of that very name.
    for (char ch : pattern) literal += ch == '[' ? std::string("[[]") : std::string(1, ch);
    // An empty pattern, as from "*.c;;*.h" or a trailing semicolon, is skipped. Case is ignored,
    // so "*.txt" finds "README.TXT".
    if (!literal.empty() &&
        fnmatch(literal.c_str(), name.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) == 0)
      return true;
    at = end + 1;
  }
  return false;
}

}  // namespace zeptal::commdlg
