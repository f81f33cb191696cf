// The common file dialogs: Open and Save As over the real file system. The dialog shows the
// file name field, the files of the current folder that match the chosen type, the folders
// from the root down to the current one (open folder pictures) and those below it (closed
// ones), the types of the filter and the roots a user can choose as drives ("/", the home
// folder and the folders of ZEPTAL_DRIVES, separated by ':'; or "/" and the drives the system
// was given in its options). Moving through the folder list
// changes the process's current folder. Paths use '/'; names are shown as they are.
#pragma once

#include <zeptal/platform/types.h>
#include <zeptal/platform/user/messages.h>

// The hook: sees each message of the dialog before the dialog does; TRUE keeps the dialog from
// handling it. It gets WM_INITDIALOG after the dialog is filled, with lParam the
// OPENFILENAME, and answers as a dialog procedure does then.
using LPOFNHOOKPROC = UINT (*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAME {
  DWORD lStructSize;  // sizeof(OPENFILENAME)
  HWND hwndOwner;
  HINSTANCE hInstance;  // with OFN_ENABLETEMPLATE: the module holding lpTemplateName
  LPCSTR lpstrFilter;   // pairs of description and pattern(s) ("*.c;*.h"), each ending in
                        // '\0', the list in an empty string
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;  // the type shown, from 1; set to the one chosen
  LPSTR lpstrFile;     // the initial name in, the full path of the chosen file out
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;  // the chosen name without its folder, when not null
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;  // the folder to start in; null for the current one
  LPCSTR lpstrTitle;       // the caption; null for "Open" or "Save As"
  DWORD Flags;
  UINT nFileOffset;     // where the name starts within lpstrFile
  UINT nFileExtension;  // where the extension starts (the end when there is none)
  LPCSTR lpstrDefExt;   // added to a name typed without an extension
  LPARAM lCustData;
  LPOFNHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
};
using LPOPENFILENAME = OPENFILENAME*;

inline constexpr DWORD OFN_READONLY = 0x00000001;  // the read-only box, checked in and out
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;  // the current folder is kept
inline constexpr DWORD OFN_SHOWHELP = 0x00000010;
inline constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
inline constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
inline constexpr DWORD OFN_NOVALIDATE = 0x00000100;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;  // implies OFN_PATHMUSTEXIST

// Registered messages. FILEOKSTRING goes to the hook when the user confirms a name that passed
// the dialog's checks (lParam the OPENFILENAME, filled in): non-zero keeps the dialog open.
// LBSELCHSTRING goes to the dialog (so to the hook) when the selection of the file or folder
// list changes: wParam the list's id, lParam MAKELPARAM(item, CD_LBSELCHANGE). HELPMSGSTRING
// goes to the owner when Help is pressed (wParam the dialog, lParam the OPENFILENAME).
inline const LPCSTR FILEOKSTRING = "commdlg_FileNameOK";
inline const LPCSTR LBSELCHSTRING = "commdlg_LBSelChangedNotify";
inline const LPCSTR HELPMSGSTRING = "commdlg_help";

inline constexpr WORD CD_LBSELNOITEMS = static_cast<WORD>(-1);
inline constexpr WORD CD_LBSELCHANGE = 0;
inline constexpr WORD CD_LBSELSUB = 1;
inline constexpr WORD CD_LBSELADD = 2;

// The controls of the file dialogs; a custom template uses the same ids for the controls the
// dialog drives, and may leave out or hide any of them.
inline constexpr std::int16_t FD_HELP = 1038;
inline constexpr std::int16_t FD_READONLY = 1040;
inline constexpr std::int16_t FD_PATH = 1088;  // the current folder
inline constexpr std::int16_t FD_TYPESLABEL = 1089;
inline constexpr std::int16_t FD_NAMELABEL = 1090;
inline constexpr std::int16_t FD_DRIVESLABEL = 1091;
inline constexpr std::int16_t FD_FILELIST = 1120;
inline constexpr std::int16_t FD_DIRLIST = 1121;
inline constexpr std::int16_t FD_TYPES = 1136;
inline constexpr std::int16_t FD_DRIVES = 1137;
inline constexpr std::int16_t FD_FILENAME = 1152;

// What CommDlgExtendedError tells of the last call that returned FALSE; 0 when the user
// cancelled.
inline constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
inline constexpr DWORD CDERR_INITIALIZATION = 0x0002;
inline constexpr DWORD CDERR_NOTEMPLATE = 0x0003;
inline constexpr DWORD CDERR_NOHOOK = 0x000B;
inline constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
// The chosen path did not fit: lpstrFile's first two bytes hold the size it needs.
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

// Run the dialog modally over the owner: TRUE with the chosen file in ofn, FALSE when the user
// cancelled or the dialog could not run (CommDlgExtendedError tells which).
ZEPTAL_EXPORT BOOL GetOpenFileName(OPENFILENAME* ofn);
ZEPTAL_EXPORT BOOL GetSaveFileName(OPENFILENAME* ofn);
ZEPTAL_EXPORT DWORD CommDlgExtendedError();
