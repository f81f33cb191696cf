// CProgressBar: the range rules, the percentage and the bar's painting.
#include <zeptal/dialogs/progress_bar.h>

#include <algorithm>
#include <charconv>

#include <zeptal/platform/gdi.h>
#include <zeptal/platform/user.h>
#include <zeptal/framework/window_dcs.h>

// Turns a range and a position into a percentage and paints it as a part-filled bar with centred
// text. SETRANGE and SETPOSITION store their values and paint at once through Redraw, while
// ONPAINT serves the system's paint requests. Both ways end in ONDRAW, which takes its figure from
// ProgressPercentage.
IMPLEMENT_DYNAMIC(CProgressBar, CStatic)

BEGIN_MESSAGE_MAP(CProgressBar, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

CProgressBar::CProgressBar()
    : m_lLower(0), m_lUpper(100), m_lPosition(0), m_nBackgroundColor(COLOR_BTNFACE) {}

CProgressBar::~CProgressBar() = default;

BOOL CProgressBar::SUBCLASSSTATIC(UINT nID, CWnd* pParent) {
  if (pParent == nullptr) return FALSE;
  CWnd* control = pParent->GetDlgItem(nID);
  if (control == nullptr) return FALSE;
  return SubclassWindow(control->GetSafeHwnd());
}

// A reversed range collapses onto its lower bound: 50 to 10 becomes 50 to 50, which pulls the
// position to 50 and shows 0%.
void CProgressBar::SETRANGE(LONG lLower, LONG lUpper) {
  m_lLower = lLower;
  m_lUpper = lUpper;
  if (m_lLower > m_lUpper) m_lUpper = m_lLower;
  if (m_lPosition < m_lLower) m_lPosition = m_lLower;
  if (m_lPosition > m_lUpper) m_lPosition = m_lUpper;
  Redraw();
}

void CProgressBar::GETRANGE(LONG& lLower, LONG& lUpper) {
  lLower = m_lLower;
  lUpper = m_lUpper;
}

// The position is stored unclamped, so 150 in a range of 0 to 100 shows 150%.
void CProgressBar::SETPOSITION(LONG lPosition) {
  m_lPosition = lPosition;
  Redraw();
}

void CProgressBar::Redraw() {
  if (m_hWnd == 0) return;
  CClientDC dc(this);
  ONDRAW(&dc);
}

void CProgressBar::ONPAINT() {
  // CPaintDC validates the update region; without it the system would keep sending WM_PAINT.
  CPaintDC dc(this);
  ONDRAW(&dc);
}

LRESULT CProgressBar::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      // Input and focus messages go to the system's default procedure, bypassing CStatic's
      // handling.
      return ::DefWindowProc(m_hWnd, message, wParam, lParam);
    default:
      return CStatic::DefWindowProc(message, wParam, lParam);
  }
}

void CProgressBar::ONDRAW(CDC* pDC) {
  const std::int64_t percent = zeptal::ProgressPercentage(m_lLower, m_lUpper, m_lPosition);
  char text[24];
  UINT length = 0;
  // Below the range the length stays 0, so both ExtTextOut calls fill without text.
  if (percent >= 0) {
    char* end = std::to_chars(text, text + sizeof text - 1, percent).ptr;
    *end++ = '%';
    length = static_cast<UINT>(end - text);
  }

  RECT client{};
  GetClientRect(&client);
  const RECT inner{1, 1, static_cast<std::int16_t>(client.right - 1),
                   static_cast<std::int16_t>(client.bottom - 1)};
  const int inner_width = inner.right - inner.left;
  const int inner_height = inner.bottom - inner.top;

  pDC->SetTextAlign(TA_CENTER);
  TEXTMETRIC tm{};
  pDC->GetTextMetrics(&tm);
  const int x = inner_width / 2;
  const int y = (inner_height - tm.tmHeight) / 2;

  // Past 100% the filled part reaches beyond the inner rectangle; it is kept within the
  // coordinates a rectangle can hold.
  const std::int64_t filled = std::max<std::int64_t>(percent, 0) * inner_width / 100;
  const std::int16_t fill_right =
      static_cast<std::int16_t>(std::min<std::int64_t>(inner.left + filled, 0x7FFF));
  const RECT done{inner.left, inner.top, fill_right, inner.bottom};
  // The remainder stops one pixel short of the inner right edge, and is empty once the
  // filled part has reached it.
  const std::int16_t rest_right = static_cast<std::int16_t>(inner.right - 1);
  // With a client width of 102 at 30%, done spans 1 to 31 and rest 31 to 100; at 100% rest is 100
  // to 100.
  const RECT rest{std::min(fill_right, rest_right), inner.top, rest_right, inner.bottom};

  const COLORREF old_text = pDC->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
  pDC->SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
  // The same text is drawn twice at one position, each time clipped to its own part, so letters
  // change colour exactly where the fill ends.
  pDC->ExtTextOut(x, y, ETO_OPAQUE | ETO_CLIPPED, &done, text, length, nullptr);
  pDC->SetTextColor(old_text);
  pDC->SetBkColor(GetSysColor(static_cast<std::int16_t>(m_nBackgroundColor)));
  pDC->ExtTextOut(x, y, ETO_OPAQUE | ETO_CLIPPED, &rest, text, length, nullptr);
}

namespace zeptal {

std::int64_t ProgressPercentage(LONG lLower, LONG lUpper, LONG lPosition) {
  // 64-bit arithmetic keeps the subtraction and the multiplication by 100 from overflowing. The
  // division drops the fraction: position 2 in 0 to 3 gives 200 / 3 = 66.
  const std::int64_t offset = std::int64_t(lPosition) - lLower;
  if (offset < 0) return -1;
  const std::int64_t span = std::int64_t(lUpper) - lLower;
  if (span <= 0) return 0;
  return offset * 100 / span;
}

}  // namespace zeptal
