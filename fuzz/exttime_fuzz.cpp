// Fuzz target: "intl" settings, pictures and a time value from the input, written to a fresh
// profile; then all five CExtTime texts, each checked against the texts that the settings ask
// for (worked out here from the format rules) and against the results that never fail.
//
// Input: fields separated by '\n', in this order:
//   iTime, iTLZero, sTime, s1159, s2359, sShortDate, sLongDate   (profile values)
//   separator of the combined texts                              (default one blank)
//   time value, decimal, taken modulo 2^32                       (default 5 March 1995 14:05:09)
//   seconds flag, decimal                                        (default 0)
// A field that is missing, or that is the single byte 0x7F, leaves its key out of the profile
// (or takes its default). '\r' and NUL bytes are dropped; every field is cut to 64 bytes.
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include <zeptal/platform/kernel/profile.h>
#include <zeptal/time/exttime.h>

#include "fuzz_support.h"

namespace {

constexpr std::size_t kMaxField = 64;
constexpr char kAbsent = 0x7F;
constexpr AFX_TIME kDefaultTime = 794412309;  // 5 March 1995 14:05:09 UTC
const char* const kKeys[] = {"iTime", "iTLZero",    "sTime",    "s1159",
                             "s2359", "sShortDate", "sLongDate"};
const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                             "Thursday", "Friday", "Saturday"};

struct Input {
  std::vector<std::string> values;  // one per key
  std::vector<bool> present;
  std::string separator = " ";
  AFX_TIME time = kDefaultTime;
  std::int16_t seconds = 0;
};

Input Parse(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < size; ++i) {
    char c = static_cast<char>(data[i]);
    if (c == '\n') {
      fields.emplace_back();
    } else if (c != '\r' && c != '\0' && fields.back().size() < kMaxField) {
      fields.back() += c;
    }
  }
  auto given = [&](std::size_t i) {
    return i < fields.size() && !(fields[i].size() == 1 && fields[i][0] == kAbsent);
  };
  Input in;
  for (std::size_t i = 0; i < std::size(kKeys); ++i) {
    in.present.push_back(given(i));
    in.values.push_back(given(i) ? fields[i] : std::string());
  }
  if (given(7)) in.separator = fields[7];
  if (given(8))
    in.time = static_cast<AFX_TIME>(
        static_cast<std::uint32_t>(std::strtoll(fields[8].c_str(), nullptr, 10)));
  if (given(9)) in.seconds = static_cast<std::int16_t>(std::strtol(fields[9].c_str(), nullptr, 10));
  return in;
}

// The settings given, as the profile's file. These are the bytes that WriteProfileString
// makes of them, key by key, in a fresh profile; written in one go, since seven loads and
// replaces of the file cost more than everything else an input does.
void WriteSettings(const Input& in) {
  std::string text;
  for (std::size_t i = 0; i < std::size(kKeys); ++i) {
    if (!in.present[i]) continue;
    if (text.empty()) text = "[intl]\r\n";
    text += std::string(kKeys[i]) + "=" + in.values[i] + "\r\n";
  }
  if (text.empty()) return;
  FUZZ_CHECK(zeptal::fuzz::WriteFileBytes(zeptal::System::Current()->ProfilePath(), text.data(),
                                          text.size()));
}

// The settings as the profile gives them back, each text cut to its room.
struct Settings {
  bool clock24;
  bool lead_zero;
  std::string separator, am, pm, short_picture, long_picture;
};

std::string Text(LPCSTR key, LPCSTR fallback, int room) {
  char buffer[64];
  GetProfileString("intl", key, fallback, buffer, static_cast<std::int16_t>(room + 1));
  return buffer;
}

Settings Read() {
  Settings s;
  s.clock24 = GetProfileInt("intl", "iTime", 0) != 0;
  s.lead_zero = GetProfileInt("intl", "iTLZero", 0) != 0;
  s.separator = Text("sTime", ":", 1);
  s.am = Text("s1159", "AM", 8);
  s.pm = Text("s2359", "PM", 8);
  s.short_picture = Text("sShortDate", "MM/dd/yy", 10);
  s.long_picture = Text("sLongDate", "dddd, MMMM dd, yyyy", 29);
  return s;
}

