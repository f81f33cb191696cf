// The headless screen: pictures of the GDI's screen surface, written by the GDI's PNG writer.
#include <cstdio>
#include <zeptal/platform/display/headless.h>
#include <zeptal/platform/gdi.h>
#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user.h>

namespace zeptal {

namespace {

// Saves the screen surface, a part of it or a window's rectangle as PNG, and hands out its pixels
// as colours. Without a current System, sizes are zero, pixel vectors empty and saves fail.
// HeadlessPresenter builds on the save functions and numbers its pictures by those that succeeded.
RECT WholeScreen() {
  const SIZE size = ScreenSize();
  return RECT{0, 0, size.cx, size.cy};
}

}  // namespace

// GetObject returns the bytes it wrote, so anything but a full BITMAP counts as no screen.
SIZE ScreenSize() {
  BITMAP bm{};
  if (!System::Current() || GetObject(GetScreenBitmap(), sizeof bm, &bm) != sizeof bm)
    return SIZE{0, 0};
  return SIZE{bm.bmWidth, bm.bmHeight};
}

std::vector<std::uint32_t> ScreenColors() {
  const RECT all = WholeScreen();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(all.right) * all.bottom);
  if (pixels.empty() || !ReadScreenPixels(all, pixels.data(), static_cast<std::size_t>(all.right)))
    pixels.clear();
  return pixels;
}

bool SaveScreenPng(const std::string& path) {
  return System::Current() && SaveBitmapPng(GetScreenBitmap(), path);
}

bool SaveScreenPng(const std::string& path, const RECT& area) {
  return System::Current() && SaveBitmapPng(GetScreenBitmap(), area, path);
}

// The picture is cut from the screen, so whatever covers the window there is in it too.
bool SaveWindowPng(HWND window, const std::string& path) {
  if (!System::Current() || !IsWindow(window)) return false;
  RECT r{};
  GetWindowRect(window, &r);
  return SaveScreenPng(path, r);
}

HeadlessPresenter::HeadlessPresenter(std::string folder) : folder_(std::move(folder)) {}

// With count_ 0, folder "out" and name "menu" this gives "out/001-menu.png"; an empty folder gives
// a relative path. From 1000 on the number simply grows wider.
std::string HeadlessPresenter::Next(const std::string& name) const {
  char number[16];
  std::snprintf(number, sizeof number, "%03d", count_ + 1);
  std::string path = folder_;
  if (!path.empty() && path.back() != '/') path += '/';
  return path + number + "-" + name + ".png";
}

// count_ moves only after a successful save, so a failed one returns an empty path and its number
// is used again.
std::string HeadlessPresenter::Save(const std::string& name) {
  std::string path = Next(name);
  if (!SaveScreenPng(path)) return {};
  ++count_;
  return path;
}

std::string HeadlessPresenter::Save(const std::string& name, const RECT& area) {
  std::string path = Next(name);
  if (!SaveScreenPng(path, area)) return {};
  ++count_;
  return path;
}

std::string HeadlessPresenter::Save(const std::string& name, HWND window) {
  std::string path = Next(name);
  if (!SaveWindowPng(window, path)) return {};
  ++count_;
  return path;
}

}  // namespace zeptal
