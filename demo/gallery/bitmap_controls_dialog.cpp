// The bitmap controls' dialog: its template and its handling.
#include "bitmap_controls_dialog.h"

#include <filesystem>
#include <string>

#include <unistd.h>

#include "dialog_template.h"

namespace gallery::bitmap_controls {

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

const zeptal::DialogItem kItems[] = {
    {"BUTTON", kFirstButton + 0, "Sun", kChild | BS_OWNERDRAW | WS_TABSTOP | WS_GROUP, 7, 7, 34,
     28},
    {"BUTTON", kFirstButton + 1, "Sea", kChild | BS_OWNERDRAW | WS_TABSTOP, 45, 7, 34, 28},
    {"BUTTON", kFirstButton + 2, "Meadow", kChild | BS_OWNERDRAW | WS_TABSTOP, 83, 7, 34, 28},
    {"STATIC", kArea, "", kChild | SS_BLACKFRAME | WS_GROUP, 7, 42, 110, 76},
    {"STATIC", kShowing, "Showing: the bitmap file", kChild | SS_LEFT, 7, 122, 150, 8},
    {"BUTTON", kFile, "&File", kChild | BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 125, 7, 50, 14},
    {"BUTTON", kDisable, "&Disable", kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 125, 26, 50, 10},
    {"BUTTON", IDCANCEL, "Close", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 125, 104, 50, 14},
};

const zeptal::DialogTemplate& Template() {
  static const zeptal::DialogTemplate t = gallery::FramedDialog(56, 30, 182, 136, kCaption, kItems);
  return t;
}

const char* const kNames[kButtons] = {"the sun", "the sea", "the meadow"};

}  // namespace

BitmapControlsDialog::BitmapControlsDialog(CWnd* parent) {
  m_pParentWnd = parent;
  InitModalIndirect(&Template());
}

BEGIN_MESSAGE_MAP(BitmapControlsDialog, CDialog)
ON_WM_PAINT()
ON_WM_QUERYNEWPALETTE()
ON_WM_PALETTECHANGED()
END_MESSAGE_MAP()

BOOL BitmapControlsDialog::ONINITDIALOG() {
  CDialog::ONINITDIALOG();
  for (int i = 0; i < kButtons; ++i) {
    MakePicture(kButtonPictures[i], pictures_[i]);
    buttons_[i].SUBCLASSBUTTON(static_cast<UINT>(kFirstButton + i), this);
    buttons_[i].SETDIB(&pictures_[i]);
  }
  // The area shows a bitmap file: the landscape, written to a file of its own and read back.
  std::string path = (std::filesystem::temp_directory_path() /
                      ("zeptal-gallery-" + std::to_string(::getpid()) + ".bmp"))
                         .string();
  LoadPictureFile(kFilePicture, path, file_);
  area_.INIT(this, kArea);
  area_.SETDIB(&file_);
  return TRUE;
}

void BitmapControlsDialog::Show(CDIB* dib, const char* what) {
  area_.SETDIB(dib);
  SetDlgItemText(kShowing, (std::string("Showing: ") + what).c_str());
}

BOOL BitmapControlsDialog::ONCOMMAND(WPARAM wParam, LPARAM lParam) {
  auto id = static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(wParam)));
  if (HIWORD(static_cast<DWORD>(lParam)) == BN_CLICKED) {
    if (id >= kFirstButton && id < kFirstButton + kButtons) {
      Show(&pictures_[id - kFirstButton], kNames[id - kFirstButton]);
      return TRUE;
    }
    if (id == kFile) {
      Show(&file_, "the bitmap file");
      return TRUE;
    }
    if (id == kDisable) {
      BOOL enable = IsDlgButtonChecked(kDisable) ? FALSE : TRUE;
      for (auto& b : buttons_) b.EnableWindow(enable);
      return TRUE;
    }
  }
  return CDialog::ONCOMMAND(wParam, lParam);
}

void BitmapControlsDialog::ONPAINT() {
  CPaintDC dc(this);
  area_.ONDRAW(&dc);
}

UINT BitmapControlsDialog::RealizePictures(BOOL unrealize) {
  // What another window does on hearing of this realisation may come back here while it is
  // under way: the mapping being made now answers for that too.
  if (realizing_) return 0;
  realizing_ = true;
  // The area's palette first, in the foreground; the buttons' then map into what it left,
  // so that no later realisation takes entries their mapping points to.
  UINT changed = area_.UPDATEPALETTE(unrealize);
  for (auto& b : buttons_) changed += b.UPDATEPALETTE(FALSE);
  realizing_ = false;
  return changed;
}

BOOL BitmapControlsDialog::ONQUERYNEWPALETTE() {
  return RealizePictures(TRUE) != 0;
}

void BitmapControlsDialog::ONPALETTECHANGED(CWnd* pFocusWnd) {
  // Its own realising tells it too; only another window's calls for a new mapping.
  if (pFocusWnd && (pFocusWnd->m_hWnd == m_hWnd || ::IsChild(m_hWnd, pFocusWnd->m_hWnd))) return;
  RealizePictures(FALSE);
}

}  // namespace gallery::bitmap_controls
