// Windows: classes, the messages of creation and destruction, fields, properties and text.
#include <cstring>

#include "message_trace.h"

namespace {

using zeptal::testing::Lines;
using zeptal::testing::MessageTrace;
using zeptal::testing::UserTest;

// Leaves every message to DefWindowProc, so the class tests meet default behaviour. Its address is
// what the registration tests expect back from GetClassInfo and GCL_WNDPROC.
LRESULT PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  return DefWindowProc(h, m, w, l);
}

using ClassTest = UserTest;

// A class is found by its module together with its name in any case. The steps share that state:
// "Local" is registered for modules 0x100 and 0x200, looked up, then removed from 0x100 while
// 0x200 keeps its own, so reordering them changes what later lines should see.
TEST_F(ClassTest, RegistrationScopesAndRefusals) {
  WNDCLASS wc{};
  wc.lpfnWndProc = PlainProc;
  wc.hInstance = HINSTANCE(0x100);
  wc.lpszClassName = "Local";
  ATOM atom = RegisterClass(&wc);
  // An assertion rather than an expectation, since the atom is compared and used as a class name
  // further down.
  ASSERT_NE(atom, 0);
  EXPECT_EQ(RegisterClass(&wc), 0);  // taken in that module
  wc.hInstance = HINSTANCE(0x200);
  EXPECT_EQ(RegisterClass(&wc), atom);  // another module may have its own, same atom
  wc.lpszClassName = "local";           // names are case-insensitive
  EXPECT_EQ(RegisterClass(&wc), 0);

  // One bad registration, with the reason that is printed if the class is accepted after all.
  struct Bad {
    const char* why;
    WNDCLASS wc;
  };
  // A record with nothing wrong in it. The five copies are taken first and then spoiled in one
  // field each, so a refusal can be traced to that field alone.
  WNDCLASS base{};
  base.lpfnWndProc = PlainProc;
  base.lpszClassName = "Bad";
  WNDCLASS no_proc = base, no_name = base, big_extra = base, negative = base, empty = base;
  no_proc.lpfnWndProc = nullptr;
  no_name.lpszClassName = nullptr;
  // One more than the 40 bytes allowed, so the limit is tested at its edge.
  big_extra.cbWndExtra = 41;
  negative.cbClsExtra = -1;
  empty.lpszClassName = "";
  for (const Bad& b : {Bad{"no procedure", no_proc}, Bad{"no name", no_name},
                       Bad{"extra bytes over 40", big_extra}, Bad{"negative extra", negative},
                       Bad{"empty name", empty}})
    EXPECT_EQ(RegisterClass(&b.wc), 0) << b.why;
  EXPECT_EQ(RegisterClass(nullptr), 0);

  WNDCLASS got{};
  ASSERT_TRUE(GetClassInfo(HINSTANCE(0x100), "LOCAL", &got));
  EXPECT_EQ(got.lpfnWndProc, &PlainProc);
  // The name comes back as it was registered, not in the spelling of the query, "LOCAL".
  EXPECT_STREQ(got.lpszClassName, "Local");
  EXPECT_FALSE(GetClassInfo(HINSTANCE(0x300), "Local", &got));  // not global
  // Module 0x300 has registered nothing, yet it can find the class that the scripted test windows
  // use.
  EXPECT_TRUE(GetClassInfo(HINSTANCE(0x300), zeptal::testing::kScriptedClass, &got));
  EXPECT_TRUE(GetClassInfo(HINSTANCE(0x200), MAKEINTATOM(atom), &got));  // atoms name classes too

  // A class with windows stays; the system's never goes.
  HWND h = CreateWindow("Local", "", WS_POPUP, 0, 0, 10, 10, 0, 0, HINSTANCE(0x100), nullptr);
  ASSERT_NE(h, nullptr);
  // The same call is made three times: refused while a window of the class lives, granted once
  // that window is destroyed, and refused again because the class is gone.
  EXPECT_FALSE(UnregisterClass("Local", HINSTANCE(0x100)));
  DestroyWindow(h);
  EXPECT_TRUE(UnregisterClass("Local", HINSTANCE(0x100)));
  EXPECT_FALSE(UnregisterClass("Local", HINSTANCE(0x100)));
  EXPECT_FALSE(GetClassInfo(HINSTANCE(0x100), "Local", &got));
  // Removing the class from module 0x100 must not touch the registration of the same name in
  // 0x200.
  EXPECT_TRUE(GetClassInfo(HINSTANCE(0x200), "Local", &got));
  EXPECT_FALSE(UnregisterClass("#32769", 0));
  EXPECT_EQ(CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr), nullptr);
}

