// The gallery: a framework application whose main window opens one entry per class of the
// library, and the steps that play each entry as its user would.
//
// An entry lives in a file of its own that defines a function `const gallery::Entry& NAME()`;
// one line GALLERY_ENTRY(NAME) in entries.inc puts it in the main window, the tour and the
// soak, in the order of that list.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <zeptal/zeptal.h>

namespace gallery {

// What a step should have done: empty when it did, else what is wrong.
using Check = std::function<std::string()>;

// One step of the tour: what it does (injected input, the clock moved), run until the system
// is idle, then checked. The name names its picture.
struct Step {
  std::string name;
  std::string what;
  std::function<void()> act;
  Check check;
  // The picture shows the mouse cursor too (a drag in progress).
  bool with_cursor = false;
};

struct Entry {
  // A short name: the tour's pictures are NNN-ID-STEP.png.
  const char* id;
  // The main window's button for it ("&Message boxes..."); its text without the ampersand
  // names the entry in the tour's lines.
  const char* label;
  // Runs in the gallery's task when the button is pressed: opens the entry (modal or not)
  // with the main window as its owner.
  void (*open)(CWnd* main);
  // The tour's steps on the true-colour display: from the main window with nothing else
  // open, back to it with the entry closed. The first step presses the entry's button.
  std::vector<Step> (*tour)();
  // Steps on the palette display, for an entry where palettes matter; null for none.
  std::vector<Step> (*palette_tour)() = nullptr;
};

// Every entry, in the order of entries.inc.
const std::vector<const Entry*>& Entries();

// The gallery's application. Its main window shows a button per entry and, under them, the
// last result an entry reported.
inline constexpr char kAppName[] = "GALLERY";
inline constexpr char kMainCaption[] = "ZEPTAL gallery";

// Starts the gallery in a task of its own (the library must be loaded); its main window is
// open when this returns. 0 when it could not start.
HTASK StartGallery();
// The main window; 0 when the gallery is not running.
HWND MainWindow();
// The main window's button of an entry; 0 when there is none.
HWND EntryButton(const Entry& entry);
// Closes the gallery: what is open of it goes with its task. TRUE when it was running.
BOOL CloseGallery(HTASK task);

// The directory dialogs' entry works in a scratch tree of its own, made when its chooser opens
// and removed when it closes, the process's current directory put back. The tree is a new
// folder of the temporary directory, unless a host that wants the same paths on every run
// (the tour's pictures) names the folder: one that is not there yet, or such a tree that an
// earlier run left (anything else there stays as it is, and the tree goes to the temporary
// directory instead).
void SetScratchFolder(const std::string& path);
// The scratch tree's folder while the chooser is open; empty otherwise.
std::string ScratchFolder();

// Shows a result of an entry under the buttons ("Answer: Retry"); read back with LastResult.
void ShowResult(const std::string& text);
std::string LastResult();

}  // namespace gallery
