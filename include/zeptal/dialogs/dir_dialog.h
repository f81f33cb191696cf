// CDirDialog: the system's file dialog made a directory chooser by the library's template
// 10104. The user moves through the directory and drive lists or types a path into the field
// of the chosen directory; a save dialog also offers New, which creates a directory below the
// current one. After IDOK, GetPathName() is the chosen directory.
#pragma once

#include <zeptal/frame/frame.h>
#include <zeptal/framework/data_exchange.h>
#include <zeptal/framework/file_dialog.h>

// The template and the controls it adds to the file dialog's.
inline constexpr UINT IDD_CHOOSEDIR = 10104;
inline constexpr int IDC_CHOOSEDIR_PATH = 1041;
inline constexpr int IDC_CHOOSEDIR_NEW = 1042;

class ZEPTAL_EXPORT CDirDialog : public CFileDialog {
 public:
  // An open dialog (TRUE, without New) or a save dialog, the OFN_ flags, the parent.
  CDirDialog(BOOL bOpenFileDialog, DWORD dwFlags, CWnd* pParentWnd);
  ~CDirDialog() override;

  ZEPTAL_DECLARE_ALLOCATION()

 protected:
  // Nothing is exchanged: the result is the dialog's own buffer.
  void DODATAEXCHANGE(CDataExchange* pDX) override;
  BOOL ONINITDIALOG() override;
  // Takes the chosen directory from its field; a path that is no existing directory, or one
  // that is read-only, is told and kept from ending the dialog.
  BOOL ONFILENAMEOK() override;
  // A new selection in the directory list shows the directory it entered.
  void ONLBSELCHANGEDNOTIFY(UINT nIDBox, UINT iCurSel, UINT nCode) override;
  // New: creates a directory below the current one and lists it.
  void ONNEW();

  DECLARE_MESSAGE_MAP()

 private:
  void ShowCurrentDirectory();
};
