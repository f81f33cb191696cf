// The system profile (WIN.INI): sections of keys, read as Windows reads them.
#pragma once

#include <zeptal/platform/types.h>

ZEPTAL_EXPORT UINT GetProfileInt(LPCSTR section, LPCSTR key, std::int16_t default_value);
ZEPTAL_EXPORT std::int16_t GetProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value,
                                            LPSTR buffer, std::int16_t size);
ZEPTAL_EXPORT BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
