// Cursors: stock cursors made when first asked for, module cursors from their resources, and
// the one cursor on the screen.
#include <map>
#include <utility>

#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user/cursor.h>

namespace {

struct CursorState {
  std::map<WORD, HCURSOR> stock;                         // id -> handle
  std::map<std::pair<HINSTANCE, WORD>, HCURSOR> loaded;  // module cursors
  HCURSOR shown = 0;
  ~CursorState() {
    for (auto& [id, h] : stock) zeptal::ReleaseHandle(h);
    for (auto& [key, h] : loaded) zeptal::ReleaseHandle(h);
  }
};

const int kStateKey = 0;

CursorState& State() {
  return zeptal::SystemExtension<CursorState>(zeptal::Layer::kUser, &kStateKey);
}

bool IsStockId(WORD id) {
  return (id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32645);
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (!zeptal::System::Current() || !IS_INTRESOURCE(name)) return 0;
  WORD id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
  CursorState& s = State();
  if (instance == 0) {
    if (!IsStockId(id)) return 0;
    auto it = s.stock.find(id);
    if (it != s.stock.end()) return it->second;
    HCURSOR h = HCURSOR(zeptal::NewHandle(zeptal::HandleKind::kCursor));
    if (h) s.stock[id] = h;
    return h;
  }
  if (!zeptal::FindModuleResource(instance, RT_GROUP_CURSOR, id)) return 0;
  auto key = std::make_pair(instance, id);
  auto it = s.loaded.find(key);
  if (it != s.loaded.end()) return it->second;
  HCURSOR h = HCURSOR(zeptal::NewHandle(zeptal::HandleKind::kCursor));
  if (h) s.loaded[key] = h;
  return h;
}

HCURSOR SetCursor(HCURSOR cursor) {
  if (!zeptal::System::Current()) return 0;
  CursorState& s = State();
  if (cursor && zeptal::KindOfHandle(cursor) != zeptal::HandleKind::kCursor) return s.shown;
  HCURSOR previous = s.shown;
  s.shown = cursor;
  return previous;
}

HCURSOR GetCursor() {
  return zeptal::System::Current() ? State().shown : 0;
}

BOOL DestroyCursor(HCURSOR cursor) {
  if (!zeptal::System::Current()) return FALSE;
  CursorState& s = State();
  for (auto it = s.loaded.begin(); it != s.loaded.end(); ++it) {
    if (it->second == cursor) {
      if (s.shown == cursor) s.shown = 0;
      zeptal::ReleaseHandle(cursor);
      s.loaded.erase(it);
      return TRUE;
    }
  }
  return FALSE;  // stock cursors are the system's and stay
}
