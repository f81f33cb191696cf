// CDropListBox: status, strip and cursors, the answers of a drop target, and the end of a drag
// whose list box goes away.
#include <zeptal/controls/drop_list_box.h>

#include <zeptal/platform/user.h>

#include "frame/shared_data_segment.h"

IMPLEMENT_DYNAMIC(CDropListBox, CExtListBox)

BEGIN_MESSAGE_MAP(CDropListBox, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_REGISTERED_MESSAGE(zeptal::MutableSharedData().qor_ask_drop_message, ONASKDROP)
ON_WM_SYSKEYDOWN()
ON_WM_SYSKEYUP()
ON_WM_DESTROY()
END_MESSAGE_MAP()

UINT GetDropRequestMessage() {
  return zeptal::GetSharedData().qor_ask_drop_message;
}

namespace {

HCURSOR LibraryCursor(WORD id) {
  return ::LoadCursor(zeptal::GetZeptalInstance(), MAKEINTRESOURCE(id));
}

}  // namespace

CDropListBox::CDropListBox() : CExtListBox(16) {
  SETSTATUS(0);
}

CDropListBox::~CDropListBox() {
  // The window goes while this is still a drop list box, so that its drag ends.
  if (m_hWnd != 0 && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

void CDropListBox::SETSTATUS(int nStatus) {
  m_nStatus = static_cast<std::int16_t>(nStatus);
}

void CDropListBox::SETPARAMS(HINSTANCE hInst, UINT nIDBitmap, int nBitmapWidth) {
  CExtListBox::SETPARAMS(hInst, nIDBitmap, nBitmapWidth);
  m_hNoDropCursor = GETNODROPCURSOR();
}

int CDropListBox::SUBCLASSLISTBOX(UINT nID, CWnd* pParent) {
  if (pParent == nullptr || pParent->m_hWnd == 0) return FALSE;
  HWND list = ::GetDlgItem(pParent->m_hWnd, static_cast<std::int16_t>(nID));
  if (list == 0 || !SubclassWindow(list)) return FALSE;
  // The list measured its items before this object was tied to it, when no one answered
  // for it: the strip's bands need the height this class gives.
  if ((GetStyle() & LBS_OWNERDRAWFIXED) != 0) {
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = nID;
    MEASUREITEM(&measure);
    SendMessage(LB_SETITEMHEIGHT, 0, static_cast<LPARAM>(measure.itemHeight));
  }
  return TRUE;
}

HCURSOR CDropListBox::GETCOPYITEMCURSOR() {
  return LibraryCursor(IDC_DRAG_COPYITEM);
}
HCURSOR CDropListBox::GETMOVEITEMCURSOR() {
  return LibraryCursor(IDC_DRAG_MOVEITEM);
}
HCURSOR CDropListBox::GETCOPYGROUPCURSOR() {
  return LibraryCursor(IDC_DRAG_COPYGROUP);
}
HCURSOR CDropListBox::GETMOVEGROUPCURSOR() {
  return LibraryCursor(IDC_DRAG_MOVEGROUP);
}
HCURSOR CDropListBox::GETNODROPCURSOR() {
  return LibraryCursor(IDC_DRAG_NODROP);
}

int CDropListBox::GETSERVERID() {
  return 0;
}

int CDropListBox::ISVALIDSERVER(int) {
  return FALSE;
}

void CDropListBox::DROPNOTIFY(int) {}

LRESULT CDropListBox::ONASKDROP(WPARAM wParam, LPARAM lParam) {
  if ((m_nStatus & DLS_DROPTARGET) == 0) return 0;
  const auto argument = static_cast<std::int16_t>(lParam & 0xFFFF);
  switch (wParam) {
    case DDM_QUERY:
      return ISVALIDSERVER(argument) ? 1 : 0;
    case DDM_NOTIFYPARENT:
      SendNotice(DLN_DROPNOTIFY);
      return 0;
    case DDM_EVENT:
      DROPNOTIFY(argument);
      return 0;
    default:
      return 0;
  }
}

void CDropListBox::SendNotice(WORD code) {
  HWND parent = ::GetParent(m_hWnd);
  if (parent == 0) return;
  const auto id = static_cast<WORD>(::GetDlgCtrlID(m_hWnd));
  ::SendMessage(parent, WM_COMMAND, id, MAKELPARAM(m_hWnd.Value(), code));
}

void CDropListBox::SendSelChange() {
  SendNotice(LBN_SELCHANGE);
}

void CDropListBox::AbandonDrag() {
  const HWND self = m_hWnd;
  const HWND source = GETDDSERVERHWND();
  // A drag runs while its source holds the capture (the system takes it from a window that
  // is being destroyed, so the source knows by its own flag).
  const bool running = source != 0 && ::GetCapture() == source;
  if (self == source && m_bHoldsDrag) {
    if (::GetCapture() == self) ::ReleaseCapture();
    INITDDSTRUCT();
  } else if (running && (GETDDCLIENTHWND() == self || GETDDCLIENTOLDHWND() == self)) {
    // The target goes: the source, finding the capture gone, ignores the rest of the drag.
    ::ReleaseCapture();
    INITDDSTRUCT();
  }
  m_bDragging = FALSE;
  m_bHoldsDrag = false;
}

void CDropListBox::ONDESTROY() {
  AbandonDrag();
  Default();
}
