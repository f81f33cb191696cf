// CTabPanel: a strip of tabs drawn on a host window's client area, laid out on one side of a
// placeholder control that marks the page area. It is no window: it keeps the titles, the
// selection, the disabled tabs, the side and the focus mark, lays the tabs out, hit-tests
// them and repaints single tabs at once when their state changes.
#pragma once

#include <zeptal/frame/frame.h>
#include <zeptal/framework/collections.h>
#include <zeptal/framework/gdi_objects.h>
#include <zeptal/framework/object.h>
#include <zeptal/framework/string.h>
#include <zeptal/framework/wnd.h>
#include <zeptal/tabs/tab_messages.h>

// m_wStatus: the strip's side, and whether it has the keyboard focus. The other bits are
// the caller's.
inline constexpr WORD TPS_SIDEMASK = 0x0003;
inline constexpr WORD TPS_TOP = 0;     // above the page, text horizontal
inline constexpr WORD TPS_RIGHT = 1;   // right of the page, text reading downwards
inline constexpr WORD TPS_LEFT = 2;    // left of the page, text reading upwards
inline constexpr WORD TPS_BOTTOM = 3;  // below the page, text horizontal
inline constexpr WORD TPS_FOCUS = 0x0100;

// TABITEM::wFlags.
inline constexpr WORD TABF_FIRST = 0x0100;
inline constexpr WORD TABF_LAST = 0x0200;
inline constexpr WORD TABF_DISABLED = 0x0400;

struct TABITEM {
  ZEPTAL_DECLARE_ALLOCATION()
  CString strTitle;
  RECT rcTab = {0, 0, 0, 0};  // empty until the first layout
  WORD wFlags = 0;
};

class ZEPTAL_EXPORT CTabPanel : public CObject {
  DECLARE_DYNAMIC(CTabPanel)
 public:
  ZEPTAL_DECLARE_ALLOCATION()

  // Keeps both; status 0, tab 0 selected, no tabs, no fonts.
  CTabPanel(CWnd* pParent, UINT nID);
  // Frees the tabs and deletes both fonts.
  ~CTabPanel() override;

  // Keeps both and, with a host, builds the fonts (the side must be set before).
  void INIT(CWnd* pParent, UINT nID);
  // The normal and bold tab fonts from the host window's font, turned for a left or right
  // strip. No fonts while the host has no window or no font.
  void INITFONTS();
  // Lays out the page, strip, panel and tab rectangles. Nothing changes without tabs, a
  // host with fonts, or a placeholder control of that id.
  void CALCSIZES();

  // Appends a tab with a copy of the title; the index of the new tab.
  int ADDTAB(LPCSTR title);
  // Selects the tab and repaints the old and the new selected tab. 0 (nothing changes) for
  // a disabled tab, a tab that does not exist, or a panel that cannot paint yet.
  int SETSELTAB(int nTab);
  void SETSTATUS(WORD bits) { m_wStatus = static_cast<WORD>(m_wStatus | bits); }
  void CLEARSTATUS(WORD bits) { m_wStatus = static_cast<WORD>(m_wStatus & ~bits); }
  // 1 for an enabled tab; 0 for a disabled one or one that does not exist.
  int ISTABENABLED(int nTab);
  // Enables or disables a tab (never the selected one) and repaints it; the tab's enabled
  // state afterwards (0 for a tab that does not exist).
  int ENABLETAB(int nTab, int bEnable);
  // The tab under a point of the host's client area, or -1.
  int GETTABINDEXFROMPOINT(POINT pt) const;
  // 1 when the rectangle lies wholly inside the page area; 0 before the first layout.
  int RECTINPANEL(RECT* prc);
  // Lays out again and paints the frame and every tab.
  void REDRAWTABPANEL(HDC hdc);

  // The number of tabs and one tab's record (null for an index out of range).
  int GetTabCount() const { return m_tabs.GetSize(); }
  TABITEM* GetTab(int nTab) const { return static_cast<TABITEM*>(m_tabs.GetAt(nTab)); }
  WORD GetSide() const { return static_cast<WORD>(m_wStatus & TPS_SIDEMASK); }

  WORD m_wStatus = 0;
  CWnd* m_pParent;
  UINT m_nPanelID;
  RECT m_rcPanel = {0, 0, 0, 0};  // strip and page area
  RECT m_rcStrip = {0, 0, 0, 0};  // the tab row alone
  RECT m_rcPage = {0, 0, 0, 0};   // the placeholder, in the host's client coordinates
  CPtrArray m_tabs;               // TABITEM*, in tab order; owned
  std::int16_t m_nSelTab = 0;
  CFont m_fontNormal;
  CFont m_fontBold;

 private:
  // The placeholder control, when the panel can be laid out and painted: a host window, both
  // fonts and at least one tab; else 0.
  HWND Placeholder() const;
  // CALCSIZES; false when nothing could be laid out.
  bool Layout();
  // Paints one tab in the look of its state, on a context of the host's client area.
  void PaintTab(int nTab, bool selected);
};

// The window procedure of a tab dialog's focus button: reports focus changes and arrow keys
// to the parent with posted "TABDIALOG" codes, wants the arrows, swallows other key presses
// and hands the rest to the button's saved procedure.
ZEPTAL_EXPORT LRESULT TABBUTTONPROC(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