TEST_F(ClassTest, ClassFieldsAndExtraBytes) {
  WNDCLASS wc{};
  wc.lpfnWndProc = PlainProc;
  // Six bytes hold a word at offset 0 and a long at offset 2, which covers bytes 2 to 5. A long at
  // offset 4 would need bytes 4 to 7, so that read gives 0.
  wc.cbClsExtra = 6;
  wc.style = CS_DBLCLKS | CS_HREDRAW;
  // A system colour given in place of a brush is its index plus one, so that colour 0 is not taken
  // for a null brush.
  wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = "Fields";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND h = CreateWindow("Fields", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetClassWord(h, GCW_STYLE), CS_DBLCLKS | CS_HREDRAW);
  EXPECT_EQ(GetClassWord(h, GCW_HBRBACKGROUND), COLOR_WINDOW + 1);
  EXPECT_EQ(GetClassWord(h, GCW_HCURSOR), LoadCursor(0, IDC_ARROW).Value());
  EXPECT_EQ(GetClassWord(h, GCW_CBCLSEXTRA), 6);
  // Setting returns the value before, and 0 here shows that the extra bytes start out cleared.
  EXPECT_EQ(SetClassWord(h, 0, 0xBEEF), 0);
  EXPECT_EQ(GetClassWord(h, 0), 0xBEEF);
  EXPECT_EQ(SetClassLong(h, 2, 0x12345678), 0);
  EXPECT_EQ(GetClassLong(h, 2), 0x12345678);
  // The long was written right behind this word, so the word must still hold its value.
  EXPECT_EQ(GetClassWord(h, 0), 0xBEEF);
  EXPECT_EQ(GetClassLong(h, 4), 0);  // would run past the extra bytes
  EXPECT_EQ(GetClassLong(h, GCL_WNDPROC), reinterpret_cast<LONG_PTR>(&PlainProc));
  char name[8];
  EXPECT_EQ(GetClassName(h, name, sizeof name), 6);
  EXPECT_STREQ(name, "Fields");
  // A buffer of 4 takes three characters and the terminator. The result counts the characters
  // copied, not the length of the whole name.
  EXPECT_EQ(GetClassName(h, name, 4), 3);
  EXPECT_STREQ(name, "Fie");
  DestroyWindow(h);
}

using CreateDestroyTest = UserTest;

