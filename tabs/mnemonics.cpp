// Mnemonics of the controls of a tab dialog and its page.
#include <cstring>

#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user.h>

#include "frame/shared_data_segment.h"
#include "tabs/mnemonics.h"

namespace zeptal {

namespace {

// A window the focus cannot be given to: one that answers no dialog code, a label, or one
// that is hidden or disabled.
bool TakesNoFocus(HWND hWnd) {
  UINT code = static_cast<UINT>(SendMessage(hWnd, WM_GETDLGCODE, 0, 0));
  DWORD style = static_cast<DWORD>(GetWindowLong(hWnd, GWL_STYLE));
  return code == 0 || (code & DLGC_STATIC) || !(style & WS_VISIBLE) || (style & WS_DISABLED);
}

HWND FirstChildWithMnemonic(HWND hParent, UINT key) {
  if (!hParent) return 0;
  for (HWND h = GetWindow(hParent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
    if (HASMNEMONIC(h, key)) return h;
  return 0;
}

}  // namespace

int HASMNEMONIC(HWND hWnd, UINT key) {
  char* text = MutableSharedData().window_text;
  constexpr std::size_t kSize = sizeof(SharedData::window_text);
  std::memset(text, 0, kSize);
  GetWindowText(hWnd, text, static_cast<std::int16_t>(kSize));
  text[kSize - 1] = '\0';
  const char* amp = std::strchr(text, '&');
  if (!amp || amp[1] == '\0') return 0;
  char upper = AnsiUpperChar(amp[1]);
  return static_cast<BYTE>(upper) == static_cast<BYTE>(key & 0xFF) ? 1 : 0;
}

HWND FINDMNEMONIC(HWND hDlg, HWND hPage, UINT key, HWND* phOwner) {
  HWND owner = 0;
  HWND match = FirstChildWithMnemonic(hPage, key);
  if (match) {
    owner = hPage;
  } else if ((match = FirstChildWithMnemonic(hDlg, key)) != 0) {
    owner = hDlg;
  }
  // A label's mnemonic leads to the control that follows it.
  while (match && TakesNoFocus(match)) match = GetWindow(match, GW_HWNDNEXT);
  if (phOwner) *phOwner = owner;
  return match;
}

}  // namespace zeptal
