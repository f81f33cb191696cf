// CTabDialog: a dialog with a strip of tabs over (or beside) a page area that shows one page
// at a time; CSubDialog: such a page, a modeless child dialog that the client creates for a
// tab in CREATECHILD and that deletes itself when its window goes.
//
// The client puts a placeholder control where the pages go (with room for the strip, 12
// dialog units, above it or to its side), adds every tab before the dialog initialises, sets
// the strip's side on m_tabPanel before that too, overrides CREATECHILD and shows the first
// page with CHANGESUBDIALOG(0, FALSE) once the base's ONINITDIALOG has run.
#pragma once

#include <zeptal/frame/frame.h>
#include <zeptal/framework/dialog.h>
#include <zeptal/tabs/tab_messages.h>
#include <zeptal/tabs/tab_panel.h>

class CSubDialog;

// The control id of a tab dialog's focus button, the invisible button that carries the
// strip's keyboard focus.
inline constexpr UINT IDC_TABBUTTON = 6666;

class ZEPTAL_EXPORT CTabDialog : public CDialog {
  DECLARE_DYNAMIC(CTabDialog)
 public:
  ZEPTAL_DECLARE_ALLOCATION()

  // A modal dialog from a template over the parent; the page area is the control nPanelID.
  CTabDialog(UINT nPanelID, UINT nIDTemplate, CWnd* pParent);
  // An empty dialog, created later as a modeless one.
  explicit CTabDialog(UINT nPanelID);
  ~CTabDialog() override;

  // The page factory: creates the page of a tab (hidden, a child of this dialog) and hands
  // it out in rpPage. 0 refuses the switch. By default there is no page and the switch goes
  // on.
  virtual int CREATECHILD(int nTab, CSubDialog*& rpPage);
  // Shows the page of a tab (-1: no page, the selection stays), having the current page
  // accept its data first when bSave is nonzero. 1 done, 0 refused (a disabled tab, a page
  // whose data are wrong, CREATECHILD said no).
  int CHANGESUBDIALOG(int nTab, int bSave);
  int CLOSESUBDIALOG(int bSave);
  int ADDTAB(LPCSTR title);
  int ENABLETAB(int nTab, int bEnable);
  // The strip has the keyboard focus (the selected tab then shows it) or not.
  void SETTABFOCUS(int bFocus);
  // The enabled tab before (after) the selected one, wrapping round; -1 when there is none.
  int PREVTAB();
  int NEXTTAB();
  // Switches to the tab unless it is the selected one already.
  void CHANGESELTAB(int nTab);
  // The page's default push button, else the dialog's; 0 when neither has one.
  HWND GETDEFBUTTON();
  // Paints the strip, unless only the inside of the page area needs it.
  virtual void ONDRAW(CDC* pDC);
  // Routing, then a default-button update once a command has been handled.
  BOOL ONCMDMSG(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  UINT m_nPanelID;
  HWND m_hWndTabButton = 0;
  CSubDialog* m_pSubDialog = nullptr;  // not owned: a page deletes itself
  CTabPanel m_tabPanel;

 protected:
  // Fonts, the focus button, the layout; the focus goes to the strip (the answer is 0).
  BOOL ONINITDIALOG() override;
  // The page accepts its data and closes, then the dialog's own OK.
  void ONOK() override;
  // The page closes without a word, then the dialog's own Cancel.
  void ONCANCEL() override;
  // The hook of a page that is left with its data accepted; does nothing by default.
  virtual void ONACCEPTSUBDIALOG(CSubDialog* pPage, int nTab);

  void ONPAINT();
  void ONLBUTTONDOWN(UINT nFlags, CPoint point);
  void ONACTIVATE(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  int ONMOUSEACTIVATE(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  // The system colours changed: the strip takes the new ones.
  void ONSYSCOLORCHANGE();
  LRESULT ONTABDIALOG(WPARAM wParam, LPARAM lParam);

  // Takes the default style off every push button of the dialog and the page and, with
  // bSet, gives it to the focused plain push button, else to GETDEFBUTTON's.
  void UPDATEDEFBUTTON(HWND hWndFocus, BOOL bSet);

  DECLARE_MESSAGE_MAP()

  friend class CSubDialog;
};

class ZEPTAL_EXPORT CSubDialog : public CDialog {
  DECLARE_DYNAMIC(CSubDialog)
 public:
  ZEPTAL_DECLARE_ALLOCATION()

  CSubDialog(UINT nIDTemplate, CWnd* pParent);
  CSubDialog();
  ~CSubDialog() override;

  // Routing, then the tab dialog is asked to put its default button right.
  BOOL ONCMDMSG(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

 protected:
  // The framework's initialisation; the answer 0 leaves the focus where it is (on the strip).
  BOOL ONINITDIALOG() override;
  // OK and Cancel are the tab dialog's: the page hands them on to its parent.
  void ONOK() override;
  void ONCANCEL() override;
  // The page deletes itself once its window is gone.
  void POSTNCDESTROY() override;
  // The hook of the moment the page's data are accepted; does nothing by default.
  virtual void ONACCEPT();

  int ONMOUSEACTIVATE(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  // The tab dialog forgets a page whose window goes, however it goes.
  void ONDESTROY();
  LRESULT ONTABDIALOG(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

  friend class CTabDialog;
};
