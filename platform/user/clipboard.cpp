// The system's clipboard: who has it open, who owns its data, and the data by format in the
// order it was put there.
#include <algorithm>
#include <vector>

#include <zeptal/platform/gdi.h>
#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user/clipboard.h>

#include "user_state.h"

namespace zeptal::user {

namespace {

// Holds one clipboard per system as a list of format and handle pairs, which it owns and frees. A
// program opens it, empties it to become the owner, puts data in and closes it. An entry may hold
// a null handle, in which case the owner is asked for the data when somebody first reads it.
struct Entry {
  UINT format;
  HANDLE data;  // null until the owner renders it
};

// Bitmaps and palettes are GDI objects and other formats are global memory, so the format decides
// how a handle is released.
void Free(const Entry& e) {
  if (!e.data) return;
  if (e.format == CF_BITMAP || e.format == CF_PALETTE) {
    DeleteObject(HGDIOBJ(e.data));
  } else {
    GlobalFree(HGLOBAL(e.data));
  }
}

struct Clipboard {
  HWND open = 0;
  // Kept apart from `open`, because the clipboard can be opened with no window, which leaves
  // `open` null.
  bool is_open = false;
  HWND owner = 0;
  std::vector<Entry> entries;
  ~Clipboard() {
    for (const Entry& e : entries) Free(e);
  }
};

const int kStateKey = 0;

Clipboard* Board() {
  if (!State()) return nullptr;
  return GuardedCall(static_cast<Clipboard*>(nullptr),
                     [] { return &SystemExtension<Clipboard>(Layer::kUser, &kStateKey); });
}

Entry* Find(Clipboard& c, UINT format) {
  auto it = std::find_if(c.entries.begin(), c.entries.end(),
                         [&](const Entry& e) { return e.format == format; });
  return it == c.entries.end() ? nullptr : &*it;
}

}  // namespace

}  // namespace zeptal::user

using namespace zeptal::user;

BOOL OpenClipboard(HWND window) {
  Clipboard* c = Board();
  if (!c) return FALSE;
  // A window that went while it had the clipboard open leaves it to the others.
  if (c->is_open && !(c->open && !IsWindow(c->open))) return FALSE;
  if (window && !IsWindow(window)) return FALSE;
  c->is_open = true;
  c->open = window;
  return TRUE;
}

BOOL CloseClipboard() {
  Clipboard* c = Board();
  if (!c || !c->is_open) return FALSE;
  c->is_open = false;
  c->open = 0;
  return TRUE;
}

BOOL EmptyClipboard() {
  Clipboard* c = Board();
  if (!c || !c->is_open) return FALSE;
  HWND former = c->owner;
  // The former owner hears of it while its data still exists; the handles are freed after it
  // returns.
  if (former && IsWindow(former)) SendMessage(former, WM_DESTROYCLIPBOARD, 0, 0);
  for (const Entry& e : c->entries) Free(e);
  c->entries.clear();
  // Ownership passes to the window that opened the clipboard, or to nobody if it was opened
  // without one.
  c->owner = c->open;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  Clipboard* c = Board();
  if (!c || !c->is_open || format == 0) return 0;
  return zeptal::GuardedCall(HANDLE{}, [&] {
    if (Entry* e = Find(*c, format)) {
      // Putting the same handle back must not free it, as it is stored again on the next line. A
      // replaced format keeps its place in the order.
      if (e->data != data) Free(*e);
      e->data = data;
    } else {
      c->entries.push_back(Entry{format, data});
    }
    return data;
  });
}

HANDLE GetClipboardData(UINT format) {
  Clipboard* c = Board();
  if (!c || !c->is_open) return 0;
  Entry* e = Find(*c, format);
  if (!e) return 0;
  if (!e->data && c->owner && IsWindow(c->owner)) {
    // Rendered on demand: the owner answers with SetClipboardData.
    SendMessage(c->owner, WM_RENDERFORMAT, format, 0);
    // The owner's answer may have added entries and moved the vector's storage, so the earlier
    // pointer cannot be used again.
    e = Find(*c, format);
  }
  return e ? e->data : HANDLE{};
}

BOOL IsClipboardFormatAvailable(UINT format) {
  Clipboard* c = Board();
  return c && Find(*c, format) ? TRUE : FALSE;
}

std::int16_t CountClipboardFormats() {
  Clipboard* c = Board();
  return c ? static_cast<std::int16_t>(c->entries.size()) : 0;
}

// Walks the formats in list order: with 1 and 8 stored, 0 gives 1, 1 gives 8 and 8 gives 0. An
// unknown format also ends the walk with 0.
UINT EnumClipboardFormats(UINT format) {
  Clipboard* c = Board();
  if (!c || !c->is_open) return 0;
  if (format == 0) return c->entries.empty() ? 0 : c->entries.front().format;
  for (std::size_t i = 0; i + 1 < c->entries.size(); ++i)
    if (c->entries[i].format == format) return c->entries[i + 1].format;
  return 0;
}

HWND GetClipboardOwner() {
  Clipboard* c = Board();
  return c && c->owner && IsWindow(c->owner) ? c->owner : HWND{};
}

HWND GetOpenClipboardWindow() {
  Clipboard* c = Board();
  return c && c->is_open ? c->open : HWND{};
}
