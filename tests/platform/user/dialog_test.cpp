// Dialog boxes: templates from resources, memory and the binary form, dialog units, the
// order of creation, modal runs and their results.
#include <cstring>

#include "dialog_fixture.h"

namespace {

using namespace zeptal;
using namespace zeptal::testing;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// Both templates below use these items, and several tests repeat their numbers, such as the place
// of 101. A change here has to be carried through to them.
const DialogItem kItems[] = {
    {kStatic, 100, "&Name:", kChild, 4, 4, 40, 8},
    {kEdit, 101, "", kChild | WS_TABSTOP | WS_BORDER, 48, 4, 80, 12},
    {kButton, IDOK, "OK", kChild | WS_TABSTOP | kDefPush, 20, 24, 40, 14},
    {kButton, IDCANCEL, "Cancel", kChild | WS_TABSTOP | kPush, 70, 24, 40, 14},
};
// Without DS_SETFONT the units come from the system font of 8 by 16 pixels. One horizontal unit is
// then 2 pixels and one vertical unit 2 pixels, so the client area is 280 by 88.
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME,
                                  10,
                                  8,
                                  140,
                                  44,
                                  "Enter",
                                  nullptr,
                                  nullptr,
                                  0,
                                  kItems,
                                  4};
// This one lacks WS_VISIBLE, yet the modal run below expects it to be shown.
const DialogTemplate kFontTemplate = {WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
                                      0,
                                      0,
                                      140,
                                      44,
                                      "Font",
                                      nullptr,
                                      "MS Sans Serif",
                                      8,
                                      kItems,
                                      4};

// Sets up the local heap in the module's own segment and passes on the answer of LocalInit, so a
// heap that cannot be made is reported as 0.
std::int16_t DialogsLoad(HINSTANCE, WORD segment, WORD heap, LPCSTR) {
  return LocalInit(HGLOBAL(segment), 0, heap);
}
// Entry 201 has the right type but holds plain text: 14 characters and a terminator make its 15
// bytes. The last entry has the id 0 and is meant to be found by its name.
const ResourceEntry kResources[] = {
    {RT_DIALOG, 200, &kTemplate, sizeof kTemplate},
    {RT_DIALOG, 201, "not a template", 15},
    {RT_DIALOG, 0, &kFontTemplate, sizeof kFontTemplate, "FontDialog"},
};
const ModuleImage kImage = {"DLGRES", 512, DialogsLoad, nullptr, kResources, 3};
// The comma expression registers the module while the statics are initialised, before a test runs.
// It has to stay below kResources and kImage, which it uses.
const bool kRegistered = (RegisterModuleImage(&kImage), true);

// The left and top of a client rectangle are 0, so adding the origin on the screen to right and
// bottom gives the far corner.
RECT ClientOnScreen(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  POINT p{0, 0};
  ClientToScreen(hwnd, &p);
  return RECT{p.x, p.y, static_cast<std::int16_t>(p.x + r.right),
              static_cast<std::int16_t>(p.y + r.bottom)};
}

// Turns the control's window rectangle, which is in screen coordinates, into client coordinates of
// the dialog, so that it can be compared with mapped dialog units.
RECT ChildRect(HWND dialog, std::int16_t id) {
  RECT r{};
  HWND c = GetDlgItem(dialog, id);
  GetWindowRect(c, &r);
  POINT p{0, 0};
  ClientToScreen(dialog, &p);
  return RECT{static_cast<std::int16_t>(r.left - p.x), static_cast<std::int16_t>(r.top - p.y),
              static_cast<std::int16_t>(r.right - p.x), static_cast<std::int16_t>(r.bottom - p.y)};
}

