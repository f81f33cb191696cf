// The keyboard filter: one keyboard interface across a tab dialog and its page.
#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user.h>
#include <zeptal/tabs/keyboard_filter.h>
#include <zeptal/tabs/tab_messages.h>

#include "frame/shared_data_segment.h"
#include "tabs/mnemonics.h"

using namespace zeptal;

namespace {

constexpr LPARAM kAltDown = 0x20000000;   // the context bit
constexpr LPARAM kReleased = 0x80000000;  // the transition bit

bool FilteredKey(WPARAM vk) {
  return vk == VK_TAB || vk == VK_RETURN || (vk >= VK_LEFT && vk <= VK_DOWN) ||
         (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z');
}

LRESULT AskTabDialog(HWND hWnd, WPARAM code, LPARAM lParam = 0) {
  return SendMessage(hWnd, GetSharedData().tab_dialog_message, code, lParam);
}

HWND LowWordWindow(LRESULT answer) {
  return HWND(LOWORD(static_cast<DWORD>(answer)));
}

UINT DialogCode(HWND hWnd) {
  return hWnd ? static_cast<UINT>(SendMessage(hWnd, WM_GETDLGCODE, 0, 0)) : 0;
}

bool IsPushButton(HWND hWnd) {
  return (DialogCode(hWnd) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

bool KeyDown(BYTE vk) {
  return (GetKeyState(vk) & 0x8000) != 0;
}

// One key event as the filter handles it: what it has done so far, and how it ends.
struct KeyEvent {
  std::int16_t code;
  WPARAM vk;
  LPARAM data;
  HWND active = 0;
  HWND target = 0;
  bool focus_moved = false;

  bool Alt() const { return (data & kAltDown) != 0; }
  bool Released() const { return (data & kReleased) != 0; }

  LRESULT Pass() const {
    return CallNextHookEx(HHOOK(GetSharedData().keyboard_hook), code, vk, data);
  }
  // The key is taken; the tab dialog puts its default button right for a moved focus.
  LRESULT Finish() const {
    if (focus_moved) AskTabDialog(active, TD_SETDEFBUTTON, MAKELPARAM(target.Value(), 0));
    return 1;
  }
  void MoveFocus(HWND to) {
    SetFocus(to);
    focus_moved = true;
    target = to;
  }
  // Clicks a push button: the focus goes to it first unless it is `compared` (it has it).
  LRESULT Press(HWND button, HWND compared) {
    target = button;
    if (button) {
      if (button != compared) MoveFocus(button);
      PostMessage(GetParent(button), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(button)),
                  MAKELPARAM(button.Value(), BN_CLICKED));
    }
    return Finish();
  }
  // Enter: the focused push button, else the default one, unless the control wants the key.
  LRESULT Enter(HWND compared) {
    if (Released()) return Finish();
    if (!Alt() && (DialogCode(compared) & DLGC_WANTALLKEYS)) return Pass();
    HWND button = compared && IsPushButton(compared)
                      ? compared
                      : LowWordWindow(AskTabDialog(active, TD_GETDEFBUTTON));
    return Press(button, compared);
  }
};

}  // namespace

void INSTALLFILTER(HINSTANCE hInstance, int bInstall) {
  DWORD& hook = MutableSharedData().keyboard_hook;
  if (bInstall) {
    // A second hook of this procedure would chain to itself through the one stored handle.
    if (hook) UnhookWindowsHookEx(HHOOK(hook));
    hook = SetWindowsHookEx(WH_KEYBOARD, &KEYBOARDPROC, hInstance, 0).Value();
  } else {
    UnhookWindowsHookEx(HHOOK(hook));
  }
}

LRESULT KEYBOARDPROC(std::int16_t code, WPARAM wParam, LPARAM lParam) {
  KeyEvent key{code, wParam, lParam};
  // The system's task switch (Alt+Tab) and keys only looked at are never touched.
  if (code < 0 || (wParam == VK_TAB && key.Alt()) || code != HC_ACTION || !FilteredKey(wParam))
    return key.Pass();

  key.active = GetActiveWindow();
  if (!key.active || LOWORD(static_cast<DWORD>(AskTabDialog(key.active, TD_QUERY))) == 0)
    return key.Pass();
  HWND focus = GetFocus();
  HWND page = LowWordWindow(AskTabDialog(key.active, TD_GETSUBDIALOG));

  if (!page) {
    if (wParam == VK_RETURN) return key.Enter(focus);
    return key.Pass();
  }

  // The control that has the focus, or its ancestor that is a direct child of the dialog or
  // of the page, and which of the two holds it.
  HWND control = focus;
  HWND container = focus ? GetParent(focus) : HWND(0);
  while (container && container != key.active && container != page) {
    control = container;
    container = GetParent(container);
  }
  if (!container) container = key.active;
  UINT c = DialogCode(control);

  if (wParam == VK_TAB) {
    if (key.Released()) return key.Pass();
    if ((c & DLGC_WANTTAB) || key.Alt() || ((c & DLGC_WANTALLKEYS) && KeyDown(VK_CONTROL)))
      return key.Pass();
    BOOL back = KeyDown(VK_SHIFT) ? TRUE : FALSE;
    HWND next = GetNextDlgTabItem(container, control, back);
    HWND wrap = GetNextDlgTabItem(container, container, back);
    if (next == control || next == wrap) {
      // The order would wrap round inside the container: on to the other one.
      HWND other = container == key.active ? page : key.active;
      HWND first = GetNextDlgTabItem(other, other, back);
      next = first ? first : wrap;
    }
    if (!IsWindow(next)) return key.Pass();
    key.MoveFocus(next);
    return key.Finish();
  }

  if (wParam >= VK_LEFT && wParam <= VK_DOWN) {
    if (key.Released()) return key.Pass();
    if (c & DLGC_WANTARROWS) return key.Pass();
    BOOL back = (wParam == VK_LEFT || wParam == VK_UP) ? TRUE : FALSE;
    HWND t = GetNextDlgGroupItem(container, control, back);
    if (!IsWindow(t) || (DialogCode(t) & DLGC_STATIC)) return key.Finish();
    key.MoveFocus(t);
    if (DialogCode(t) & DLGC_RADIOBUTTON) {
      SendMessage(t, BM_SETCHECK, 1, 0);
      for (HWND w = GetNextDlgGroupItem(container, t, back); w && w != t;
           w = GetNextDlgGroupItem(container, w, back))
        if (DialogCode(w) & DLGC_RADIOBUTTON) SendMessage(w, BM_SETCHECK, 0, 0);
    }
    return key.Finish();
  }

  if (wParam != VK_RETURN) {  // a letter or a digit
    if (!key.Alt() && (c & (DLGC_WANTCHARS | DLGC_WANTALLKEYS))) return key.Pass();
    if (key.Released()) return key.Finish();
    HWND owner = 0;
    HWND m = FINDMNEMONIC(key.active, page, static_cast<UINT>(wParam), &owner);
    key.target = m;
    if (!m) return key.Finish();
    UINT d = DialogCode(m);
    bool push = (d & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
    if (d != 0 && !push) key.MoveFocus(m);
    if ((d & DLGC_BUTTON) && !push) {
      // A check box or radio button: pressed with Space, as the user would.
      PostMessage(m, WM_KEYDOWN, VK_SPACE, static_cast<LPARAM>(0x80000000));
      PostMessage(m, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0x40000000));
    } else if ((d & DLGC_BUTTON) && push) {
      // A push button is clicked where it is; the focus stays.
      PostMessage(owner, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(m)),
                  MAKELPARAM(m.Value(), BN_CLICKED));
    }
    return key.Finish();
  }

  return key.Enter(control);
}
