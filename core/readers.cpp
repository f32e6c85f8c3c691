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
    const std::size_t padding = (4 - text.size() % 4) % 4;
    const std::size_t paddedLength = text.size() + padding;
    const std::size_t groups = std::min(paddedLength / 4, GroupWeights.size());

    double total = 0;
    double digit = 0;
    for (std::size_t k = 1; k <= groups; ++k) {
        const std::size_t start = paddedLength - 4 * k; // index in the padded text
        char16_t padded[4];
        std::u16string_view group;
        if (start >= padding) {
            group = {text.data() + (start - padding), 4};
        } else {
            for (std::size_t i = 0; i < 4; ++i)
                padded[i] = start + i < padding ? u'0' : text[start + i - padding];
            group = {padded, 4};
        }
        if (const auto value = FindValueOfPattern(group))
            digit = *value;
        total += digit * GroupWeights[k - 1];
    }
    return total;
}

} // namespace radixel
