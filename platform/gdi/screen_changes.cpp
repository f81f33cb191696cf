// Screen change tracking: what shows the screen (a window on another display, a recorder)
// asks for the rectangles that drawing changed since it last looked, instead of the whole
// screen. Write paths report the boxes they wrote; each watcher keeps a short list of them,
// merged where merging wastes little, so that a string of glyphs or a row of controls costs
// one rectangle.
#include <algorithm>
#include <memory>
#include <vector>

#include "gdi_state.h"

namespace zeptal::gdi {
namespace {

// A watcher's list never grows past this; a further box merges into the nearest one.
constexpr std::size_t kMaxRects = 16;

struct Box {
  std::int32_t left, top, right, bottom;
  std::int64_t Area() const { return std::int64_t{right - left} * (bottom - top); }
  bool Empty() const { return left >= right || top >= bottom; }
  bool Contains(const Box& b) const {
    return left <= b.left && top <= b.top && right >= b.right && bottom >= b.bottom;
  }
};

Box Union(const Box& a, const Box& b) {
  return Box{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
             std::max(a.bottom, b.bottom)};
}

Box Intersection(const Box& a, const Box& b) {
  return Box{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
             std::min(a.bottom, b.bottom)};
}

// Pixels the union of two boxes covers that neither box does.
std::int64_t Waste(const Box& a, const Box& b) {
  const Box i = Intersection(a, b);
  const std::int64_t overlap = i.Empty() ? 0 : i.Area();
  return Union(a, b).Area() - (a.Area() + b.Area() - overlap);
}

struct Watcher {
  UINT id = 0;
  std::vector<Box> boxes;
  std::array<PALETTEENTRY, 256> palette{};  // the system palette when it last looked

  void Add(Box b) {
    for (std::size_t i = 0; i < boxes.size();) {
      const Box& e = boxes[i];
      if (e.Contains(b)) return;
      // Boxes that touch or nearly do merge when the union wastes at most half their area.
      if (b.Contains(e) || Waste(e, b) <= (e.Area() + b.Area()) / 2) {
        b = Union(e, b);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
        i = 0;
        continue;
      }
      ++i;
    }
    if (boxes.size() < kMaxRects) {
      boxes.push_back(b);
      return;
    }
    auto nearest = std::min_element(boxes.begin(), boxes.end(), [&](const Box& x, const Box& y) {
      return Waste(x, b) < Waste(y, b);
    });
    const Box merged = Union(*nearest, b);
    boxes.erase(nearest);
    Add(merged);
  }
};

struct Watchers {
  UINT next_id = 1;
  std::vector<Watcher> list;
};

Watchers& WatchersOf(GdiState& state) {
  if (!state.screen_watchers) state.screen_watchers = std::make_shared<Watchers>();
  return *static_cast<Watchers*>(state.screen_watchers.get());
}

Surface* Screen(GdiState& state) {
  BitmapObject* b = Find<BitmapObject>(state.screen, OBJ_BITMAP);
  return b ? &b->surface : nullptr;
}

Watcher* FindWatcher(Watchers& w, UINT id) {
  for (Watcher& watcher : w.list)
    if (watcher.id == id) return &watcher;
  return nullptr;
}

bool SameColors(const std::array<PALETTEENTRY, 256>& a, const std::array<PALETTEENTRY, 256>& b) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].peRed != b[i].peRed || a[i].peGreen != b[i].peGreen || a[i].peBlue != b[i].peBlue)
      return false;
  return true;
}

}  // namespace

void RecordScreenChange(std::int32_t left, std::int32_t top, std::int32_t right,
                        std::int32_t bottom) {
  GdiState& state = State();
  const Surface* screen = Screen(state);
  if (!screen || !state.screen_watchers) return;
  const Box b =
      Intersection(Box{left, top, right, bottom}, Box{0, 0, screen->width, screen->height});
  if (b.Empty()) return;
  for (Watcher& w : WatchersOf(state).list) w.Add(b);
}

}  // namespace zeptal::gdi

namespace zeptal {

UINT WatchScreenChanges() try {
  if (!System::Current()) return 0;
  gdi::GdiState& state = gdi::State();
  gdi::Surface* screen = gdi::Screen(state);
  if (!screen) return 0;
  gdi::Watchers& watchers = gdi::WatchersOf(state);
  gdi::Watcher w;
  w.id = watchers.next_id++;
  if (watchers.next_id == 0) watchers.next_id = 1;
  // A new watcher has seen nothing yet: the whole screen is new to it.
  w.boxes.push_back(gdi::Box{0, 0, screen->width, screen->height});
  w.palette = state.system_palette.entries;
  watchers.list.push_back(std::move(w));
  screen->tracking.on = true;
  return watchers.list.back().id;
} catch (const std::exception&) {
  return 0;
}

void UnwatchScreenChanges(UINT watcher) try {
  if (!System::Current()) return;
  gdi::GdiState& state = gdi::State();
  gdi::Watchers& watchers = gdi::WatchersOf(state);
  std::erase_if(watchers.list, [&](const gdi::Watcher& w) { return w.id == watcher; });
  if (gdi::Surface* screen = gdi::Screen(state)) screen->tracking.on = !watchers.list.empty();
} catch (const std::exception&) {
}

std::vector<RECT> TakeScreenChanges(UINT watcher) try {
  std::vector<RECT> out;
  if (!System::Current()) return out;
  gdi::GdiState& state = gdi::State();
  gdi::Watcher* w = gdi::FindWatcher(gdi::WatchersOf(state), watcher);
  gdi::Surface* screen = gdi::Screen(state);
  if (!w || !screen) return out;
  // On the palette device a pixel shows whatever its system palette entry holds now, so a
  // changed system palette changes the whole screen.
  if (screen->format == gdi::Format::kIndex8 &&
      !gdi::SameColors(w->palette, state.system_palette.entries)) {
    w->palette = state.system_palette.entries;
    w->boxes.assign(1, gdi::Box{0, 0, screen->width, screen->height});
  }
  for (const gdi::Box& b : w->boxes)
    out.push_back(RECT{static_cast<std::int16_t>(b.left), static_cast<std::int16_t>(b.top),
                       static_cast<std::int16_t>(b.right), static_cast<std::int16_t>(b.bottom)});
  w->boxes.clear();
  return out;
} catch (const std::exception&) {
  return {};
}

}  // namespace zeptal
