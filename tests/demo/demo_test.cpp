// zeptal-demo run as a user runs it: what it says, on which stream, and how it exits.
#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "support/dib_builder.h"
#include "support/fresh_system.h"

namespace {

using zeptal::testing::AsFile;
using zeptal::testing::CoreDib;
using zeptal::testing::InfoDib;
using zeptal::testing::PutDword;
using zeptal::testing::ReadFileBytes;
using zeptal::testing::ScratchDir;
using zeptal::testing::WriteFileBytes;

// exit_code keeps -1 unless the demo exits by itself. Exit statuses run from 0 to 255, so a failed
// fork or a death by signal can't be mistaken for one.
struct Outcome {
  int exit_code = -1;
  std::string out, err;
};

// dir_ belongs to the fixture object, so what Put writes or one Demo call saves is still there for
// later calls in the same test.
class DemoTest : public ::testing::Test {
 protected:
  // Runs the demo in the scratch directory with a profile of its own.
  Outcome Demo(std::vector<std::string> args) {
    // Output goes to files, not pipes, so the parent can wait first and read afterwards without
    // the child blocking on a full pipe.
    std::string out = dir_.File(".out"), err = dir_.File(".err");
    pid_t pid = ::fork();
    // Until execv succeeds the child leaves only through _exit, which skips the exit handlers and
    // buffered output copied from the test process. 120 means chdir failed, 121 the redirection,
    // 122 the exec.
    if (pid == 0) {
      if (::chdir(dir_.path().c_str()) != 0) ::_exit(120);
      int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(121);
      ::setenv("ZEPTAL_PROFILE", (dir_.path() + "/.win.ini").c_str(), 1);
      // The pointers refer to the strings in args, which is this call's own copy and outlives the
      // execv. The closing null marks the end of the list.
      std::vector<char*> argv{const_cast<char*>(ZEPTAL_DEMO)};
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(ZEPTAL_DEMO, argv.data());
      ::_exit(122);
    }
    Outcome r;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
      r.exit_code = WEXITSTATUS(status);
    r.out = ReadFileBytes(out);
    r.err = ReadFileBytes(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return r;
  }
  // Returns the bare name, so a case table can create its file and name it in one expression. The
  // name resolves because the demo runs inside the scratch directory.
  std::string Put(const std::string& name, const std::string& bytes) {
    WriteFileBytes(dir_.File(name), bytes);
    return name;
  }
  static bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }
  ScratchDir dir_;
};

// Counts bytes of the DIB and adds the 14-byte file header itself: Cut(dib, 30) gives a file of 44
// bytes.
std::string Cut(const std::vector<BYTE>& dib, std::size_t bytes) {
  return AsFile(dib).substr(0, 14 + bytes);
}

TEST_F(DemoTest, SaysWhyAFileCannotBeLoaded) {
  auto v5 = CoreDib(4, 4, 24, 124);
  // At 8 bits the DIB has a 40-byte header and a 1024-byte colour table. Cutting at 30 therefore
  // ends inside the header, and at 140 leaves 100 bytes of the table.
  auto info8 = InfoDib(4, 4, 8);
  std::filesystem::create_directory(dir_.File("folder.bmp"));
  struct Case {
    std::string file;
    const char* reason;
  } cases[] = {
      {"missing.bmp", "there is no such file"},
      {"folder.bmp", "it is a folder"},
      {Put("mb.bmp", "MB" + AsFile(info8).substr(2)), "not a bitmap file"},
      {Put("short.bmp", "BM" + std::string(11, '\0')), "cut short: 13 bytes"},
      {Put("v5.bmp", AsFile(v5)), "header the demo does not know (124 bytes"},
      {Put("header.bmp", Cut(info8, 30)), "cut short within its 40-byte header"},
      {Put("cuttable.bmp", Cut(info8, 40 + 100)), "cut short within its colour table"},
      {Put("topdown.bmp", AsFile(InfoDib(4, -3, 24))), "top-down bitmap (height -3)"},
      {Put("table.bmp", AsFile(InfoDib(1, 1, 24, 20000))), "colour table of 20000 entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Outcome r = Demo({c.file});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(Has(r.err, "cannot load " + c.file + ": ")) << r.err;
    EXPECT_TRUE(Has(r.err, c.reason)) << r.err;
    // A refused file must not be described on the output stream either.
    EXPECT_FALSE(Has(r.out, "height:")) << r.out;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_.File("topdown-copy.bmp")));
}

TEST_F(DemoTest, SaysWhyACopyCannotBeSaved) {
  auto info8 = InfoDib(4, 4, 8);
  Put("good.bmp", AsFile(info8));
  Put("rows.bmp", Cut(InfoDib(8, 8, 8), 40 + 1024 + 5));  // 59 of its 64 row bytes missing
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{"good.bmp", "no/such/folder/copy.bmp", "good.png"}, "there is no folder no/such/folder"},
      {{"good.bmp", ".", "good.png"}, "the destination cannot be written: it is a folder"},
      {{"rows.bmp"}, "the bitmap cannot be saved as it is"},
  };
  for (const Case& c : cases) {
    // With a single argument the label repeats the file name, as index 1 would be past the end.
    SCOPED_TRACE(c.args.front() + " " + c.args[c.args.size() > 1 ? 1 : 0]);
    Outcome r = Demo(c.args);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(Has(r.err, "SAVEDIB answered 1 (the file was not created): ")) << r.err;
    EXPECT_TRUE(Has(r.err, c.reason)) << r.err;
  }
  // The short file does load and is described, with 5 of its 8 x 8 = 64 row bytes; only saving it
  // fails.
  Outcome rows = Demo({"rows.bmp"});
  EXPECT_TRUE(Has(rows.out, "cut short: 5 bytes of 64 bytes present")) << rows.out;
  Outcome good = Demo({"good.bmp"});
  EXPECT_EQ(good.exit_code, 0) << good.err;
  EXPECT_EQ(good.err, "");
  // With no destination given, the copy takes the source's name plus "-copy". The comparison
  // starts after the 14-byte file header, so it covers the DIB alone.
  EXPECT_EQ(ReadFileBytes(dir_.File("good-copy.bmp")).substr(14),
            std::string(info8.begin(), info8.end()));
}

