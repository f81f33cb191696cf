// The framework's window procedure, CWnd::WindowProc and ONWNDMSG: a window message from
// the system to its object, and through the map chain to its handler, the message's
// parameters unpacked as each handler form takes them.
#include <zeptal/framework/dc.h>
#include <zeptal/framework/exceptions.h>
#include <zeptal/framework/wnd.h>

#include "message_entry_cache.h"
#include "window_state.h"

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

// CWnd's own ONWNDMSG, written once for the virtual and for the framework's procedure, which
// runs it in place when a class keeps it.
[[gnu::always_inline]] inline BOOL CallMapEntry(CWnd* self, UINT message, WPARAM wParam,
                                                LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  if (message == WM_COMMAND) {
    if (!self->ONCOMMAND(wParam, lParam)) return FALSE;
    if (pResult) *pResult = 1;
    return TRUE;
  }
  const AFX_MSGMAP_ENTRY* e = AfxLookUpMessageEntry(self->GETMESSAGEMAP(), message);
  if (e == nullptr) return FALSE;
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

#if defined(__GNUC__) && !defined(__clang__)
// Nearly every class keeps CWnd's WindowProc and ONWNDMSG. gcc can say which function an
// object's table holds for a virtual member (its extension for bound member pointers); where
// it is CWnd's own, the message runs through it in place, without the calls through the
// table. Other compilers make the virtual call.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
using WindowProcFn = LRESULT (*)(CWnd*, UINT, WPARAM, LPARAM);
using OnWndMsgFn = BOOL (*)(CWnd*, UINT, WPARAM, LPARAM, LRESULT*);
bool KeepsWindowProc(CWnd* pWnd) {
  return (WindowProcFn)(pWnd->*(&CWnd::WindowProc)) == (WindowProcFn)(&CWnd::WindowProc);
}
bool KeepsOnWndMsg(CWnd* pWnd) {
  return (OnWndMsgFn)(pWnd->*(&CWnd::ONWNDMSG)) == (OnWndMsgFn)(&CWnd::ONWNDMSG);
}
#pragma GCC diagnostic pop
#else
bool KeepsWindowProc(CWnd*) {
  return false;
}
bool KeepsOnWndMsg(CWnd*) {
  return false;
}
#endif

}  // namespace

BOOL CWnd::ONWNDMSG(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return CallMapEntry(this, message, wParam, lParam, pResult);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!ONWNDMSG(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

// ---------------------------------------------------------------------------------------
// The framework's window procedure

namespace {

// One message through the object's WindowProc.
LRESULT DeliverMessage(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!KeepsWindowProc(pWnd)) return pWnd->WindowProc(message, wParam, lParam);
  // CWnd::WindowProc, in place.
  LRESULT result = 0;
  BOOL handled = KeepsOnWndMsg(pWnd) ? CallMapEntry(pWnd, message, wParam, lParam, &result)
                                     : pWnd->ONWNDMSG(message, wParam, lParam, &result);
  if (!handled) result = pWnd->DefWindowProc(message, wParam, lParam);
  return result;
}

// Runs one message through the object, with the message kept for Default().
LRESULT CallWndProc(AfxWindowState* state, CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam,
                    LPARAM lParam) {
  const AfxCurrentMessage outer = state->current;
  state->current = AfxCurrentMessage{hWnd, nMsg, wParam, lParam};
  LRESULT result = 0;
  try {
    result = DeliverMessage(pWnd, nMsg, wParam, lParam);
  } catch (CException&) {
    // A handler that stopped on the framework's exception: the message counts as refused
    // where its answer can say so.
    result = nMsg == WM_CREATE ? -1 : 0;
  } catch (...) {
    if (AfxWindowState* s = AfxWindowState::Find()) s->current = outer;
    throw;
  }
  // The object may be gone (POSTNCDESTROY); only the state is touched from here on.
  state = AfxWindowState::Find();
  if (state == nullptr) return result;
  state->current = outer;
  if (nMsg == WM_NCDESTROY) {
    // A class that handled WM_NCDESTROY itself without the base's handling: the object is
    // untied all the same, and told.
    if (CWnd* still = state->Permanent(hWnd)) {
      still->Detach();
      still->POSTNCDESTROY();
    }
  }
  return result;
}

}  // namespace

LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  AfxWindowState* state = AfxWindowState::Find();
  CWnd* pWnd = state ? state->Permanent(hWnd) : nullptr;
  if (pWnd == nullptr) {
    if (state == nullptr || state->creating == nullptr)
      return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
    // The window being created by CreateEx: tied to its object from this first message on.
    pWnd = state->creating;
    state->creating = nullptr;
    state->AddPermanent(hWnd, pWnd);
    pWnd->m_hWnd = hWnd;
    auto proc = reinterpret_cast<WNDPROC>(::GetWindowLong(hWnd, GWL_WNDPROC));
    pWnd->m_pfnSuper = proc == &AfxWndProc ? nullptr : proc;
  }
  return CallWndProc(state, pWnd, hWnd, nMsg, wParam, lParam);
}
