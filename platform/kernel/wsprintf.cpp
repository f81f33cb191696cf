// The system's own formatter: integers, strings and characters, no floating point, with the
// 16-bit system's argument widths (a value without 'l' is printed from its low 16 bits).
#include <cstdarg>
#include <cstdint>
#include <cstring>

#include <zeptal/platform/kernel/strings.h>

namespace {

constexpr int kMaxOutput = 1024;
// Widths and precisions beyond the output limit cannot show; capping them keeps counts small.
constexpr int kMaxField = kMaxOutput + 1;

class Output {
 public:
  explicit Output(char* out) : out_(out) {}
  void Put(char c) {
    if (count_ < kMaxOutput) out_[count_++] = c;
  }
  void Put(const char* s, int n) {
    for (int i = 0; i < n; ++i) Put(s[i]);
  }
  void Pad(char c, int n) {
    for (int i = 0; i < n; ++i) Put(c);
  }
  int Finish() {
    out_[count_] = '\0';
    return count_;
  }

 private:
  char* out_;
  int count_ = 0;
};

struct Directive {
  bool left = false;
  bool prefix = false;
  bool zero = false;
  int width = 0;
  int precision = -1;
  bool is_long = false;
};

int ReadNumber(const char*& p) {
  int n = 0;
  while (*p >= '0' && *p <= '9') {
    n = n * 10 + (*p++ - '0');
    if (n > kMaxField) n = kMaxField;
  }
  return n;
}

// Writes `body` (head, then zeros up to the precision, then digits) padded to the width.
void Field(Output& out, const Directive& dir, const char* head, int head_len, const char* body,
           int body_len, int min_digits) {
  int zeros = min_digits > body_len ? min_digits - body_len : 0;
  int len = head_len + zeros + body_len;
  int pad = dir.width > len ? dir.width - len : 0;
  if (dir.left) {
    out.Put(head, head_len);
    out.Pad('0', zeros);
    out.Put(body, body_len);
    out.Pad(' ', pad);
  } else if (dir.zero) {
    out.Put(head, head_len);
    out.Pad('0', zeros + pad);
    out.Put(body, body_len);
  } else {
    out.Pad(' ', pad);
    out.Put(head, head_len);
    out.Pad('0', zeros);
    out.Put(body, body_len);
  }
}

void Integer(Output& out, const Directive& dir, char type, int arg) {
  bool negative = false;
  std::uint32_t magnitude = 0;
  if (type == 'd' || type == 'i') {
    std::int32_t v =
        dir.is_long ? static_cast<std::int32_t>(arg) : static_cast<std::int16_t>(arg & 0xFFFF);
    negative = v < 0;
    magnitude = negative ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
  } else {
    magnitude =
        dir.is_long ? static_cast<std::uint32_t>(arg) : static_cast<std::uint32_t>(arg) & 0xFFFFu;
  }
  const bool hex = type == 'x' || type == 'X';
  const char* digits = type == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
  const std::uint32_t base = hex ? 16 : 10;

  char buffer[16];
  int n = 0;
  // As in C, a precision of 0 prints nothing for the value 0.
  if (magnitude != 0 || dir.precision != 0) {
    do {
      buffer[sizeof buffer - 1 - n++] = digits[magnitude % base];
      magnitude /= base;
    } while (magnitude != 0);
  }

  char head[3];
  int head_len = 0;
  if (negative) head[head_len++] = '-';
  if (hex && dir.prefix) {
    head[head_len++] = '0';
    head[head_len++] = type;
  }
  Directive s = dir;
  if (s.precision >= 0) s.zero = false;  // a precision replaces zero padding, as in C
  Field(out, s, head, head_len, buffer + sizeof buffer - n, n, s.precision);
}

}  // namespace

std::int16_t wsprintf(LPSTR out_buffer, LPCSTR format, ...) {
  if (!out_buffer) return 0;
  Output out(out_buffer);
  if (!format) return static_cast<std::int16_t>(out.Finish());

  va_list args;
  va_start(args, format);
  const char* p = format;
  while (*p) {
    if (*p != '%') {
      out.Put(*p++);
      continue;
    }
    ++p;
    Directive dir;
    for (;; ++p) {
      if (*p == '-')
        dir.left = true;
      else if (*p == '#')
        dir.prefix = true;
      else if (*p == '0')
        dir.zero = true;
      else
        break;
    }
    dir.width = ReadNumber(p);
    if (*p == '.') {
      ++p;
      dir.precision = ReadNumber(p);
    }
    if (*p == 'l') {
      dir.is_long = true;
      ++p;
    } else if (*p == 'h') {
      ++p;
    }
    const char type = *p;
    if (type == '\0') break;  // the format ends inside a directive
    ++p;
    switch (type) {
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'X':
        Integer(out, dir, type, va_arg(args, int));
        break;
      case 's': {
        const char* s = va_arg(args, const char*);
        if (!s) s = "(null)";
        // Never read further than can show: the precision, else the output limit.
        const std::size_t limit =
            static_cast<std::size_t>(dir.precision >= 0 ? dir.precision : kMaxField);
        const int n = static_cast<int>(strnlen(s, limit));
        Field(out, dir, nullptr, 0, s, n, 0);
        break;
      }
      case 'c': {
        const char c = static_cast<char>(va_arg(args, int));
        Field(out, dir, nullptr, 0, &c, 1, 0);
        break;
      }
      default:
        // Not a directive ("%%" among them): the character itself.
        out.Put(type);
        break;
    }
  }
  va_end(args);
  return static_cast<std::int16_t>(out.Finish());
}
