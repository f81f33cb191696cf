// The library's string table: English month and day names for the date formatting.
#include "res/strings.h"

#include <iterator>
#include <string_view>

namespace zeptal {
namespace {

constexpr ResourceEntry String(WORD id, std::string_view text) {
  return ResourceEntry{RT_STRING, id, text.data(), static_cast<DWORD>(text.size())};
}

}  // namespace

// Month names at 10201 + month (0-11), day names at 10220 + day of the week (0 = Sunday).
extern const ResourceEntry kZeptalStrings[] = {
    String(10201, "January"),   String(10202, "February"), String(10203, "March"),
    String(10204, "April"),     String(10205, "May"),      String(10206, "June"),
    String(10207, "July"),      String(10208, "August"),   String(10209, "September"),
    String(10210, "October"),   String(10211, "November"), String(10212, "December"),
    String(10220, "Sunday"),    String(10221, "Monday"),   String(10222, "Tuesday"),
    String(10223, "Wednesday"), String(10224, "Thursday"), String(10225, "Friday"),
    String(10226, "Saturday"),
};

extern const std::size_t kZeptalStringCount = std::size(kZeptalStrings);

}  // namespace zeptal
