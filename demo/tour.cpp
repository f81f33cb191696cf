// The tour: the gallery runs in its own task while the host plays the user, injecting mouse
// and keys as the hardware would, and lets the system run until it has nothing left to do
// after each step before it looks at the screen.
#include "tour.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <zeptal/platform/display.h>
#include <zeptal/zeptal.h>

#include "gallery/gallery.h"

namespace tour {

namespace {

using gallery::Step;

// The step that begins each display's part: the main window with a button per entry.
Step GalleryStep(const char* name) {
  return {name, "the gallery's main window opens with a button for each entry", [] {},
          [] {
            HWND main = gallery::MainWindow();
            if (!main || !IsWindowVisible(main)) return std::string("no main window shows");
            for (const gallery::Entry* e : gallery::Entries())
              if (!gallery::EntryButton(*e))
                return std::string("the main window has no button for ") + e->id;
            return std::string();
          }};
}

// Called after each step with its number, its picture's name, the step and what went wrong
// (empty when nothing did); says whether to go on.
using After = std::function<bool(int, const std::string&, const Step&, const std::string&)>;

// Plays the steps of one display: the gallery step, then each entry's steps. False when a
// step went wrong or `after` said to stop; `stopped` tells which.
bool PlayDisplay(bool palette, int& n, const After& after, bool& stopped) {
  bool all_well = true;
  auto play = [&](const std::string& picture, const Step& step) {
    step.act();
    zeptal::RunUntilIdle();
    std::string problem = step.check();
    if (!problem.empty()) all_well = false;
    if (!after(++n, picture, step, problem)) stopped = true;
    return !stopped;
  };
  Step first = GalleryStep(palette ? "palette-gallery" : "gallery");
  if (!play(first.name, first)) return false;
  for (const gallery::Entry* e : gallery::Entries()) {
    auto steps = palette ? (e->palette_tour ? e->palette_tour() : std::vector<Step>{}) : e->tour();
    for (const Step& step : steps)
      if (!play(std::string(palette ? "palette-" : "") + e->id + "-" + step.name, step))
        return false;
  }
  return all_well;
}

bool HasPaletteSteps() {
  for (const gallery::Entry* e : gallery::Entries())
    if (e->palette_tour) return true;
  return false;
}

void Report(int n, const std::string& name, const Step& step, const std::string& problem,
            const std::string& picture) {
  std::printf("%03d %-28s %s", n, name.c_str(), step.what.c_str());
  if (!picture.empty()) std::printf(" [%s]", picture.c_str());
  if (!problem.empty()) std::printf(" -- NOT AS EXPECTED: %s", problem.c_str());
  std::printf("\n");
  std::fflush(stdout);
}

// A system with the library loaded and the gallery running in it.
class GallerySystem {
 public:
  // `drives`: the drives its users choose from; none for the home folder and $ZEPTAL_DRIVES.
  explicit GallerySystem(zeptal::DisplayKind display, std::vector<std::string> drives = {})
      : system_([display, &drives] {
          zeptal::SystemOptions options;
          options.display = display;
          options.drives = std::move(drives);
          return options;
        }()) {
    library_ = LoadLibrary("ZEPTAL.DLL");
    if (library_ >= HINSTANCE_ERROR) task_ = gallery::StartGallery();
  }
  ~GallerySystem() {
    gallery::CloseGallery(task_);
    if (library_ >= HINSTANCE_ERROR) FreeLibrary(library_);
  }
  // Why the gallery does not run; empty when it does.
  std::string Problem() const {
    if (library_ < HINSTANCE_ERROR) return "the library did not load";
    if (!task_) return "the gallery could not start";
    return "";
  }
  HTASK task() const { return task_; }

