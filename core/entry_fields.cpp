/*
 * Renders octal and hexadecimal field text, with an empty digit string as the shared signal for
 * overflow.
 */
#include "entry_fields.h"

#include "number_text.h"

namespace radixel {

std::u16string OctalFieldText(double value)
{
    std::u16string digits = value > OverflowLimit ? std::u16string() : OctalText(value);
    return digits.empty() ? std::u16string(OctalOverflowMessage) : digits;
}

std::u16string HexFieldText(double value)
{
    // The unrounded value is compared, so 2147483647.4 overflows without reaching HexText.
    std::u16string digits = value > OverflowLimit ? std::u16string() : HexText(value);
    return digits.empty() ? std::u16string(HexOverflowMessage) : digits;
}

} // namespace radixel
