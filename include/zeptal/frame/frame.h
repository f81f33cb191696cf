// The library module: joining a client application, unloading, and the shared data.
#pragma once

#include <zeptal/platform/types.h>
#include <zeptal/framework/afx.h>

// Links the library into the calling application's chain of resource and class sources.
ZEPTAL_EXPORT void INITZEPTAL();
// The module's exit routine; the system calls it at unload.
ZEPTAL_EXPORT std::int16_t WEP(std::int16_t exit_type);

namespace zeptal {

// The library's one data instance, seen by every client application.
struct SharedData {
  AFX_EXTENSION_MODULE extension_module;
  UINT qor_ask_drop_message;
  UINT tab_dialog_message;
  COLORREF button_face;
  COLORREF button_highlight;
  COLORREF button_shadow;
  COLORREF window_frame;
  DWORD keyboard_hook;
  // The system button procedure that the tab dialogs' focus buttons hand messages on to.
  WNDPROC tab_button_proc;
  char window_text[80];
  std::int16_t crt_errno;
};

ZEPTAL_EXPORT const SharedData& GetSharedData();
// The instance handle the system gave the module at load; 0 while it is not loaded.
ZEPTAL_EXPORT HINSTANCE GetZeptalInstance();

// The library's own memory entry points: every object it creates lives on the client's heap.
ZEPTAL_EXPORT void* LibraryAlloc(std::size_t size);
ZEPTAL_EXPORT void LibraryFree(void* block);

}  // namespace zeptal

// Gives a class the library's allocation entry points.
#define ZEPTAL_DECLARE_ALLOCATION()                              \
  static void* operator new(std::size_t size) {                  \
    return ::zeptal::LibraryAlloc(size);                         \
  }                                                              \
  static void operator delete(void* block) {                     \
    ::zeptal::LibraryFree(block);                                \
  }                                                              \
  static void* operator new(std::size_t, void* where) noexcept { \
    return where;                                                \
  }                                                              \
  static void operator delete(void*, void*) noexcept {}
