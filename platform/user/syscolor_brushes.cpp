// The system's brushes of the system colours: what a class brush of COLOR_* + 1 paints with
// and what WM_CTLCOLOR hands out by default. Each is made when first asked for and made again
// when its colour changed; the system keeps them, so they are not an application's to delete.
#include <array>

#include <zeptal/platform/gdi.h>
#include <zeptal/platform/user/syscolors.h>

#include "user_state.h"

namespace zeptal::user {

namespace {

struct Brushes {
  struct Entry {
    HBRUSH brush;
    COLORREF color;
  };
  std::array<Entry, COLOR_BTNHIGHLIGHT + 1> entries{};
};

const int kStateKey = 0;

}  // namespace

HBRUSH SysColorBrush(std::int16_t index) {
  if (!System::Current() || index < 0 || index > COLOR_BTNHIGHLIGHT) return 0;
  Brushes* found = GuardedCall(static_cast<Brushes*>(nullptr),
                               [] { return &SystemExtension<Brushes>(Layer::kUser, &kStateKey); });
  if (!found) return 0;
  Brushes::Entry& e = found->entries[static_cast<std::size_t>(index)];
  COLORREF color = GetSysColor(index);
  if (e.brush && e.color == color) return e.brush;
  HBRUSH brush = CreateSolidBrush(color);
  if (!brush) return e.brush;
  SetObjectOwnedBySystem(brush);
  // One still selected somewhere stays until the GDI goes.
  if (e.brush) DeleteObject(e.brush);
  e = Brushes::Entry{brush, color};
  return brush;
}

}  // namespace zeptal::user