std::string Number(int value, int digits) {
  std::string s = std::to_string(value);
  while (static_cast<int>(s.size()) < digits) s.insert(s.begin(), '0');
  return s;
}

// The time of day. On the 12-hour clock the hour 0 shows as 0, or as 12 when
// `midnight_as_12`; either is accepted.
std::string TimeOfDay(const Settings& s, const std::tm& t, bool seconds, bool midnight_as_12) {
  int hour = t.tm_hour;
  if (!s.clock24 && hour >= 13) hour -= 12;
  if (!s.clock24 && hour == 0 && midnight_as_12) hour = 12;
  std::string text = Number(hour, s.lead_zero ? 2 : 1) + s.separator + Number(t.tm_min, 2);
  if (seconds) text += s.separator + Number(t.tm_sec, 2);
  if (!s.clock24) {
    const std::string& designator = t.tm_hour < 12 ? s.am : s.pm;
    if (!designator.empty()) text += " " + designator;
  }
  return text;
}

bool IsMonthLetter(char c) {
  return c == 'M' || c == 'm';
}

// How "yy" shows a year: as the year less 1900 (2003 gives 103), or as its last two digits
// (2003 gives 03). Either is accepted.
enum class Yy { kLess1900, kTwoDigits };

std::string ShortYear(const std::tm& t, Yy yy) {
  return Number(yy == Yy::kLess1900 ? t.tm_year : (t.tm_year + 1900) % 100, 2);
}

// The short date, or false when the picture cannot be used. A backslash shows once or twice
// (either is allowed), so `doubled` picks which.
bool ShortDate(const std::string& picture, const std::tm& t, bool doubled, Yy yy,
               std::string& text) {
  std::string kinds;
  text.clear();
  for (std::size_t i = 0; i < picture.size();) {
    char c = picture[i];
    char kind = c == 'd' ? 'd' : IsMonthLetter(c) ? 'M' : c == 'y' ? 'y' : 0;
    if (!kind) {
      text += c;
      if (c == '\\' && doubled) text += c;
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < picture.size() && (kind == 'M' ? IsMonthLetter(picture[j]) : picture[j] == c)) ++j;
    std::size_t run = j - i;
    i = j;
    kinds += kind;
    if (kind == 'd') {
      if (run > 2) return false;  // a second day field
      text += Number(t.tm_mday, static_cast<int>(run));
    } else if (kind == 'M') {
      if (run > 2) return false;  // a second month field
      text += Number(t.tm_mon + 1, static_cast<int>(run));
    } else {
      if (run != 2 && run != 4) return false;  // lone y, yyy, or a second year field
      text += run == 4 ? Number(t.tm_year + 1900, 4) : ShortYear(t, yy);
    }
  }
  return kinds == "dMy" || kinds == "Mdy" || kinds == "yMd";
}

std::string LongDate(const std::string& picture, const std::tm& t, Yy yy) {
  std::string text;
  bool quoted = false;
  for (std::size_t i = 0; i < picture.size();) {
    char c = picture[i];
    if (c == '\'') {
      quoted = !quoted;
      ++i;
      continue;
    }
    if (quoted || !(c == 'd' || IsMonthLetter(c) || c == 'y')) {
      text += c;
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < picture.size() && picture[j] == c) ++j;
    std::size_t run = j - i;
    i = j;
    if (c == 'y') {
      if (run == 2)
        text += yy == Yy::kLess1900 ? std::to_string(t.tm_year) : ShortYear(t, yy);
      else if (run == 4)
        text += std::to_string(t.tm_year + 1900);
      else
        text += std::string(run, 'y');
      continue;
    }
    bool day = c == 'd';
    std::string name = day ? kDays[t.tm_wday] : kMonths[t.tm_mon];
    int number = day ? t.tm_mday : t.tm_mon + 1;
    if (run <= 2)
      text += Number(number, static_cast<int>(run));
    else if (run == 3)
      text += name.substr(0, 3);
    else if (run == 4)
      text += name;
    else
      text += std::string(run, day ? 'd' : 'm');
  }
  return text;
}

std::string Str(const CString& s) {
  return std::string(static_cast<LPCSTR>(s), s.GetLength());
}

