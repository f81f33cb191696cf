// The library's string table: English month and day names for the date formatting.
#pragma once

#include <string_view>

#include <zeptal/platform/kernel/modules.h>

namespace zeptal {

namespace strings_detail {
// An RT_STRING entry: data is the text (not terminated by the entry), size its length.
constexpr ResourceEntry String(WORD id, std::string_view text) {
  return ResourceEntry{RT_STRING, id, text.data(), static_cast<DWORD>(text.size())};
}
}  // namespace strings_detail

// Month names at 10201 + month (0-11), day names at 10220 + day of the week (0 = Sunday).
inline constexpr ResourceEntry kZeptalStrings[] = {
    strings_detail::String(10201, "January"),   strings_detail::String(10202, "February"),
    strings_detail::String(10203, "March"),     strings_detail::String(10204, "April"),
    strings_detail::String(10205, "May"),       strings_detail::String(10206, "June"),
    strings_detail::String(10207, "July"),      strings_detail::String(10208, "August"),
    strings_detail::String(10209, "September"), strings_detail::String(10210, "October"),
    strings_detail::String(10211, "November"),  strings_detail::String(10212, "December"),
    strings_detail::String(10220, "Sunday"),    strings_detail::String(10221, "Monday"),
    strings_detail::String(10222, "Tuesday"),   strings_detail::String(10223, "Wednesday"),
    strings_detail::String(10224, "Thursday"),  strings_detail::String(10225, "Friday"),
    strings_detail::String(10226, "Saturday"),
};

}  // namespace zeptal