bool Same(RECT a, RECT b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(DialogTest, ModalRunSendsItsMessagesInOrder) {
  HWND owner = MakeOwner();
  Recorder rec;
  // WM_USER + 1 is EM_SETSEL for the edit field and appears under that name in the expected lines.
  rec.Watch({WM_CREATE, WM_SETFONT, WM_INITDIALOG, WM_ENABLE, WM_SHOWWINDOW, WM_ENTERIDLE,
             WM_COMMAND, WM_DESTROY, WM_USER + 1});
  rec.OnlyNamed();
  rec.Name(owner, "owner");
  std::vector<std::string> seen_by_proc;
  HWND dialog = 0;
  Script() = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> BOOL {
    seen_by_proc.push_back(Recorder::Name(msg));
    // WM_SETFONT is the first message the procedure sees, so the handle can be named no earlier.
    // The expected lines still begin with the dialog's WM_CREATE, so a name must also apply to
    // messages recorded before it was given.
    if (msg == WM_SETFONT) rec.Name(hwnd, "dialog");
    if (msg == WM_INITDIALOG) {
      dialog = hwnd;
      rec.Name(GetDlgItem(hwnd, 100), "label");
      rec.Name(GetDlgItem(hwnd, 101), "edit");
      rec.Name(GetDlgItem(hwnd, IDOK), "ok");
      rec.Name(GetDlgItem(hwnd, IDCANCEL), "cancel");
      // The dialog must still be hidden here, so what the procedure changes in WM_INITDIALOG is in
      // place before it is shown.
      EXPECT_FALSE(IsWindowVisible(hwnd));
      return TRUE;
    }
    if (msg == WM_COMMAND) {
      // By the time a command arrives the run is fully set up: the owner is disabled, the dialog
      // is active, and the focus is on the first tab stop.
      EXPECT_FALSE(IsWindowEnabled(GetParent(hwnd)));
      EXPECT_EQ(GetActiveWindow(), hwnd);
      EXPECT_EQ(GetFocus(), GetDlgItem(hwnd, 101));
      EndDialog(hwnd, 1234);
      return TRUE;
    }
    return FALSE;
  };
  // The owner's idle message drives the dialog: it presses the default button.
  SetWindowLong(owner, GWL_WNDPROC,
                reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                  // The low word of lParam is the dialog's handle. The command is posted, not
                  // sent, so it passes through the dialog's own loop, and EndDialog is called from
                  // there.
                  if (m == WM_ENTERIDLE) {
                    EXPECT_EQ(w, MSGF_DIALOGBOX);
                    PostMessage(HWND(static_cast<WORD>(l)), WM_COMMAND, IDOK, 0);
                  }
                  return DefWindowProc(h, m, w, l);
                }));
  // This call returns only after EndDialog, so what follows sees the state after the run.
  std::int16_t result = DialogBoxIndirect(0, &kFontTemplate, owner, ScriptedDlgProc);
  EXPECT_EQ(result, 1234);
  // The dialog procedure never sees the window's creation; the dialog's font reaches the
  // dialog, then each control as it is made; then WM_INITDIALOG, whose TRUE puts the focus
  // on the first tab stop (the edit field, its text selected); the owner is disabled before
  // the dialog shows and enabled again before it hides.
  EXPECT_EQ(rec.Lines(), (Lines{
                             "dialog WM_CREATE",     "dialog WM_SETFONT", "label WM_CREATE",
                             "label WM_SHOWWINDOW",  "label WM_SETFONT",  "edit WM_CREATE",
                             "edit WM_SHOWWINDOW",   "edit WM_SETFONT",   "ok WM_CREATE",
                             "ok WM_SHOWWINDOW",     "ok WM_SETFONT",     "cancel WM_CREATE",
                             "cancel WM_SHOWWINDOW", "cancel WM_SETFONT", "dialog WM_INITDIALOG",
                             "edit EM_SETSEL",       "owner WM_ENABLE",   "dialog WM_SHOWWINDOW",
                             "owner WM_ENTERIDLE",   "dialog WM_COMMAND", "owner WM_ENABLE",
                             "dialog WM_SHOWWINDOW", "dialog WM_DESTROY", "label WM_DESTROY",
                             "edit WM_DESTROY",      "ok WM_DESTROY",     "cancel WM_DESTROY",
                         }));
  EXPECT_EQ(seen_by_proc.front(), "WM_SETFONT");
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner) << "the owner is active again";
  DestroyWindow(owner);
}

}  // namespace

