// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "readers.h"

#include "number_text.h"
#include "tables.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace radixel {

namespace {

constexpr double HexDigitValue(char16_t c)
{
    return (c >= u'A' && c <= u'F') ? static_cast<double>(c - u'A' + 10) : DigitValue(c);
}

template <std::size_t N, typename DigitOf>
double ReadPositional(std::u16string_view text, const std::array<double, N> &weights, DigitOf digitOf)
{
    const std::size_t positions = std::min(text.size(), N);
    double total = 0;
    for (std::size_t k = 1; k <= positions; ++k)
        total += digitOf(text[text.size() - k]) * weights[k - 1];
    return total;
}

} // namespace

double ReadOctal(std::u16string_view text)
{
    return ReadPositional(text, OctalWeights, DigitValue);
}

double ReadHex(std::u16string_view text)
{
    return ReadPositional(text, HexWeights, HexDigitValue);
}

double ReadBinary(std::u16string_view text)
{
    // Groups k = 1, 2, ... end 4 * (k - 1) characters before the end of the text;
    // only the leftmost can reach into the zeros that pad the text to whole groups.
    const std::size_t groups = std::min((text.size() + 3) / 4, GroupWeights.size());

    double total = 0;
    double digit = 0;
    for (std::size_t k = 1; k <= groups; ++k) {
        std::array<char16_t, 4> group;
        if (text.size() >= 4 * k) {
            std::copy_n(text.end() - 4 * k, 4, group.begin());
        } else {
            const std::size_t padding = 4 * k - text.size();
            group.fill(u'0');
            std::copy_n(text.begin(), 4 - padding, group.begin() + padding);
        }
        if (const auto value = FindValueOfPattern({group.data(), group.size()}))
            digit = *value;
        total += digit * GroupWeights[k - 1];
    }
    return total;
}

} // namespace radixel
