// The library's resource table, as its module image carries it: the string table and the
// dialog templates.
#pragma once

#include <cstddef>

#include <zeptal/platform/kernel/modules.h>

namespace zeptal {

extern const ResourceEntry* const kZeptalResources;
extern const std::size_t kZeptalResourceCount;

}  // namespace zeptal
