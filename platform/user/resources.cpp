// String resources, read from the module's own table through the kernel.
#include <algorithm>
#include <cstring>

#include <zeptal/platform/kernel/modules.h>
#include <zeptal/platform/user/resources.h>

// Copies a string resource into the caller's buffer, cut to size - 1 characters and terminated,
// and returns the length without the terminator.
std::int16_t LoadString(HINSTANCE instance, UINT id, LPSTR buffer, std::int16_t size) {
  if (!buffer || size <= 0) return 0;
  const zeptal::ResourceEntry* e = zeptal::FindModuleResource(instance, RT_STRING, id);
  if (!e || !e->data) {
    buffer[0] = '\0';
    return 0;
  }
  const char* text = static_cast<const char*>(e->data);
  // A nonzero entry size bounds the scan, so that text needs no terminator; size 0 relies on one.
  std::size_t len = e->size ? strnlen(text, e->size) : std::strlen(text);
  auto n =
      static_cast<std::int16_t>(std::min<std::size_t>(len, static_cast<std::size_t>(size - 1)));
  std::memcpy(buffer, text, static_cast<std::size_t>(n));
  buffer[n] = '\0';
  return n;
}