TEST_F(CreateDestroyTest, MessagesOfCreation) {
  // The trace has to exist before the first window is made, or the messages of its birth would be
  // missed.
  MessageTrace trace;
  HWND top = Make(WS_OVERLAPPEDWINDOW, 0, {20, 20, 320, 220});
  // Naming happens as soon as the handle is known. So when the popup becomes active the older
  // window already reads as "top", and when the child is born its parent reads as "popup".
  trace.Name(top, "top");
  HWND popup = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 200, 100});
  trace.Name(popup, "popup");
  // The id 7 comes back below, in the high word of the parent's WM_PARENTNOTIFY.
  HWND child = Make(WS_CHILD | WS_VISIBLE, popup, {10, 10, 60, 40}, nullptr, 7);
  trace.Name(child, "child");
  ASSERT_TRUE(top && popup && child);
  // Windows that are born: handles come after WM_GETMINMAXINFO, so name them "?".
  Lines expected = {
      "? WM_GETMINMAXINFO sent",  // overlapped windows can be sized
      "? WM_NCCREATE sent",
      "? WM_NCCALCSIZE sent",
      "? WM_CREATE sent",
      "? WM_SIZE sent",
      "? WM_MOVE sent",
      // the popup, shown as it is made
      "? WM_NCCREATE sent",
      "? WM_NCCALCSIZE sent",
      "? WM_CREATE sent",
      "? WM_SIZE sent",
      "? WM_MOVE sent",
      "? WM_SHOWWINDOW sent",
      "? WM_WINDOWPOSCHANGING sent",
      // a top-level window that shows becomes active: its task's windows hear of it
      "? WM_QUERYNEWPALETTE sent",
      "? WM_ACTIVATEAPP sent",
      "top WM_ACTIVATEAPP sent",
      "? WM_NCACTIVATE sent",
      "? WM_ACTIVATE sent",
      "? WM_SETFOCUS sent",
      "? WM_WINDOWPOSCHANGED sent",
      // the child tells its parent before it shows
      "? WM_NCCREATE sent",
      "? WM_NCCALCSIZE sent",
      "? WM_CREATE sent",
      "? WM_SIZE sent",
      "? WM_MOVE sent",
      "popup WM_PARENTNOTIFY sent",
      "? WM_SHOWWINDOW sent",
      "? WM_WINDOWPOSCHANGING sent",
      "? WM_WINDOWPOSCHANGED sent",
  };
  // The whole list is compared, so an extra, missing or misplaced message fails the test.
  EXPECT_EQ(trace.Texts(), expected);
  // The indexes follow the list above: 0 to 5 belong to top, 6 to 19 to the popup's creation and
  // showing, and 20 onwards to the child. Entry 25 is WM_PARENTNOTIFY and entry 26 the child's
  // WM_SHOWWINDOW. Adding a message earlier in the list shifts them.
  const auto& e = trace.Entries();
  EXPECT_EQ(e[25].wParam, WM_CREATE);
  EXPECT_EQ(e[25].lParam, MAKELPARAM(child.Value(), 7));
  EXPECT_EQ(e[26].wParam, TRUE);
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_FALSE(IsWindowVisible(top));
  DestroyWindow(top);
  DestroyWindow(popup);
}

// The script copies the CREATESTRUCT that arrives with WM_CREATE, and the checks after Make
// compare it with what was asked for. The rectangle is given by its edges while the structure
// holds sizes: {5, 6, 25, 36} becomes x 5, y 6, cx 20 and cy 30.
TEST_F(CreateDestroyTest, CreateStructReachesTheProcedureAndTextIsSetByDefault) {
  int param = 42;
  const CREATESTRUCT* seen = nullptr;
  CREATESTRUCT copy{};
  HWND parent = Make(WS_POPUP, 0, {0, 0, 100, 100});
  HWND h = Make(
      WS_CHILD, parent, {5, 6, 25, 36},
      [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT*) {
        if (m == WM_CREATE) {
          seen = reinterpret_cast<const CREATESTRUCT*>(l);
          // Copied inside the handler, because lParam points at a structure that belongs to the
          // message and the checks run after creation is over.
          copy = *seen;
        }
        // False lets the message go on to its usual handling. True would answer it with the result
        // stored through the last argument, as the refusal test does.
        return false;
      },
      9, "Hello");
  ASSERT_NE(h, nullptr);
  (void)param;
  EXPECT_EQ(copy.x, 5);
  EXPECT_EQ(copy.y, 6);
  EXPECT_EQ(copy.cx, 20);
  EXPECT_EQ(copy.cy, 30);
  EXPECT_EQ(copy.hwndParent, parent);
  EXPECT_EQ(copy.style, WS_CHILD);
  EXPECT_EQ(copy.hMenu, HANDLE(9));
  EXPECT_STREQ(copy.lpszName, "Hello");
  char text[16];
  // The script stores no text, so finding "Hello" here shows that default handling kept the name
  // given at creation. The count leaves out the terminator.
  EXPECT_EQ(GetWindowText(h, text, sizeof text), 5);
  EXPECT_STREQ(text, "Hello");
  EXPECT_EQ(GetWindowTextLength(h), 5);
  DestroyWindow(parent);
}

