// Modules: images known to the process, instances loaded into a system, and their resources.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include <zeptal/platform/kernel/api_boundary.h>
#include <zeptal/platform/kernel/scope_guard.h>

#include "system_state.h"

namespace zeptal {

namespace {
// Built on first use, so an image can be registered during static initialisation in any order. The
// list holds pointers, so an image must outlive its use here, and it is shared by all systems in
// the process.
std::vector<const ModuleImage*>& Images() {
  static std::vector<const ModuleImage*> images;
  return images;
}

// "C:\\WIN\\ZEPTAL.DLL", "zeptal.dll" and "ZEPTAL" all name module ZEPTAL.
std::string ModuleKey(const char* name) {
  std::string s = name ? name : "";
  // The path goes before the extension, so that a dot in a directory name cannot cut the name
  // short. Only the last dot counts: "A.B.DLL" gives "A.B".
  auto slash = s.find_last_of("/\\:");
  if (slash != std::string::npos) s = s.substr(slash + 1);
  auto dot = s.rfind('.');
  if (dot != std::string::npos) s = s.substr(0, dot);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The pointer stays good while other modules come and go, since the list owns each module through
// a pointer; it ends with the module's own Unload.
LoadedModule* FindLoaded(HINSTANCE instance) {
  System::State* s = CurrentState();
  if (!s) return nullptr;
  for (auto& m : s->modules)
    if (m->instance == instance) return m.get();
  return nullptr;
}

LoadedModule* FindLoadedByName(const std::string& key) {
  System::State* s = CurrentState();
  if (!s) return nullptr;
  for (auto& m : s->modules)
    if (ModuleKey(m->image->name) == key) return m.get();
  return nullptr;
}

void Unload(LoadedModule* m, std::int16_t exit_type) {
  System::State* s = CurrentState();
  // The exit routine runs first, while the module is still listed and its handles and data segment
  // still exist.
  if (m->image->wep) m->image->wep(exit_type);
  // Both kinds of resource handle go with the module: those from FindResource, recorded in
  // `found`, and those from LoadResource, picked out by instance below.
  for (auto& [key, h] : m->found) {
    s->resources.erase(h);
    ReleaseHandle(h);
  }
  for (auto it = s->resource_data.begin(); it != s->resource_data.end();) {
    if (it->second.instance == m->instance) {
      ReleaseHandle(it->first);
      it = s->resource_data.erase(it);
    } else {
      ++it;
    }
  }
  GlobalFree(m->data_segment);
  ReleaseHandle(m->instance);
  auto& list = s->modules;
  // This destroys the module, so it comes last, and callers must not use `m` afterwards.
  list.erase(std::remove_if(list.begin(), list.end(), [m](auto& p) { return p.get() == m; }),
             list.end());
}
}  // namespace

void RegisterModuleImage(const ModuleImage* image) {
  if (!image) return;
  auto& images = Images();
  // Registering the same image again changes nothing; the pointers are compared, not the names.
  if (std::find(images.begin(), images.end(), image) == images.end()) images.push_back(image);
}

// Unloads from the end of the list, so the latest loaded goes first, whatever the usage counts
// say. A system must be current.
void FreeAllModules() {
  System::State* s = CurrentState();
  while (!s->modules.empty()) Unload(s->modules.back().get(), WEP_SYSTEM_EXIT);
}

// Searches by number and returns the image's own table entry, without making a handle.
const ResourceEntry* FindModuleResource(HINSTANCE instance, WORD type, WORD id) {
  LoadedModule* m = FindLoaded(instance);
  if (!m || !m->image->resources) return nullptr;
  for (std::size_t i = 0; i < m->image->resource_count; ++i) {
    const ResourceEntry& e = m->image->resources[i];
    if (e.type == type && e.id == id) return &e;
  }
  return nullptr;
}

}  // namespace zeptal

using zeptal::CurrentState;

// The error answer for memory that ran out, as Windows gives it.
constexpr HINSTANCE kOutOfMemory = HINSTANCE(8);

// Errors come back as small values (2, 8, 20). They cannot be mistaken for an instance, because
// NewHandle gives out nothing below 0x100.
HINSTANCE LoadLibrary(LPCSTR name) {
  return zeptal::GuardedCall(kOutOfMemory, [&]() -> HINSTANCE {
    zeptal::System::State* s = CurrentState();
    if (!s) return 0;
    std::string key = zeptal::ModuleKey(name);
    if (zeptal::LoadedModule* m = zeptal::FindLoadedByName(key)) {
      // A module already loaded is only counted again; its start-up routine does not run a second
      // time.
      ++m->usage;
      return m->instance;
    }
    const zeptal::ModuleImage* image = nullptr;
    // The search does not stop at a match, so of several images with the same key the last
    // registered is used.
    for (const zeptal::ModuleImage* i : zeptal::Images())
      if (zeptal::ModuleKey(i->name) == key) image = i;
    if (!image) return HINSTANCE(2);
    auto m = std::make_unique<zeptal::LoadedModule>();
    m->image = image;
    m->usage = 1;
    m->data_segment = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, 16);
    if (!m->data_segment) return kOutOfMemory;
    m->instance = HINSTANCE(zeptal::NewHandle(zeptal::HandleKind::kModule));
    if (!m->instance) {
      GlobalFree(m->data_segment);
      return kOutOfMemory;
    }
    // `m` is moved into the list below, but the module itself stays where it is, so `raw` remains
    // good.
    zeptal::LoadedModule* raw = m.get();
    {
      // Covers only the push_back. Once this block ends the guard is gone, and a failed start-up
      // has to undo the steps itself.
      zeptal::ScopeFail unlisted([&] {
        GlobalFree(raw->data_segment);
        zeptal::ReleaseHandle(raw->instance);
      });
      s->modules.push_back(std::move(m));
    }
    // The module is listed before its start-up routine runs, so calls that the routine makes with
    // its own instance can find it.
    if (image->load &&
        !image->load(raw->instance, raw->data_segment.Value(), image->heap_size, "")) {
      // A failed start-up leaves nothing behind, and its exit routine is not called.
      GlobalFree(raw->data_segment);
      zeptal::ReleaseHandle(raw->instance);
      s->modules.pop_back();
      return HINSTANCE(20);
    }
    return raw->instance;
  });
}

