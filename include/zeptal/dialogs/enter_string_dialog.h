// CEnterStringDialog: a small modal dialog (template 10101) that asks for one line of text
// under a caption and a prompt, preset with an initial text and optionally limited in length.
#pragma once

#include <zeptal/frame/frame.h>
#include <zeptal/framework/data_exchange.h>
#include <zeptal/framework/dialog.h>
#include <zeptal/framework/string.h>

// The template and its controls.
inline constexpr UINT IDD_ENTERSTRING = 10101;
inline constexpr int IDC_ENTERSTRING_PROMPT = 1011;
inline constexpr int IDC_ENTERSTRING_VALUE = 1012;

class ZEPTAL_EXPORT CEnterStringDialog : public CDialog {
 public:
  // The limit is the size of the text with its terminator: at most nMaxLength - 1
  // characters can be typed; 0 or less is no limit. Run it with DoModal: after IDOK
  // m_strValue holds the entered text without blanks around it, after IDCANCEL it is as
  // it was.
  CEnterStringDialog(LPCSTR lpszCaption, LPCSTR lpszPrompt, LPCSTR lpszValue, int nMaxLength,
                     CWnd* pParentWnd);
  ~CEnterStringDialog() override;

  CString m_strValue;
  CString m_strPrompt;
  CString m_strCaption;
  std::int16_t m_nMaxLength;
  std::int16_t m_bTrim;

  ZEPTAL_DECLARE_ALLOCATION()

 protected:
  void DODATAEXCHANGE(CDataExchange* pDX) override;
  BOOL ONINITDIALOG() override;

  DECLARE_MESSAGE_MAP()
};

namespace zeptal {
// The text without the spaces at its start and end; tabs and other white space stay.
ZEPTAL_EXPORT CString TrimBlanks(const CString& text);
}  // namespace zeptal
