// The gallery's entry of the object combo box: a drop-down list of shapes, each item an object
// of the combo box drawn with its image from the shapes' strip, in the dropped list and in the
// closed field. The shape chosen, with the mouse or the keys, is named in the main window.
#include <string>

#include "dialog_template.h"
#include "play.h"
#include "shape_strip.h"

namespace gallery {

namespace {

constexpr char kCaption[] = "Object combo box";
constexpr std::int16_t kComboId = 301;
constexpr std::int16_t kPlaceId = 302;
constexpr char kChosen[] = "Chosen: ";

const char* const kShapeNames[kShapes] = {"Red square", "Green circle", "Yellow triangle",
                                          "Purple diamond"};

class CShape : public CObject {
 public:
  CShape(const char* name, int image) : m_name(name), m_image(image) {}
  CString m_name;
  int m_image;
};

class CShapeCombo : public CExtComboBox {
 public:
  CShapeCombo() : CExtComboBox(kShapeCell) {}
  // The closed field with nothing chosen has no object: no image then.
  void DRAWITEM(LPDRAWITEMSTRUCT d) override {
    auto* shape = reinterpret_cast<CShape*>(d->itemData);
    CString none;
    DRAWITEMCONTENTS(d, shape ? shape->m_image : -1, shape ? shape->m_name : none, 4);
  }
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
const zeptal::DialogItem kItems[] = {
    {"STATIC", 0xFFFF, "&Shape:", kChild | SS_LEFT, 7, 9, 30, 8},
    // Where the combo box goes; it is made by its object, so that it measures its items.
    {"STATIC", kPlaceId, "", kChild, 40, 7, 100, 70},
    {"BUTTON", IDCANCEL, "Close", kChild | BS_PUSHBUTTON | WS_TABSTOP, 150, 7, 50, 14},
};

const zeptal::DialogTemplate& Template() {
  static const zeptal::DialogTemplate t = FramedDialog(40, 40, 208, 84, kCaption, kItems);
  return t;
}

class CShapeDialog : public CDialog {
 public:
  explicit CShapeDialog(CWnd* parent) {
    m_pParentWnd = parent;
    InitModalIndirect(&Template());
  }
  ~CShapeDialog() override {
    if (m_strip >= HINSTANCE_ERROR) FreeLibrary(m_strip);
  }
  BOOL ONINITDIALOG() override {
    CDialog::ONINITDIALOG();
    HWND place = ::GetDlgItem(m_hWnd, kPlaceId);
    RECT r{};
    ::GetWindowRect(place, &r);
    ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&r.left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&r.right));
    m_strip = LoadLibrary(ShapeStripModule());
    if (m_strip >= HINSTANCE_ERROR) m_combo.SETPARAMS(m_strip, kShapeStripId, kShapeCell);
    if (!m_combo.Create(kChild | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, r, this,
                        kComboId)) {
      EndDialog(IDABORT);
      return TRUE;
    }
    // In the placeholder's place among the controls, so that the label's mnemonic reaches it.
    ::SetWindowPos(m_combo.m_hWnd, place, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::DestroyWindow(place);
    for (int i = 0; i < kShapes; ++i) m_combo.ADDITEM(new CShape(kShapeNames[i], i));
    m_combo.SetCurSel(0);
    GotoDlgCtrl(&m_combo);
    return FALSE;
  }
  // A shape is chosen when the dropped list closes on it, or at once by the keys of the closed
  // field; moving in the dropped list chooses nothing yet.
  BOOL ONCOMMAND(WPARAM wParam, LPARAM lParam) override {
    const WORD code = HIWORD(static_cast<DWORD>(lParam));
    if (LOWORD(static_cast<DWORD>(wParam)) == static_cast<WORD>(kComboId) &&
        (code == CBN_SELENDOK || (code == CBN_SELCHANGE && !m_combo.GetDroppedState()))) {
      auto* shape = static_cast<CShape*>(m_combo.GetItemDataPtr(m_combo.GetCurSel()));
      if (shape != nullptr) ShowResult(kChosen + std::string(shape->m_name));
      return TRUE;
    }
    return CDialog::ONCOMMAND(wParam, lParam);
  }

