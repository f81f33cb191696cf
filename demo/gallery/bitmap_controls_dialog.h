// The bitmap controls' dialog: three DIB buttons, each showing a picture of its own, and a
// bitmap area that shows a bitmap file, or the picture of the button last pressed. It
// realises the pictures' palettes when it becomes active and when another window changed the
// system palette.
#pragma once

#include <zeptal/zeptal.h>

#include "pictures.h"

namespace gallery::bitmap_controls {

inline constexpr char kCaption[] = "Bitmap controls";
inline constexpr std::int16_t kFirstButton = 201;  // the sun, the sea, the meadow
inline constexpr int kButtons = 3;
inline constexpr std::int16_t kArea = 210;
inline constexpr std::int16_t kShowing = 211;
inline constexpr std::int16_t kFile = 212;
inline constexpr std::int16_t kDisable = 213;

// The picture each button shows, and the area at first.
inline constexpr Picture kButtonPictures[kButtons] = {Picture::kSun, Picture::kSea,
                                                      Picture::kMeadow};
inline constexpr Picture kFilePicture = Picture::kLandscape;

class BitmapControlsDialog : public CDialog {
 public:
  explicit BitmapControlsDialog(CWnd* parent);

 protected:
  BOOL ONINITDIALOG() override;
  BOOL ONCOMMAND(WPARAM wParam, LPARAM lParam) override;
  void ONPAINT();
  BOOL ONQUERYNEWPALETTE();
  void ONPALETTECHANGED(CWnd* pFocusWnd);
  DECLARE_MESSAGE_MAP()

 private:
  // Realises the pictures' palettes again (the area's in the foreground, then the buttons'
  // in the background); the number of entries that changed.
  UINT RealizePictures(BOOL unrealize);
  void Show(CDIB* dib, const char* what);

  CDIB pictures_[kButtons];
  CDIB file_;
  CDIBitmapButton buttons_[kButtons];
  CBitmapArea area_;
  bool realizing_ = false;
};

}  // namespace gallery::bitmap_controls
