// CTime: a point in time as the framework's 32-bit count of seconds since 1 January 1970
// (UTC), with local calendar fields by the C library's time zone rules (TZ honoured).
// CTimeSpan: a difference of two times in seconds.
#pragma once

#include <compare>
#include <cstdint>
#include <ctime>

#include <zeptal/platform/types.h>
#include <zeptal/framework/string.h>

// The framework's time value: 32-bit, as the 16-bit system's run-time library had it.
using AFX_TIME = std::int32_t;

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
  // Local time; the daylight-saving state is found by the time zone rules. A date that
  // cannot be represented gives the value -1.
  CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
  CTime(const CTime&) = default;
  CTime& operator=(const CTime&) = default;
  const CTime& operator=(AFX_TIME time) {
    m_time = time;
    return *this;
  }

  static CTime GetCurrentTime();
  AFX_TIME GetTime() const { return m_time; }

  // Broken-down local (UTC) time into *ptm, or into a buffer of the calling thread when ptm
  // is null (valid until its next call); null when the value cannot be converted.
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

  CTimeSpan operator-(CTime other) const { return CTimeSpan(m_time - other.m_time); }
  CTime operator+(CTimeSpan span) const { return CTime(m_time + span.GetTotalSeconds()); }
  CTime operator-(CTimeSpan span) const { return CTime(m_time - span.GetTotalSeconds()); }
  const CTime& operator+=(CTimeSpan span) {
    m_time += span.GetTotalSeconds();
    return *this;
  }
  const CTime& operator-=(CTimeSpan span) {
    m_time -= span.GetTotalSeconds();
    return *this;
  }
  auto operator<=>(const CTime&) const = default;
  bool operator==(const CTime&) const = default;

 private:
  AFX_TIME m_time = 0;
};

// Archive form: the time value as a DWORD.
ZEPTAL_EXPORT CArchive& operator<<(CArchive& ar, CTime time);
ZEPTAL_EXPORT CArchive& operator>>(CArchive& ar, CTime& time);
