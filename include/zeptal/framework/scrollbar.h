// CScrollBar: the framework's object over the system's SCROLLBAR control. Its owner hears of
// scrolls through WM_HSCROLL and WM_VSCROLL (ONHSCROLL, ONVSCROLL, with this object as the
// bar) and moves the thumb with SetScrollPos.
#pragma once

#include <zeptal/framework/wnd.h>

class ZEPTAL_EXPORT CScrollBar : public CWnd {
  DECLARE_DYNAMIC(CScrollBar)
 public:
  CScrollBar() = default;
  using CWnd::Create;  // the general form stays callable beside this one
  // SBS_HORZ or SBS_VERT among the styles.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetScrollPos() const;
  int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
  void GetScrollRange(int* lpMinPos, int* lpMaxPos) const;
  void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
  void ShowScrollBar(BOOL bShow = TRUE);
  BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH);
};