TEST_F(CreateDestroyTest, RefusedCreationLeavesNothing) {
  // The message to refuse, the answer that refuses it (0 for WM_NCCREATE, -1 for WM_CREATE) and
  // the messages the trace must end with. A window refused at WM_NCCREATE gets no WM_DESTROY,
  // while one refused at WM_CREATE gets both messages of destruction.
  struct Case {
    const char* why;
    UINT refuse;
    LRESULT with;
    Lines tail;
  };
  for (const Case& c : {Case{"WM_NCCREATE", WM_NCCREATE, FALSE, {"? WM_NCDESTROY sent"}},
                        Case{"WM_CREATE",
                             WM_CREATE,
                             -1,
                             {"? WM_NCCALCSIZE sent", "? WM_CREATE sent", "? WM_DESTROY sent",
                              "? WM_NCDESTROY sent"}}}) {
    // A new trace for each case, so the messages of the first cannot pass for those of the second.
    MessageTrace trace;
    HWND h = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 10, 10},
                  [&](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
                    if (m != c.refuse) return false;
                    *r = c.with;
                    return true;
                  });
    EXPECT_EQ(h, nullptr) << c.why;
    Lines got = trace.Texts();
    // Without this check, a trace shorter than the tail would make the iterator below start before
    // the beginning.
    ASSERT_GE(got.size(), c.tail.size()) << c.why;
    EXPECT_EQ(Lines(got.end() - static_cast<std::ptrdiff_t>(c.tail.size()), got.end()), c.tail)
        << c.why;
    // The null handle alone would not show that the half-made window was taken down again, so the
    // live windows are counted too.
    EXPECT_EQ(zeptal::LiveWindowCount(), 0u) << c.why;
  }
  // A child needs a parent that exists.
  EXPECT_EQ(Make(WS_CHILD, 0, {0, 0, 5, 5}), nullptr);
  EXPECT_EQ(Make(WS_CHILD, HWND(0x7777), {0, 0, 5, 5}), nullptr);
}

// The tree is owner, with children c1 (which holds g) and c2, and a popup that owner owns.
// WM_DESTROY runs from the top down: owner, c1, g, c2. WM_NCDESTROY runs from the bottom up: g,
// c1, c2, owner. The owned popup goes through both before owner gets its WM_DESTROY.
TEST_F(CreateDestroyTest, DestroyGoesParentFirstForWM_DESTROYAndChildrenFirstForWM_NCDESTROY) {
  HWND owner = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 300, 300});
  HWND c1 = Make(WS_CHILD, owner, {0, 0, 50, 50});
  HWND g = Make(WS_CHILD, c1, {0, 0, 10, 10});
  HWND c2 = Make(WS_CHILD | WS_VISIBLE, owner, {60, 0, 110, 50});
  HWND owned = Make(WS_POPUP, owner, {0, 0, 20, 20});
  ASSERT_TRUE(owner && c1 && g && c2 && owned);
  EXPECT_EQ(GetParent(owned), owner);  // the owner, for a popup
  // Started after the windows are made, so the list holds nothing but the destruction.
  MessageTrace trace;
  for (auto [h, n] :
       {std::pair{owner, "owner"}, {c1, "c1"}, {g, "g"}, {c2, "c2"}, {owned, "owned"}})
    trace.Name(h, n);
  std::vector<std::pair<HWND, bool>> alive_at_ncdestroy;
  // Asks, at the moment c1 gets WM_NCDESTROY, whether its child g is still a window. It must
  // return false so that the destruction it watches carries on as usual.
  zeptal::testing::Scripts()[c1] = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_NCDESTROY) alive_at_ncdestroy.push_back({h, IsWindow(g) != 0});
    return false;
  };
  EXPECT_TRUE(DestroyWindow(owner));
  Lines expected = {
      "owner WM_WINDOWPOSCHANGING sent",
      "owner WM_KILLFOCUS sent",
      "owner WM_WINDOWPOSCHANGED sent",  // hidden first
      // nothing else can be active: the owner, then its task, lose the activation
      "owner WM_NCACTIVATE sent",
      "owner WM_ACTIVATE sent",
      "owned WM_ACTIVATEAPP sent",
      "owner WM_ACTIVATEAPP sent",
      "owned WM_DESTROY sent",
      "owned WM_NCDESTROY sent",  // owned windows go first
      "owner WM_DESTROY sent",
      "c1 WM_DESTROY sent",
      "g WM_DESTROY sent",
      "c2 WM_DESTROY sent",
      "g WM_NCDESTROY sent",
      "c1 WM_NCDESTROY sent",
      "c2 WM_NCDESTROY sent",
      "owner WM_NCDESTROY sent",
  };
  EXPECT_EQ(trace.Texts(), expected);
  // One entry means c1 got WM_NCDESTROY exactly once. It is asserted because the next line reads
  // element 0.
  ASSERT_EQ(alive_at_ncdestroy.size(), 1u);
  EXPECT_FALSE(alive_at_ncdestroy[0].second);  // its child is gone by then
  for (HWND h : {owner, c1, g, c2, owned}) EXPECT_FALSE(IsWindow(h));
  // A handle whose window is gone is refused, and so is the desktop.
  EXPECT_FALSE(DestroyWindow(owner));
  EXPECT_FALSE(DestroyWindow(GetDesktopWindow()));
}

