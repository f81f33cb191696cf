// CWnd's own message map and the default handlers: each hands its message to the default
// processing; the owner-draw messages are passed on to the item's control object, and the
// window's last message unties the object.
#include <zeptal/framework/controls.h>
#include <zeptal/framework/dc.h>
#include <zeptal/framework/wnd.h>

#include "window_state.h"

// Five messages are routed here. The other handlers have no entry: they are the base versions for
// a derived class that maps the message itself and calls CWnd's handler for the usual behaviour.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_COMPAREITEM()
ON_WM_DELETEITEM()
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

// clang-format off
int CWnd::ONCREATE(LPCREATESTRUCT) {
  // Default takes the message from the task's AfxWindowState and passes it on through
  // DefWindowProc with the recorded wParam and lParam. That is why the parameters are unnamed here
  // and below: an override that calls the base with other arguments does not change what the
  // default processing receives.
  return static_cast<int>(Default());
}
BOOL CWnd::ONNCCREATE(LPCREATESTRUCT) {
  return static_cast<BOOL>(Default());
}
void CWnd::ONDESTROY() {
  Default();
}
void CWnd::ONCLOSE() {
  Default();
}
void CWnd::ONPAINT() {
  Default();
}
void CWnd::ONNCPAINT() {
  Default();
}
BOOL CWnd::ONNCACTIVATE(BOOL) {
  return static_cast<BOOL>(Default());
}
BOOL CWnd::ONERASEBKGND(CDC*) {
  return static_cast<BOOL>(Default());
}
HBRUSH CWnd::ONCTLCOLOR(CDC*, CWnd*, UINT) {
  // The default processing returns the brush in the message result; its low word is the handle.
  return HBRUSH(static_cast<WORD>(Default()));
}
void CWnd::ONMOUSEMOVE(UINT, CPoint) {
  Default();
}
void CWnd::ONLBUTTONDOWN(UINT, CPoint) {
  Default();
}
void CWnd::ONLBUTTONUP(UINT, CPoint) {
  Default();
}
void CWnd::ONLBUTTONDBLCLK(UINT, CPoint) {
  Default();
}
void CWnd::ONRBUTTONDOWN(UINT, CPoint) {
  Default();
}
void CWnd::ONRBUTTONUP(UINT, CPoint) {
  Default();
}
void CWnd::ONRBUTTONDBLCLK(UINT, CPoint) {
  Default();
}
UINT CWnd::ONNCHITTEST(CPoint) {
  return static_cast<UINT>(Default());
}
void CWnd::ONKEYDOWN(UINT, UINT, UINT) {
  Default();
}
void CWnd::ONKEYUP(UINT, UINT, UINT) {
  Default();
}
void CWnd::ONCHAR(UINT, UINT, UINT) {
  Default();
}
void CWnd::ONSYSKEYDOWN(UINT, UINT, UINT) {
  Default();
}
void CWnd::ONSYSKEYUP(UINT, UINT, UINT) {
  Default();
}
void CWnd::ONSYSCHAR(UINT, UINT, UINT) {
  Default();
}
void CWnd::ONSETFOCUS(CWnd*) {
  Default();
}
void CWnd::ONKILLFOCUS(CWnd*) {
  Default();
}
void CWnd::ONTIMER(UINT) {
  Default();
}
void CWnd::ONSIZE(UINT, int, int) {
  Default();
}
void CWnd::ONMOVE(int, int) {
  Default();
}
void CWnd::ONSYSCOLORCHANGE() {
  Default();
}
BOOL CWnd::ONQUERYNEWPALETTE() {
  return static_cast<BOOL>(Default());
}
void CWnd::ONPALETTECHANGED(CWnd*) {
  Default();
}
void CWnd::ONPALETTEISCHANGING(CWnd*) {
  Default();
}
void CWnd::ONENABLE(BOOL) {
  Default();
}
UINT CWnd::ONGETDLGCODE() {
  return static_cast<UINT>(Default());
}
BOOL CWnd::ONSETCURSOR(CWnd*, UINT, UINT) {
  return static_cast<BOOL>(Default());
}
int CWnd::ONMOUSEACTIVATE(CWnd*, UINT, UINT) {
  return static_cast<int>(Default());
}
void CWnd::ONACTIVATE(UINT, CWnd*, BOOL) {
  Default();
}
void CWnd::ONACTIVATEAPP(BOOL, HTASK) {
  Default();
}
void CWnd::ONHSCROLL(UINT, UINT, CWnd*) {
  Default();
}
void CWnd::ONVSCROLL(UINT, UINT, CWnd*) {
  Default();
}
void CWnd::ONSHOWWINDOW(BOOL, UINT) {
  Default();
}
void CWnd::ONPARENTNOTIFY(UINT, LPARAM) {
  Default();
}
void CWnd::ONSYSCOMMAND(UINT, LPARAM) {
  Default();
}
void CWnd::ONCANCELMODE() {
  Default();
}
void CWnd::ONGETMINMAXINFO(MINMAXINFO*) {
  Default();
}
void CWnd::ONWINDOWPOSCHANGING(WINDOWPOS*) {
  Default();
}
void CWnd::ONWINDOWPOSCHANGED(WINDOWPOS*) {
  Default();
}
// clang-format on

