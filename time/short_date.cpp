// The short date: a numeric picture with one day, one month and one year field.
#include <zeptal/time/exttime.h>

#include <string>
#include <vector>

#include "time/intl_settings.h"

namespace {

enum class Field { kDay, kMonth, kYear };

// One piece of the parsed picture: literal text, or a field with its least number of digits.
struct Piece {
  std::string literal;
  Field field = Field::kDay;
  int min_digits = 0;  // 0 for a literal piece
};

struct ShortPicture {
  std::vector<Piece> pieces;
  std::vector<Field> order;
  bool error = false;
};

// Letters from at on that belong to the same run.
int RunLength(const CString& picture, int at, bool (*same)(char)) {
  int n = 0;
  while (at + n < picture.GetLength() && same(picture[at + n])) ++n;
  return n;
}

void AddField(ShortPicture& p, Field field, int min_digits) {
  p.pieces.push_back(Piece{{}, field, min_digits});
  p.order.push_back(field);
}

void AddLiteral(ShortPicture& p, char c) {
  if (p.pieces.empty() || p.pieces.back().min_digits != 0) p.pieces.push_back(Piece{});
  p.pieces.back().literal += c;
}

ShortPicture Parse(const CString& picture) {
  ShortPicture p;
  int i = 0;
  while (i < picture.GetLength()) {
    const char c = picture[i];
    if (c == 'd') {
      const int n = RunLength(picture, i, [](char ch) { return ch == 'd'; });
      // A third letter would start a second day field.
      if (n > 2) p.error = true;
      AddField(p, Field::kDay, n >= 2 ? 2 : 1);
      i += n;
    } else if (c == 'M' || c == 'm') {
      const int n = RunLength(picture, i, [](char ch) { return ch == 'M' || ch == 'm'; });
      if (n > 2) p.error = true;
      AddField(p, Field::kMonth, n >= 2 ? 2 : 1);
      i += n;
    } else if (c == 'y') {
      const int n = RunLength(picture, i, [](char ch) { return ch == 'y'; });
      // Only "yy" and "yyyy" are year fields; beyond four a second year field begins.
      if (n != 2 && n != 4) p.error = true;
      AddField(p, Field::kYear, n == 4 ? 4 : 2);
      i += n;
    } else {
      AddLiteral(p, c);
      ++i;
    }
  }
  return p;
}

bool UsableOrder(const std::vector<Field>& order) {
  using F = Field;
  return order == std::vector<F>{F::kDay, F::kMonth, F::kYear} ||
         order == std::vector<F>{F::kMonth, F::kDay, F::kYear} ||
         order == std::vector<F>{F::kYear, F::kMonth, F::kDay};
}

}  // namespace

std::int16_t CExtTime::FORMATDATE(CString& out) {
  using namespace zeptal::intl;
  const ShortPicture picture = Parse(ReadText("sShortDate", "MM/dd/yy", kShortDateRoom));
  if (picture.error || !UsableOrder(picture.order)) return 0;

  std::tm fields;
  if (!LocalFields(*this, fields)) return 0;  // no moment has no date
  const int year = fields.tm_year + 1900;
  CString text;
  for (const Piece& piece : picture.pieces) {
    if (piece.min_digits == 0) {
      text += piece.literal.c_str();
      continue;
    }
    switch (piece.field) {
      case Field::kDay:
        AppendNumber(text, fields.tm_mday, piece.min_digits);
        break;
      case Field::kMonth:
        AppendNumber(text, fields.tm_mon + 1, piece.min_digits);
        break;
      case Field::kYear:
        // "yy" is the year within its century; "yyyy" the full year.
        AppendNumber(text, piece.min_digits == 4 ? year : (year % 100 + 100) % 100,
                     piece.min_digits);
        break;
    }
  }
  out = text;
  return 1;
}