TEST_F(DemoTest, VersionHelpAndWrongCalls) {
  Outcome version = Demo({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_TRUE(version.out.rfind("zeptal-demo ", 0) == 0) << version.out;
  EXPECT_EQ(version.err, "");
  Outcome help = Demo({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_TRUE(Has(help.out, "usage: zeptal-demo"));
  EXPECT_EQ(help.err, "");
  // Wrong calls exit with 2, apart from the 1 of a failed load or save, and print the usage on the
  // error stream, where --help uses the output stream.
  for (std::vector<std::string> wrong :
       std::vector<std::vector<std::string>>{{"a", "b", "c", "d"},
                                             {"-x"},
                                             {"--colour"},
                                             {"a.bmp", "--version"},
                                             {"--tour"},
                                             {"--live", "x"}}) {
    SCOPED_TRACE(wrong.front());
    Outcome r = Demo(wrong);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_TRUE(Has(r.err, "usage: zeptal-demo")) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// The sample ramps through the whole colour table: index x * 8 + y / 2, 255 at the top right.
TEST_F(DemoTest, TheSampleBitmapRampsWithoutWrapping) {
  Outcome r = Demo({});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const char* made : {"zeptal-sample.bmp", "zeptal-sample-copy.bmp", "zeptal-sample.png"})
    EXPECT_TRUE(std::filesystem::exists(dir_.File(made))) << made;
  std::string file = ReadFileBytes(dir_.File("zeptal-sample.bmp"));
  // 14 + 40 + 1024 + 512 = 1590 bytes. The exact size is asserted first because the loop below
  // indexes the file directly.
  ASSERT_EQ(file.size(), 14u + 40 + 1024 + 32 * 16);
  const std::size_t rows = 14 + 40 + 1024;
  // Rows are stored bottom first, so y = 15 is the top one. Its last pixel is 31 * 8 + 15 / 2 =
  // 248 + 7 = 255, the largest value a byte holds.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(static_cast<BYTE>(file[rows + y * 32 + x]), x * 8 + y / 2) << x << "," << y;
  EXPECT_EQ(static_cast<BYTE>(file.back()), 255);
}

// The tour writes a picture per step, each one as its line says, and every step changes
// what the screen shows.
TEST_F(DemoTest, TheTourPicturesEachStep) {
  Outcome r = Demo({"--tour", "pictures"});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_FALSE(Has(r.out, "NOT AS EXPECTED")) << r.out;
  std::vector<std::string> lines;
  // Only text ended by a newline counts as a line.
  for (std::size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(r.out.substr(at, end - at));
  std::vector<std::filesystem::path> pictures;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.File("pictures")))
    pictures.push_back(entry.path());
  // Directory order is unspecified. Sorting pairs picture i with line i, which requires the file
  // names to sort in step order.
  std::sort(pictures.begin(), pictures.end());
  ASSERT_GE(lines.size(), 10u);
  ASSERT_EQ(pictures.size(), lines.size());
  std::string previous;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    // Each line names its picture, and the picture is a PNG of the whole 640 x 480 screen.
    EXPECT_TRUE(Has(lines[i], pictures[i].filename().string()));
    std::string png = ReadFileBytes(pictures[i].string());
    // The header bytes up to offset 24 are read next, and substr throws if its start lies past the
    // end.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\xe0", 8));
    // Each picture is compared with the one just before it, so a later step may return to an
    // earlier look.
    if (i > 0) {
      EXPECT_NE(png, previous) << "the screen did not change";
    }
    previous = png;
  }
  // Each message box icon was shown.
  for (const char* box : {"exclamation-box", "hand-box", "asterisk-box", "question-box"})
    EXPECT_TRUE(Has(r.out, box)) << box;
}

}  // namespace
