// CWnd: the tie between a window and its object (permanent and temporary objects per task),
// subclassing, creation and destruction.
#include <zeptal/framework/wnd.h>

#include <zeptal/platform/kernel/scope_guard.h>
#include <zeptal/platform/kernel/tasks.h>
#include <zeptal/framework/exceptions.h>
#include <zeptal/framework/module.h>

#include "framework_state.h"
#include "temp_map.h"
#include "window_state.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)
ZEPTAL_FRAMEWORK_CLASS(CWnd);

// ---------------------------------------------------------------------------------------
// Per-task window state

namespace {

const char kWindowStateKey = 0;

void DeleteWindowTemps() {
  CWnd::DeleteTempMap();
}
const AfxTempMapReleaser kWindowReleaser(&DeleteWindowTemps);

}  // namespace

HTASK AfxWindowState::last_task_ = 0;
AfxWindowState* AfxWindowState::last_state_ = nullptr;

AfxWindowState::~AfxWindowState() {
  if (last_state_ == this) {
    last_task_ = 0;
    last_state_ = nullptr;
  }
}

AfxWindowState* AfxWindowState::Look(HTASK task, bool make) {
  if (task == 0) return nullptr;
  AfxWindowState* state =
      make
          ? zeptal::TaskExtension<AfxWindowState>(task, zeptal::Layer::kFramework, &kWindowStateKey)
          : static_cast<AfxWindowState*>(zeptal::FindTaskExtension(task, &kWindowStateKey));
  if (state != nullptr) {
    last_task_ = task;
    last_state_ = state;
  }
  return state;
}

CWnd* zeptal::framework::PendingCreation() {
  AfxWindowState* state = AfxWindowState::Find();
  return state ? state->creating : nullptr;
}

void zeptal::framework::SetPendingCreation(CWnd* pWnd) {
  if (AfxWindowState* state = AfxWindowState::Get()) state->creating = pWnd;
}

// ---------------------------------------------------------------------------------------
// Objects per handle

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  if (hWnd == 0) return nullptr;
  AfxWindowState* state = AfxWindowState::Find();
  return state ? state->Permanent(hWnd) : nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  if (hWnd == 0) return nullptr;
  AfxWindowState* state = AfxWindowState::Get();
  if (state == nullptr) return nullptr;
  if (CWnd* pWnd = state->Permanent(hWnd)) return pWnd;
  // A temporary that was detached no longer stands for the handle.
  CWnd* found = state->temps.Find(hWnd);
  if (found != nullptr && found->m_hWnd == hWnd) return found;
  CWnd* pWnd = new CWnd;
  pWnd->m_hWnd = hWnd;
  zeptal::ScopeFail discard([pWnd] {
    pWnd->m_hWnd = 0;
    delete pWnd;
  });
  state->temps.Add(hWnd, pWnd);
  return pWnd;
}

void CWnd::DeleteTempMap() {
  if (AfxWindowState* state = AfxWindowState::Find()) state->temps.DeleteAll();
}