// Two loads need two frees: the usage goes from 2 to 1, then to 0, which unloads the module. An
// unknown instance is ignored.
void FreeLibrary(HINSTANCE instance) {
  zeptal::LoadedModule* m = zeptal::FindLoaded(instance);
  if (!m) return;
  if (--m->usage <= 0) zeptal::Unload(m, WEP_FREE_DLL);
}

// Leaves the usage count alone, so the caller has nothing to free.
HMODULE GetModuleHandle(LPCSTR name) {
  return zeptal::GuardedCall(HMODULE{}, [&]() -> HMODULE {
    zeptal::LoadedModule* m = zeptal::FindLoadedByName(zeptal::ModuleKey(name));
    return m ? m->instance : 0;
  });
}

std::int16_t GetModuleUsage(HINSTANCE instance) {
  zeptal::LoadedModule* m = zeptal::FindLoaded(instance);
  return m ? m->usage : 0;
}

std::int16_t GetModuleFileName(HINSTANCE instance, LPSTR buffer, std::int16_t size) {
  zeptal::LoadedModule* m = zeptal::FindLoaded(instance);
  if (!m || !buffer || size <= 0) return 0;
  // The module's name and ".DLL", cut to the buffer; nothing here allocates.
  const std::string_view parts[] = {m->image->name, ".DLL"};
  std::size_t n = 0;
  // One byte is held back for the terminator. With size 8 and the name ZEPTAL, room is 7: six
  // letters and the dot fit, the buffer holds "ZEPTAL." and the result is 7. The check above for
  // size <= 0 keeps this subtraction from wrapping.
  const std::size_t room = static_cast<std::size_t>(size) - 1;
  for (std::string_view part : parts) {
    const std::size_t take = std::min(part.size(), room - n);
    std::memcpy(buffer + n, part.data(), take);
    n += take;
  }
  buffer[n] = '\0';
  return static_cast<std::int16_t>(n);
}

HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type) {
  zeptal::System::State* s = CurrentState();
  zeptal::LoadedModule* m = zeptal::FindLoaded(instance);
  if (!s || !m || !name || !IS_INTRESOURCE(type) || !m->image->resources) return 0;
  WORD kind = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(type));
  // A number, "#number", or the name of a named resource.
  bool by_id = true;
  WORD id = 0;
  if (IS_INTRESOURCE(name)) {
    id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
  } else if (name[0] == '#') {
    DWORD n = 0;
    const char* p = name + 1;
    // Stops once n passes 0xFFFF, so a long run of digits cannot overflow it. "#12" gives 12,
    // while "#", "#12a" and "#70000" are refused.
    for (; *p >= '0' && *p <= '9' && n <= 0xFFFF; ++p) n = n * 10 + static_cast<DWORD>(*p - '0');
    if (p == name + 1 || *p || n > 0xFFFF) return 0;
    id = static_cast<WORD>(n);
  } else {
    by_id = false;
  }
  const zeptal::ResourceEntry* e = nullptr;
  for (std::size_t i = 0; i < m->image->resource_count && !e; ++i) {
    const zeptal::ResourceEntry& r = m->image->resources[i];
    if (r.type != kind) continue;
    // A number matches only entries without a name; names are compared without regard to case.
    if (by_id ? (!r.name && r.id == id) : (r.name && lstrcmpi(r.name, name) == 0)) e = &r;
  }
  if (!e) return 0;
  // The entry's position in the table is the key, so asking again for the same resource gives the
  // same handle instead of using up another.
  DWORD key = static_cast<DWORD>(e - m->image->resources);
  auto it = m->found.find(key);
  if (it != m->found.end()) return it->second;
  HRSRC h = HRSRC(zeptal::NewHandle(zeptal::HandleKind::kResource));
  if (!h) return 0;
  return zeptal::GuardedCall(HRSRC{}, [&] {
    // Guards run in reverse order on failure: the resources entry goes first, then the `found`
    // entry, if it was made, and the handle last.
    zeptal::ScopeFail unrecorded([&] {
      m->found.erase(key);
      zeptal::ReleaseHandle(h);
    });
    s->resources.emplace(h, zeptal::ResourceRef{instance, e});
    zeptal::ScopeFail unreferenced([&] { s->resources.erase(h); });
    m->found.emplace(key, h);
    return h;
  });
}

// Copies no resource bytes: the new handle just refers to the same table entry. Each call makes
// another handle, to be given back with FreeResource or dropped when the module unloads.
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource) {
  zeptal::System::State* s = CurrentState();
  if (!s) return 0;
  auto it = s->resources.find(resource);
  if (it == s->resources.end() || it->second.instance != instance) return 0;
  HGLOBAL h = HGLOBAL(zeptal::NewHandle(zeptal::HandleKind::kResourceData));
  if (!h) return 0;
  return zeptal::GuardedCall(HGLOBAL{}, [&] {
    zeptal::ScopeFail unrecorded([&] { zeptal::ReleaseHandle(h); });
    s->resource_data.emplace(h, it->second);
    return h;
  });
}

// Keeps no lock count; repeated calls return the same pointer.
void* LockResource(HGLOBAL resource) {
  zeptal::System::State* s = CurrentState();
  if (!s) return nullptr;
  auto it = s->resource_data.find(resource);
  // Resource bytes are the module's own and read-only; callers only read them.
  return it == s->resource_data.end() ? nullptr : const_cast<void*>(it->second.entry->data);
}

// FALSE means success, and TRUE an unknown handle. Only the LoadResource handle goes; the one from
// FindResource lasts until the module is unloaded.
BOOL FreeResource(HGLOBAL resource) {
  zeptal::System::State* s = CurrentState();
  if (!s || !s->resource_data.erase(resource)) return TRUE;
  zeptal::ReleaseHandle(resource);
  return FALSE;
}

// Takes the handle from FindResource, not the one from LoadResource, and gives 0 when it belongs
// to another instance.
DWORD SizeofResource(HINSTANCE instance, HRSRC resource) {
  zeptal::System::State* s = CurrentState();
  if (!s) return 0;
  auto it = s->resources.find(resource);
  if (it == s->resources.end() || it->second.instance != instance) return 0;
  return it->second.entry->size;
}
