// Dialog boxes: templates, dialog units, modal and modeless creation, the dialog class and the
// dialog manager (keyboard interface, control helpers).
#pragma once

#include <zeptal/platform/types.h>
#include <zeptal/platform/user/messages.h>

// A dialog procedure: TRUE when it handled the message. For the few messages whose answer is
// a value of its own (WM_INITDIALOG, WM_CTLCOLOR, WM_COMPAREITEM, WM_VKEYTOITEM,
// WM_CHARTOITEM, WM_QUERYDRAGICON) the result is that value; for the others a procedure that
// handled a message puts the answer in DWL_MSGRESULT.
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

// Dialog styles.
inline constexpr DWORD DS_ABSALIGN = 0x01L;  // position in screen coordinates
inline constexpr DWORD DS_SYSMODAL = 0x02L;  // kept above every other window
inline constexpr DWORD DS_LOCALEDIT = 0x20L;
inline constexpr DWORD DS_SETFONT = 0x40L;  // the template names a font
inline constexpr DWORD DS_MODALFRAME = 0x80L;
inline constexpr DWORD DS_NOIDLEMSG = 0x100L;  // no WM_ENTERIDLE to the owner

// The dialog class, and the window words every window of a dialog class has.
inline const LPCSTR WC_DIALOG = "#32770";
inline constexpr std::int16_t DLGWINDOWEXTRA = 30;
inline constexpr std::int16_t DWL_MSGRESULT = 0;
inline constexpr std::int16_t DWL_DLGPROC = 4;
inline constexpr std::int16_t DWL_USER = 8;

// Dialog messages.
inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr UINT DM_SETDEFID = WM_USER + 1;
inline constexpr WORD DC_HASDEFID = 0x534B;  // high word of DM_GETDEFID's answer

// What a control answers to WM_GETDLGCODE.
inline constexpr UINT DLGC_WANTARROWS = 0x0001;
inline constexpr UINT DLGC_WANTTAB = 0x0002;
inline constexpr UINT DLGC_WANTALLKEYS = 0x0004;
inline constexpr UINT DLGC_WANTMESSAGE = 0x0004;
inline constexpr UINT DLGC_HASSETSEL = 0x0008;
inline constexpr UINT DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr UINT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr UINT DLGC_RADIOBUTTON = 0x0040;
inline constexpr UINT DLGC_WANTCHARS = 0x0080;
inline constexpr UINT DLGC_STATIC = 0x0100;
inline constexpr UINT DLGC_BUTTON = 0x2000;

// Standard control ids, and what a modal dialog returns.
inline constexpr std::int16_t IDOK = 1;
inline constexpr std::int16_t IDCANCEL = 2;
inline constexpr std::int16_t IDABORT = 3;
inline constexpr std::int16_t IDRETRY = 4;
inline constexpr std::int16_t IDIGNORE = 5;
inline constexpr std::int16_t IDYES = 6;
inline constexpr std::int16_t IDNO = 7;

// WM_ENTERIDLE's wParam while a modal dialog waits.
inline constexpr WPARAM MSGF_DIALOGBOX = 0;

namespace zeptal {

// One control of a dialog template. Position and size are in dialog units; the class is a
// name ("BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX" or a registered
// class). WS_CHILD is implied. `data` is handed to the control as its creation parameter.
struct DialogItem {
  LPCSTR class_name;
  WORD id;
  LPCSTR text;
  DWORD style;
  std::int16_t x, y, cx, cy;
  const void* data = nullptr;
};

// A dialog template: the dialog's style, its client area's place and size in dialog units,
// its caption, window class (null for the dialog class) and, with DS_SETFONT, the font's
// face and point size; then its controls, in tab order. Dialog resources (RT_DIALOG) of a
// module hold one of these.
struct DialogTemplate {
  DWORD style;
  std::int16_t x, y, cx, cy;
  LPCSTR caption;
  LPCSTR class_name = nullptr;
  LPCSTR face_name = nullptr;
  WORD point_size = 0;
  const DialogItem* items = nullptr;
  WORD item_count = 0;
  LPCSTR menu = nullptr;  // menus are not shown
};

}  // namespace zeptal

// Modeless dialogs, from a module's RT_DIALOG resource (by id through MAKEINTRESOURCE, or by
// name; "#12" names id 12) or from a template in memory: the template's C++ form, or the
// binary form of the resource compiler in a global block. The dialog receives WM_SETFONT
// (with DS_SETFONT) before its controls are made, each control then WM_SETFONT, and the
// dialog WM_INITDIALOG with `param`. 0 when the template is not there or is damaged, or the
// dialog or one of its controls cannot be made.
ZEPTAL_EXPORT HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc);
ZEPTAL_EXPORT HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent,
                                     DLGPROC proc, LPARAM param);
ZEPTAL_EXPORT HWND CreateDialogIndirect(HINSTANCE instance, const zeptal::DialogTemplate* tmpl,
                                        HWND parent, DLGPROC proc);