namespace {

using namespace zeptal;
using namespace zeptal::testing;

// The base units of a template's font: its average character width and height.
POINT FontUnits(const char* face, WORD points) {
  // Works out the expected units independently of the dialog code, from a font made the way the
  // dialog is expected to make it. The bold weight matters, since it affects the average width.
  HDC dc = CreateCompatibleDC(0);
  // Converts points to pixels, rounding to the nearest: at 96 pixels to the inch, 8 points give
  // (768 + 36) / 72 = 11. The negative sign asks for a character height and not a cell height.
  std::int16_t height =
      static_cast<std::int16_t>(-((points * GetDeviceCaps(dc, LOGPIXELSY) + 36) / 72));
  HFONT font = CreateFont(height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  // A font must not be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  return POINT{tm.tmAveCharWidth, tm.tmHeight};
}

// Scales with rounding to the nearest. Five units with a base of 7 and a divisor of 4 give (35 +
// 2) / 4 = 9, where plain division would give 8.
std::int16_t Units(std::int32_t v, std::int32_t base, std::int32_t div) {
  return static_cast<std::int16_t>((v * base + div / 2) / div);
}

TEST_F(DialogTest, DialogUnitsFollowTheTemplatesFont) {
  EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(8, 16));
  // Counted before the first dialog, so a font that outlives its dialog shows up in the comparison
  // at the end.
  DWORD fonts_before = LiveGdiObjects(OBJ_FONT);
  struct Case {
    const char* face;
    WORD points;
  } cases[] = {{nullptr, 0}, {"MS Sans Serif", 8}, {"MS Sans Serif", 12}};
  std::vector<POINT> seen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face ? c.face : "system font");
    DialogTemplate t = kTemplate;
    // Only the sizes matter here, so the dialogs stay hidden.
    t.style &= ~WS_VISIBLE;
    if (c.face) {
      t.style |= DS_SETFONT;
      t.face_name = c.face;
      t.point_size = c.points;
    }
    POINT base = c.face ? FontUnits(c.face, c.points) : POINT{8, 16};
    seen.push_back(base);
    HWND dlg = CreateDialogIndirect(0, &t, 0, ScriptedDlgProc);
    ASSERT_NE(dlg, HWND(0));
    RECT client{};
    GetClientRect(dlg, &client);
    EXPECT_EQ(client.right, Units(140, base.x, 4));
    EXPECT_EQ(client.bottom, Units(44, base.y, 8));
    // These are the units of item 101 as a rectangle: 48 + 80 = 128 on the right and 4 + 12 = 16
    // at the bottom.
    RECT edit{48, 4, 128, 16};
    MapDialogRect(dlg, &edit);
    EXPECT_EQ(edit.left, Units(48, base.x, 4));
    EXPECT_EQ(edit.bottom, Units(16, base.y, 8));
    // A control's place and its size are each mapped from their units.
    RECT placed = ChildRect(dlg, 101);
    // The difference shows when rounding comes in. With a base height of 13, 4 units give 7 pixels
    // and 12 give 20, so the bottom is at 27, while mapping 16 units in one go gives 26.
    EXPECT_TRUE(Same(placed, RECT{edit.left, edit.top,
                                  static_cast<std::int16_t>(edit.left + Units(80, base.x, 4)),
                                  static_cast<std::int16_t>(edit.top + Units(12, base.y, 8))}));
    // Without DS_SETFONT the dialog has no font of its own; with it, the dialog keeps it.
    EXPECT_EQ(SendMessage(dlg, WM_GETFONT, 0, 0) != 0, c.face != nullptr);
    DestroyWindow(dlg);
  }
  EXPECT_NE(seen[1].y, seen[2].y) << "two sizes of one face give two sets of units";
  EXPECT_EQ(LiveGdiObjects(OBJ_FONT), fonts_before) << "the dialog's font goes with it";
}

