// The list of entries, made from entries.inc.
#include "gallery.h"

namespace gallery {

#define GALLERY_ENTRY(name) const Entry& name();
#include "entries.inc"
#undef GALLERY_ENTRY

const std::vector<const Entry*>& Entries() {
  static const std::vector<const Entry*> all = {
#define GALLERY_ENTRY(name) &name(),
#include "entries.inc"
#undef GALLERY_ENTRY
  };
  return all;
}

}  // namespace gallery
