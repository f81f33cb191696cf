// zeptal-demo: measures a bitmap file, saves a copy of it, paints it into a PNG, and shows the
// current time in the formats of the user's international settings; or tours the gallery of
// the library's classes, headless into pictures or live.
#include <cstdio>
#include <string>

#include <zeptal/zeptal.h>

#include "file_problems.h"
#include "render_png.h"
#include "sample_bitmap.h"
#include "tour.h"

namespace {

// Runs the whole measuring job inside InitInstance: ShowBitmap loads the DIB, prints its figures,
// saves the copy and paints the PNG, then ShowTime prints the clock in five forms whether or not
// the bitmap part succeeded. The outcome travels through exit_code_, set from ShowBitmap alone,
// which ExitInstance hands back as the application's result.
class DemoApp : public CWinApp {
 public:
  DemoApp(std::string input, std::string copy, std::string png)
      : CWinApp("ZEPTALDEMO"),
        input_(std::move(input)),
        copy_(std::move(copy)),
        png_(std::move(png)) {}

  BOOL InitInstance() override {
    INITZEPTAL();
    exit_code_ = ShowBitmap() ? 0 : 1;
    ShowTime();
    // FALSE keeps the framework from entering a message loop; there is no window, so the
    // application goes straight on to ExitInstance.
    return FALSE;
  }
  int ExitInstance() override { return exit_code_; }

 private:
  bool ShowBitmap() {
    // Asked before loading because LOADDIB's null handle carries no reason; the later null test
    // covers a file that passes here but still cannot be loaded.
    if (std::string problem = LoadProblem(input_); !problem.empty()) {
      std::fprintf(stderr, "zeptal-demo: cannot load %s: %s\n", input_.c_str(), problem.c_str());
      return false;
    }
    HDIB dib = LOADDIB(input_.c_str());
    if (!dib) {
      std::fprintf(stderr, "zeptal-demo: cannot load %s: it could not be read into memory\n",
                   input_.c_str());
      return false;
    }
    // p is valid only until GlobalUnlock below, so everything read through it is printed before
    // then.
    auto* p = static_cast<const char*>(GlobalLock(dib));
    std::printf("bitmap:       %s\n", input_.c_str());
    std::printf("width:        %d\n", static_cast<int>(DIBWIDTH(p)));
    std::printf("height:       %d\n", static_cast<int>(DIBHEIGHT(p)));
    std::printf("colours:      %u\n", static_cast<unsigned>(DIBNUMCOLORS(p)));
    std::printf("colour table: %u bytes\n", static_cast<unsigned>(PALETTESIZE(p)));
    // The difference of the two pointers is the offset from the start of the block. For the
    // built-in sample it is 40 header bytes + 256 * 4 table bytes = 1064.
    std::printf("pixel rows:   at byte %u\n", static_cast<unsigned>(FINDDIBBITS(p) - p));
    if (std::string note = RowsNote(p, GlobalSize(dib)); !note.empty())
      std::printf("              %s\n", note.c_str());
    std::printf("DIB size:     %u bytes (block %u bytes)\n", static_cast<unsigned>(DIBSIZE(p)),
                static_cast<unsigned>(GlobalSize(dib)));
    GlobalUnlock(dib);
    WORD saved = SAVEDIB(dib, copy_.c_str());
    // SaveProblem takes the DIB as well as the path, so it has to run before DESTROYDIB, although
    // its text is printed only later.
    std::string why_not_saved = saved == SAVEDIB_OK ? "" : SaveProblem(dib, copy_);
    std::string why;
    // Painting goes ahead even when saving failed, so one run can report both problems.
    bool rendered = RenderDibPng(dib, png_, why);
    DESTROYDIB(dib);
    if (saved == SAVEDIB_OK) {
      std::printf("copy saved:   %s\n", copy_.c_str());
    } else {
      std::fprintf(stderr, "zeptal-demo: cannot save %s: SAVEDIB answered %u (%s): %s\n",
                   copy_.c_str(), static_cast<unsigned>(saved), SaveCodeText(saved).c_str(),
                   why_not_saved.c_str());
    }
    if (rendered) {
      std::printf("png:          %s\n", png_.c_str());
    } else {
      std::fprintf(stderr, "zeptal-demo: could not paint %s into %s: %s\n", input_.c_str(),
                   png_.c_str(), why.c_str());
    }
    return saved == SAVEDIB_OK && rendered;
  }

