// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "binary_writer.h"

#include "number_text.h"
#include "tables.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace radixel {

namespace {

void AppendPattern(ShortText &out, std::u16string_view pattern)
{
    out.append({pattern.data(), 4}); // every pattern has four digits
}

void AppendPatternOf(ShortText &out, double n)
{
    if (const auto pattern = FindPatternOfValue(n))
        AppendPattern(out, *pattern);
}

double ReducedBelow16(double n)
{
    return n >= 16 ? n - 16 * Truncate(n / 16) : n;
}

// The lowest nibble: strip the higher digits, then read the pattern off the
// last one or two characters of the remainder's decimal text.
std::u16string_view LowestPiece(double v)
{
    double r = v;
    for (int i = 0; i < 8; ++i)
        r = StripLeadingDigit(r);

    std::u16string_view piece;
    for (int pass = 1; pass <= 2; ++pass) {
        if (r >= 16)
            r -= 16;
        r = StripLeadingDigit(r);
        const ShortText t = WriteNumber(r);
        if (pass == 1) {
            const std::u16string_view c = RightChars(t.view(), 1);
            if (c <= u"9") {
                if (const auto pattern = FindPatternOfDigit(c))
                    piece = *pattern;
            }
        } else {
            const std::u16string_view p = RightChars(t.view(), 2);
            if (p >= u"10" && p <= u"15") {
                if (const auto pattern = FindPatternOfPair(p))
                    piece = *pattern;
            }
        }
    }
    return piece;
}

} // namespace

double StripLeadingDigit(double r)
{
    if (!(r >= 16 && r < 4294967296.0))
        return r;
    // 16^j <= r exactly when 16^j <= floor(r), so the band comes from the whole part.
    const auto whole = static_cast<std::uint32_t>(r);
    const int j = (31 - std::countl_zero(whole)) / 4;
    const double weight = static_cast<double>(std::uint32_t{1} << (4 * j));
    const double d = static_cast<double>(whole >> (4 * j)); // 1 to 15 inside the band
    return r - d * weight;
}

ShortText WriteBinaryBySteps(double v)
{
    ShortText out;
    const double q = Truncate(v / 16);
    AppendPatternOf(out, Truncate(q / 16777216));
    for (double divisor : {1048576.0, 65536.0, 4096.0, 256.0, 16.0})
        AppendPatternOf(out, ReducedBelow16(Truncate(q / divisor)));
    AppendPatternOf(out, ReducedBelow16(q));
    if (const std::u16string_view lowest = LowestPiece(v); !lowest.empty())
        AppendPattern(out, lowest);
    return out;
}

ShortText WriteBinary(double v)
{
    if (!(v >= 0 && v <= 4294967295.0) || Truncate(v) != v)
        return WriteBinaryBySteps(v);
    const auto bits = static_cast<std::uint32_t>(v);
    ShortText out;
    for (int shift = 28; shift >= 0; shift -= 4)
        AppendPattern(out, PatternOfValue[(bits >> shift) & 15]);
    return out;
}

} // namespace radixel
