// The file dialog's own template, in the common layout: the name field over the file list on
// the left, the current folder over the folder list in the middle, the types and the drives
// below them, and the buttons with the read-only box on the right. A client's template
// (OFN_ENABLETEMPLATE) comes from its module instead.
#include <string_view>
#include <vector>

#include "file_dialog_run.h"

namespace zeptal::commdlg {

namespace {

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
constexpr DWORD kList = kShown | WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_DISABLENOSCROLL |
                        LBS_HASSTRINGS | LBS_OWNERDRAWFIXED | LBS_SORT | LBS_NOTIFY;
constexpr DWORD kCombo = kShown | WS_TABSTOP | WS_VSCROLL | WS_BORDER | CBS_DROPDOWNLIST;

const DialogItem kItems[] = {
    {"STATIC", static_cast<WORD>(FD_NAMELABEL), "File &Name:", kShown | SS_LEFT, 6, 6, 76, 9},
    {"EDIT", static_cast<WORD>(FD_FILENAME), "",
     kShown | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_OEMCONVERT, 6, 16, 90, 12},
    {"LISTBOX", static_cast<WORD>(FD_FILELIST), "", kList, 6, 32, 90, 68},
    {"STATIC", static_cast<WORD>(-1), "&Directories:", kShown | SS_LEFT, 110, 6, 92, 9},
    {"STATIC", static_cast<WORD>(FD_PATH), "", kShown | SS_LEFT | SS_NOPREFIX, 110, 18, 92, 9},
    {"LISTBOX", static_cast<WORD>(FD_DIRLIST), "", kList, 110, 32, 92, 68},
    {"STATIC", static_cast<WORD>(FD_TYPESLABEL), "List Files of &Type:", kShown | SS_LEFT, 6, 104,
     90, 9},
    {"COMBOBOX", static_cast<WORD>(FD_TYPES), "", kCombo | CBS_AUTOHSCROLL, 6, 114, 90, 36},
    {"STATIC", static_cast<WORD>(FD_DRIVESLABEL), "Dri&ves:", kShown | SS_LEFT, 110, 104, 92, 9},
    {"COMBOBOX", static_cast<WORD>(FD_DRIVES), "", kCombo | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
     110, 114, 92, 68},
    {"BUTTON", static_cast<WORD>(IDOK), "OK", kShown | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON,
     208, 6, 50, 14},
    {"BUTTON", static_cast<WORD>(IDCANCEL), "Cancel",
     kShown | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, 208, 24, 50, 14},
    {"BUTTON", static_cast<WORD>(FD_HELP), "&Help", kShown | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON,
     208, 46, 50, 14},
    {"BUTTON", static_cast<WORD>(FD_READONLY), "&Read Only",
     kShown | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 208, 68, 50, 12},
};

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

}  // namespace

std::int16_t RunDialog(FileDialogRun& run, DLGPROC proc) {
  OPENFILENAME& ofn = *run.ofn;
  if (ofn.Flags & OFN_ENABLETEMPLATE)
    return DialogBoxParam(ofn.hInstance, ofn.lpTemplateName, ofn.hwndOwner, proc, 0);
  // Only the controls whose classes the system has: a system without combo boxes shows the
  // dialog without the types and the drives.
  WNDCLASS wc{};
  bool combos = GetClassInfo(0, "COMBOBOX", &wc) != FALSE;
  std::vector<DialogItem> items;
  for (const DialogItem& item : kItems)
    if (combos || std::string_view(item.class_name) != "COMBOBOX") items.push_back(item);
  DialogTemplate tmpl{kDialogStyle, 36, 24, 264, 134, run.save ? "Save As" : "Open"};
  tmpl.face_name = "Helv";
  tmpl.point_size = 8;
  tmpl.items = items.data();
  tmpl.item_count = static_cast<WORD>(items.size());
  return DialogBoxIndirectParam(0, &tmpl, ofn.hwndOwner, proc, 0);
}

}  // namespace zeptal::commdlg
