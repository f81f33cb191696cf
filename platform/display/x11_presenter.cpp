// The live screen on an X server. The window has no background of its own: what it shows is
// only ever the screen's pixels, sent as rectangles when the screen changes or the X server
// exposes a part of the window. Pixels go through an image in the client's memory, converted
// to the visual's colour masks.
#include <zeptal/platform/display/x11_presenter.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <zeptal/platform/display/headless.h>
#include <zeptal/platform/gdi.h>
#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user/cursor.h>

#include "x11_keys.h"

namespace zeptal {

namespace {

// Where a colour channel lies in a visual's pixel: the shift of its mask's lowest bit and the
// mask's width in bits.
struct Channel {
  int shift = 0;
  int bits = 0;
  explicit Channel(unsigned long mask) {
    if (!mask) return;
    while (!(mask & 1)) mask >>= 1, ++shift;
    while (mask & 1) mask >>= 1, ++bits;
  }
  unsigned long Place(std::uint32_t value8) const {
    return bits >= 8 ? static_cast<unsigned long>(value8) << (shift + bits - 8)
                     : static_cast<unsigned long>(value8 >> (8 - bits)) << shift;
  }
};

}  // namespace

struct X11Presenter::Impl {
  Display* display = nullptr;
  Window window = 0;
  Colormap colormap = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  Atom wm_protocols = 0;
  Atom wm_delete = 0;
  bool closed = false;
  InputSink* sink = nullptr;
  UINT watcher = 0;
  SIZE size{0, 0};
  std::vector<RECT> exposed;
  Channel red{0}, green{0}, blue{0};
  bool identity = false;  // the visual's pixel is 0x00RRGGBB already
  std::vector<std::uint32_t> colors;
  std::vector<char> buffer;
  // The system's cursor as last sent; the X server's own pointer is hidden over the window.
  CursorPicture cursor;
  bool cursor_shown = false;
  Cursor blank = 0;
  Pixmap blank_bits = 0;

  ~Impl() {
    if (watcher) UnwatchScreenChanges(watcher);
    if (display) {
      if (blank) XFreeCursor(display, blank);
      if (blank_bits) XFreePixmap(display, blank_bits);
      if (gc) XFreeGC(display, gc);
      if (window) XDestroyWindow(display, window);
      if (colormap) XFreeColormap(display, colormap);
      XCloseDisplay(display);
    }
  }

  POINT Clamp(int x, int y) const {
    return POINT{static_cast<std::int16_t>(std::clamp(x, 0, std::max(0, size.cx - 1))),
                 static_cast<std::int16_t>(std::clamp(y, 0, std::max(0, size.cy - 1)))};
  }

  void Handle(XEvent& event) {
    switch (event.type) {
      case Expose: {
        const XExposeEvent& e = event.xexpose;
        exposed.push_back(RECT{static_cast<std::int16_t>(e.x), static_cast<std::int16_t>(e.y),
                               static_cast<std::int16_t>(e.x + e.width),
                               static_cast<std::int16_t>(e.y + e.height)});
        break;
      }
      case MotionNotify:
        if (sink) sink->MouseMoved(Clamp(event.xmotion.x, event.xmotion.y));
        break;
      case ButtonPress:
      case ButtonRelease: {
        const XButtonEvent& b = event.xbutton;
        // Buttons 4 and up (wheels, side buttons) have no meaning to the system.
        if (!sink || b.button < Button1 || b.button > Button3) break;
        const MouseButton button = b.button == Button1   ? MouseButton::kLeft
                                   : b.button == Button2 ? MouseButton::kMiddle
                                                         : MouseButton::kRight;
        sink->MouseButton(button, event.type == ButtonPress, Clamp(b.x, b.y));
        break;
      }
      case KeyPress:
      case KeyRelease: {
        if (!sink) break;
        const display::PcKey key = display::PcKeyFor(XLookupKeysym(&event.xkey, 0));
        if (key.virtual_key)
          sink->Key(key.virtual_key, key.scan_code, key.extended, event.type == KeyPress);
        break;
      }
      case ClientMessage:
        if (event.xclient.message_type == wm_protocols &&
            static_cast<Atom>(event.xclient.data.l[0]) == wm_delete)
          closed = true;
        break;
      default:
        break;
    }
  }