BOOL CWnd::Attach(HWND hWndNew) {
  if (hWndNew == 0 || m_hWnd != 0 || !::IsWindow(hWndNew)) return FALSE;
  AfxWindowState* state = AfxWindowState::Get();
  if (state == nullptr || state->Permanent(hWndNew) != nullptr) return FALSE;
  state->AddPermanent(hWndNew, this);
  m_hWnd = hWndNew;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hWnd = m_hWnd;
  if (hWnd == 0) return 0;
  // A temporary object shares the handle with no entry of the permanent map.
  if (AfxWindowState* state = AfxWindowState::Find())
    if (state->Permanent(hWnd) == this) state->RemovePermanent(hWnd);
  m_hWnd = 0;
  return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (hWnd == 0 || !::IsWindow(hWnd)) return FALSE;
  auto old = reinterpret_cast<WNDPROC>(::GetWindowLong(hWnd, GWL_WNDPROC));
  if (old == &AfxWndProc) return FALSE;  // the framework's already: an object has it
  if (!Attach(hWnd)) return FALSE;
  ::SetWindowLong(hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
  m_pfnSuper = old;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (pParent == nullptr || pParent->m_hWnd == 0) return FALSE;
  CWnd* pItem = pParent->GetDlgItem(nID);
  return pItem != nullptr && SubclassWindow(pItem->m_hWnd);
}

HWND CWnd::UnsubclassWindow() {
  if (m_hWnd == 0 || m_pfnSuper == nullptr) return 0;
  ::SetWindowLong(m_hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

// ---------------------------------------------------------------------------------------
// Creation and destruction

BOOL CWnd::PRECREATEWINDOW(CREATESTRUCT&) {
  return TRUE;
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID) {
  if (lpszClassName == nullptr) lpszClassName = AfxRegisterWndClass();
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top,
                  pParentWnd ? pParentWnd->m_hWnd : HWND(0), HANDLE(nID));
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HANDLE nIDorHMenu,
                    LPVOID lpParam) {
  using zeptal::detail::Coord;
  if (m_hWnd != 0) return FALSE;
  if (lpszClassName == nullptr) lpszClassName = AfxRegisterWndClass();
  CREATESTRUCT cs{lpParam,        AfxGetInstanceHandle(), nIDorHMenu,    hWndParent,
                  Coord(nHeight), Coord(nWidth),          Coord(y),      Coord(x),
                  dwStyle,        lpszWindowName,         lpszClassName, dwExStyle};
  if (!PRECREATEWINDOW(cs)) return FALSE;
  AfxWindowState* state = AfxWindowState::Get();
  if (state == nullptr) return FALSE;
  // The first message the framework's procedure sees for a window it does not know ties
  // the window to this object.
  CWnd* outer = state->creating;
  state->creating = this;
  HWND hWnd;
  {
    zeptal::ScopeExit restore([&] {
      if (AfxWindowState* s = AfxWindowState::Find())
        if (s->creating == this) s->creating = outer;
    });
    hWnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx,
                            cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  }
  if (hWnd == 0) {
    // A window that was tied and then refused its creation is untied by its WM_NCDESTROY.
    return FALSE;
  }
  if (m_hWnd == hWnd) return TRUE;
  // The class's procedure is not the framework's: the window is subclassed now.
  return SubclassWindow(hWnd);
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == 0) return FALSE;
  HWND hWnd = m_hWnd;
  const bool permanent = FromHandlePermanent(hWnd) == this;
  BOOL result = ::DestroyWindow(hWnd);
  if (permanent) {
    // A subclassed window's WM_NCDESTROY untied the object, which may be gone now
    // (POSTNCDESTROY). One that is still in the map was only attached: its window's
    // procedure never told it, so it is untied here.
    AfxWindowState* state = AfxWindowState::Find();
    if (state != nullptr && state->Permanent(hWnd) == this && !::IsWindow(hWnd)) Detach();
  } else if (m_hWnd == hWnd && !::IsWindow(hWnd)) {
    m_hWnd = 0;  // a temporary only wrapped the handle
  }
  return result;
}

void CWnd::POSTNCDESTROY() {}

CWnd::~CWnd() {
  if (m_hWnd != 0 && FromHandlePermanent(m_hWnd) == this) {
    // The window cannot outlive its object: it goes now, its messages handled by CWnd's
    // own map (the derived parts are gone already).
    HWND hWnd = m_hWnd;
    ::DestroyWindow(hWnd);
    if (m_hWnd == hWnd) Detach();
  }
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper != nullptr) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
  AfxWindowState* state = AfxWindowState::Find();
  if (state == nullptr) return 0;
  const AfxCurrentMessage& m = state->current;
  return DefWindowProc(m.message, m.wParam, m.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
  return FALSE;
}

BOOL CWnd::ONCOMMAND(WPARAM wParam, LPARAM lParam) {
  UINT nID = wParam;
  HWND hWndCtrl(LOWORD(static_cast<DWORD>(lParam)));
  int nCode = static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)));
  if (hWndCtrl == 0) {
    nCode = CN_COMMAND;  // a menu or an accelerator
  } else if (AfxWindowState* state = AfxWindowState::Find();
             state != nullptr && state->lockout_notify == m_hWnd) {
    return TRUE;  // a control changed by this window's own data exchange
  }
  return ONCMDMSG(nID, nCode, nullptr, nullptr);
}

// ---------------------------------------------------------------------------------------
// The framework's window class

LPCSTR AfxRegisterWndClass() {
  static const char kClassName[] = "AfxWnd";
  WNDCLASS wc{};
  if (::GetClassInfo(0, kClassName, &wc)) return kClassName;
  wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
  wc.lpfnWndProc = &AfxWndProc;
  wc.hCursor = ::LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = HBRUSH(static_cast<WORD>(COLOR_WINDOW + 1));
  wc.lpszClassName = kClassName;
  ::RegisterClass(&wc);
  return kClassName;
}