  void ShowTime() {
    CExtTime now(CTime::GetCurrentTime());
    CString text;
    if (now.FORMATDATE(text))
      std::printf("short date:   %s\n", static_cast<LPCSTR>(text));
    else
      std::printf("short date:   (the profile's short date picture cannot be used)\n");
    now.FORMATLONGDATE(text);
    std::printf("long date:    %s\n", static_cast<LPCSTR>(text));
    now.FORMATTIME(text, TRUE);
    std::printf("time:         %s\n", static_cast<LPCSTR>(text));
    text.Empty();
    now.FORMATALL(text, " ", FALSE);
    std::printf("short + time: %s\n", static_cast<LPCSTR>(text));
    now.FORMATLONGALL(text, ", ", TRUE);
    std::printf("long + time:  %s\n", static_cast<LPCSTR>(text));
  }

  std::string input_, copy_, png_;
  int exit_code_ = 0;
};

// Puts "-copy" before the extension: "pics/a.bmp" gives "pics/a-copy.bmp".
std::string CopyName(const std::string& input) {
  auto dot = input.rfind('.');
  auto slash = input.rfind('/');
  // A dot before the last slash belongs to a directory, not to an extension: "dir.d/pic" becomes
  // "dir.d/pic-copy.bmp".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return input + "-copy.bmp";
  return input.substr(0, dot) + "-copy" + input.substr(dot);
}

// NAME.png in the copy's directory, NAME being the bitmap's file name without its extension.
std::string PngName(const std::string& input, const std::string& copy) {
  auto slash = input.rfind('/');
  std::string name = slash == std::string::npos ? input : input.substr(slash + 1);
  // Only the last extension goes, so "a.b.bmp" leaves "a.b"; a dot in first place is kept, so
  // ".bmp" does not shrink to an empty name.
  if (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  auto copy_slash = copy.rfind('/');
  // The slash is kept, so the parts join directly; a copy without a slash gives an empty
  // directory, hence a relative name.
  std::string dir = copy_slash == std::string::npos ? "" : copy.substr(0, copy_slash + 1);
  return dir + name + ".png";
}

}  // namespace

// The caller picks the stream: stdout when help was asked for, stderr when the arguments were
// wrong.
void Usage(std::FILE* to) {
  std::fprintf(to,
               "usage: zeptal-demo [BITMAP [COPY [PNG]]]\n"
               "       zeptal-demo --tour DIR | --live\n"
               "       zeptal-demo --version | --help\n"
               "Measures BITMAP, saves a copy (default BITMAP-copy.bmp), paints it into a PNG\n"
               "(default NAME.png next to the copy) and shows the time.\n"
               "Without BITMAP it makes zeptal-sample.bmp in the current directory.\n"
               "--tour drives the gallery of the library's classes with injected input and\n"
               "writes a picture of the screen per step into DIR; --live shows the same in an\n"
               "X window and leaves the gallery to you until the window is closed.\n");
}

int main(int argc, char** argv) {
  std::string first = argc > 1 ? argv[1] : "";
  if (argc == 2 && (first == "-h" || first == "--help")) {
    Usage(stdout);
    return 0;
  }
  if (argc == 2 && first == "--version") {
    std::printf("zeptal-demo %s\n", ZEPTAL_DEMO_VERSION);
    return 0;
  }
  // Both tour modes leave before the System below is built, since they create their own.
  if (argc == 3 && first == "--tour") return tour::RunTour(argv[2]);
  if (argc == 2 && first == "--live") return tour::RunLive();
  // More than three names, or an option it does not know (a file whose name starts with a
  // dash can still be given as ./-name).
  bool option = false;
  // A lone "-" counts as a file name. "--tour" without its folder was not taken above, so it ends
  // here with exit code 2.
  for (int i = 1; i < argc; ++i) option = option || (argv[i][0] == '-' && argv[i][1] != '\0');
  if (argc > 4 || option) {
    Usage(stderr);
    return 2;
  }
  // Declared before the app so that it is destroyed after it.
  zeptal::System system;
  // Failure is an error number below HINSTANCE_ERROR, not just zero, so a null test would miss
  // some failures.
  if (LoadLibrary("ZEPTAL.DLL") < HINSTANCE_ERROR) {
    std::fprintf(stderr, "zeptal-demo: the library did not load\n");
    return 1;
  }
  std::string input = argc > 1 ? argv[1] : "zeptal-sample.bmp";
  // The sample is written only when no name was given; a BITMAP named by the user is not
  // overwritten here.
  if (argc == 1 && !WriteSampleBitmap(input)) {
    std::fprintf(stderr, "zeptal-demo: could not make %s\n", input.c_str());
    return 1;
  }
  std::string copy = argc > 2 ? argv[2] : CopyName(input);
  // With no arguments the names are zeptal-sample.bmp, zeptal-sample-copy.bmp and
  // zeptal-sample.png.
  DemoApp app(input, copy, argc > 3 ? argv[3] : PngName(input, copy));
  return AfxRunApplication(app);
}
