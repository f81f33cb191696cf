// CDropListBox: an object list box that is a drag source, a drop target or both.
//
// As a source it takes the mouse capture when the left button goes down on an item, starts
// a drag once the pointer leaves that item, writes the geometry of the drag into the shared
// record (DRAGDROPSTRUCT) and asks each window under the pointer with the registered message
// "QOR_ASK_DROP" whether it takes a drop from this kind of source; at the button-up it tells
// an accepting window to drop and sends its own parent DLN_DROPPED. Items already selected
// keep their selection at the button-down, so a group can be dragged; the selection change
// waits for the button-up when no drag followed. As a target it answers the message through
// ISVALIDSERVER and hands the drag events to DROPNOTIFY.
//
// The message's wParam is a DDM_ code; lParam the source id (DDM_QUERY) or a DDN_ event
// (DDM_EVENT). A source and its target may be windows of different applications: the target
// reads the record while the source waits in its SendMessage.
#pragma once

#include <zeptal/controls/dragdrop.h>
#include <zeptal/controls/ext_list_box.h>

// Status bits.
inline constexpr int DLS_DROPTARGET = 0x0001;
inline constexpr int DLS_DRAGSOURCE = 0x0002;
inline constexpr int DLS_ALLOWMOVE = 0x0004;  // Alt during a drag asks for a move

// "QOR_ASK_DROP" codes.
inline constexpr WPARAM DDM_QUERY = 0;
inline constexpr WPARAM DDM_NOTIFYPARENT = 1;
inline constexpr WPARAM DDM_EVENT = 2;

// Drag events.
inline constexpr int DDN_DROP = 0;
inline constexpr int DDN_LEAVE = 1;
inline constexpr int DDN_OVER = 2;

// Notices to the parent (WM_COMMAND, the code in lParam's high word).
inline constexpr WORD DLN_DROPNOTIFY = 256;
inline constexpr WORD DLN_DROPPED = 257;

// The library's cursor groups.
inline constexpr WORD IDC_DRAG_COPYGROUP = 10001;
inline constexpr WORD IDC_DRAG_COPYITEM = 10002;
inline constexpr WORD IDC_DRAG_MOVEGROUP = 10003;
inline constexpr WORD IDC_DRAG_MOVEITEM = 10004;
inline constexpr WORD IDC_DRAG_NODROP = 10005;

// The number the system gave "QOR_ASK_DROP"; the same in every application.
ZEPTAL_EXPORT UINT GetDropRequestMessage();

class ZEPTAL_EXPORT CDropListBox : public CExtListBox {
  DECLARE_DYNAMIC(CDropListBox)
 public:
  // Image cells 16 wide; status 0 (neither source nor target).
  CDropListBox();
  // A drag this list box takes part in ends with it.
  ~CDropListBox() override;

  // Replaces the status bits.
  void SETSTATUS(int nStatus);
  // CExtListBox::SETPARAMS, then fetches the no-drop cursor.
  void SETPARAMS(HINSTANCE hInst, UINT nIDBitmap, int nBitmapWidth);
  // Ties the object to the parent's list box with the id; FALSE when there is none. A list
  // of fixed owner-drawn items, measured before it was tied, gets the items' height now.
  int SUBCLASSLISTBOX(UINT nID, CWnd* pParent);

  virtual HCURSOR GETCOPYITEMCURSOR();
  virtual HCURSOR GETMOVEITEMCURSOR();
  virtual HCURSOR GETCOPYGROUPCURSOR();
  virtual HCURSOR GETMOVEGROUPCURSOR();
  virtual HCURSOR GETNODROPCURSOR();
  // The kind of this source; 0 here.
  virtual int GETSERVERID();
  // Whether a drop from a source of that kind is taken; FALSE here.
  virtual int ISVALIDSERVER(int nServerID);
  // A drag event (DDN_) at this target; nothing here.
  virtual void DROPNOTIFY(int nEvent);
  // The item at a screen point (a point below the last item gives the last); -1 for an empty
  // list or one without a usable item rectangle.
  virtual int GETITEMFROMPOINT(POINT ptScreen, int nFlag);

  BOOL m_bDragging = FALSE;
  BOOL m_bCaptured = FALSE;
  HCURSOR m_hDropCursor = 0;
  HCURSOR m_hNoDropCursor = 0;
  std::int16_t m_nStatus = 0;
  std::int16_t m_nAnchor = -1;
  WORD m_nDownFlags = 0;
  std::int16_t m_nDownItem = -1;
  BOOL m_bDeferredSelect = FALSE;

  ZEPTAL_DECLARE_ALLOCATION()

 protected:
  void ONLBUTTONDOWN(UINT nFlags, CPoint point);
  void ONLBUTTONUP(UINT nFlags, CPoint point);
  void ONMOUSEMOVE(UINT nFlags, CPoint point);
  LRESULT ONASKDROP(WPARAM wParam, LPARAM lParam);
  void ONSYSKEYDOWN(UINT nChar, UINT nRepCnt, UINT nFlags);
  void ONSYSKEYUP(UINT nChar, UINT nRepCnt, UINT nFlags);
  void ONDESTROY();

  DECLARE_MESSAGE_MAP()

 private:
  int RefreshAnchor(bool multiple);
  void SendSelChange();
  void SendNotice(WORD code);
  HWND TargetAt(POINT ptScreen) const;
  // The answer of a window to DDM_QUERY with this source's id; 0 when it is gone.
  LRESULT Query(HWND target);
  void SendEvent(HWND target, int nEvent);
  int SelectedCount();
  // Ends a drag this list box runs or is the current target of, for a window going away.
  void AbandonDrag();
  // From the capture taken at a button-down to its release: this source runs a drag.
  bool m_bHoldsDrag = false;
};
