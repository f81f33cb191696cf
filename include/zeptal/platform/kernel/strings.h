// Character and string helpers of the Windows ANSI code page.
#pragma once

#include <zeptal/platform/types.h>

ZEPTAL_EXPORT LPSTR AnsiLower(LPSTR text);
ZEPTAL_EXPORT LPSTR AnsiUpper(LPSTR text);
ZEPTAL_EXPORT UINT AnsiLowerBuff(LPSTR text, UINT length);
ZEPTAL_EXPORT UINT AnsiUpperBuff(LPSTR text, UINT length);
ZEPTAL_EXPORT LPSTR AnsiNext(LPCSTR current);
ZEPTAL_EXPORT LPSTR AnsiPrev(LPCSTR start, LPCSTR current);
ZEPTAL_EXPORT BOOL IsCharAlpha(char c);
ZEPTAL_EXPORT BOOL IsCharAlphaNumeric(char c);
ZEPTAL_EXPORT BOOL IsCharUpper(char c);
ZEPTAL_EXPORT BOOL IsCharLower(char c);
ZEPTAL_EXPORT char AnsiLowerChar(char c);
ZEPTAL_EXPORT char AnsiUpperChar(char c);

ZEPTAL_EXPORT std::int16_t lstrlen(LPCSTR text);
ZEPTAL_EXPORT LPSTR lstrcpy(LPSTR dest, LPCSTR src);
ZEPTAL_EXPORT LPSTR lstrcpyn(LPSTR dest, LPCSTR src, std::int16_t size);
ZEPTAL_EXPORT LPSTR lstrcat(LPSTR dest, LPCSTR src);
ZEPTAL_EXPORT std::int16_t lstrcmp(LPCSTR a, LPCSTR b);
ZEPTAL_EXPORT std::int16_t lstrcmpi(LPCSTR a, LPCSTR b);

// Windows' own formatter: %[-][#][0][width][.precision][l](d|i|u|x|X|s|c), %% ; at most 1024
// characters are written. Integers are taken as int (or long with l) from the arguments.
ZEPTAL_EXPORT std::int16_t wsprintf(LPSTR out, LPCSTR format, ...);
