// Tab dialog tests: a modeless tab dialog of the client task with three pages built from
// templates in memory, a log of the events of its page switches, and the calls that pump the
// task's messages through the dialog manager as a modeless dialog's loop does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <zeptal/zeptal.h>
#include <zeptal/tabs/keyboard_filter.h>
#include <zeptal/tabs/tab_dialog.h>

#include "support/library_test.h"

namespace zeptal::testing {

// Ids of the dialog's controls and of the pages' controls.
inline constexpr WORD kPanelId = 100;
inline constexpr WORD kApplyId = 101;  // "&Apply", a push button of the dialog
inline constexpr WORD kNameLabelId = 200, kNameId = 201, kRememberId = 202, kSmallId = 203,
                      kLargeId = 204, kBrowseId = 205, kPageDefId = 206, kWantAllId = 207;

// A control that wants every key, and counts the key presses it gets in window word 0.
inline constexpr char kWantAllClass[] = "TestWantAll";

// The events of a tab dialog and its pages, in order, as text ("createchild 1", ...).
std::vector<std::string>& Events();

// A page: its data exchange fails while `refuse` is set; it logs its exchange, its
// acceptance and its deletion.
class CTestPage : public CSubDialog {
 public:
  explicit CTestPage(int nTab) : m_nTab(nTab) {}
  ~CTestPage() override;
  int m_nTab;
  bool refuse = false;
  // Makes the page's window from its tab's template, hidden, over the page area.
  BOOL Make(CTabDialog* pParent);
  BOOL ONCMDMSG(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override;

 protected:
  void DODATAEXCHANGE(CDataExchange* pDX) override;
  void ONACCEPT() override;
};

// A tab dialog of three tabs whose CREATECHILD makes a CTestPage, refuses the tab in
// `refuse_tab` and gives no page for `empty_tab`.
class CTestTabDialog : public CTabDialog {
 public:
  CTestTabDialog() : CTabDialog(kPanelId) {}
  int refuse_tab = -1;
  int empty_tab = -1;
  bool ok_exchanged = false;
  int CREATECHILD(int nTab, CSubDialog*& rpPage) override;
  BOOL ONCMDMSG(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override;
  CTestPage* Page() { return static_cast<CTestPage*>(m_pSubDialog); }
  using CTabDialog::UPDATEDEFBUTTON;

 protected:
  void ONACCEPTSUBDIALOG(CSubDialog* pPage, int nTab) override;
  void DODATAEXCHANGE(CDataExchange* pDX) override;
};

enum PageKind : int {
  kFormPage = 0,   // label and edit field, check box, radio group, push buttons, a default
  kPlainPage = 1,  // one edit field and a push button, no default button
  kEmptyPage = 2,  // no control that takes the focus
};

class TabDialogTest : public LibraryTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the dialog (with its tabs, the side given) and shows the first page.
  void Open(WORD side = TPS_TOP, bool first_page = true);
  void Close();
  // The task's queue through the dialog manager until it is empty.
  void Pump();
  // A key pressed and released, with Shift, Ctrl or Alt held.
  void Key(UINT vk, bool shift = false, bool ctrl = false, bool alt = false);

  HWND Dlg() const { return dlg_->m_hWnd; }
  HWND PageWnd() const { return dlg_->m_pSubDialog ? dlg_->m_pSubDialog->m_hWnd : HWND(0); }
  HWND DlgItem(WORD id) const { return GetDlgItem(Dlg(), static_cast<std::int16_t>(id)); }
  HWND PageItem(WORD id) const { return GetDlgItem(PageWnd(), static_cast<std::int16_t>(id)); }
  LRESULT Ask(HWND h, WPARAM code, LPARAM lp = 0) const {
    return SendMessage(h, GetSharedData().tab_dialog_message, code, lp);
  }
  static bool IsDefault(HWND h) {
    return (SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
  }

  std::unique_ptr<CTestTabDialog> dlg_;
  // WM_COMMAND messages the dialog and the pages got: "page 205", "dialog 1"...
  std::vector<std::string> commands_;
};

}  // namespace zeptal::testing
