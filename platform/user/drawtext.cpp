// DrawText: lines broken at line ends and, with DT_WORDBREAK, between words; tabs expanded;
// the '&' prefix taken out and its character underlined; aligned and clipped in a rectangle.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <zeptal/platform/gdi.h>
#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user/drawtext.h>

namespace {

// A line as shown: its characters with the prefixes taken out, and which of them are
// underlined.
struct Line {
  std::string text;
  std::vector<std::size_t> underlined;
};

// The text with "&x" turned into an underlined x and "&&" into '&'; a lone '&' at the end
// shows nothing.
Line StripPrefixes(const char* s, std::size_t n, bool prefix) {
  Line line;
  for (std::size_t i = 0; i < n; ++i) {
    if (prefix && s[i] == '&') {
      if (i + 1 == n) break;
      ++i;
      if (s[i] != '&') line.underlined.push_back(line.text.size());
    }
    line.text += s[i];
  }
  return line;
}

class Measurer {
 public:
  Measurer(HDC dc, UINT format) : dc_(dc) {
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    ascent_ = tm.tmAscent;
    line_height_ = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    if (format & DT_EXPANDTABS) {
      int chars = (format & DT_TABSTOP) ? ((format >> 8) & 0xFF) : 8;
      if (chars == 0) chars = 8;
      tab_ = std::max(1, chars * std::max<int>(1, tm.tmAveCharWidth));
    }
  }
  int LineHeight() const { return line_height_; }
  int Ascent() const { return ascent_; }
  bool ExpandsTabs() const { return tab_ > 0; }

  // Width of the first n characters of a line (tabs moving to the next stop).
  int Width(const std::string& s, std::size_t n) const {
    int x = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= n; ++i) {
      if (i == n || (tab_ && s[i] == '\t')) {
        x += Run(s.data() + start, i - start);
        if (i < n) x = (x / tab_ + 1) * tab_;
        start = i + 1;
      }
    }
    return x;
  }

  int Run(const char* s, std::size_t n) const {
    if (n == 0) return 0;
    return LOWORD(
        GetTextExtent(dc_, s, static_cast<std::int16_t>(std::min<std::size_t>(n, 0x7FFF))));
  }

 private:
  HDC dc_;
  int ascent_ = 0;
  int line_height_ = 0;
  int tab_ = 0;  // 0: tabs are shown as characters
};