 private:
  CShapeCombo m_combo;
  HINSTANCE m_strip = 0;
};

void Open(CWnd* main) {
  CShapeDialog dlg(main);
  ShowResult("Choose a shape");
  if (dlg.DoModal() == IDABORT) ShowResult("The object combo box could not be made");
}

HWND Combo() {
  return GetDlgItem(Dialog(kCaption), kComboId);
}

// A point in the middle of item i of the dropped list.
POINT DroppedItem(int i) {
  RECT r{};
  SendMessage(Combo(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r));
  return POINT{static_cast<std::int16_t>((r.left + r.right) / 2),
               static_cast<std::int16_t>(r.top + 1 + 18 * i + 9)};
}

// The combo box's choice, whether its list is dropped, and the main window's line.
Check Shows(int chosen, bool dropped, std::string result) {
  return [chosen, dropped, result] {
    HWND combo = Combo();
    if (!combo) return std::string("the combo box is not there");
    if (SendMessage(combo, CB_GETCURSEL, 0, 0) != chosen)
      return "the choice is item " + std::to_string(SendMessage(combo, CB_GETCURSEL, 0, 0));
    if ((SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) != 0) != dropped)
      return std::string(dropped ? "the list is not dropped" : "the list is still dropped");
    std::string got = LastResult();
    return got == result ? std::string() : "the gallery says \"" + got + "\"";
  };
}

std::vector<Step> Tour();

const Entry kEntry = {"combo", "&Object combo box...", Open, Tour};

std::vector<Step> Tour() {
  const std::string triangle = kChosen + std::string(kShapeNames[2]);
  const std::string diamond = kChosen + std::string(kShapeNames[3]);
  return {
      OpenStep(kEntry, "dialog", "the combo box's field shows the first shape, image and name",
               Shows(0, false, "Choose a shape")),
      {"dropped", "a click on the field drops the list of shapes", [] { Click(Combo()); },
       Shows(0, true, "Choose a shape")},
      {"moved", "the mouse moved down the list: the third shape is lit, nothing chosen yet",
       [] { zeptal::InjectMouseMove(DroppedItem(2)); }, Shows(2, true, "Choose a shape")},
      {"chosen", "a click on it closes the list and the main window names it",
       [] { zeptal::InjectClick(DroppedItem(2), VK_LBUTTON); }, Shows(2, false, triangle)},
      {"keys-dropped", "Alt+Down drops the list again and Down moves to the last shape",
       [] {
         Chord(VK_MENU, VK_DOWN);
         Press(VK_DOWN);
       },
       Shows(3, true, triangle)},
      {"keys-chosen", "Enter chooses it", [] { Press(VK_RETURN); }, Shows(3, false, diamond)},
      {"tab", "Tab moves the focus on to Close: the field is no longer lit", [] { Press(VK_TAB); },
       [diamond] {
         if (GetFocus() != GetDlgItem(Dialog(kCaption), IDCANCEL))
           return std::string("Close has not the focus");
         return Shows(3, false, diamond)();
       }},
      {"mnemonic", "Alt+S, the label's mnemonic, brings the focus back to the combo box",
       [] { Chord(VK_MENU, 'S'); },
       [diamond] {
         if (GetFocus() != Combo()) return std::string("the combo box has not the focus");
         return Shows(3, false, diamond)();
       }},
      {"closed", "Escape closes the dialog", [] { Press(VK_ESCAPE); },
       [diamond] {
         if (Dialog(kCaption)) return std::string("the dialog is still there");
         return ResultIs(diamond)();
       }},
  };
}

}  // namespace

const Entry& ObjectComboBoxEntry() {
  return kEntry;
}

}  // namespace gallery