TEST_F(DialogTest, PopupsArePlacedFromTheOwnersClientAreaUnlessAbsolute) {
  HWND owner = MakeOwner();
  POINT origin{0, 0};
  ClientToScreen(owner, &origin);
  for (bool absolute : {false, true}) {
    DialogTemplate t = kTemplate;
    // In the system font, x = 10 becomes 10 * 8 / 4 = 20 pixels and y = 20 becomes 20 * 16 / 8 =
    // 40, the offsets checked below. They count from the owner's client area, or from the corner
    // of the screen with DS_ABSALIGN.
    t.y = 20;
    if (absolute) t.style |= DS_ABSALIGN;
    HWND dlg = CreateDialogIndirect(0, &t, owner, ScriptedDlgProc);
    ASSERT_NE(dlg, HWND(0));
    RECT c = ClientOnScreen(dlg);
    POINT at = absolute ? POINT{0, 0} : origin;
    EXPECT_EQ(c.left, at.x + 20);
    EXPECT_EQ(c.top, at.y + 40);
    EXPECT_EQ(GetParent(dlg), owner);
    EXPECT_TRUE(IsWindowVisible(dlg)) << "a modeless dialog with WS_VISIBLE shows itself";
    // The template sets only DS_MODALFRAME, so the extended style must have been derived from it.
    EXPECT_TRUE(GetWindowLong(dlg, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    DestroyWindow(dlg);
  }
  // A dialog that would lie off the screen is moved onto it.
  DialogTemplate far = kTemplate;
  // The system font gives 2 pixels for a unit both ways, so 15000 units are 30000 pixels. That is
  // far off the screen but still fits a signed 16-bit coordinate.
  far.x = 30000 / 2;
  far.y = 30000 / 2;
  HWND dlg = CreateDialogIndirect(0, &far, owner, ScriptedDlgProc);
  RECT r{};
  GetWindowRect(dlg, &r);
  EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN));
  DestroyWindow(dlg);
  DestroyWindow(owner);
}

// Loads the module registered above for the length of one test, so that templates can be looked up
// in it as resources.
class DialogResourceTest : public DialogTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kRegistered);
    DialogTest::SetUp();
    module_ = LoadLibrary("DLGRES");
    // LoadLibrary reports errors as values below 32, so only 32 and above is a real module.
    ASSERT_GE(module_, HINSTANCE(32));
  }
  void TearDown() override {
    // TearDown also runs when SetUp stopped at an assertion. The test keeps an error code or the
    // initial 0 from being freed as a module.
    if (module_ >= HINSTANCE(32)) FreeLibrary(module_);
    DialogTest::TearDown();
  }
  HINSTANCE module_ = 0;
};

TEST_F(DialogResourceTest, TemplatesAreFoundByIdNumberAndName) {
  // "#200" is read as the number 200, and names are compared without regard to case.
  struct Case {
    LPCSTR name;
    const char* caption;
  } cases[] = {{MAKEINTRESOURCE(200), "Enter"},
               {"#200", "Enter"},
               {"FontDialog", "Font"},
               {"fontdialog", "Font"}};
  for (const Case& c : cases) {
    HWND dlg = CreateDialog(module_, c.name, 0, ScriptedDlgProc);
    ASSERT_NE(dlg, HWND(0));
    char caption[16];
    GetWindowText(dlg, caption, sizeof caption);
    EXPECT_STREQ(caption, c.caption);
    EXPECT_EQ(GetWindowWord(GetDlgItem(dlg, 101), GWW_HINSTANCE), module_.Value())
        << "controls belong to the dialog's module";
    DestroyWindow(dlg);
  }
  // Not there, not a template, not a number, another module: nothing is made.
  for (LPCSTR name : {MAKEINTRESOURCE(199), MAKEINTRESOURCE(201), static_cast<LPCSTR>("#2x0"),
                      static_cast<LPCSTR>("ENTER"), static_cast<LPCSTR>("#99999"),
                      static_cast<LPCSTR>("#"), MAKEINTRESOURCE(0)}) {
    // "ENTER" is only a caption, "#99999" does not fit in 16 bits, and "#" has no digits. The id 0
    // must not lead to the named entry, which carries 0 in its id field. A modeless call reports
    // failure as a null handle, a modal one as -1.
    EXPECT_EQ(CreateDialog(module_, name, 0, ScriptedDlgProc), HWND(0));
    EXPECT_EQ(DialogBox(module_, name, 0, ScriptedDlgProc), -1);
  }
  EXPECT_EQ(CreateDialog(0, MAKEINTRESOURCE(200), 0, ScriptedDlgProc), HWND(0));
}

