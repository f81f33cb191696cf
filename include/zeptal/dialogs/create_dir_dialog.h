// CCreateDirDialog: a small modal dialog (template 10103) that creates one directory, by a
// name typed relative to the current directory or as a full path, and tells why when it
// cannot.
#pragma once

#include <zeptal/frame/frame.h>
#include <zeptal/framework/data_exchange.h>
#include <zeptal/framework/dialog.h>
#include <zeptal/framework/string.h>

// The template and its controls.
inline constexpr UINT IDD_CREATEDIR = 10103;
inline constexpr int IDC_CREATEDIR_CURRENT = 1031;
inline constexpr int IDC_CREATEDIR_NAME = 1032;

class ZEPTAL_EXPORT CCreateDirDialog : public CDialog {
 public:
  // The directory shown as the current one, and the parent. DoModal answers IDOK when the
  // directory was created, IDCANCEL when the user gave up.
  CCreateDirDialog(LPCSTR lpszCurrentDir, CWnd* pParentWnd);
  ~CCreateDirDialog() override;

  CString m_strName;
  CString m_strCurrentDir;

  ZEPTAL_DECLARE_ALLOCATION()

 protected:
  void DODATAEXCHANGE(CDataExchange* pDX) override;
  BOOL ONINITDIALOG() override;
  // Creates the directory and ends the dialog, or tells the user why not and stays open.
  void ONOK() override;

  DECLARE_MESSAGE_MAP()
};

namespace zeptal {
// The caption of every message box of the directory dialogs.
inline constexpr char kDirBoxCaption[] = "Choose directory";
}  // namespace zeptal
