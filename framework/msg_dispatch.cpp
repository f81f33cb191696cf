// CWnd::ONWNDMSG: a window message through the map chain to its handler, the message's
// parameters unpacked as each handler form takes them.
#include <zeptal/framework/dc.h>
#include <zeptal/framework/wnd.h>

namespace {

std::int16_t Lo(LPARAM l) {
  return static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(l)));
}
std::int16_t Hi(LPARAM l) {
  return static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(l)));
}
UINT ULo(LPARAM l) {
  return LOWORD(static_cast<DWORD>(l));
}
UINT UHi(LPARAM l) {
  return HIWORD(static_cast<DWORD>(l));
}
CWnd* WndOf(WORD h) {
  return CWnd::FromHandle(HWND(h));
}
CDC* DCOf(WORD h) {
  return CDC::FromHandle(HDC(h));
}
template <class T>
T* PtrOf(LPARAM l) {
  return reinterpret_cast<T*>(l);
}

}  // namespace

BOOL CWnd::ONWNDMSG(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  if (message == WM_COMMAND) {
    if (!ONCOMMAND(wParam, lParam)) return FALSE;
    if (pResult) *pResult = 1;
    return TRUE;
  }
  const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(GETMESSAGEMAP(), message);
  if (e == nullptr) return FALSE;
  CWnd* self = this;
  switch (e->nSig) {
    case AfxSig_vv:
      (self->*e->pfn.vv)();
      break;
    case AfxSig_bv:
      result = (self->*e->pfn.bv)();
      break;
    case AfxSig_wv:
      result = (self->*e->pfn.wv)();
      break;
    case AfxSig_is:
      result = (self->*e->pfn.is)(PtrOf<CREATESTRUCT>(lParam));
      break;
    case AfxSig_bs:
      result = (self->*e->pfn.bs)(PtrOf<CREATESTRUCT>(lParam));
      break;
    case AfxSig_vwp:
      (self->*e->pfn.vwp)(wParam, CPoint(Lo(lParam), Hi(lParam)));
      break;
    case AfxSig_wp:
      result = (self->*e->pfn.wp)(CPoint(Lo(lParam), Hi(lParam)));
      break;
    case AfxSig_vwww:
      (self->*e->pfn.vwww)(wParam, ULo(lParam), UHi(lParam));
      break;
    case AfxSig_vW:
      (self->*e->pfn.vW)(WndOf(wParam));
      break;
    case AfxSig_vw:
      (self->*e->pfn.vw)(wParam);
      break;
    case AfxSig_vb:
      (self->*e->pfn.vb)(static_cast<BOOL>(wParam));
      break;
    case AfxSig_bb:
      result = (self->*e->pfn.bb)(static_cast<BOOL>(wParam));
      break;
    case AfxSig_vwii:
      (self->*e->pfn.vwii)(wParam, Lo(lParam), Hi(lParam));
      break;
    case AfxSig_vii:
      (self->*e->pfn.vii)(Lo(lParam), Hi(lParam));
      break;
    case AfxSig_bD:
      result = (self->*e->pfn.bD)(DCOf(wParam));
      break;
    case AfxSig_hDWw: {
      HBRUSH brush = (self->*e->pfn.hDWw)(DCOf(wParam), WndOf(ULo(lParam)), UHi(lParam));
      result = brush.Value();
      break;
    }
    case AfxSig_vDRAW:
      (self->*e->pfn.vDRAW)(static_cast<int>(wParam), PtrOf<DRAWITEMSTRUCT>(lParam));
      result = TRUE;
      break;
    case AfxSig_vMEASURE:
      (self->*e->pfn.vMEASURE)(static_cast<int>(wParam), PtrOf<MEASUREITEMSTRUCT>(lParam));
      result = TRUE;
      break;
    case AfxSig_iCOMPARE:
      result = (self->*e->pfn.iCOMPARE)(static_cast<int>(wParam), PtrOf<COMPAREITEMSTRUCT>(lParam));
      break;
    case AfxSig_vDELETE:
      (self->*e->pfn.vDELETE)(static_cast<int>(wParam), PtrOf<DELETEITEMSTRUCT>(lParam));
      result = TRUE;
      break;
    case AfxSig_bWww:
      result = (self->*e->pfn.bWww)(WndOf(wParam), ULo(lParam), UHi(lParam));
      break;
    case AfxSig_iWww:
      result = (self->*e->pfn.iWww)(WndOf(wParam), ULo(lParam), UHi(lParam));
      break;
    case AfxSig_vwWb:
      (self->*e->pfn.vwWb)(wParam, WndOf(ULo(lParam)), static_cast<BOOL>(UHi(lParam)));
      break;
    case AfxSig_vbh:
      (self->*e->pfn.vbh)(static_cast<BOOL>(wParam), HTASK(ULo(lParam)));
      break;
    case AfxSig_vwwW:
      (self->*e->pfn.vwwW)(wParam, ULo(lParam), WndOf(UHi(lParam)));
      break;
    case AfxSig_vbw:
      (self->*e->pfn.vbw)(static_cast<BOOL>(wParam), ULo(lParam));
      break;
    case AfxSig_vwl:
      (self->*e->pfn.vwl)(wParam, lParam);
      break;
    case AfxSig_vMINMAX:
      (self->*e->pfn.vMINMAX)(PtrOf<MINMAXINFO>(lParam));
      break;
    case AfxSig_vPOS:
      (self->*e->pfn.vPOS)(PtrOf<WINDOWPOS>(lParam));
      break;
    case AfxSig_lwl:
      result = (self->*e->pfn.lwl)(wParam, lParam);
      break;
    default:
      return FALSE;
  }
  if (pResult) *pResult = result;
  return TRUE;
}