// The resource compiler's form of a template: header, then items.
std::string BinaryTemplate(bool with_font) {
  std::string b;
  // Words go in with the low byte first, and dword builds on this with the low word first. No
  // padding is put between the fields.
  auto word = [&](WORD w) {
    b += static_cast<char>(w & 0xFF);
    b += static_cast<char>(w >> 8);
  };
  auto dword = [&](DWORD d) {
    word(LOWORD(d));
    word(HIWORD(d));
  };
  auto text = [&](const char* s) { b.append(s, std::strlen(s) + 1); };
  // DS_SETFONT decides whether a point size and a face name follow the caption. The flag and those
  // fields must appear together, or the items would be read from the wrong place.
  dword(WS_POPUP | WS_CAPTION | (with_font ? DS_SETFONT : 0));
  // The number of items is a single byte and must match the three items written below.
  b += static_cast<char>(3);
  word(10);
  word(8);
  word(140);
  word(44);
  text("");  // no menu
  text("");  // the dialog class
  text("Binary");
  if (with_font) {
    word(8);
    text("MS Sans Serif");
  }
  // A predefined class by its code, then classes by name, one with creation data.
  word(4), word(4), word(40), word(8), word(100), dword(kChild);
  // A byte with its high bit set takes the place of a class name; 0x82 stands for STATIC.
  b += static_cast<char>(0x82);
  text("&Name:");
  // An item ends with the length of its creation data in one byte, here 0.
  b += '\0';
  word(48), word(4), word(80), word(12), word(101), dword(kChild | WS_TABSTOP);
  text(kEdit);
  text("text");
  // Two bytes of creation data follow. A reader has to step over exactly that many to find the
  // next item.
  b += static_cast<char>(2);
  b += "\x01\x02";
  word(20), word(24), word(40), word(14), word(IDOK), dword(kChild | WS_TABSTOP | kDefPush);
  text(kButton);
  text("OK");
  b += '\0';
  return b;
}

// The block is requested at exactly the size of the string, so a shortened string gives a template
// that is cut off by the end of its block. The caller frees it.
HGLOBAL Block(const std::string& bytes) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
  std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
  GlobalUnlock(h);
  return h;
}

