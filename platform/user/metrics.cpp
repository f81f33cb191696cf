// System metrics of the VGA screen under Windows 3.1; the screen size is the system's.
#include "user_state.h"

// Answers each index through one switch: the screen's size comes from the current system's
// options, while the other values are constants, apart from the full-screen height, which is
// worked out from two of them. Without a current system the result is 0, the same as for an
// unknown index, so a caller cannot tell these from a metric that really is 0.
std::int16_t GetSystemMetrics(std::int16_t index) {
  zeptal::System* sys = zeptal::System::Current();
  if (!sys) return 0;
  const zeptal::SystemOptions& o = sys->Options();
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
      return o.screen_width;
    case SM_CYSCREEN:
      return o.screen_height;
    case SM_CYFULLSCREEN:
      // The height left under a caption bar: a 480-line screen gives 480 - 20 = 460. The inner
      // call ends at the caption's constant.
      return static_cast<std::int16_t>(o.screen_height - GetSystemMetrics(SM_CYCAPTION));
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
      return 17;
    case SM_CYCAPTION:
      return 20;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      return 4;
    case SM_CXFRAME:  // the sizing band; a window's border line comes on top of it
    case SM_CYFRAME:
      return 3;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CYMENU:
    case SM_CXSIZE:
    case SM_CYSIZE:
      return 18;
    case SM_MOUSEPRESENT:
      return 1;
    case SM_CXMIN:
    case SM_CXMINTRACK:
      return 100;
    case SM_CYMIN:
    case SM_CYMINTRACK:
      return 27;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
      return 72;
    case SM_CYKANJIWINDOW:
    case SM_DEBUG:
    case SM_SWAPBUTTON:
    case SM_MENUDROPALIGNMENT:
    case SM_PENWINDOWS:
    case SM_DBCSENABLED:
      return 0;
    default:
      return 0;
  }
}
