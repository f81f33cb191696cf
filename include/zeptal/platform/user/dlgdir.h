// A dialog's list of files and folders, filled from a path and pattern, and what the user
// chose in it.
#pragma once

#include <string>
#include <vector>

#include <zeptal/platform/types.h>

// Fills list box idList (0: none) with LB_DIR of the pattern, of the files and folders of
// `type` (DDL_ flags), and sets the text of idStatic (0: none) to the current folder. A folder
// part of pathPattern ("src/*.c", or a folder alone) becomes the current folder first, and
// pathPattern is rewritten to the pattern left ("*.c"; "*.*" for a folder alone). FALSE, with
// nothing changed, when the folder cannot be entered; pathPattern must have room for 260
// characters. A null or empty pathPattern lists "*.*".
ZEPTAL_EXPORT BOOL DlgDirList(HWND dialog, LPSTR pathPattern, std::int16_t idList,
                              std::int16_t idStatic, UINT type);
// The item selected in list box idList, as a name to use: a folder "[name]" as "name/", a root
// "[-/home/u-]" as "/home/u/", a file as it is. TRUE for a folder or root, FALSE for a file or
// when nothing is selected (string then empty). DlgDirSelect's string must have room for 128
// characters; DlgDirSelectEx takes its size and cuts the name to it.
ZEPTAL_EXPORT BOOL DlgDirSelect(HWND dialog, LPSTR string, std::int16_t idList);
ZEPTAL_EXPORT BOOL DlgDirSelectEx(HWND dialog, LPSTR string, std::int16_t count,
                                  std::int16_t idList);

// The same for a combo box: its list filled with CB_DIR, and its selection read back.
ZEPTAL_EXPORT BOOL DlgDirListComboBox(HWND dialog, LPSTR pathPattern, std::int16_t idComboBox,
                                      std::int16_t idStatic, UINT type);
ZEPTAL_EXPORT BOOL DlgDirSelectComboBox(HWND dialog, LPSTR string, std::int16_t idComboBox);
ZEPTAL_EXPORT BOOL DlgDirSelectComboBoxEx(HWND dialog, LPSTR string, std::int16_t count,
                                          std::int16_t idComboBox);

namespace zeptal {
// The roots a user can choose from, as LB_DIR lists them: "/", the home folder and the folders
// of ZEPTAL_DRIVES (separated by ':'); or "/" and the drives the system was given. Each is an
// existing folder, named once.
ZEPTAL_EXPORT std::vector<std::string> DriveRoots();
}  // namespace zeptal