TEST_F(DialogTest, BinaryTemplatesAreReadWithinTheirBlock) {
  // STATIC is a class of the system once the controls are there; a stand-in serves here.
  WNDCLASS wc{};
  wc.lpfnWndProc = TestStaticProc;
  wc.lpszClassName = "STATIC";
  wc.style = CS_GLOBALCLASS;
  // The class is registered only if the lookup fails, so the test works with either one.
  bool have_static = GetClassInfo(0, "STATIC", &wc) || RegisterClass(&wc);
  ASSERT_TRUE(have_static);
  // Counted after the class is in place and before the first template block, so the comparison at
  // the end covers the blocks of this test.
  DWORD blocks = system().LiveGlobalBlocks();
  std::string bytes = BinaryTemplate(true);
  HGLOBAL whole = Block(bytes);
  const void* seen_data = nullptr;
  Script() = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> BOOL {
    if (msg == WM_INITDIALOG) {
      char t[16];
      GetDlgItemText(hwnd, 101, t, sizeof t);
      EXPECT_STREQ(t, "text");
      GetDlgItemText(hwnd, 100, t, sizeof t);
      EXPECT_STREQ(t, "&Name:");
      // The template names no default id. It is found from the button whose style is kDefPush.
      EXPECT_EQ(SendMessage(hwnd, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
      EndDialog(hwnd, 7);
    }
    return FALSE;
  };
  EXPECT_EQ(DialogBoxIndirect(0, whole, 0, ScriptedDlgProc), 7);
  (void)seen_data;
  // The block is used a second time, so the modal run must have left it intact and not freed it.
  HWND dlg = CreateDialogIndirect(0, whole, 0, ScriptedDlgProc);
  ASSERT_NE(dlg, HWND(0));
  DestroyWindow(dlg);
  GlobalFree(whole);
  // Every shorter block is refused, and so is a block whose class code names no class.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    // For n = 0 there is nothing to allocate, so the null handle stands for the empty template.
    // The other lengths cut the data inside the header, inside strings and just before the last
    // length byte.
    HGLOBAL part = n ? Block(bytes.substr(0, n)) : HGLOBAL(0);
    EXPECT_EQ(CreateDialogIndirect(0, part, 0, ScriptedDlgProc), HWND(0)) << n;
    EXPECT_EQ(DialogBoxIndirect(0, part, 0, ScriptedDlgProc), -1) << n;
    if (part) GlobalFree(part);
  }
  std::string bad = bytes;
  // The class code is the first 0x82 in the data, as no byte of the header or of the first item's
  // numbers has that value. Changing that data could make this replace a different byte.
  bad[bad.find('\x82')] = '\x8F';
  HGLOBAL damaged = Block(bad);
  EXPECT_EQ(CreateDialogIndirect(0, damaged, 0, ScriptedDlgProc), HWND(0));
  GlobalFree(damaged);
  EXPECT_EQ(system().LiveGlobalBlocks(), blocks);
}

TEST_F(DialogTest, ADialogThatCannotBeMadeLeavesNothing) {
  HWND owner = MakeOwner();
  DWORD fonts = LiveGdiObjects(OBJ_FONT);
  // The unknown class comes last, so the font, the dialog and two controls have already been made
  // when creation fails and must all be undone.
  DialogItem items[] = {kItems[0], kItems[1], {"NOSUCHCLASS", 5, "", kChild, 0, 0, 1, 1}};
  DialogTemplate t = kFontTemplate;
  t.items = items;
  t.item_count = 3;
  bool initialised = false;
  Script() = [&](HWND, UINT msg, WPARAM, LPARAM) -> BOOL {
    if (msg == WM_INITDIALOG) initialised = true;
    return FALSE;
  };
  EXPECT_EQ(DialogBoxIndirect(0, &t, owner, ScriptedDlgProc), -1);
  EXPECT_EQ(CreateDialogIndirect(0, &t, owner, ScriptedDlgProc), HWND(0));
  EXPECT_FALSE(initialised);
  EXPECT_TRUE(IsWindowEnabled(owner));
  // The one window left is the owner.
  EXPECT_EQ(LiveWindowCount(), 1u);
  EXPECT_EQ(LiveGdiObjects(OBJ_FONT), fonts);
  // A child dialog needs a parent; an owner must exist.
  DialogTemplate child = kTemplate;
  // The style is replaced as a whole, so the dialog is a child window, and the null owner leaves
  // it without a parent.
  child.style = WS_CHILD;
  EXPECT_EQ(CreateDialogIndirect(0, &child, 0, ScriptedDlgProc), HWND(0));
  EXPECT_EQ(DialogBoxIndirect(0, &kTemplate, HWND(0x7777), ScriptedDlgProc), -1);
  // The cast picks the overload that takes a template, since a bare nullptr does not say which
  // form is meant.
  EXPECT_EQ(
      DialogBoxIndirect(0, static_cast<const DialogTemplate*>(nullptr), owner, ScriptedDlgProc),
      -1);
  DestroyWindow(owner);
}

TEST_F(DialogTest, EndDialogDuringInitialisationNeverShowsTheDialog) {
  HWND owner = MakeOwner();
  Recorder rec;
  rec.Watch({WM_ENABLE, WM_SHOWWINDOW, WM_ENTERIDLE});
  rec.OnlyNamed();
  rec.Name(owner, "owner");
  Script() = [&](HWND hwnd, UINT msg, WPARAM, LPARAM lp) -> BOOL {
    if (msg == WM_INITDIALOG) {
      rec.Name(hwnd, "dialog");
      // The value passed to DialogBoxIndirectParam arrives as the lParam of WM_INITDIALOG, so the
      // 55 comes back as the result.
      EndDialog(hwnd, static_cast<std::int16_t>(lp));
    }
    return FALSE;
  };
  EXPECT_EQ(DialogBoxIndirectParam(0, &kTemplate, owner, ScriptedDlgProc, 55), 55);
  // Nothing was recorded for either window: the owner was not even disabled for a moment, although
  // the template has WS_VISIBLE.
  EXPECT_EQ(rec.Lines(), Lines{});
  EXPECT_EQ(EndDialog(owner, 1), FALSE) << "not a dialog";
  DestroyWindow(owner);
}

TEST_F(DialogTest, NoIdleMessagesWithDsNoIdleMsg) {
  HWND owner = MakeOwner();
  Recorder rec;
  rec.Watch({WM_ENTERIDLE});
  rec.Name(owner, "owner");
  DialogTemplate t = kTemplate;
  t.style |= DS_NOIDLEMSG;
  Script() = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> BOOL {
    // The run is ended by a posted message so that the dialog's loop really starts. Ending it in
    // WM_INITDIALOG would send no idle message even without the style, as the test above shows.
    if (msg == WM_INITDIALOG) PostMessage(hwnd, WM_USER + 9, 0, 0);
    if (msg == WM_USER + 9) EndDialog(hwnd, 3);
    return FALSE;
  };
  EXPECT_EQ(DialogBoxIndirect(0, &t, owner, ScriptedDlgProc), 3);
  EXPECT_EQ(rec.Lines(), Lines{});
  DestroyWindow(owner);
}

TEST_F(DialogTest, AModalDialogInOneTaskLeavesOtherTasksRunning) {
  // Task A runs a modal dialog; task B's window answers meanwhile, and the host ends A's
  // dialog from outside.
  HWND a_owner = 0, a_dialog = 0, b_window = 0;
  Script() = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> BOOL {
    if (msg == WM_INITDIALOG) a_dialog = hwnd;
    if (msg == WM_USER + 5) {
      EndDialog(hwnd, 77);
      return TRUE;
    }
    return FALSE;
  };
  // StartTask comes back once A waits in the dialog's loop, so a_dialog is already set for the
  // checks below.
  HTASK a = StartTask("A", [&] {
    a_owner = MakeOwner("A");
    std::int16_t r = DialogBoxIndirect(0, &kTemplate, a_owner, ScriptedDlgProc);
    DestroyWindow(a_owner);
    return static_cast<int>(r);
  });
  ASSERT_NE(a, HTASK(0));
  ASSERT_NE(a_dialog, HWND(0)) << "A waits in its dialog's loop";
  EXPECT_FALSE(IsWindowEnabled(a_owner));
  HTASK b = StartTask("B", [&] {
    b_window =
        CreateWindow(kPlain, "B", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, nullptr);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) DispatchMessage(&m);
    DestroyWindow(b_window);
    return 0;
  });
  ASSERT_NE(b, HTASK(0));
  RunUntilIdle();  // B gave way while its new window's activation told A's windows
  // The host talks to B's window while A is still inside DialogBoxIndirect, so A's modal run must
  // not hold up other tasks.
  SetWindowText(b_window, "answered");
  char text[16];
  GetWindowText(b_window, text, sizeof text);
  EXPECT_STREQ(text, "answered");
  EXPECT_TRUE(IsWindow(a_dialog));
  PostMessage(a_dialog, WM_USER + 5, 0, 0);
  RunUntilIdle();
  // The result passed to EndDialog became the return value of A's function and so its exit code.
  EXPECT_EQ(TaskExitCode(a), 77);
  // WM_QUIT makes GetMessage return 0, which ends B's loop and lets the task finish before the
  // test does.
  PostAppMessage(b, WM_QUIT, 0, 0);
  PostMessage(b_window, WM_CLOSE, 0, 0);
  RunUntilIdle();
}

}  // namespace

