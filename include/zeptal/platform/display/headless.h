// The screen without a display: pictures of it as PNG files, at any moment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <zeptal/export.h>
#include <zeptal/platform/types.h>

namespace zeptal {

// Writes the whole screen, or a rectangle of it (cut to the screen), as a PNG file; false
// without a system, when nothing of the rectangle is on the screen, or when the file cannot be
// written.
ZEPTAL_EXPORT bool SaveScreenPng(const std::string& path);
ZEPTAL_EXPORT bool SaveScreenPng(const std::string& path, const RECT& area);
// Writes what the screen shows of a window: its window rectangle, cut to the screen (windows
// draw straight onto the screen, so what covers the window shows too). False for no window.
ZEPTAL_EXPORT bool SaveWindowPng(HWND window, const std::string& path);

// The screen's size, and its colours (0x00RRGGBB a pixel, rows top-down) as a headless screen
// shows them; empty without a system.
ZEPTAL_EXPORT SIZE ScreenSize();
ZEPTAL_EXPORT std::vector<std::uint32_t> ScreenColors();

// A series of pictures of the screen into one folder, numbered in the order taken.
class ZEPTAL_EXPORT HeadlessPresenter {
 public:
  explicit HeadlessPresenter(std::string folder);

  // Writes the screen (or a rectangle of it, or what shows of a window) as FOLDER/NNN-NAME.png,
  // NNN counting from 001; returns the path, or an empty string when the picture could not be
  // written (the count then stays where it was).
  std::string Save(const std::string& name);
  std::string Save(const std::string& name, const RECT& area);
  std::string Save(const std::string& name, HWND window);

  int count() const { return count_; }

 private:
  std::string Next(const std::string& name) const;
  std::string folder_;
  int count_ = 0;
};

}  // namespace zeptal
