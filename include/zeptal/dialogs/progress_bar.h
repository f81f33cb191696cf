// CProgressBar: a percent bar that takes over a control of a dialog and paints it itself,
// a filled part and a centred text ("45%") for a 32-bit position in a 32-bit range. Every
// change of range or position repaints the bar at once.
#pragma once

#include <zeptal/frame/frame.h>
#include <zeptal/framework/controls.h>
#include <zeptal/framework/dc.h>

class ZEPTAL_EXPORT CProgressBar : public CStatic {
  DECLARE_DYNAMIC(CProgressBar)
 public:
  // Range 0 to 100, position 0, the unfilled part in the button face colour; no window.
  CProgressBar();
  ~CProgressBar() override;

  // Takes over the parent's child control with the id; FALSE when there is none or it
  // cannot be subclassed.
  BOOL SUBCLASSSTATIC(UINT nID, CWnd* pParent);
  // The bounds; an upper bound below the lower one becomes the lower one, and the position
  // is brought into the range.
  void SETRANGE(LONG lLower, LONG lUpper);
  void GETRANGE(LONG& lLower, LONG& lUpper);
  // The position as given, even outside the range.
  void SETPOSITION(LONG lPosition);

  // Paints the whole bar into the context. The percentage counts from the lower bound; a
  // position below it shows no text and no filled part, and a range of no width shows 0%.
  virtual void ONDRAW(CDC* pDC);

  LONG m_lLower;
  LONG m_lUpper;
  LONG m_lPosition;
  WORD m_nBackgroundColor;  // system colour index of the unfilled part

  ZEPTAL_DECLARE_ALLOCATION()

 protected:
  void ONPAINT();
  // The control under the bar keeps its text and everything else, but takes no input: the
  // focus, keys and mouse get the system's default handling, so that it shows no caret and
  // never draws its own face over the bar.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  DECLARE_MESSAGE_MAP()

 private:
  // Draws now through a client-area context, when there is a window.
  void Redraw();
};

namespace zeptal {
// The percentage a bar shows for the position in the range, counted from the lower bound in
// 64-bit arithmetic: 0 for a range of no width, -1 (no text) for a position below the range.
ZEPTAL_EXPORT std::int64_t ProgressPercentage(LONG lLower, LONG lUpper, LONG lPosition);
}  // namespace zeptal
