// The gallery under random input: a fixed seed, a few thousand injected events (moves,
// clicks, drags, keys, typing, the clock moved) over its main window and whatever it has
// opened. Nothing may crash, and whenever the gallery is back to its main window alone, it
// holds exactly the windows and GDI objects it started with; once closed, none at all.
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../../demo/gallery/gallery.h"
#include "support/library_test.h"

namespace {

DWORD LiveGdi() {
  DWORD n = 0;
  for (UINT type : {OBJ_PEN, OBJ_BRUSH, OBJ_BITMAP, OBJ_REGION, OBJ_FONT, OBJ_PAL, OBJ_DC})
    n += zeptal::LiveGdiObjects(type);
  return n;
}

// The gallery's visible top-level windows: those of its main window's task.
std::vector<HWND> GalleryWindows() {
  std::vector<HWND> found;
  HWND main = gallery::MainWindow();
  if (!main) return found;
  HTASK task = GetWindowTask(main);
  for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
    if (GetWindowTask(w) == task && IsWindowVisible(w)) found.push_back(w);
  return found;
}

// The user at random, repeatable from the seed.
class RandomUser {
 public:
  explicit RandomUser(std::uint32_t seed) : rng_(seed) {}

  int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }

  POINT Within(const RECT& r) {
    int w = r.right - r.left, h = r.bottom - r.top;
    return POINT{static_cast<std::int16_t>(r.left + (w > 0 ? Below(w) : 0)),
                 static_cast<std::int16_t>(r.top + (h > 0 ? Below(h) : 0))};
  }

  // Somewhere the user would aim: a control of a window of the gallery, the window itself,
  // or anywhere on the screen.
  POINT Target() {
    std::vector<HWND> windows = GalleryWindows();
    RECT r{0, 0, 640, 480};
    int pick = Below(10);
    if (!windows.empty() && pick < 9) {
      HWND w = GetActiveWindow() && Below(4)
                   ? GetActiveWindow()
                   : windows[static_cast<std::size_t>(Below(static_cast<int>(windows.size())))];
      std::vector<HWND> children;
      for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
      if (!children.empty() && pick < 6)
        w = children[static_cast<std::size_t>(Below(static_cast<int>(children.size())))];
      GetWindowRect(w, &r);
    }
    return Within(r);
  }

  void Key(UINT vk) { zeptal::InjectKeyPress(vk); }
  void Chord(UINT held, UINT vk) {
    zeptal::InjectKey(held, TRUE);
    zeptal::InjectKeyPress(vk);
    zeptal::InjectKey(held, FALSE);
  }
  UINT Letter() { return static_cast<UINT>('A' + Below(26)); }

  // One event of some kind, then the system runs until idle.
  void Act() {
    static const UINT kKeys[] = {VK_TAB,   VK_RETURN, VK_ESCAPE, VK_SPACE, VK_LEFT,
                                 VK_RIGHT, VK_UP,     VK_DOWN,   VK_BACK,  VK_DELETE,
                                 VK_HOME,  VK_END,    VK_F1,     VK_NEXT,  VK_PRIOR};
    int kind = Below(100);
    if (kind < 30) {
      zeptal::InjectClick(Target(), Below(8) ? VK_LBUTTON : VK_RBUTTON);
    } else if (kind < 36) {
      POINT p = Target();
      zeptal::InjectClick(p, VK_LBUTTON);
      zeptal::InjectClick(p, VK_LBUTTON);  // a double click
    } else if (kind < 44) {
      zeptal::InjectMouseMove(Target());
    } else if (kind < 50) {
      // A drag: down in one place, up in another.
      zeptal::InjectMouseMove(Target());
      zeptal::InjectMouseButton(VK_LBUTTON, TRUE);
      zeptal::RunUntilIdle();
      zeptal::InjectMouseMove(Target());
      zeptal::InjectMouseButton(VK_LBUTTON, FALSE);
    } else if (kind < 72) {
      Key(kKeys[Below(sizeof kKeys / sizeof kKeys[0])]);
    } else if (kind < 76) {
      Chord(VK_SHIFT, VK_TAB);
    } else if (kind < 84) {
      Chord(VK_MENU, Letter());  // a mnemonic, or nothing
    } else if (kind < 94) {
      for (int n = 1 + Below(8); n > 0; --n) {
        if (Below(5) == 0) {
          Key(VK_SPACE);
        } else if (Below(3) == 0) {
          Chord(VK_SHIFT, Letter());
        } else {
          Key(Letter());
        }
      }
    } else {
      zeptal::AdvanceClock(static_cast<DWORD>(Below(3000)));
    }
    zeptal::RunUntilIdle();
  }

