// CProgressDialog: a small modeless dialog (template 10102) with a caption, a line of text
// and a CProgressBar that the client moves from its own loop. It is made with new and
// deletes itself once its window is destroyed; the client ends it with DestroyWindow.
#pragma once

#include <zeptal/frame/frame.h>
#include <zeptal/dialogs/progress_bar.h>
#include <zeptal/framework/data_exchange.h>
#include <zeptal/framework/dialog.h>
#include <zeptal/framework/string.h>

inline constexpr UINT IDD_PROGRESS = 10102;
inline constexpr int IDC_PROGRESS_TEXT = 1011;
inline constexpr int IDC_PROGRESS_BAR = 1021;

class ZEPTAL_EXPORT CProgressDialog : public CDialog {
 public:
  // Sets the bar's range and creates the dialog at once over the parent. Whether the
  // creation succeeded shows in m_hWnd; an object without a window is the caller's to
  // delete.
  CProgressDialog(LPCSTR lpszCaption, LPCSTR lpszText, LONG lLower, LONG lUpper, CWnd* pParentWnd);
  ~CProgressDialog() override;

  CString m_strText;
  CProgressBar m_progressBar;
  CString m_strCaption;

  ZEPTAL_DECLARE_ALLOCATION()

 protected:
  void DODATAEXCHANGE(CDataExchange* pDX) override;
  BOOL ONINITDIALOG() override;
  void POSTNCDESTROY() override;
  // The dialog has no buttons: Enter and Escape leave it as it is, instead of hiding a
  // modeless dialog that only its client ends.
  void ONOK() override;
  void ONCANCEL() override;

  DECLARE_MESSAGE_MAP()
};