 private:
  zeptal::System system_;
  HINSTANCE library_ = 0;
  HTASK task_ = 0;
};

// Feeds what the X window's user does into the system's input.
class InjectingSink : public zeptal::InputSink {
 public:
  void MouseMoved(POINT screen) override { zeptal::InjectMouseMove(screen); }
  void MouseButton(zeptal::MouseButton button, bool down, POINT screen) override {
    zeptal::InjectMouseMove(screen);
    UINT vk = button == zeptal::MouseButton::kLeft    ? VK_LBUTTON
              : button == zeptal::MouseButton::kRight ? VK_RBUTTON
                                                      : VK_MBUTTON;
    zeptal::InjectMouseButton(vk, down ? TRUE : FALSE);
  }
  void Key(UINT vk, UINT scan, bool extended, bool down) override {
    zeptal::InjectKey(vk, scan, extended ? TRUE : FALSE, down ? TRUE : FALSE);
  }
};

}  // namespace

int RunTour(const std::string& given) {
  std::error_code error;
  std::filesystem::create_directories(given, error);
  // The directory dialogs move the current directory: the pictures go by the full path.
  std::string dir;
  if (!error) dir = std::filesystem::absolute(given, error).lexically_normal().string();
  if (error) {
    std::fprintf(stderr, "zeptal-demo: cannot make the folder %s: %s\n", given.c_str(),
                 error.message().c_str());
    return 1;
  }
  if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  // The directory dialogs' scratch tree in the tour's folder, the one drive besides "/": the
  // pictures show the same paths on every run into the same folder, and nothing of the home
  // folder. The tree is gone again when the entry closes.
  const std::string scratch = dir + "/scratch";
  gallery::SetScratchFolder(scratch);
  zeptal::HeadlessPresenter pictures(dir);
  bool pictures_written = true;
  auto after = [&](int n, const std::string& name, const Step& step, const std::string& problem) {
    std::string path = pictures.Save(name);
    if (!path.empty() && step.with_cursor && !zeptal::SaveScreenPngWithCursor(path)) path.clear();
    if (path.empty()) {
      std::fprintf(stderr, "zeptal-demo: cannot write a picture into %s\n", dir.c_str());
      pictures_written = false;
    }
    Report(n, name, step, problem, path);
    return true;
  };
  bool well = true;
  int n = 0;
  for (bool palette : {false, true}) {
    if (palette && !HasPaletteSteps()) break;
    GallerySystem system(palette ? zeptal::DisplayKind::kPalette8 : zeptal::DisplayKind::kTrueColor,
                         {scratch});
    if (std::string problem = system.Problem(); !problem.empty()) {
      std::fprintf(stderr, "zeptal-demo: %s\n", problem.c_str());
      return 1;
    }
    bool stopped = false;
    if (!PlayDisplay(palette, n, after, stopped)) well = false;
  }
  return well && pictures_written ? 0 : 1;
}

int RunLive() {
  GallerySystem system(zeptal::DisplayKind::kTrueColor);
  InjectingSink sink;
  std::string error;
  auto screen = zeptal::X11Presenter::Open("", &sink, &error);
  if (!screen) {
    std::fprintf(stderr, "zeptal-demo: cannot show the screen live: %s\n", error.c_str());
    return 1;
  }
  if (std::string problem = system.Problem(); !problem.empty()) {
    std::fprintf(stderr, "zeptal-demo: %s\n", problem.c_str());
    return 1;
  }
  zeptal::UseLiveClock(TRUE);
  auto run_for = [&](int ms) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
      screen->PumpEvents();
      zeptal::RunUntilIdle();
      screen->Present();
      if (screen->closed()) return false;
      screen->WaitForEvents(15);
    } while (std::chrono::steady_clock::now() < until);
    return true;
  };
  bool open = run_for(800);
  if (open) {
    int n = 0;
    bool stopped = false;
    PlayDisplay(
        false, n,
        [&](int number, const std::string& name, const Step& step, const std::string& problem) {
          Report(number, name, step, problem, "");
          return open = run_for(500);
        },
        stopped);
  }
  if (open) {
    std::printf("the tour is over: the gallery is yours until the window is closed\n");
    std::fflush(stdout);
  }
  HTASK task = system.task();
  while (open) {
    // Closed by its user: the gallery comes back, for as long as the window stays.
    if (!gallery::MainWindow()) {
      gallery::CloseGallery(task);
      if (!(task = gallery::StartGallery())) break;
    }
    open = run_for(250);
  }
  gallery::CloseGallery(task);
  return 0;
}

}  // namespace tour