  // Sends one rectangle of the screen; the number of pixels sent.
  std::int64_t Send(const RECT& r) {
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return 0;
    colors.resize(static_cast<std::size_t>(width) * height);
    if (!ReadScreenPixels(r, colors.data(), static_cast<std::size_t>(width))) return 0;
    if (cursor_shown) OverlayCursor(cursor, r, colors.data(), static_cast<std::size_t>(width));
    buffer.resize(colors.size() * 4);
    XImage* image =
        XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, buffer.data(),
                     static_cast<unsigned>(width), static_cast<unsigned>(height), 32, width * 4);
    if (!image) return 0;
    if (identity && image->bits_per_pixel == 32 && image->byte_order == LSBFirst) {
      std::copy(colors.begin(), colors.end(), reinterpret_cast<std::uint32_t*>(buffer.data()));
    } else {
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          const std::uint32_t c = colors[static_cast<std::size_t>(y) * width + x];
          XPutPixel(
              image, x, y,
              red.Place((c >> 16) & 0xFF) | green.Place((c >> 8) & 0xFF) | blue.Place(c & 0xFF));
        }
    }
    XPutImage(display, window, gc, image, 0, 0, r.left, r.top, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    image->data = nullptr;  // the buffer is ours
    XDestroyImage(image);
    return std::int64_t{width} * height;
  }
};