bool ShortDateMatches(const std::string& picture, const std::tm& t, const std::string& got,
                      bool& usable) {
  bool match = false;
  for (Yy yy : {Yy::kLess1900, Yy::kTwoDigits}) {
    for (bool doubled : {false, true}) {
      std::string want;
      usable = ShortDate(picture, t, doubled, yy, want);
      match = match || got == want;
    }
  }
  return match;
}

bool LongDateMatches(const std::string& picture, const std::tm& t, const std::string& got) {
  return got == LongDate(picture, t, Yy::kLess1900) || got == LongDate(picture, t, Yy::kTwoDigits);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Calendar fields in UTC, so that the expected texts do not depend on the machine.
  setenv("TZ", "UTC", 1);
  tzset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in = Parse(data, size);
  zeptal::fuzz::Session session;
  WriteSettings(in);
  const Settings s = Read();
  CExtTime when(in.time);
  const std::string kBefore = "(unchanged)";
  CString out;
  if (in.time == AFX_TIME_INVALID) {
    // No moment: empty texts, and no short date.
    for (auto format : {&CExtTime::FORMATALL, &CExtTime::FORMATLONGALL}) {
      out = kBefore.c_str();
      FUZZ_CHECK((when.*format)(out, in.separator.c_str(), in.seconds) == 1);
      FUZZ_CHECK(out.GetLength() == 0);
    }
    out = kBefore.c_str();
    FUZZ_CHECK(when.FORMATTIME(out, in.seconds) == 1 && out.GetLength() == 0);
    out = kBefore.c_str();
    FUZZ_CHECK(when.FORMATLONGDATE(out) == 1 && out.GetLength() == 0);
    out = kBefore.c_str();
    FUZZ_CHECK(when.FORMATDATE(out) == 0);
    FUZZ_CHECK_EQ(Str(out), kBefore);
    return 0;
  }

  std::tm t{};
  const std::time_t host_time = in.time;
  FUZZ_CHECK(gmtime_r(&host_time, &t) != nullptr);

  std::string time_text;
  for (std::int16_t seconds : {std::int16_t{0}, in.seconds}) {
    out = kBefore.c_str();
    FUZZ_CHECK(when.FORMATTIME(out, seconds) == 1);
    time_text = Str(out);
    if (time_text != TimeOfDay(s, t, seconds != 0, true))
      FUZZ_CHECK_EQ(time_text, TimeOfDay(s, t, seconds != 0, false));
  }

  out = kBefore.c_str();
  std::int16_t date_ok = when.FORMATDATE(out);
  FUZZ_CHECK(date_ok == 0 || date_ok == 1);
  std::string short_date = Str(out);
  bool usable = false;
  if (date_ok) {
    if (!ShortDateMatches(s.short_picture, t, short_date, usable)) {
      std::string want;
      ShortDate(s.short_picture, t, false, Yy::kLess1900, want);
      FUZZ_CHECK_EQ(short_date, want);
    }
    FUZZ_CHECK(usable);
  } else {
    FUZZ_CHECK_EQ(short_date, kBefore);
    std::string ignored;
    FUZZ_CHECK(!ShortDate(s.short_picture, t, false, Yy::kLess1900, ignored));
  }

  out = kBefore.c_str();
  FUZZ_CHECK(when.FORMATLONGDATE(out) == 1);
  const std::string long_date = Str(out);
  if (!LongDateMatches(s.long_picture, t, long_date))
    FUZZ_CHECK_EQ(long_date, LongDate(s.long_picture, t, Yy::kLess1900));

  out = kBefore.c_str();
  FUZZ_CHECK(when.FORMATALL(out, in.separator.c_str(), in.seconds) == 1);
  if (in.time == 0) {
    FUZZ_CHECK(out.GetLength() == 0);
  } else if (date_ok) {
    FUZZ_CHECK_EQ(Str(out), short_date + in.separator + time_text);
  } else {
    FUZZ_CHECK_EQ(Str(out), kBefore);
  }

  out = kBefore.c_str();
  FUZZ_CHECK(when.FORMATLONGALL(out, in.separator.c_str(), in.seconds) == 1);
  if (in.time == 0) {
    FUZZ_CHECK(out.GetLength() == 0);
  } else {
    FUZZ_CHECK_EQ(Str(out), long_date + in.separator + time_text);
  }

  // Nothing of a call outlives it.
  FUZZ_CHECK(session.system().OpenFiles() == 0);
  return 0;
}
