// CTime: conversions through the C library's time zone rules.
#include <zeptal/framework/time.h>

#include <cstdint>

#include <zeptal/framework/archive.h>

// Every value up to 2106 must convert on the host.
static_assert(sizeof(std::time_t) >= 8);

namespace {
// The host's time as the 32-bit value; anything it cannot hold (a failed conversion included)
// is no moment.
AFX_TIME FromHost(std::time_t t) {
  // The bound is compared in the host's wide type, so a moment too late for 32 bits is refused
  // instead of wrapping round to a small, valid-looking value. A failed mktime or time returns -1
  // and stops at the first test.
  if (t < 0 || t >= static_cast<std::time_t>(AFX_TIME_INVALID)) return AFX_TIME_INVALID;
  return static_cast<AFX_TIME>(t);
}
}  // namespace

// mktime normalises fields that are out of range, so 31 April becomes 1 May; the only values
// refused are those FromHost cannot hold.
CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
  struct tm atm {};
  atm.tm_sec = nSec;
  atm.tm_min = nMin;
  atm.tm_hour = nHour;
  atm.tm_mday = nDay;
  // struct tm counts months from 0 and years from 1900: March 2024 goes in as month 2 of year 124.
  atm.tm_mon = nMonth - 1;
  atm.tm_year = nYear - 1900;
  atm.tm_isdst = -1;  // let the rules decide
  tzset();
  m_time = FromHost(std::mktime(&atm));
}

CTime CTime::GetCurrentTime() {
  return CTime(FromHost(std::time(nullptr)));
}

// GetLocalTm and GetGmtTm share this buffer when the caller passes none, so the next such call of
// either on the same thread overwrites the earlier result.
static thread_local struct tm tmBuffer;

struct tm* CTime::GetLocalTm(struct tm* ptm) const {
  if (m_time == AFX_TIME_INVALID) return nullptr;
  if (ptm == nullptr) ptm = &tmBuffer;
  // Read TZ afresh: localtime_r need not.
  tzset();
  std::time_t t = m_time;
  return localtime_r(&t, ptm);
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const {
  if (m_time == AFX_TIME_INVALID) return nullptr;
  if (ptm == nullptr) ptm = &tmBuffer;
  std::time_t t = m_time;
  return gmtime_r(&t, ptm);
}

// An invalid time gives 0 without nAdd. For the year, month, day and weekday that cannot be a real
// value; for the hour, minute and second it also can be an ordinary one.
static int LocalField(const CTime& time, int tm::*field, int nAdd) {
  struct tm atm {};
  if (time.GetLocalTm(&atm) == nullptr) return 0;
  return atm.*field + nAdd;
}

int CTime::GetYear() const {
  return LocalField(*this, &tm::tm_year, 1900);
}
int CTime::GetMonth() const {
  return LocalField(*this, &tm::tm_mon, 1);
}
int CTime::GetDay() const {
  return LocalField(*this, &tm::tm_mday, 0);
}
int CTime::GetHour() const {
  return LocalField(*this, &tm::tm_hour, 0);
}
int CTime::GetMinute() const {
  return LocalField(*this, &tm::tm_min, 0);
}
int CTime::GetSecond() const {
  return LocalField(*this, &tm::tm_sec, 0);
}
// tm_wday counts from Sunday as 0, so Sunday is 1 here and Saturday 7.
int CTime::GetDayOfWeek() const {
  return LocalField(*this, &tm::tm_wday, 1);
}

static CString FormatTm(const struct tm* ptm, LPCSTR pFormat) {
  if (ptm == nullptr || pFormat == nullptr || *pFormat == '\0') return CString();
  char buf[512];
  // strftime returns 0 when the text and its terminator do not fit in buf, so an overlong result
  // comes out empty, not cut short.
  std::size_t n = std::strftime(buf, sizeof buf, pFormat, ptm);
  return CString(buf, static_cast<int>(n));
}

CString CTime::Format(LPCSTR pFormat) const {
  struct tm atm {};
  return FormatTm(GetLocalTm(&atm), pFormat);
}

CString CTime::FormatGmt(LPCSTR pFormat) const {
  struct tm atm {};
  return FormatTm(GetGmtTm(&atm), pFormat);
}

CArchive& operator<<(CArchive& ar, CTime time) {
  return ar << DWORD{time.GetTime()};
}

CArchive& operator>>(CArchive& ar, CTime& time) {
  DWORD dw = 0;
  ar >> dw;
  time = CTime(AFX_TIME{dw});
  return ar;
}