namespace {

using namespace zeptal;
using namespace zeptal::testing;

TEST_F(DialogTest, TheResultOutlivesTheDialogAndAnOwnerDisabledBeforeStaysDisabled) {
  HWND owner = MakeOwner();
  // Disabled before the run begins, so the dialog has to remember whether it was the one that
  // disabled its owner.
  EnableWindow(owner, FALSE);
  // EndDialog, then the window goes before the loop looks again: the result still counts.
  Script() = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> BOOL {
    // Posting the message moves the rest into the dialog's loop, after WM_INITDIALOG is over.
    if (msg == WM_INITDIALOG) PostMessage(hwnd, WM_USER + 3, 0, 0);
    if (msg == WM_USER + 3) {
      EndDialog(hwnd, 9);
      DestroyWindow(hwnd);
    }
    return FALSE;
  };
  EXPECT_EQ(DialogBoxIndirect(0, &kTemplate, owner, ScriptedDlgProc), 9);
  EXPECT_FALSE(IsWindowEnabled(owner)) << "the dialog did not disable it, so leaves it so";
  // Destroyed without EndDialog: nothing was chosen.
  Script() = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> BOOL {
    if (msg == WM_INITDIALOG) PostMessage(hwnd, WM_USER + 3, 0, 0);
    if (msg == WM_USER + 3) DestroyWindow(hwnd);
    return FALSE;
  };
  EXPECT_EQ(DialogBoxIndirect(0, &kTemplate, owner, ScriptedDlgProc), -1);
  // WM_QUIT ends the loop and stays for the loop round it.
  Script() = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> BOOL {
    if (msg == WM_INITDIALOG) PostMessage(hwnd, WM_USER + 3, 0, 0);
    if (msg == WM_USER + 3) PostQuitMessage(4);
    return FALSE;
  };
  EXPECT_EQ(DialogBoxIndirect(0, &kTemplate, owner, ScriptedDlgProc), -1);
  MSG m;
  // Looks for WM_QUIT alone and removes it. This proves that it was left in the queue and keeps it
  // from ending a later loop.
  ASSERT_TRUE(PeekMessage(&m, 0, WM_QUIT, WM_QUIT, PM_REMOVE | PM_NOYIELD));
  EXPECT_EQ(m.wParam, 4u);
  DestroyWindow(owner);
}

}  // namespace

