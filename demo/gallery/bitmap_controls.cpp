// The gallery's entry of the bitmap controls: DIB buttons and a bitmap area showing a bitmap
// file, pressed with the mouse and the keyboard; on the palette display, another window that
// realises a palette of its own takes the colours, and activating the dialog brings its
// pictures' colours back.
#include "bitmap_controls_dialog.h"
#include "other_palette_window.h"
#include "play.h"

namespace gallery {

namespace {

using namespace bitmap_controls;

constexpr char kClosed[] = "Bitmap controls: closed";

void Open(CWnd* main) {
  BitmapControlsDialog dlg(main);
  dlg.DoModal();
  ShowResult(kClosed);
}

HWND Dlg() {
  return Dialog(kCaption);
}
HWND Item(std::int16_t id) {
  return GetDlgItem(Dlg(), id);
}

COLORREF ScreenPixel(POINT p) {
  HDC dc = GetDC(0);
  COLORREF c = GetPixel(dc, p.x, p.y);
  ReleaseDC(0, dc);
  return c;
}

std::string Hex(COLORREF c) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(c & 0xFFFFFF));
  return text;
}

// Where a picture's middle lands on the screen, in a window of `width` x `height` client
// pixels (the area is the frame shrunk by 2; the buttons have no border of their own).
POINT PictureMiddle(HWND w, int inset) {
  RECT r{};
  GetClientRect(w, &r);
  POINT p{static_cast<std::int16_t>(inset + (r.right - 2 * inset) / 2),
          static_cast<std::int16_t>(inset + (r.bottom - 2 * inset) / 2)};
  ClientToScreen(w, &p);
  return p;
}

// The picture's middle pixel shows its own colour exactly (or, with `near`, within 40 of
// it on each of red, green and blue).
std::string ShowsPicture(HWND w, int inset, Picture picture, int width, int height,
                         bool near = false) {
  if (!w) return "the control is not there";
  COLORREF want = PictureColour(picture, width / 2, height / 2);
  COLORREF got = ScreenPixel(PictureMiddle(w, inset));
  auto close = [](int a, int b) { return a - b < 40 && b - a < 40; };
  bool ok = near ? close(GetRValue(want), GetRValue(got)) &&
                       close(GetGValue(want), GetGValue(got)) &&
                       close(GetBValue(want), GetBValue(got))
                 : want == got;
  return ok ? std::string()
            : "the middle of the picture is " + Hex(got) + ", not " + (near ? "near " : "") +
                  Hex(want);
}

// The area's middle shows the picture's; the area is the frame less 2 pixels a side, and
// the picture sits centred in it, so their middles meet.
Check AreaShows(Picture picture, int width, int height, const char* label, bool near = false) {
  return [=] {
    std::string problem = ShowsPicture(Item(kArea), 2, picture, width, height, near);
    if (!problem.empty()) return "the area: " + problem;
    std::string want = std::string("Showing: ") + label;
    std::string got = Text(Item(kShowing));
    return got == want ? std::string() : "the dialog says \"" + got + "\"";
  };
}

Check ButtonsShowTheirPictures(bool near = false) {
  return [near] {
    const int sizes[kButtons][2] = {{32, 32}, {32, 32}, {40, 20}};
    for (int i = 0; i < kButtons; ++i) {
      std::string problem = ShowsPicture(Item(static_cast<std::int16_t>(kFirstButton + i)), 0,
                                         kButtonPictures[i], sizes[i][0], sizes[i][1], near);
      if (!problem.empty()) return "button " + std::to_string(i + 1) + ": " + problem;
    }
    return std::string();
  };
}

Check Both(Check a, Check b) {
  return [a, b] {
    std::string problem = a();
    return problem.empty() ? b() : problem;
  };
}

Check Closed() {
  return [] { return Dlg() ? std::string("the dialog is still there") : ResultIs(kClosed)(); };
}

std::vector<Step> Tour();
std::vector<Step> PaletteTour();

const Entry kEntry = {"bitmaps", "&Bitmap controls...", Open, Tour, PaletteTour};

std::vector<Step> Tour() {
  return {
      OpenStep(
          kEntry, "dialog", "three DIB buttons, and the bitmap file in the area",
          Both(ButtonsShowTheirPictures(), AreaShows(kFilePicture, 120, 72, "the bitmap file"))),
      {"sun", "a click on the sun's button shows the sun in the area",
       [] { Click(Item(kFirstButton)); }, AreaShows(Picture::kSun, 32, 32, "the sun")},
      {"sea", "Tab to the sea's button, Space presses it",
       [] {
         Press(VK_TAB);
         Press(VK_SPACE);
       },
       AreaShows(Picture::kSea, 32, 32, "the sea")},
      {"disabled", "Alt+D disables the DIB buttons; they show their pictures still",
       [] { Chord(VK_MENU, 'D'); },
       [] {
         for (int i = 0; i < kButtons; ++i)
           if (IsWindowEnabled(Item(static_cast<std::int16_t>(kFirstButton + i))))
             return std::string("a button is still enabled");
         return ButtonsShowTheirPictures()();
       }},
      {"file", "Alt+F shows the bitmap file again", [] { Chord(VK_MENU, 'F'); },
       AreaShows(kFilePicture, 120, 72, "the bitmap file")},
      {"closed", "Escape closes the dialog", [] { Press(VK_ESCAPE); }, Closed()},
  };
}

std::vector<Step> PaletteTour() {
  return {
      OpenStep(
          kEntry, "dialog",
          "on the palette display: the pictures in their own colours through their palettes",
          Both(ButtonsShowTheirPictures(), AreaShows(kFilePicture, 120, 72, "the bitmap file"))),
      {"meadow", "a click on the meadow's button: the meadow in its colours",
       [] { Click(Item(kFirstButton + 2)); }, AreaShows(Picture::kMeadow, 40, 20, "the meadow")},
      {"other-palette",
       "another window realises a palette of its own: the dialog maps its picture to it",
       [] { OpenOtherPaletteWindow(); },
       [] {
         if (!OtherPaletteWindow()) return std::string("the other window did not open");
         if (GetActiveWindow() != OtherPaletteWindow())
           return std::string("the other window is not active");
         return AreaShows(Picture::kMeadow, 40, 20, "the meadow", true)();
       }},
      {"active-again", "a click on the dialog's caption: its own colours come back",
       [] {
         RECT r{};
         GetWindowRect(Dlg(), &r);
         zeptal::InjectClick(
             POINT{static_cast<std::int16_t>(r.left + 40), static_cast<std::int16_t>(r.top + 8)},
             VK_LBUTTON);
       },
       [] {
         if (GetActiveWindow() != Dlg()) return std::string("the dialog is not active");
         return Both(AreaShows(Picture::kMeadow, 40, 20, "the meadow"),
                     ButtonsShowTheirPictures(true))();
       }},
      {"closed", "the other window closes, then Escape closes the dialog",
       [] {
         CloseOtherPaletteWindow();
         Press(VK_ESCAPE);
       },
       Closed()},
  };
}

}  // namespace

const Entry& BitmapControlsEntry() {
  return kEntry;
}

}  // namespace gallery
