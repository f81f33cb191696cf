// What the control classes' members put in a control's message and take from its answer: an
// index, a string, two words, and an item's text read into a CString.
#pragma once

#include <zeptal/framework/controls.h>

namespace zeptal::framework {

inline WPARAM Index(int i) {
  return static_cast<WPARAM>(i);
}

inline LPARAM Text(LPCSTR s) {
  return reinterpret_cast<LPARAM>(s);
}

inline LPARAM Words(int low, int high) {
  return MAKELPARAM(static_cast<WORD>(low), static_cast<WORD>(high));
}

// The item's text into the string, sized by the length the control gives first; an index that
// names no item (a negative length) leaves the string empty.
template <class Length, class Get>
void ItemText(CString& rString, Length length, Get get) {
  int n = length();
  if (n < 0) {
    rString.Empty();
    return;
  }
  get(rString.GetBufferSetLength(n));
  rString.ReleaseBuffer();
}

}  // namespace zeptal::framework
