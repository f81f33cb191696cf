// Modules, instances and their resources, declared by each module in C++ tables.
#pragma once

#include <zeptal/platform/types.h>

// Resource types.
inline constexpr WORD RT_CURSOR = 1;
inline constexpr WORD RT_BITMAP = 2;
inline constexpr WORD RT_ICON = 3;
inline constexpr WORD RT_MENU = 4;
inline constexpr WORD RT_DIALOG = 5;
inline constexpr WORD RT_STRING = 6;
inline constexpr WORD RT_GROUP_CURSOR = 12;

inline LPCSTR MAKEINTRESOURCE(WORD id) {
  return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCSTR name) {
  return reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF;
}

namespace zeptal {

// One resource of a module image: a type, an id and its bytes (for strings: the text). A
// resource may be known by a name instead of its id (FindResource with that name,
// whatever its case).
struct ResourceEntry {
  WORD type;
  WORD id;
  const void* data;
  DWORD size;
  const char* name = nullptr;
};

// What a module declares of itself; the system makes instances from it.
struct ModuleImage {
  const char* name;  // module name, e.g. "ZEPTAL"
  WORD heap_size;    // local heap of its data segment
  // Load routine: instance, data segment, heap size, command line; 0 fails the load.
  std::int16_t (*load)(HINSTANCE instance, WORD data_segment, WORD heap_size, LPCSTR cmd_line);
  // Exit routine, called at unload with the exit type.
  std::int16_t (*wep)(std::int16_t exit_type);
  const ResourceEntry* resources;
  std::size_t resource_count;
};

// Makes a module image known to every system of the process (a library does it as it is
// mapped in, from a static initialiser).
ZEPTAL_EXPORT void RegisterModuleImage(const ModuleImage* image);

}  // namespace zeptal

inline constexpr std::int16_t WEP_SYSTEM_EXIT = 1;
inline constexpr std::int16_t WEP_FREE_DLL = 0;

// An instance handle of 32 or more; below 32 an error code (2: not found, 8: no memory,
// 20: the load routine failed).
ZEPTAL_EXPORT HINSTANCE LoadLibrary(LPCSTR name);
ZEPTAL_EXPORT void FreeLibrary(HINSTANCE instance);
ZEPTAL_EXPORT HMODULE GetModuleHandle(LPCSTR name);
ZEPTAL_EXPORT std::int16_t GetModuleUsage(HINSTANCE instance);
ZEPTAL_EXPORT std::int16_t GetModuleFileName(HINSTANCE instance, LPSTR buffer, std::int16_t size);

ZEPTAL_EXPORT HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type);
ZEPTAL_EXPORT HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource);
ZEPTAL_EXPORT void* LockResource(HGLOBAL resource);
ZEPTAL_EXPORT BOOL FreeResource(HGLOBAL resource);
ZEPTAL_EXPORT DWORD SizeofResource(HINSTANCE instance, HRSRC resource);

namespace zeptal {
// The bytes of a resource without a handle round trip; null when absent.
ZEPTAL_EXPORT const ResourceEntry* FindModuleResource(HINSTANCE instance, WORD type, WORD id);
}  // namespace zeptal