// Two children are destroyed in turn. The visible one is hidden first, which brings the pair of
// WINDOWPOS messages, and its parent is told. The other was never shown and carries
// WS_EX_NOPARENTNOTIFY, so it gets WM_DESTROY and WM_NCDESTROY and the parent hears nothing.
TEST_F(CreateDestroyTest, DestroyingAChildTellsItsParentFirst) {
  HWND parent = Make(WS_POPUP, 0, {0, 0, 100, 100});
  HWND child = Make(WS_CHILD | WS_VISIBLE, parent, {0, 0, 10, 10}, nullptr, 3);
  HWND quiet = Make(WS_CHILD, parent, {0, 0, 10, 10});
  // The bit is set after creation, and destruction still goes by it.
  SetWindowLong(quiet, GWL_EXSTYLE, WS_EX_NOPARENTNOTIFY);
  MessageTrace trace;
  trace.Name(parent, "parent");
  trace.Name(child, "child");
  trace.Name(quiet, "quiet");
  DestroyWindow(child);
  DestroyWindow(quiet);
  EXPECT_EQ(trace.Texts(),
            (Lines{"parent WM_PARENTNOTIFY sent", "child WM_WINDOWPOSCHANGING sent",
                   "child WM_WINDOWPOSCHANGED sent", "child WM_DESTROY sent",
                   "child WM_NCDESTROY sent", "quiet WM_DESTROY sent", "quiet WM_NCDESTROY sent"}));
  EXPECT_EQ(trace.Entries()[0].wParam, WM_DESTROY);
  // The handle is in the low word and the child's id, 3, in the high word.
  EXPECT_EQ(trace.Entries()[0].lParam, MAKELPARAM(child.Value(), 3));
  DestroyWindow(parent);
}

TEST_F(CreateDestroyTest, DestroyFromInsideWM_DESTROYAndWM_CREATEIsSafe) {
  HWND parent = Make(WS_POPUP, 0, {0, 0, 100, 100});
  HWND child = Make(WS_CHILD, parent, {0, 0, 10, 10});
  // The child destroys its parent while being destroyed: nothing is freed twice.
  zeptal::testing::Scripts()[child] = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_DESTROY) {
      // The parent is already being destroyed, so this inner call returns FALSE, while the outer
      // call that began the work still returns TRUE.
      EXPECT_FALSE(DestroyWindow(parent));
    }
    return false;
  };
  EXPECT_TRUE(DestroyWindow(parent));
  EXPECT_FALSE(IsWindow(child));
  // A window that destroys itself while being made gives no handle.
  HWND self = Make(WS_POPUP, 0, {0, 0, 10, 10}, [](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
    // The script does not refuse WM_CREATE, as it returns false. Make must notice by itself that
    // the window has gone.
    if (m == WM_CREATE) DestroyWindow(h);
    return false;
  });
  EXPECT_EQ(self, nullptr);
}

