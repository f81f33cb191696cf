// CDialog: a dialog box from a template of the application's resources (or of a library in
// its chain), run modal with DoModal or created modeless with Create. The dialog's window is
// tied to the object from the first message its dialog procedure sees, before WM_INITDIALOG;
// from then on its messages pass through the object's map first and the dialog manager's
// default processing after.
#pragma once

#include <zeptal/framework/wnd.h>

class ZEPTAL_EXPORT CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  // Empty: for Create.
  CDialog();
  // A modal dialog from the template with the id (or name) over the parent (over the
  // application's main window for none).
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Modeless: FALSE when the template is not there or the dialog cannot be made.
  using CWnd::Create;  // the general form stays callable beside this one
  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  BOOL CreateIndirect(const zeptal::DialogTemplate* lpDialogTemplate, CWnd* pParentWnd = nullptr);
  // Modal from a template in memory instead of the resources (before DoModal).
  BOOL InitModalIndirect(const zeptal::DialogTemplate* lpDialogTemplate);

  // Runs the dialog until EndDialog: its result, -1 when the dialog cannot be made.
  virtual int DoModal();
  void EndDialog(int nResult);

  // WM_INITDIALOG: the controls get the members' values (UpdateData(FALSE)). TRUE: the
  // dialog manager puts the focus on the first control.
  virtual BOOL ONINITDIALOG();
  // IDOK: the controls' values into the members, and, when they are good, EndDialog(IDOK).
  virtual void ONOK();
  // IDCANCEL: EndDialog(IDCANCEL).
  virtual void ONCANCEL();

  // A modeless dialog takes its keys (Tab, arrows, mnemonics, Enter, Escape).
  BOOL PreTranslateMessage(MSG* pMsg) override;

  DWORD GetDefID() const;
  void SetDefID(UINT nID);
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void MapDialogRect(LPRECT lpRect) const;

  // Dialog controls by id.
  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;
  void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
  void SetDlgItemText(int nID, LPCSTR lpszString);
  int GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const;
  int GetDlgItemText(int nID, CString& rString) const;
  void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
  UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;

  LPCSTR m_lpszTemplateName = nullptr;  // a name, or an id through MAKEINTRESOURCE
  const zeptal::DialogTemplate* m_lpDialogTemplate = nullptr;
  CWnd* m_pParentWnd = nullptr;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  CString m_strTemplateName;  // the copy a named template is kept in
  HWND ParentHandle() const;
  HINSTANCE TemplateModule() const;
};

// The procedure of every framework dialog: WM_INITDIALOG to ONINITDIALOG; the rest is left to
// the window's handling through its object.
ZEPTAL_EXPORT BOOL AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