ZEPTAL_EXPORT HWND CreateDialogIndirectParam(HINSTANCE instance, const zeptal::DialogTemplate* tmpl,
                                             HWND parent, DLGPROC proc, LPARAM param);
ZEPTAL_EXPORT HWND CreateDialogIndirect(HINSTANCE instance, HGLOBAL tmpl, HWND parent,
                                        DLGPROC proc);
ZEPTAL_EXPORT HWND CreateDialogIndirectParam(HINSTANCE instance, HGLOBAL tmpl, HWND parent,
                                             DLGPROC proc, LPARAM param);

// Modal dialogs: the owner (the top-level window of `parent`) is disabled while the dialog
// runs its own message loop in the calling task; other tasks run meanwhile. The owner gets
// WM_ENTERIDLE whenever the loop finds the queue empty (not with DS_NOIDLEMSG). The result is
// what EndDialog was given; -1 when the dialog cannot be made.
ZEPTAL_EXPORT std::int16_t DialogBox(HINSTANCE instance, LPCSTR templateName, HWND parent,
                                     DLGPROC proc);
ZEPTAL_EXPORT std::int16_t DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent,
                                          DLGPROC proc, LPARAM param);
ZEPTAL_EXPORT std::int16_t DialogBoxIndirect(HINSTANCE instance, const zeptal::DialogTemplate* tmpl,
                                             HWND parent, DLGPROC proc);
ZEPTAL_EXPORT std::int16_t DialogBoxIndirectParam(HINSTANCE instance,
                                                  const zeptal::DialogTemplate* tmpl, HWND parent,
                                                  DLGPROC proc, LPARAM param);
ZEPTAL_EXPORT std::int16_t DialogBoxIndirect(HINSTANCE instance, HGLOBAL tmpl, HWND parent,
                                             DLGPROC proc);
ZEPTAL_EXPORT std::int16_t DialogBoxIndirectParam(HINSTANCE instance, HGLOBAL tmpl, HWND parent,
                                                  DLGPROC proc, LPARAM param);
// Ends a modal dialog with the result: its loop ends, the owner is enabled again and the
// dialog is destroyed. A modeless dialog is only hidden (its creator destroys it). FALSE for
// a window that is not a dialog.
ZEPTAL_EXPORT BOOL EndDialog(HWND dialog, std::int16_t result);

// The default procedure of dialog windows: it calls the dialog procedure and answers what
// that leaves alone.
ZEPTAL_EXPORT LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// Dialog units: the base units (average character width in the low word, height in the
// high word) of the system font, and a rectangle of a dialog's units in its pixels.
ZEPTAL_EXPORT DWORD GetDialogBaseUnits();
ZEPTAL_EXPORT void MapDialogRect(HWND dialog, RECT* rect);

// The keyboard interface: handles msg when it is for the dialog or one of its controls (Tab,
// arrows, mnemonics, Enter, Escape) and dispatches it otherwise; FALSE when msg is for another
// window.
ZEPTAL_EXPORT BOOL IsDialogMessage(HWND dialog, MSG* msg);
// The next (previous) control with WS_TABSTOP, visible and enabled, after `control`, wrapping
// round; from the start (the end) for a null control or the dialog itself.
ZEPTAL_EXPORT HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (previous) visible, enabled control in `control`'s group (from the control with
// WS_GROUP up to the next one), wrapping round within the group.
ZEPTAL_EXPORT HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// Controls of a dialog by id.
ZEPTAL_EXPORT HWND GetDlgItem(HWND dialog, std::int16_t id);
ZEPTAL_EXPORT std::int16_t GetDlgCtrlID(HWND control);
ZEPTAL_EXPORT LRESULT SendDlgItemMessage(HWND dialog, std::int16_t id, UINT msg, WPARAM wParam,
                                         LPARAM lParam);
ZEPTAL_EXPORT void SetDlgItemText(HWND dialog, std::int16_t id, LPCSTR text);
ZEPTAL_EXPORT std::int16_t GetDlgItemText(HWND dialog, std::int16_t id, LPSTR buffer,
                                          std::int16_t maxCount);
// The number as text, signed or unsigned.
ZEPTAL_EXPORT void SetDlgItemInt(HWND dialog, std::int16_t id, UINT value, BOOL isSigned);
// The control's text as a number: blanks around it allowed, a minus sign when signed. 0, with
// *translated FALSE, for text that is no number or lies outside the range of a 16-bit value.
ZEPTAL_EXPORT UINT GetDlgItemInt(HWND dialog, std::int16_t id, BOOL* translated, BOOL isSigned);
// Check boxes and radio buttons: the check state through BM_SETCHECK and BM_GETCHECK.
ZEPTAL_EXPORT void CheckDlgButton(HWND dialog, std::int16_t id, UINT check);
ZEPTAL_EXPORT UINT IsDlgButtonChecked(HWND dialog, std::int16_t id);
// Checks `check` and clears every other button with an id from first to last.
ZEPTAL_EXPORT void CheckRadioButton(HWND dialog, std::int16_t first, std::int16_t last,
                                    std::int16_t check);