X11Presenter::X11Presenter(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
X11Presenter::~X11Presenter() = default;

std::unique_ptr<X11Presenter> X11Presenter::Open(const std::string& display_name, InputSink* sink,
                                                 std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return std::unique_ptr<X11Presenter>();
  };
  const SIZE size = ScreenSize();
  if (size.cx <= 0 || size.cy <= 0) return fail("no system screen to show");
  auto impl = std::make_unique<Impl>();
  impl->display = XOpenDisplay(display_name.empty() ? nullptr : display_name.c_str());
  if (!impl->display) return fail("cannot open the X display");
  Display* d = impl->display;
  const int screen = DefaultScreen(d);
  // The default visual when it shows colours directly; else the deepest one that does.
  XVisualInfo want{};
  want.screen = screen;
  want.c_class = TrueColor;
  int count = 0;
  XVisualInfo* found = XGetVisualInfo(d, VisualScreenMask | VisualClassMask, &want, &count);
  XVisualInfo best{};
  bool have = false;
  for (int i = 0; i < count; ++i) {
    if (found[i].depth < 15 || found[i].depth > 24) continue;
    const bool is_default = found[i].visual == DefaultVisual(d, screen);
    if (!have || is_default ||
        (best.visual != DefaultVisual(d, screen) && found[i].depth > best.depth)) {
      best = found[i];
      have = true;
    }
  }
  if (found) XFree(found);
  if (!have) return fail("the X display has no colour visual of 15 to 24 bits");
  impl->visual = best.visual;
  impl->depth = best.depth;
  impl->red = Channel(best.red_mask);
  impl->green = Channel(best.green_mask);
  impl->blue = Channel(best.blue_mask);
  impl->identity = best.red_mask == 0xFF0000 && best.green_mask == 0xFF00 && best.blue_mask == 0xFF;
  impl->size = size;
  impl->sink = sink;

  XSetWindowAttributes attributes{};
  attributes.background_pixmap = None;
  attributes.border_pixel = 0;
  impl->colormap = XCreateColormap(d, RootWindow(d, screen), best.visual, AllocNone);
  attributes.colormap = impl->colormap;
  attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                          ButtonReleaseMask | PointerMotionMask | StructureNotifyMask;
  impl->window =
      XCreateWindow(d, RootWindow(d, screen), 0, 0, static_cast<unsigned>(size.cx),
                    static_cast<unsigned>(size.cy), 0, best.depth, InputOutput, best.visual,
                    CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask, &attributes);
  if (!impl->window) return fail("cannot create the X window");
  // The screen has one size: the window keeps it.
  XSizeHints* hints = XAllocSizeHints();
  if (hints) {
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = size.cx;
    hints->min_height = hints->max_height = size.cy;
    XSetWMNormalHints(d, impl->window, hints);
    XFree(hints);
  }
  XStoreName(d, impl->window, "ZEPTAL");
  impl->wm_protocols = XInternAtom(d, "WM_PROTOCOLS", False);
  impl->wm_delete = XInternAtom(d, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(d, impl->window, &impl->wm_delete, 1);
  impl->gc = XCreateGC(d, impl->window, 0, nullptr);
  // The window shows the system's own cursor in its pixels: the X pointer is a blank there.
  static const char kNoBits[1] = {0};
  impl->blank_bits = XCreateBitmapFromData(d, impl->window, kNoBits, 1, 1);
  if (impl->blank_bits) {
    XColor black{};
    impl->blank = XCreatePixmapCursor(d, impl->blank_bits, impl->blank_bits, &black, &black, 0, 0);
    if (impl->blank) XDefineCursor(d, impl->window, impl->blank);
  }
  // A held key repeats as presses alone, as the PC keyboard repeats it.
  XkbSetDetectableAutoRepeat(d, True, nullptr);
  impl->watcher = WatchScreenChanges();
  XMapWindow(d, impl->window);
  // Shown once mapped: the first exposure follows.
  for (;;) {
    XEvent event;
    XWindowEvent(d, impl->window, StructureNotifyMask, &event);
    if (event.type == MapNotify) break;
  }
  XSetInputFocus(d, impl->window, RevertToParent, CurrentTime);
  XSync(d, False);
  return std::unique_ptr<X11Presenter>(new X11Presenter(std::move(impl)));
}

int X11Presenter::PumpEvents() {
  int handled = 0;
  while (XPending(impl_->display) > 0) {
    XEvent event;
    XNextEvent(impl_->display, &event);
    impl_->Handle(event);
    ++handled;
  }
  return handled;
}

bool X11Presenter::WaitForEvents(int milliseconds) {
  if (XPending(impl_->display) > 0) return true;
  pollfd fd{ConnectionNumber(impl_->display), POLLIN, 0};
  return poll(&fd, 1, milliseconds) > 0 && XPending(impl_->display) > 0;
}

std::int64_t X11Presenter::Present() {
  std::vector<RECT> rects = TakeScreenChanges(impl_->watcher);
  rects.insert(rects.end(), impl_->exposed.begin(), impl_->exposed.end());
  impl_->exposed.clear();
  // Where the cursor was and where it is now are sent again when it moved or changed.
  CursorPicture now;
  const bool shown = CurrentCursorPicture(&now);
  const RECT& was = impl_->cursor.place;
  const bool moved = shown != impl_->cursor_shown ||
                     (shown && (now.cursor != impl_->cursor.cursor || now.place.left != was.left ||
                                now.place.top != was.top));
  if (moved) {
    if (impl_->cursor_shown) rects.push_back(was);
    if (shown) rects.push_back(now.place);
  }
  impl_->cursor = std::move(now);
  impl_->cursor_shown = shown;
  std::int64_t sent = 0;
  for (const RECT& r : rects) {
    RECT cut{std::max<std::int16_t>(r.left, 0), std::max<std::int16_t>(r.top, 0),
             std::min(r.right, impl_->size.cx), std::min(r.bottom, impl_->size.cy)};
    sent += impl_->Send(cut);
  }
  if (sent) XSync(impl_->display, False);
  return sent;
}

bool X11Presenter::closed() const {
  return impl_->closed;
}

unsigned long X11Presenter::window() const {
  return impl_->window;
}

int X11Presenter::connection_fd() const {
  return ConnectionNumber(impl_->display);
}

}  // namespace zeptal
