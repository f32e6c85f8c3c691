// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

namespace radixel {

// Nibble patterns, most significant digit first; the row index is the key 0 to 15.
inline constexpr std::array<std::u16string_view, 16> PatternOfValue = {
    u"0000", u"0001", u"0010", u"0011", u"0100", u"0101", u"0110", u"0111",
    u"1000", u"1001", u"1010", u"1011", u"1100", u"1101", u"1110", u"1111",
};

struct TextKeyedPattern {
    std::u16string_view key;
    std::u16string_view pattern;
};

inline constexpr std::array<TextKeyedPattern, 10> PatternOfDigit = {{
    {u"0", u"0000"}, {u"1", u"0001"}, {u"2", u"0010"}, {u"3", u"0011"}, {u"4", u"0100"},
    {u"5", u"0101"}, {u"6", u"0110"}, {u"7", u"0111"}, {u"8", u"1000"}, {u"9", u"1001"},
}};

inline constexpr std::array<TextKeyedPattern, 6> PatternOfPair = {{
    {u"10", u"1010"}, {u"11", u"1011"}, {u"12", u"1100"},
    {u"13", u"1101"}, {u"14", u"1110"}, {u"15", u"1111"},
}};

struct PatternKeyedValue {
    std::u16string_view key;
    double value;
};

inline constexpr std::array<PatternKeyedValue, 16> ValueOfPattern = {{
    {u"0000", 0},  {u"0001", 1},  {u"0010", 2},  {u"0011", 3},
    {u"0100", 4},  {u"0101", 5},  {u"0110", 6},  {u"0111", 7},
    {u"1000", 8},  {u"1001", 9},  {u"1010", 10}, {u"1011", 11},
    {u"1100", 12}, {u"1101", 13}, {u"1110", 14}, {u"1111", 15},
}};

// Positional weights, position 1 (the rightmost) first.
inline constexpr std::array<double, 11> OctalWeights = {
    1, 8, 64, 512, 4096, 32768, 262144, 2097152, 16777216, 134217728, 1073741824,
};
inline constexpr std::array<double, 8> HexWeights = {
    1, 16, 256, 4096, 65536, 1048576, 16777216, 268435456,
};
inline constexpr std::array<double, 8> GroupWeights = HexWeights;

// Each lookup finds the row whose key equals its argument, or nothing. The row is
// located by position and then confirmed against its key, so a lookup costs O(1).

// Finds a row only for a whole number 0 to 15 (never for NaN, negatives or fractions).
constexpr std::optional<std::u16string_view> FindPatternOfValue(double n)
{
    if (!(n >= 0 && n <= 15))
        return std::nullopt;
    const int index = static_cast<int>(n);
    if (static_cast<double>(index) != n)
        return std::nullopt;
    return PatternOfValue[static_cast<std::size_t>(index)];
}

constexpr std::optional<std::u16string_view> FindPatternOfDigit(std::u16string_view key)
{
    if (key.size() != 1 || key[0] < u'0' || key[0] > u'9')
        return std::nullopt;
    const TextKeyedPattern &row = PatternOfDigit[key[0] - u'0'];
    if (row.key != key)
        return std::nullopt;
    return row.pattern;
}

constexpr std::optional<std::u16string_view> FindPatternOfPair(std::u16string_view key)
{
    if (key.size() != 2 || key[0] != u'1' || key[1] < u'0' || key[1] > u'5')
        return std::nullopt;
    const TextKeyedPattern &row = PatternOfPair[key[1] - u'0'];
    if (row.key != key)
        return std::nullopt;
    return row.pattern;
}

constexpr std::optional<double> FindValueOfPattern(std::u16string_view key)
{
    if (key.size() != 4)
        return std::nullopt;
    // The four characters as one word: a key is four lanes each holding u'0' or u'1'.
    const auto asBits = [](std::u16string_view text) {
        return std::bit_cast<std::uint64_t>(std::array<char16_t, 4>{text[0], text[1], text[2], text[3]});
    };
    const std::uint64_t bits = asBits(key);
    constexpr std::uint64_t kLowBits = 0x0001000100010001;
    constexpr std::uint64_t kZeros = 0x0030003000300030;
    if ((bits & ~kLowBits) != kZeros)
        return std::nullopt;
    std::size_t index = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // One product gathers the lanes' low bits into bits 48 to 51, the first
        // character highest; no two of its partial products share a bit.
        index = static_cast<std::size_t>((((bits & kLowBits) * 0x0008000400020001) >> 48) & 15);
    } else {
        for (unsigned i = 0; i < 4; ++i)
            index = index * 2 + static_cast<std::size_t>((bits >> (16 * (3 - i))) & 1);
    }
    const PatternKeyedValue &row = ValueOfPattern[index];
    if (asBits(row.key) != bits)
        return std::nullopt;
    return row.value;
}

} // namespace radixel