namespace {

using namespace zeptal;
using namespace zeptal::testing;

TEST_F(DialogTest, TheBackgroundIsTheBrushGivenForTheDialog) {
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  DialogTemplate t = kTemplate;
  // Without controls the point at 5, 5 can only show the background, and the dialog itself has to
  // take the focus.
  t.item_count = 0;
  for (bool coloured : {false, true}) {
    Script() = [&](HWND, UINT msg, WPARAM, LPARAM lp) -> BOOL {
      // The high word of lParam says what is being coloured. For this message the procedure
      // returns the brush itself and not a flag for handled.
      if (coloured && msg == WM_CTLCOLOR && HIWORD(static_cast<DWORD>(lp)) == CTLCOLOR_DLG)
        return static_cast<BOOL>(red.Value());
      return FALSE;
    };
    HWND dlg = CreateDialogIndirect(0, &t, 0, ScriptedDlgProc);
    ASSERT_NE(dlg, HWND(0));
    EXPECT_EQ(GetFocus(), dlg) << "a dialog without controls keeps the focus itself";
    SetFocus(dlg);
    EXPECT_EQ(GetFocus(), dlg);
    // Paints at once, so the pixel read below is already the erased background.
    UpdateWindow(dlg);
    HDC dc = GetDC(dlg);
    EXPECT_EQ(GetPixel(dc, 5, 5), coloured ? RGB(255, 0, 0) : GetSysColor(COLOR_WINDOW));
    ReleaseDC(dlg, dc);
    DestroyWindow(dlg);
  }
  // The brush belongs to the test and is deleted only after both dialogs are gone.
  DeleteObject(red);
}

}  // namespace
namespace {

using namespace zeptal;
using namespace zeptal::testing;

// A modal dialog destroyed by another task ends its run at once, without waiting for a message
// to come to its own task: the run answers -1 and its owner is enabled again.
TEST_F(DialogTest, AModalDialogDestroyedFromAnotherTaskEndsItsRun) {
  HWND a_owner = 0, a_dialog = 0;
  // The script only notes the handle and never calls EndDialog, so no result is set before the
  // window goes.
  Script() = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> BOOL {
    if (msg == WM_INITDIALOG) a_dialog = hwnd;
    return FALSE;
  };
  bool owner_enabled = false;
  HTASK a = StartTask("A", [&] {
    a_owner = MakeOwner("A");
    std::int16_t r = DialogBoxIndirect(0, &kTemplate, a_owner, ScriptedDlgProc);
    // Read after the run has returned and before the owner is destroyed, the only time at which
    // this state can be seen.
    owner_enabled = IsWindowEnabled(a_owner) != FALSE;
    DestroyWindow(a_owner);
    return 100 + r;  // apart from the -1 of a task still running
  });
  ASSERT_TRUE(a_dialog);
  // The call comes from the host while A is waiting. No message is posted to A, so the destruction
  // itself has to wake its loop.
  EXPECT_TRUE(DestroyWindow(a_dialog));
  RunUntilIdle();
  EXPECT_EQ(TaskExitCode(a), 99) << "the run ended with -1";
  EXPECT_TRUE(owner_enabled);
  EXPECT_FALSE(IsTask(a));
}

}  // namespace
