// The gallery's entry of the directory dialogs: CDirDialog as a save dialog, so that it offers
// New, over a scratch tree the entry makes for itself; New runs CCreateDirDialog. The user
// moves through the directory list, types a path into the chooser's field (a file or a missing
// folder is refused), creates a folder, and the main window shows the directory chosen. The
// tree goes when the chooser closes, and the process's current directory, which the chooser
// moves, is put back.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "play.h"

namespace gallery {

namespace {

constexpr char kChooserCaption[] = "Choose Directory";
constexpr char kCreateCaption[] = "Create Directory";
// A file in the tree's root that tells a tree of the gallery's from any other folder.
constexpr char kMarker[] = ".zeptal-gallery-scratch";

std::string g_place;  // where the host wants the tree; empty: the temporary directory
std::string g_root;   // the tree while the chooser is open
// The last tree and the directory current before it, for what the tour checks afterwards.
std::string g_last_root, g_last_start;

std::string CurrentDirectory() {
  std::vector<char> here(4096);
  return getcwd(here.data(), here.size()) ? std::string(here.data()) : std::string();
}

bool Inside(const std::string& path, const std::string& root) {
  return !root.empty() &&
         (path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                           path[root.size()] == '/'));
}

// A tree an earlier run left at the place: a real folder of this user's with the marker in
// it. Anything else there is not the gallery's to remove.
bool LeftByEarlierRun(const std::string& place) {
  struct stat st {};
  if (lstat(place.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
    return false;
  struct stat marker {};
  return lstat((place + "/" + kMarker).c_str(), &marker) == 0 && S_ISREG(marker.st_mode);
}

// The tree's root: the host's place when it can be had, else a new folder of the temporary
// directory. Empty when neither can be made.
std::string MakeRoot() {
  if (!g_place.empty()) {
    if (mkdir(g_place.c_str(), 0700) == 0) return g_place;
    if (errno == EEXIST && LeftByEarlierRun(g_place)) {
      std::error_code ec;
      std::filesystem::remove_all(g_place, ec);
      if (!ec && mkdir(g_place.c_str(), 0700) == 0) return g_place;
    }
  }
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) temp = "/tmp";
  std::string pattern = (temp / "zeptal-gallery-XXXXXX").string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

// The scratch tree for one run of the chooser, the current directory in its root; the tree
// goes and the current directory comes back when it does (also when the gallery's task is
// ended with the chooser open).
class ScratchTree {
 public:
  ScratchTree() : start_(CurrentDirectory()) {
    std::string root = MakeRoot();
    if (root.empty()) return;
    std::ofstream(root + "/" + kMarker) << "The gallery's scratch tree, removed when it closes.\n";
    bool made = true;
    for (const char* folder :
         {"/Letters", "/Letters/2025", "/Letters/2026", "/Pictures", "/Projects"})
      made = made && mkdir((root + folder).c_str(), 0755) == 0;
    std::ofstream(root + "/Letters/index.txt") << "2025: 3 letters\n2026: none yet\n";
    if (made && chdir(root.c_str()) == 0) {
      g_root = g_last_root = root;
      g_last_start = start_;
    } else {
      Remove(root);
    }
  }
  ~ScratchTree() {
    if (g_root.empty()) return;
    if (start_.empty() || chdir(start_.c_str()) != 0) {
      // The directory the gallery started in has gone meanwhile: out of the tree at least.
      if (chdir("/") != 0) return;
    }
    Remove(g_root);
    g_root.clear();
  }
  ScratchTree(const ScratchTree&) = delete;
  ScratchTree& operator=(const ScratchTree&) = delete;

 private:
  static void Remove(const std::string& root) {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::string start_;
};

// The chooser of the library with one rule of the gallery's: New makes a directory only while
// the chooser is inside the scratch tree, so that no click anywhere makes one elsewhere.
class CGalleryDirDialog : public CDirDialog {
 public:
  explicit CGalleryDirDialog(CWnd* parent) : CDirDialog(FALSE, OFN_HIDEREADONLY, parent) {}

 protected:
  void OnNewInScratch() {
    if (!Inside(CurrentDirectory(), g_root)) {
      ::MessageBox(m_hWnd, "The gallery makes directories only inside its scratch folder.",
                   zeptal::kDirBoxCaption, MB_ICONINFORMATION | MB_OK);
      return;
    }
    ONNEW();
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CGalleryDirDialog, CDirDialog)
ON_COMMAND(IDC_CHOOSEDIR_NEW, OnNewInScratch)
END_MESSAGE_MAP()

void Open(CWnd* main) {
  // One chooser at a time: the main window's button can be pressed again while it shows (when
  // another window of the gallery has enabled the main window meanwhile).
  if (!g_root.empty()) {
    if (HWND open = Dialog(kChooserCaption)) ::SetActiveWindow(open);
    return;
  }
  ScratchTree tree;
  if (g_root.empty()) {
    ShowResult("The scratch folder could not be made");
    return;
  }
  ShowResult("Choose a directory of the scratch folder");
  CGalleryDirDialog dlg(main);
  if (dlg.DoModal() == IDOK) {
    ShowResult("Chosen: " + std::string(static_cast<LPCSTR>(dlg.GetPathName())));
  } else {
    ShowResult("No directory chosen");
  }
}

HWND Chooser() {
  return Dialog(kChooserCaption);
}
HWND Create() {
  return Dialog(kCreateCaption);
}
HWND ChooserItem(int id) {
  return GetDlgItem(Chooser(), static_cast<std::int16_t>(id));
}

std::vector<std::string> Items(HWND list) {
  std::vector<std::string> items;
  auto n = SendMessage(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    char text[260] = "";
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    items.emplace_back(text);
  }
  return items;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string all;
  for (const std::string& item : items) all += (all.empty() ? "" : ", ") + item;
  return all;
}

// The middle of the directory list's item that shows `name`; nowhere when none does.
POINT Folder(const std::string& name) {
  HWND list = ChooserItem(FD_DIRLIST);
  std::vector<std::string> items = Items(list);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] != name) continue;
    RECT r{};
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    POINT p{static_cast<std::int16_t>(r.left + 40),
            static_cast<std::int16_t>((r.top + r.bottom) / 2)};
    ClientToScreen(list, &p);
    return p;
  }
  return POINT{0, 0};
}

// A click a second after the last, so that it makes no double click with it.
void ClickAt(POINT p) {
  zeptal::AdvanceClock(1000);
  zeptal::InjectClick(p, VK_LBUTTON);
}
void DoubleClickAt(POINT p) {
  ClickAt(p);
  zeptal::InjectClick(p, VK_LBUTTON);
}

// The chooser shows `below` (under the tree's root) in its field, is there, and lists the
// folders from the root down to it and those below it.
Check ChooserAt(std::string below, std::vector<std::string> folders) {
  return [below, folders] {
    if (!Chooser()) return std::string("the directory chooser is not there");
    if (HWND box = ActiveBox(); box && box != Chooser())
      return "\"" + Text(box) + "\" shows over the chooser";
    std::string want = g_root + below;
    std::string field = Text(ChooserItem(IDC_CHOOSEDIR_PATH));
    if (field != want) return "the chosen directory's field says \"" + field + "\"";
    if (CurrentDirectory() != want) return "the current directory is " + CurrentDirectory();
    std::vector<std::string> listed = folders;
    listed.insert(listed.begin(), g_root);
    std::vector<std::string> got = Items(ChooserItem(FD_DIRLIST));
    if (got != listed) return "the directory list shows " + Joined(got);
    return std::string();
  };
}

// The text of a message box: its static with text.
std::string BoxText(HWND box) {
  std::string text;
  for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char cls[16] = "";
    GetClassName(c, cls, sizeof cls);
    if (lstrcmpi(cls, "STATIC") == 0 && !Text(c).empty()) text = Text(c);
  }
  return text;
}

// A message box of the directory dialogs over `owner`, saying `text`.
Check BoxSays(HWND (*owner)(), std::string text) {
  return [owner, text] {
    HWND box = ActiveBox();
    if (!owner() || !box || box == owner()) return std::string("no message box shows");
    if (GetWindow(box, GW_OWNER) != owner()) return "\"" + Text(box) + "\" has another owner";
    if (Text(box) != zeptal::kDirBoxCaption) return "the box's caption is \"" + Text(box) + "\"";
    std::string said = BoxText(box);
    return said == text ? std::string() : "the box says \"" + said + "\"";
  };
}

// After a refused path: the chooser stays, the path still in its field.
Check StillTyped(std::string typed) {
  return [typed] {
    if (!Chooser()) return std::string("the directory chooser closed");
    if (HWND box = ActiveBox(); box && box != Chooser())
      return "\"" + Text(box) + "\" is still open";
    std::string field = Text(ChooserItem(IDC_CHOOSEDIR_PATH));
    return field == typed ? std::string() : "the field says \"" + field + "\"";
  };
}

// The create-directory dialog over the chooser, its name field holding `name`.
Check CreateHolds(std::string name) {
  return [name] {
    HWND create = Create();
    if (!create) return std::string("the create-directory dialog is not there");
    if (HWND box = ActiveBox(); box && box != create) return "\"" + Text(box) + "\" is open";
    std::string current = Text(GetDlgItem(create, IDC_CREATEDIR_CURRENT));
    if (current != g_root + "/Letters/2026") return "it shows \"" + current + "\" as current";
    std::string got = Text(GetDlgItem(create, IDC_CREATEDIR_NAME));
    if (got != name) return "its name field holds \"" + got + "\"";
    if (GetFocus() != GetDlgItem(create, IDC_CREATEDIR_NAME))
      return std::string("the focus is not in its name field");
    return std::string();
  };
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The chooser's field by its mnemonic, a path typed over what it held, and Enter for OK.
void TypePath(const char* path) {
  Chord(VK_MENU, 'C');
  Type(path);
  Press(VK_RETURN);
}

const std::vector<std::string> kTop = {"Letters", "Pictures", "Projects"};
const std::vector<std::string> kLetters = {"Letters", "2025", "2026"};
const std::vector<std::string> kYear = {"Letters", "2026"};
const std::vector<std::string> kYearMade = {"Letters", "2026", "Drafts"};
constexpr char kDrafts[] = "/Letters/2026/Drafts";
constexpr char kExists[] = "A directory of the proposed name already exists.";

std::vector<Step> Tour();

const Entry kEntry = {"dirs", "Di&rectory dialogs...", Open, Tour};

std::vector<Step> Tour() {
  return {
      OpenStep(kEntry, "chooser",
               "the directory chooser over the gallery's scratch folder, with New",
               [] {
                 std::string problem = ChooserAt("", kTop)();
                 if (!problem.empty()) return problem;
                 if (!IsWindowVisible(ChooserItem(IDC_CHOOSEDIR_NEW)))
                   return std::string("the chooser offers no New");
                 return std::string();
               }),
      {"letters", "a double click on Letters enters it", [] { DoubleClickAt(Folder("Letters")); },
       ChooserAt("/Letters", kLetters)},
      {"file-box", "the name of a file typed as the directory: not a directory to choose",
       [] { TypePath("index.txt"); }, BoxSays(Chooser, "Directory not found")},
      {"file-closed", "Enter closes the box; the chooser stays", [] { Press(VK_RETURN); },
       StillTyped("index.txt")},
      {"missing-box", "a directory that does not exist: refused", [] { TypePath("1999"); },
       BoxSays(Chooser, "Directory not found")},
      {"missing-closed", "Enter closes the box; the chooser stays", [] { Press(VK_RETURN); },
       StillTyped("1999")},
      {"keys", "a click on 2025, Down to 2026 and Enter: the list enters 2026",
       [] {
         ClickAt(Folder("2025"));
         Press(VK_DOWN);
         Press(VK_RETURN);
       },
       ChooserAt("/Letters/2026", kYear)},
      {"new", "New: the create-directory dialog, the current directory shown",
       [] { Click(ChooserItem(IDC_CHOOSEDIR_NEW)); }, CreateHolds("")},
      {"new-typed", "a name typed", [] { Type("Drafts"); }, CreateHolds("Drafts")},
      {"created", "Enter creates it, and the chooser lists it", [] { Press(VK_RETURN); },
       [] {
         if (Create()) return std::string("the create-directory dialog is still there");
         if (!IsFolder(g_root + kDrafts)) return std::string("no directory Drafts was made");
         return ChooserAt("/Letters/2026", kYearMade)();
       }},
      {"exists-box", "Alt+N and the same name again: it exists already",
       [] {
         Chord(VK_MENU, 'N');
         Type("Drafts");
         Press(VK_RETURN);
       },
       BoxSays(Create, kExists)},
      {"exists-closed", "Enter closes the box; the create-directory dialog stays",
       [] { Press(VK_RETURN); }, CreateHolds("Drafts")},
      {"new-cancelled", "Escape: nothing more is created", [] { Press(VK_ESCAPE); },
       [] {
         if (Create()) return std::string("the create-directory dialog is still there");
         return ChooserAt("/Letters/2026", kYearMade)();
       }},
      {"drafts", "a double click on Drafts enters it", [] { DoubleClickAt(Folder("Drafts")); },
       ChooserAt(kDrafts, kYearMade)},
      {"chosen", "OK: the main window shows the directory chosen; the scratch folder goes",
       [] { Click(ChooserItem(IDOK)); },
       [] {
         if (Chooser()) return std::string("the directory chooser is still there");
         std::string problem = ResultIs("Chosen: " + g_last_root + kDrafts)();
         if (!problem.empty()) return problem;
         std::error_code ec;
         if (!g_root.empty() || std::filesystem::exists(g_last_root, ec))
           return std::string("the scratch folder is still there");
         if (CurrentDirectory() != g_last_start)
           return "the current directory is " + CurrentDirectory() + ", not " + g_last_start;
         return std::string();
       }},
  };
}

}  // namespace

void SetScratchFolder(const std::string& path) {
  g_place = path;
}

std::string ScratchFolder() {
  return g_root;
}

const Entry& DirectoryDialogsEntry() {
  return kEntry;
}

}  // namespace gallery
