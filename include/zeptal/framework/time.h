// CTime: a point in time as the framework's 32-bit count of seconds since 1 January 1970
// (UTC), read as unsigned, with local calendar fields by the C library's time zone rules (TZ
// honoured). It holds every moment from 1 January 1970 00:00:00 to 7 February 2106 06:28:14
// UTC; the one value left over, AFX_TIME_INVALID, stands for a date outside that range.
// CTimeSpan: a difference of two times in seconds.
#pragma once

#include <compare>
#include <cstdint>
#include <ctime>

#include <zeptal/platform/types.h>
#include <zeptal/framework/string.h>

// The framework's time value: 32-bit, as the 16-bit system's run-time library had it. That
// library knew no moment before 1970, so the value is unsigned and runs on past 2038.
using AFX_TIME = std::uint32_t;
// No moment: what the C library's conversions answer on failure, (time_t)-1 in 32 bits.
inline constexpr AFX_TIME AFX_TIME_INVALID = 0xFFFFFFFF;

class CArchive;

class ZEPTAL_EXPORT CTimeSpan {
 public:
  CTimeSpan() = default;
  CTimeSpan(LONG lSeconds) : m_timeSpan(lSeconds) {}
  CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
      : m_timeSpan(((lDays * 24 + nHours) * 60 + nMins) * 60 + nSecs) {}

  LONG GetDays() const { return m_timeSpan / (24 * 3600); }
  LONG GetTotalHours() const { return m_timeSpan / 3600; }
  int GetHours() const { return static_cast<int>(GetTotalHours() - GetDays() * 24); }
  LONG GetTotalMinutes() const { return m_timeSpan / 60; }
  int GetMinutes() const { return static_cast<int>(GetTotalMinutes() - GetTotalHours() * 60); }
  LONG GetTotalSeconds() const { return m_timeSpan; }
  int GetSeconds() const { return static_cast<int>(GetTotalSeconds() - GetTotalMinutes() * 60); }

  CTimeSpan operator-(CTimeSpan other) const { return CTimeSpan(m_timeSpan - other.m_timeSpan); }
  CTimeSpan operator+(CTimeSpan other) const { return CTimeSpan(m_timeSpan + other.m_timeSpan); }
  const CTimeSpan& operator+=(CTimeSpan other) {
    m_timeSpan += other.m_timeSpan;
    return *this;
  }
  const CTimeSpan& operator-=(CTimeSpan other) {
    m_timeSpan -= other.m_timeSpan;
    return *this;
  }
  auto operator<=>(const CTimeSpan&) const = default;

 private:
  LONG m_timeSpan = 0;
};

class ZEPTAL_EXPORT CTime {
 public:
  CTime() = default;
  CTime(AFX_TIME time) : m_time(time) {}
  // Local time; the daylight-saving state is found by the time zone rules. A date outside
  // the range of the time value gives AFX_TIME_INVALID.
  CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
  CTime(const CTime&) = default;
  CTime& operator=(const CTime&) = default;
  const CTime& operator=(AFX_TIME time) {
    m_time = time;
    return *this;
  }

  static CTime GetCurrentTime();
  // AFX_TIME_INVALID when the time is no moment.
  AFX_TIME GetTime() const { return m_time; }
  bool IsValid() const { return m_time != AFX_TIME_INVALID; }

  // Broken-down local (UTC) time into *ptm, or into a buffer of the calling thread when ptm
  // is null (valid until its next call); null for AFX_TIME_INVALID. The fields below are 0
  // then, and the formats give an empty text.
  struct tm* GetLocalTm(struct tm* ptm = nullptr) const;
  struct tm* GetGmtTm(struct tm* ptm = nullptr) const;

  int GetYear() const;
  int GetMonth() const;  // 1-12
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday to 7 = Saturday

  // strftime of the local (UTC) time.
  CString Format(LPCSTR pFormat) const;
  CString FormatGmt(LPCSTR pFormat) const;

  // The difference as a 32-bit count, as the framework computed it.
  CTimeSpan operator-(CTime other) const {
    return CTimeSpan(static_cast<LONG>(static_cast<std::int64_t>(m_time) - other.m_time));
  }
  // A sum outside the range, or one from no moment, is no moment.
  CTime operator+(CTimeSpan span) const { return CTime(Offset(m_time, span.GetTotalSeconds())); }
  CTime operator-(CTimeSpan span) const {
    return CTime(Offset(m_time, -static_cast<std::int64_t>(span.GetTotalSeconds())));
  }
  const CTime& operator+=(CTimeSpan span) { return *this = *this + span; }
  const CTime& operator-=(CTimeSpan span) { return *this = *this - span; }
  auto operator<=>(const CTime&) const = default;
  bool operator==(const CTime&) const = default;

 private:
  static AFX_TIME Offset(AFX_TIME time, std::int64_t seconds) {
    if (time == AFX_TIME_INVALID) return AFX_TIME_INVALID;
    const std::int64_t sum = static_cast<std::int64_t>(time) + seconds;
    return sum < 0 || sum >= AFX_TIME_INVALID ? AFX_TIME_INVALID : static_cast<AFX_TIME>(sum);
  }

  AFX_TIME m_time = 0;
};

// Archive form: the time value as a DWORD.
ZEPTAL_EXPORT CArchive& operator<<(CArchive& ar, CTime time);
ZEPTAL_EXPORT CArchive& operator>>(CArchive& ar, CTime& time);
