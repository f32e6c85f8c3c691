#pragma once

#include <string>
#include <string_view>

namespace radixel {

// The largest value the 32-bit octal and hexadecimal forms are given.
inline constexpr double OverflowLimit = 2147483647;

inline constexpr std::u16string_view OctalOverflowMessage = u"Result-Overflow";
inline constexpr std::u16string_view HexOverflowMessage = u"Result is a Overflow";

// What the octal and hexadecimal fields show for a value: its digits, or the
// field's overflow message when the value is above the limit or has no 32-bit
// form (below -2147483648 after rounding).
std::u16string OctalFieldText(double value);
std::u16string HexFieldText(double value);

} // namespace radixel
