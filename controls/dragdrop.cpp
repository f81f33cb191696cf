// The drag-and-drop record and its accessors. The record is the whole content of the library's
// drag-and-drop data segment; one instance serves every client of the library.
#include <zeptal/controls/dragdrop.h>

#include "controls/dragdrop_segment.h"

namespace {

// Keeps the state of a drag in one static record that the free functions below read and write. A
// source begins with INITDDSTRUCT, fills in its window, id and start point, and then reports its
// steps through SETDDCLIENTHWND and SETDDCURPOINT, which keep the former value beside the new one.
DRAGDROPSTRUCT g_record{};

constexpr POINT kNoPoint{-1, -1};

}  // namespace

namespace zeptal {

void ResetDragDropSegment() {
  g_record = DRAGDROPSTRUCT{};
}

}  // namespace zeptal

void INITDDSTRUCT() {
  g_record = DRAGDROPSTRUCT{};
  g_record.ptStart = kNoPoint;
  g_record.ptPrev = kNoPoint;
  g_record.ptCur = kNoPoint;
}

void SETDDSERVERHWND(HWND hwnd) {
  g_record.hwndServer = hwnd;
}
void SETDDSERVERID(std::int16_t id) {
  g_record.nServerID = id;
}
void SETDDSTARTPOINT(POINT pt) {
  g_record.ptStart = pt;
}
void SETDDCLIENTOLDHWND(HWND hwnd) {
  g_record.hwndClientOld = hwnd;
}
void SETDDCLIENTNEWHWND(HWND hwnd) {
  g_record.hwndClient = hwnd;
}

// The shift must come before the store: after A and then B, the old window is B's predecessor A.
// Passing the same window twice makes both fields equal.
void SETDDCLIENTHWND(HWND hwnd) {
  g_record.hwndClientOld = g_record.hwndClient;
  g_record.hwndClient = hwnd;
}

// The first call after INITDDSTRUCT leaves (-1, -1) as the previous point.
void SETDDCURPOINT(POINT pt) {
  g_record.ptPrev = g_record.ptCur;
  g_record.ptCur = pt;
}

void SETDDOBJECT(CObject* object) {
  g_record.pObject = object;
}
void SETDDOBJECTID(std::int16_t id) {
  g_record.nObjectID = id;
}
void SETDDWORD(WORD value) {
  g_record.wData = value;
}
void SETDDLONG(LONG value) {
  g_record.lData = value;
}

void SETDDFLAG(WORD bits, std::int16_t set) {
  if (set != 0) {
    g_record.wDDFlags = static_cast<WORD>(g_record.wDDFlags | bits);
  } else {
    g_record.wDDFlags = static_cast<WORD>(g_record.wDDFlags & ~bits);
  }
}

// Hands out the live record, so writes through the pointer skip the shifting done by the setters.
DRAGDROPSTRUCT* GETDDSTRUCT() {
  return &g_record;
}

HWND GETDDSERVERHWND() {
  return g_record.hwndServer;
}
std::int16_t GETDDSERVERID() {
  return g_record.nServerID;
}
POINT GETDDSTARTPOINT() {
  return g_record.ptStart;
}
HWND GETDDCLIENTOLDHWND() {
  return g_record.hwndClientOld;
}
HWND GETDDCLIENTHWND() {
  return g_record.hwndClient;
}
POINT GETDDPREVPOINT() {
  return g_record.ptPrev;
}
POINT GETDDENDPOINT() {
  return g_record.ptCur;
}
CObject* GETDDOBJECT() {
  return g_record.pObject;
}
std::int16_t GETDDOBJECTID() {
  return g_record.nObjectID;
}
WORD GETDDWORD() {
  return g_record.wData;
}
LONG GETDDLONG() {
  return g_record.lData;
}

// Gives the masked bits, not 0 or 1; test the result against zero.
std::int16_t GETDDFLAG(WORD mask) {
  return static_cast<std::int16_t>(g_record.wDDFlags & mask);
}
