// The comparison's other side: a Qt tab widget with the tab dialog's tabs and controls,
// rendered offscreen into an image. Kept behind a plain interface so that Qt's headers and the
// platform's never meet in one translation unit.
#pragma once

namespace zeptal::bench {

class QtTabScene {
 public:
  // A widget of the given size: a tab widget of four pages over the first page's controls,
  // with OK, Cancel and Apply beside it, on the offscreen platform.
  QtTabScene(int width, int height);
  ~QtTabScene();
  QtTabScene(const QtTabScene&) = delete;
  QtTabScene& operator=(const QtTabScene&) = delete;

  // Renders the whole widget into the image.
  void Render();
  // The image's pixel, 0xRRGGBB, to see that something was drawn.
  unsigned Pixel(int x, int y) const;

 private:
  struct Parts;
  Parts* parts_;
};

}  // namespace zeptal::bench
