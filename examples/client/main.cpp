#include <cstdio>
#include <zeptal/zeptal.h>

class Client : public CWinApp {
 public:
  explicit Client(const char* path) : CWinApp("CLIENT"), path_(path) {}
  BOOL InitInstance() override {
    INITZEPTAL();  // joins the library: its strings and classes now load
    HDIB dib = LOADDIB(path_);
    auto* p = dib ? static_cast<const char*>(GlobalLock(dib)) : nullptr;
    if (!p) {
      std::fprintf(stderr, "%s: not a bitmap file that can be loaded\n", path_);
      exit_code_ = 1;
      return FALSE;
    }
    std::printf("%s: %d x %d pixels, %u colours, %u bytes\n", path_, int(DIBWIDTH(p)),
                int(DIBHEIGHT(p)), unsigned(DIBNUMCOLORS(p)), unsigned(DIBSIZE(p)));
    GlobalUnlock(dib);
    DESTROYDIB(dib);
    CString now;
    CExtTime(CTime::GetCurrentTime()).FORMATLONGALL(now, " ", TRUE);
    std::printf("%s\n", static_cast<const char*>(now));
    return FALSE;  // nothing more to run
  }
  int ExitInstance() override { return exit_code_; }  // what main returns

 private:
  const char* path_;
  int exit_code_ = 0;
};

int main(int argc, char** argv) {
  zeptal::System system;      // a fresh system
  LoadLibrary("ZEPTAL.DLL");  // the library, loaded once for all clients
  Client app(argc > 1 ? argv[1] : "picture.bmp");
  return AfxRunApplication(app);
}
