// One run of a file dialog: what the dialog's procedure and its parts share.
#pragma once

#include <string>
#include <vector>

#include <zeptal/platform/commdlg.h>
#include <zeptal/platform/gdi.h>
#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user.h>

namespace zeptal::commdlg {

struct FileDialogRun {
  OPENFILENAME* ofn = nullptr;
  bool save = false;
  HWND dialog = 0;
  std::string patterns;        // the file patterns shown, "*.c;*.h"
  std::string initial_folder;  // the current folder when the call began
  DWORD error = 0;             // what CommDlgExtendedError will tell
  UINT file_ok_message = 0;
  UINT sel_change_message = 0;
};

// The folder paths of the file system.
std::string CurrentFolder();
bool IsFolder(const std::string& path);
bool IsFile(const std::string& path);
bool HasWildcards(const std::string& name);
// The path made absolute against the current folder, with "." and ".." taken out.
std::string Absolute(const std::string& path);
// The folder part ("/" for a name in the root) and the name of an absolute path.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);
// The roots a user can choose: "/", the home folder, the folders of ZEPTAL_DRIVES; or "/" and
// the drives the system was given.
std::vector<std::string> Roots();
// The root that holds the path: the longest of the roots that is the path or above it.
std::string RootOf(const std::string& path, const std::vector<std::string>& roots);
// Whether the name matches one of the patterns ("*.*" matches every name).
bool MatchesAny(const std::string& patterns, const std::string& name);

// The lists: the files, the folders, the drives and the types, from the current folder.
void FillFiles(FileDialogRun& run);
void FillFolders(FileDialogRun& run);
void FillDrives(FileDialogRun& run);
void FillTypes(FileDialogRun& run);
// Everything that follows the current folder: the path line, the folders, the drives and the
// files.
void Refresh(FileDialogRun& run);
// The patterns of the type at index (0-based) of the filter; "*.*" without a filter.
std::string FilterPatterns(const OPENFILENAME& ofn, DWORD index);

// Makes the folder current and shows it; FALSE (nothing changed) when it cannot be entered.
bool EnterFolder(FileDialogRun& run, const std::string& folder);
// The drive chosen in the drive list becomes current (its root), and the lists are read again
// (also when the drive stays, so that a folder made meanwhile shows).
void ChangeDrive(FileDialogRun& run);
// The folder of the folder list's item.
std::string FolderOfItem(FileDialogRun& run, int item);

// The owner-drawn items: folder pictures in the folder list, drives in the drive list, names
// in the file list.
void MeasureItem(MEASUREITEMSTRUCT* m);
void DrawItem(const DRAWITEMSTRUCT* d);
// Item data of the folder list: the depth in the low word, the picture in the high word.
inline constexpr WORD kOpenFolder = 0;
inline constexpr WORD kClosedFolder = 1;

// What the name field holds, however long.
std::string NameTyped(const FileDialogRun& run);

// OK: a folder or pattern typed is entered, a name is checked and, when good, the dialog ends.
void ConfirmName(FileDialogRun& run);

// Runs the dialog modally from the client's template (OFN_ENABLETEMPLATE) or the default one:
// the dialog's result, -1 when it could not be made.
std::int16_t RunDialog(FileDialogRun& run, DLGPROC proc);

}  // namespace zeptal::commdlg