using FieldsTest = UserTest;

// Answers WM_USER with 77, a value that shows which procedure handled a message, and leaves the
// rest to DefWindowProc.
LRESULT OtherProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER) return 77;
  return DefWindowProc(h, m, w, l);
}

TEST_F(FieldsTest, WindowLongsAndWords) {
  HWND parent = Make(WS_POPUP, 0, {0, 0, 100, 100});
  HWND h = Make(WS_CHILD | WS_BORDER, parent, {0, 0, 10, 10}, nullptr, 12);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)), WS_CHILD | WS_BORDER);
  EXPECT_EQ(GetWindowLong(h, GWL_ID), 12);
  EXPECT_EQ(GetWindowWord(h, GWW_ID), 12);
  EXPECT_EQ(GetWindowWord(h, GWW_HWNDPARENT), parent.Value());
  EXPECT_EQ(GetWindowWord(h, GWW_HINSTANCE), 0);
  // Replacing the procedure returns the old one, which is kept to be called directly and to be put
  // back later.
  auto old = reinterpret_cast<WNDPROC>(
      SetWindowLong(h, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&OtherProc)));
  EXPECT_EQ(old, &zeptal::testing::ScriptedProc);
  EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 77);
  EXPECT_EQ(CallWindowProc(old, h, WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_EQ(SetWindowLong(h, GWL_WNDPROC, 0), 0);  // refused: a window keeps a procedure
  // The refused call above returned 0, so the field is read again to see that the procedure was
  // left alone.
  EXPECT_EQ(GetWindowLong(h, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&OtherProc));
  SetWindowLong(h, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(old));
  // Extra bytes (8 in the class), little-endian, bounded.
  EXPECT_EQ(SetWindowLong(h, 0, -2), 0);
  EXPECT_EQ(GetWindowLong(h, 0), -2);
  // As bytes, -2 is FE FF FF FF, so the word at offset 2 is 0xFFFF.
  EXPECT_EQ(GetWindowWord(h, 2), 0xFFFF);
  EXPECT_EQ(SetWindowWord(h, 6, 0x1234), 0);
  // The word at 6 is stored as 34 12. A long at 4 reads bytes 00 00 34 12, which is 0x12340000.
  EXPECT_EQ(GetWindowLong(h, 4), 0x12340000);
  // With 8 bytes the last valid offset is 4 for a long and 6 for a word. This long would need
  // bytes 5 to 8, the next one 6 to 9, and the word at 7 bytes 7 and 8.
  EXPECT_EQ(GetWindowLong(h, 5), 0);
  EXPECT_EQ(SetWindowLong(h, 6, 1), 0);
  EXPECT_EQ(GetWindowWord(h, 7), 0);
  EXPECT_EQ(GetWindowLong(HWND(0x7777), GWL_STYLE), 0);
  SetWindowWord(h, GWW_ID, 99);
  // The id is one field: written as a word, it reads back as a long.
  EXPECT_EQ(GetWindowLong(h, GWL_ID), 99);
  DestroyWindow(parent);
}

TEST_F(FieldsTest, PropertiesByNameAndAtom) {
  HWND h = Make(WS_POPUP, 0, {0, 0, 10, 10});
  EXPECT_TRUE(SetProp(h, "Colour", HANDLE(0x11)));
  EXPECT_TRUE(SetProp(h, "colour", HANDLE(0x22)));  // the same name
  EXPECT_EQ(GetProp(h, "COLOUR"), HANDLE(0x22));
  // Setting a property by a string also makes a global atom of its name, which can be found while
  // the property exists.
  ATOM atom = GlobalFindAtom("Colour");
  ASSERT_NE(atom, 0);
  EXPECT_EQ(GetProp(h, MAKEINTATOM(atom)), HANDLE(0x22));  // a name and its atom are one property
  EXPECT_TRUE(SetProp(h, MAKEINTATOM(0x0042), HANDLE(0x33)));
  EXPECT_EQ(GetProp(h, MAKEINTATOM(0x0042)), HANDLE(0x33));
  EXPECT_EQ(GetProp(h, "Missing"), nullptr);
  EXPECT_EQ(RemoveProp(h, "Colour"), HANDLE(0x22));
  EXPECT_EQ(GetProp(h, "Colour"), nullptr);
  EXPECT_EQ(RemoveProp(h, "Colour"), nullptr);
  // Two sets and one removal came before this, so replacing a value must not leave a second count
  // on the atom.
  EXPECT_EQ(GlobalFindAtom("Colour"), 0);  // the name's atom went with it
  EXPECT_TRUE(SetProp(h, "Left", HANDLE(1)));
  DestroyWindow(h);  // takes what is left with it
  EXPECT_EQ(GlobalFindAtom("Left"), 0);
  EXPECT_FALSE(SetProp(h, "Left", HANDLE(1)));
  EXPECT_EQ(GetProp(h, "Left"), nullptr);
}

TEST_F(FieldsTest, TextThroughMessagesCutToTheBuffer) {
  HWND h = Make(WS_POPUP, 0, {0, 0, 10, 10});
  MessageTrace trace;
  trace.Name(h, "w");
  SetWindowText(h, "Caption text");
  char buf[8];
  // Filled with 'x' so that a missing terminator would show in the comparison below.
  std::memset(buf, 'x', sizeof buf);
  // Room for 5 means four characters and the terminator, and the result is 4.
  EXPECT_EQ(GetWindowText(h, buf, 5), 4);
  EXPECT_STREQ(buf, "Capt");
  // With no room at all the call returns 0 and sends no message, which is why the trace holds five
  // messages for six calls.
  EXPECT_EQ(GetWindowText(h, buf, 0), 0);
  // The length is that of the whole text, whatever was cut before.
  EXPECT_EQ(GetWindowTextLength(h), 12);
  SetWindowText(h, nullptr);
  EXPECT_EQ(GetWindowTextLength(h), 0);
  EXPECT_EQ(trace.Texts(),
            (Lines{"w WM_SETTEXT sent", "w WM_GETTEXT sent", "w WM_GETTEXTLENGTH sent",
                   "w WM_SETTEXT sent", "w WM_GETTEXTLENGTH sent"}));
  // WM_SETFONT and WM_GETFONT pass through; the default keeps no font.
  EXPECT_EQ(SendMessage(h, WM_SETFONT, 0x1234, TRUE), 0);
  EXPECT_EQ(SendMessage(h, WM_GETFONT, 0, 0), 0);
  DestroyWindow(h);
}

// EnableWindow returns whether the window was disabled before the call. Three calls give two
// messages, as the second changes nothing, and wParam carries the new state.
TEST_F(FieldsTest, EnableSendsWM_ENABLEOnlyOnChange) {
  HWND h = Make(WS_POPUP, 0, {0, 0, 10, 10});
  MessageTrace trace;
  trace.Name(h, "w");
  EXPECT_TRUE(IsWindowEnabled(h));
  EXPECT_FALSE(EnableWindow(h, FALSE));  // was enabled
  EXPECT_TRUE(EnableWindow(h, FALSE));   // was disabled; no message
  EXPECT_FALSE(IsWindowEnabled(h));
  EXPECT_TRUE(EnableWindow(h, TRUE));
  EXPECT_EQ(trace.Texts(), (Lines{"w WM_ENABLE sent", "w WM_ENABLE sent"}));
  EXPECT_EQ(trace.Entries()[0].wParam, FALSE);
  EXPECT_EQ(trace.Entries()[1].wParam, TRUE);
  DestroyWindow(h);
}

}  // namespace
