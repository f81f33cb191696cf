// CFileDialog: the system's Open and Save As dialogs tied to an object. Its hook ties the
// dialog's window to the object as CDialog's procedure does, so a derived class's message map
// and ONINITDIALOG see the dialog; ONFILENAMEOK and ONLBSELCHANGEDNOTIFY hear the dialog's
// registered messages. The chosen path is in the object's own buffer of 260 characters.
#pragma once

#include <string>

#include <zeptal/platform/commdlg.h>
#include <zeptal/framework/dialog.h>

class ZEPTAL_EXPORT CFileDialog : public CDialog {
  DECLARE_DYNAMIC(CFileDialog)
 public:
  // An Open dialog (TRUE) or a Save As dialog; the extension added to a name typed without
  // one, the initial name, the OFN_ flags, the filter as "Text (*.txt)|*.txt|All (*.*)|*.*||"
  // and the parent (the task's main window for none).
  explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr,
                       LPCSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       LPCSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);
  ~CFileDialog() override;

  // IDOK when the user chose a file, IDCANCEL otherwise (CommDlgExtendedError tells a failure
  // from a cancel).
  int DoModal() override;

  // The chosen file: the full path, the name, the extension, the name without extension,
  // whether the read-only box was checked.
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  BOOL GetReadOnlyPref() const;

  OPENFILENAME m_ofn;

 protected:
  // Whether the name the user confirmed is accepted: FALSE accepts it, TRUE keeps the dialog
  // open. The name is in m_ofn already.
  virtual BOOL ONFILENAMEOK();
  // The selection of the file list or the folder list changed: the list's id, the item, the
  // CD_LBSEL code.
  virtual void ONLBSELCHANGEDNOTIFY(UINT nIDBox, UINT iCurSel, UINT nCode);
  // OK and Cancel are the system dialog's own.
  void ONOK() override;
  void ONCANCEL() override;

  BOOL m_bOpenFileDialog;
  char m_szFileTitle[64];
  char m_szFileName[260];

 private:
  std::string m_filter;  // the filter with its separators made '\0'
  friend UINT AfxFileDlgHook(HWND, UINT, WPARAM, LPARAM);
};

// The hook of every framework file dialog.
ZEPTAL_EXPORT UINT AfxFileDlgHook(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
