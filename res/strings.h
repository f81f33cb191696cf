// The library's string table, as its module image carries it.
#pragma once

#include <cstddef>

#include <zeptal/platform/kernel/modules.h>

namespace zeptal {

// RT_STRING entries: data is the text (not terminated by the entry), size its length.
extern const ResourceEntry kZeptalStrings[];
extern const std::size_t kZeptalStringCount;

}  // namespace zeptal