 private:
  std::mt19937 rng_;
};

class GallerySoakTest : public zeptal::testing::LibraryTest,
                        public ::testing::WithParamInterface<zeptal::DisplayKind> {
 protected:
  zeptal::DisplayKind ScreenKind() const override { return GetParam(); }
};

// A few thousand events; fewer under the sanitizers, which run the same input some fifteen
// times slower.
#if defined(__SANITIZE_ADDRESS__)
#define SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_SANITIZED 1
#endif
#endif
#ifdef SOAK_SANITIZED
constexpr int kEvents = 800;
#else
constexpr int kEvents = 4000;
#endif

TEST_P(GallerySoakTest, RandomInputLeavesNothingBehind) {
  const UINT windows_before = zeptal::LiveWindowCount();
  const DWORD gdi_before = LiveGdi();
  HTASK task = gallery::StartGallery();
  ASSERT_TRUE(task);
  const UINT windows_open = zeptal::LiveWindowCount();
  const DWORD gdi_open = LiveGdi();
  RandomUser user(0x5EED0 + static_cast<std::uint32_t>(GetParam()));
  int restarts = 0, back_home = 0;
  std::set<std::string> seen;  // the captions of the windows the soak got to
  for (int i = 0; i < kEvents; ++i) {
    user.Act();
    for (HWND w : GalleryWindows()) {
      char caption[64] = "";
      GetWindowText(w, caption, sizeof caption);
      seen.insert(caption);
    }
    if (!gallery::MainWindow()) {
      // The user closed the gallery (Alt+F4): it must have gone whole, and it starts again.
      ASSERT_NE(zeptal::TaskExitCode(task), -1) << "event " << i;
      ASSERT_EQ(zeptal::LiveWindowCount(), windows_before) << "event " << i;
      ASSERT_EQ(LiveGdi(), gdi_before) << "event " << i;
      task = gallery::StartGallery();
      ASSERT_TRUE(task) << "event " << i;
      ++restarts;
      continue;
    }
    if (GalleryWindows().size() == 1) {
      ++back_home;
      ASSERT_EQ(zeptal::LiveWindowCount(), windows_open) << "event " << i;
      ASSERT_EQ(LiveGdi(), gdi_open) << "event " << i;
    }
  }
  // Escape closes what is open, then the main window is closed as its user closes it.
  for (int n = 0; n < 20 && GalleryWindows().size() > 1; ++n) {
    zeptal::InjectKeyPress(VK_ESCAPE);
    zeptal::RunUntilIdle();
  }
  PostMessage(gallery::MainWindow(), WM_CLOSE, 0, 0);
  zeptal::RunUntilIdle();
  EXPECT_EQ(zeptal::TaskExitCode(task), 0);
  gallery::CloseGallery(task);
  EXPECT_EQ(zeptal::LiveWindowCount(), windows_before);
  EXPECT_EQ(LiveGdi(), gdi_before);
  // The soak reached the main window again and again, not only at its start, and opened
  // every entry (each shows at least one window of its own).
  EXPECT_GT(back_home, 20);
  EXPECT_GT(seen.size(), gallery::Entries().size());
  RecordProperty("restarts", restarts);
  RecordProperty("back_home", back_home);
}

INSTANTIATE_TEST_SUITE_P(BothDisplays, GallerySoakTest,
                         ::testing::Values(zeptal::DisplayKind::kTrueColor,
                                           zeptal::DisplayKind::kPalette8),
                         [](const auto& info) {
                           return info.param == zeptal::DisplayKind::kTrueColor ? "TrueColor"
                                                                                : "Palette";
                         });

}  // namespace