// Splits the text into lines: at line ends unless single-line, and where words no longer fit
// the width with DT_WORDBREAK (the blanks at a break are dropped; a word wider than the whole
// line is broken between characters so that none of it is lost).
std::vector<Line> Layout(const Measurer& m, const char* text, std::size_t n, UINT format,
                         int width) {
  const bool prefix = !(format & DT_NOPREFIX);
  const bool single = (format & DT_SINGLELINE) != 0;
  const bool wrap = !single && (format & DT_WORDBREAK);
  std::vector<Line> lines;
  std::size_t i = 0;
  while (true) {
    std::size_t end = i;
    if (single) {
      end = n;
    } else {
      while (end < n && text[end] != '\r' && text[end] != '\n') ++end;
    }
    Line whole = StripPrefixes(text + i, end - i, prefix);
    if (!wrap) {
      lines.push_back(std::move(whole));
    } else {
      std::size_t from = 0;
      const std::string& s = whole.text;
      do {
        // The longest run from `from` that fits, ended at a blank where possible.
        std::size_t fit = from;
        std::size_t last_break = std::string::npos;
        while (fit < s.size()) {
          if (s[fit] == ' ') last_break = fit;
          if (m.Width(s.substr(from), fit - from + 1) > width) break;
          ++fit;
        }
        std::size_t cut = fit, next = fit;
        if (fit < s.size()) {
          if (s[fit] == ' ') {
            last_break = fit;
          }
          if (last_break != std::string::npos && last_break > from) {
            cut = last_break;
            next = last_break;
          } else if (fit == from) {
            cut = next = from + 1;  // not even one character fits: it goes alone
          }
          while (next < s.size() && s[next] == ' ') ++next;
        }
        Line part;
        part.text = s.substr(from, cut - from);
        for (std::size_t u : whole.underlined)
          if (u >= from && u < cut) part.underlined.push_back(u - from);
        lines.push_back(std::move(part));
        from = next;
      } while (from < s.size());
    }
    if (end >= n) break;
    // One line end: CR LF, LF or CR.
    i = end + ((text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') ? 2 : 1);
  }
  return lines;
}

void DrawLine(HDC dc, const Measurer& m, const Line& line, int x, int y) {
  const std::string& s = line.text;
  if (m.ExpandsTabs()) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
      if (i == s.size() || s[i] == '\t') {
        if (i > start)
          TextOut(dc, static_cast<std::int16_t>(x + m.Width(s, start)),
                  static_cast<std::int16_t>(y), s.data() + start,
                  static_cast<std::int16_t>(i - start));
        start = i + 1;
      }
    }
  } else if (!s.empty()) {
    TextOut(dc, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), s.data(),
            static_cast<std::int16_t>(std::min<std::size_t>(s.size(), 0x7FFF)));
  }
  if (line.underlined.empty()) return;
  HBRUSH ink = CreateSolidBrush(GetTextColor(dc));
  if (!ink) return;
  for (std::size_t u : line.underlined) {
    int from = m.Width(s, u);
    int to = m.Width(s, u + 1);
    RECT r{static_cast<std::int16_t>(x + from), static_cast<std::int16_t>(y + m.Ascent() + 1),
           static_cast<std::int16_t>(x + to), static_cast<std::int16_t>(y + m.Ascent() + 2)};
    FillRect(dc, &r, ink);
  }
  DeleteObject(ink);
}

}  // namespace

std::int16_t DrawText(HDC dc, LPCSTR text, std::int16_t count, RECT* rect, UINT format) {
  if (!dc || !rect || !text) return 0;
  return zeptal::GuardedCall(std::int16_t{0}, [&]() -> std::int16_t {
    std::size_t n = count < 0 ? std::strlen(text) : static_cast<std::size_t>(count);
    Measurer m(dc, format);
    const int width = rect->right - rect->left;
    std::vector<Line> lines = Layout(m, text, n, format, width);
    const int height = static_cast<int>(lines.size()) * m.LineHeight();

    if (format & DT_CALCRECT) {
      int widest = 0;
      for (const Line& l : lines) widest = std::max(widest, m.Width(l.text, l.text.size()));
      if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE) || lines.size() <= 1)
        rect->right = static_cast<std::int16_t>(rect->left + widest);
      rect->bottom = static_cast<std::int16_t>(rect->top + height);
      return static_cast<std::int16_t>(height);
    }

    int y = rect->top;
    if (format & DT_SINGLELINE) {
      if (format & DT_VCENTER) {
        y = rect->top + (rect->bottom - rect->top - m.LineHeight()) / 2;
      } else if (format & DT_BOTTOM) {
        y = rect->bottom - m.LineHeight();
      }
    }
    std::int16_t saved = 0;
    if (!(format & DT_NOCLIP)) {
      saved = SaveDC(dc);
      IntersectClipRect(dc, rect->left, rect->top, rect->right, rect->bottom);
    }
    UINT align = SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    for (const Line& l : lines) {
      int lw = m.Width(l.text, l.text.size());
      int x = rect->left;
      if (format & DT_CENTER) {
        x = rect->left + (width - lw) / 2;
      } else if (format & DT_RIGHT) {
        x = rect->right - lw;
      }
      DrawLine(dc, m, l, x, y);
      y += m.LineHeight();
    }
    SetTextAlign(dc, align);
    if (saved) RestoreDC(dc, saved);
    return static_cast<std::int16_t>(height);
  });
}
