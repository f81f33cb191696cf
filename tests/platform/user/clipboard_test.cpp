// The clipboard: one window has it open at a time, emptying tells the former owner and frees
// the data, data is kept by format and rendered on demand.
#include <cstring>

#include "message_trace.h"

namespace zeptal::testing {
namespace {

class ClipboardTest : public UserTest {
 protected:
  static HGLOBAL Text(const char* s) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(std::strlen(s) + 1));
    std::memcpy(GlobalLock(h), s, std::strlen(s) + 1);
    GlobalUnlock(h);
    return h;
  }
};

TEST_F(ClipboardTest, OpenEmptySetGetAndOwnership) {
  int destroyed = 0;
  HWND first = Make(WS_POPUP, 0, {0, 0, 10, 10}, [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
    destroyed += m == WM_DESTROYCLIPBOARD;
    return false;
  });
  HWND second = Make(WS_POPUP, 0, {0, 0, 10, 10});
  const DWORD blocks = system().LiveGlobalBlocks();

  HGLOBAL refused = Text("x");
  EXPECT_EQ(SetClipboardData(CF_TEXT, refused), HANDLE{}) << "not open";
  GlobalFree(refused);
  ASSERT_TRUE(OpenClipboard(first));
  EXPECT_FALSE(OpenClipboard(second));  // one at a time
  EXPECT_EQ(GetOpenClipboardWindow(), first);
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_EQ(GetClipboardOwner(), first);
  HGLOBAL a = Text("alpha");
  EXPECT_EQ(SetClipboardData(CF_TEXT, a), HANDLE(a));
  SetClipboardData(CF_OEMTEXT, Text("oem"));
  SetClipboardData(CF_TEXT, Text("beta"));  // replaces and frees alpha
  EXPECT_EQ(CountClipboardFormats(), 2);
  EXPECT_EQ(EnumClipboardFormats(0), CF_TEXT);
  EXPECT_EQ(EnumClipboardFormats(CF_TEXT), CF_OEMTEXT);
  EXPECT_EQ(EnumClipboardFormats(CF_OEMTEXT), 0);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));

  ASSERT_TRUE(OpenClipboard(second));
  HGLOBAL got(GetClipboardData(CF_TEXT));
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(got)), "beta");
  GlobalUnlock(got);
  EXPECT_TRUE(EmptyClipboard());  // the former owner hears, the data goes
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(GetClipboardOwner(), second);
  EXPECT_EQ(CountClipboardFormats(), 0);
  CloseClipboard();
  EXPECT_EQ(system().LiveGlobalBlocks(), blocks);  // every block given to it is freed
  DestroyWindow(first);
  DestroyWindow(second);
}

TEST_F(ClipboardTest, DataRenderedWhenAskedFor) {
  HWND owner = Make(WS_POPUP, 0, {0, 0, 10, 10}, [&](HWND, UINT m, WPARAM w, LPARAM, LRESULT*) {
    if (m == WM_RENDERFORMAT && w == CF_TEXT) SetClipboardData(CF_TEXT, Text("late"));
    return false;
  });
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, 0);
  CloseClipboard();
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  ASSERT_TRUE(OpenClipboard(0));
  HGLOBAL got(GetClipboardData(CF_TEXT));
  ASSERT_TRUE(got);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(got)), "late");
  GlobalUnlock(got);
  EmptyClipboard();
  CloseClipboard();
  DestroyWindow(owner);
}

}  // namespace
}  // namespace zeptal::testing
