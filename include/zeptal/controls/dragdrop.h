// The one drag-and-drop record shared by a drag source and its drop targets, and its accessors.
// Clients may read and write the record directly through GETDDSTRUCT, so the field order and
// widths below are part of the library's interface: no gaps, 16-bit handles and integers.
#pragma once

#include <cstdint>

#include <zeptal/export.h>
#include <zeptal/platform/types.h>

class CObject;

#pragma pack(push, 1)
struct DRAGDROPSTRUCT {
  HWND hwndServer;         // window that started the drag (the source)
  std::int16_t nServerID;  // kind of source, chosen by the source; targets accept by it
  POINT ptStart;           // where the drag began (source's client coordinates)
  HWND hwndClientOld;      // window under the cursor at the step before the latest one
  HWND hwndClient;         // window under the cursor at the latest step; 0 for none
  POINT ptPrev;            // cursor position of the step before the latest one
  POINT ptCur;             // cursor position of the latest step; the end point at the drop
  CObject* pObject;        // dragged object, borrowed from the client that stored it
  std::int16_t nObjectID;  // client-defined identifier of the dragged data
  WORD wData;              // client-defined value
  LONG lData;              // client-defined value
  WORD wDDFlags;           // DDF_* bits; bits above DDF_MOVE belong to the clients
};
#pragma pack(pop)

// The user asked for a move instead of a copy.
inline constexpr WORD DDF_MOVE = 0x0001;

// Resets the record for a new drag: handles, ids, data and flags 0, no object, points (-1, -1).
ZEPTAL_EXPORT void INITDDSTRUCT();

ZEPTAL_EXPORT void SETDDSERVERHWND(HWND hwnd);
ZEPTAL_EXPORT void SETDDSERVERID(std::int16_t id);
ZEPTAL_EXPORT void SETDDSTARTPOINT(POINT pt);
// Set one client field each, without shifting the other.
ZEPTAL_EXPORT void SETDDCLIENTOLDHWND(HWND hwnd);
ZEPTAL_EXPORT void SETDDCLIENTNEWHWND(HWND hwnd);
// Shifting setters: the current value moves to the previous field first.
ZEPTAL_EXPORT void SETDDCLIENTHWND(HWND hwnd);
ZEPTAL_EXPORT void SETDDCURPOINT(POINT pt);
ZEPTAL_EXPORT void SETDDOBJECT(CObject* object);
ZEPTAL_EXPORT void SETDDOBJECTID(std::int16_t id);
ZEPTAL_EXPORT void SETDDWORD(WORD value);
ZEPTAL_EXPORT void SETDDLONG(LONG value);
// set != 0: turns the given bits on; set == 0: turns only the given bits off.
ZEPTAL_EXPORT void SETDDFLAG(WORD bits, std::int16_t set);

// The record itself, for direct reading and writing.
ZEPTAL_EXPORT DRAGDROPSTRUCT* GETDDSTRUCT();

ZEPTAL_EXPORT HWND GETDDSERVERHWND();
ZEPTAL_EXPORT std::int16_t GETDDSERVERID();
ZEPTAL_EXPORT POINT GETDDSTARTPOINT();
ZEPTAL_EXPORT HWND GETDDCLIENTOLDHWND();
ZEPTAL_EXPORT HWND GETDDCLIENTHWND();
ZEPTAL_EXPORT POINT GETDDPREVPOINT();
// The latest cursor position (what SETDDCURPOINT wrote).
ZEPTAL_EXPORT POINT GETDDENDPOINT();
ZEPTAL_EXPORT CObject* GETDDOBJECT();
ZEPTAL_EXPORT std::int16_t GETDDOBJECTID();
ZEPTAL_EXPORT WORD GETDDWORD();
ZEPTAL_EXPORT LONG GETDDLONG();
// The masked bits themselves (not normalised to 0 or 1).
ZEPTAL_EXPORT std::int16_t GETDDFLAG(WORD mask);