void CWnd::ONNCDESTROY() {
  // Default has to come first, because DefWindowProc needs m_hWnd and Detach sets it to 0. Detach
  // also drops the entry in the permanent map, by which DestroyWindow later tells that the object
  // was untied here and must not be touched again.
  Default();
  Detach();
  POSTNCDESTROY();  // the object may delete itself here
}

void CWnd::ONDRAWITEM(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  // For a menu, hwndItem holds a menu handle, which must not be looked up among the windows. For a
  // control, only a permanent object is sought, so no temporary is made just to be asked. When the
  // reflection reports the item as not handled, the message goes on to Default.
  if (lpDrawItemStruct != nullptr && lpDrawItemStruct->CtlType != ODT_MENU)
    if (zeptal::framework::ReflectDrawItem(FromHandlePermanent(lpDrawItemStruct->hwndItem),
                                           lpDrawItemStruct))
      return;
  Default();
}

void CWnd::ONMEASUREITEM(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  if (lpMeasureItemStruct != nullptr && lpMeasureItemStruct->CtlType != ODT_MENU) {
    // The record names no window: the control is the child with the id. A list box asks
    // while it is being created, before CreateEx could tie it: it is tied now.
    HWND hItem = ::GetDlgItem(m_hWnd, static_cast<std::int16_t>(nIDCtl));
    CWnd* pItem = FromHandlePermanent(hItem);
    AfxWindowState* state = AfxWindowState::Find();
    // A list box that asks during its own CreateEx has a window but no entry in the permanent map,
    // while creating still points to its object with m_hWnd 0. Together these conditions pick out
    // that object; a control that simply has no object of its own fails them when no creation is
    // pending.
    if (pItem == nullptr && hItem != 0 && state != nullptr && state->creating != nullptr &&
        state->creating->m_hWnd == 0) {
      CWnd* pending = state->creating;
      // Cleared before subclassing, so that another unknown window whose message arrives meanwhile
      // is not tied to the same object. After a successful tie, CreateEx finds m_hWnd already
      // equal to the new handle and does not subclass again; after a failed one, it tries
      // SubclassWindow itself.
      state->creating = nullptr;
      if (pending->SubclassWindow(hItem)) pItem = pending;
    }
    if (zeptal::framework::ReflectMeasureItem(pItem, lpMeasureItemStruct)) return;
  }
  Default();
}

// The comparison's answer comes back through result, since 0 is a valid order (equal) and could
// not also mean "not handled". Menus need no test here: this message comes from sorted list and
// combo boxes.
int CWnd::ONCOMPAREITEM(int, LPCOMPAREITEMSTRUCT lpCompareItemStruct) {
  int result = 0;
  if (lpCompareItemStruct != nullptr &&
      zeptal::framework::ReflectCompareItem(FromHandlePermanent(lpCompareItemStruct->hwndItem),
                                            lpCompareItemStruct, &result))
    return result;
  return static_cast<int>(Default());
}

void CWnd::ONDELETEITEM(int, LPDELETEITEMSTRUCT lpDeleteItemStruct) {
  if (lpDeleteItemStruct != nullptr &&
      zeptal::framework::ReflectDeleteItem(FromHandlePermanent(lpDeleteItemStruct->hwndItem),
                                           lpDeleteItemStruct))
    return;
  Default();
}
