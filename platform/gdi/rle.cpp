// Run-length encoded DIB rows (RLE8 and RLE4) decoded into one index a pixel.
//
// A command is two bytes: a count and a value (a run), or 0 and an escape: 0 ends the line,
// 1 ends the bitmap, 2 moves by the next two bytes (right, up), 3 and more start an absolute
// run of that many pixels padded to a 16-bit boundary. Decoding never reads past the data.
#include <algorithm>
#include <cstring>

#include "dib_decode.h"

namespace zeptal::gdi {

namespace {

class RleWriter {
 public:
  RleWriter(RleImage& image, std::int32_t height)
      : image_(image),
        band_lo_(image.first_scan),
        band_hi_(std::min(image.first_scan + image.rows, height)) {}

  // True once no later command can reach a kept row: scans only go up.
  bool Done() const { return y_ >= band_hi_; }

  // Pixel `i` of a run of `count` starting at the cursor, taken from `value(i)`.
  template <class Value>
  void Run(std::int64_t count, Value value) {
    if (y_ >= band_lo_ && y_ < band_hi_ && x_ < image_.width) {
      std::int64_t n = std::min<std::int64_t>(count, image_.width - x_);
      std::size_t at =
          static_cast<std::size_t>(y_ - band_lo_) * image_.width + static_cast<std::size_t>(x_);
      BYTE* index = image_.index() + at;
      for (std::int64_t i = 0; i < n; ++i) index[i] = value(i);
      std::memset(image_.set() + at, 1, static_cast<std::size_t>(n));
    }
    Advance(count);
  }
  void Advance(std::int64_t dx) { x_ = std::min<std::int64_t>(x_ + dx, image_.width); }
  void EndOfLine() {
    x_ = 0;
    ++y_;
  }
  void Delta(BYTE dx, BYTE dy) {
    Advance(dx);
    y_ += dy;
  }

 private:
  RleImage& image_;
  std::int32_t band_lo_;
  std::int32_t band_hi_;
  std::int64_t x_ = 0;  // kept at most at the width: further pixels are dropped anyway
  std::int32_t y_ = 0;
};

// Shared loop; `Bytes(n)` is how many data bytes an absolute run of n pixels takes and
// `Pixel(byte_ptr, i)` the value of its pixel i; `RunPixel(value, i)` that of an encoded run.
template <class Bytes, class Pixel, class RunPixel>
void Decode(const BYTE* data, std::size_t size, std::int32_t height, RleImage& image,
            Bytes bytes_of, Pixel pixel, RunPixel run_pixel) {
  RleWriter out(image, height);
  std::size_t pos = 0;
  while (pos + 2 <= size && !out.Done()) {
    BYTE count = data[pos];
    BYTE value = data[pos + 1];
    pos += 2;
    if (count != 0) {
      out.Run(count, [&](std::int64_t i) { return run_pixel(value, i); });
      continue;
    }
    switch (value) {
      case 0:
        out.EndOfLine();
        break;
      case 1:
        return;
      case 2:
        if (pos + 2 > size) return;
        out.Delta(data[pos], data[pos + 1]);
        pos += 2;
        break;
      default: {
        std::size_t need = bytes_of(value);
        const BYTE* run = data + pos;
        if (pos + need > size) {
          // Truncated: what the data still holds is drawn, then decoding stops.
          std::size_t have = size - pos;
          std::int64_t pixels = 0;
          while (pixels < value && bytes_of(static_cast<std::size_t>(pixels) + 1) <= have) ++pixels;
          out.Run(pixels, [&](std::int64_t i) { return pixel(run, i); });
          return;
        }
        out.Run(value, [&](std::int64_t i) { return pixel(run, i); });
        pos += need + (need & 1);
        break;
      }
    }
  }
}

}  // namespace

void DecodeRle8(const BYTE* data, std::size_t size, std::int32_t height, RleImage& image) {
  Decode(
      data, size, height, image, [](std::size_t n) { return n; },
      [](const BYTE* run, std::int64_t i) { return run[i]; },
      [](BYTE value, std::int64_t) { return value; });
}

void DecodeRle4(const BYTE* data, std::size_t size, std::int32_t height, RleImage& image) {
  Decode(
      data, size, height, image, [](std::size_t n) { return (n + 1) / 2; },
      [](const BYTE* run, std::int64_t i) {
        BYTE b = run[i >> 1];
        return static_cast<BYTE>((i & 1) ? (b & 0x0F) : (b >> 4));
      },
      [](BYTE value, std::int64_t i) {
        return static_cast<BYTE>((i & 1) ? (value & 0x0F) : (value >> 4));
      });
}

}  // namespace zeptal::gdi
