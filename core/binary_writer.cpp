#include "binary_writer.h"

#include "number_text.h"
#include "tables.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace radixel {

namespace {

constexpr std::array<double, 8> kPowersOf16 = {
    1, 16, 256, 4096, 65536, 1048576, 16777216, 268435456,
};

void AppendPatternOf(std::u16string &out, double n)
{
    if (const auto pattern = FindPatternOfValue(n))
        out += *pattern;
}

double ReducedBelow16(double n)
{
    return n >= 16 ? n - 16 * Truncate(n / 16) : n;
}

std::u16string_view LastChars(std::u16string_view text, std::size_t n)
{
    return n >= text.size() ? text : text.substr(text.size() - n);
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
        const detail::NumberText t = detail::WriteNumberText(r);
        if (pass == 1) {
            const std::u16string_view c = LastChars(t.view(), 1);
            if (c <= u"9") {
                if (const auto pattern = FindPatternOfDigit(c))
                    piece = *pattern;
            }
        } else {
            const std::u16string_view p = LastChars(t.view(), 2);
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
    std::size_t j = 7;
    while (kPowersOf16[j] > r)
        --j;
    const double weight = kPowersOf16[j];
    const double d = std::floor(r / weight); // 1 to 15 inside the band
    return r - d * weight;
}

namespace detail {

std::u16string WriteBinaryBySteps(double v)
{
    std::u16string out;
    out.reserve(32);
    const double q = Truncate(v / 16);
    AppendPatternOf(out, Truncate(q / 16777216));
    for (double divisor : {1048576.0, 65536.0, 4096.0, 256.0, 16.0})
        AppendPatternOf(out, ReducedBelow16(Truncate(q / divisor)));
    AppendPatternOf(out, ReducedBelow16(q));
    out += LowestPiece(v);
    return out;
}

} // namespace detail

std::u16string WriteBinary(double v)
{
    if (!(v >= 0 && v <= 4294967295.0) || std::trunc(v) != v)
        return detail::WriteBinaryBySteps(v);
    const auto bits = static_cast<std::uint32_t>(v);
    std::u16string out(32, u'0');
    for (int nibble = 0; nibble < 8; ++nibble) {
        const std::u16string_view pattern = PatternOfValue[(bits >> (28 - 4 * nibble)) & 15];
        for (int i = 0; i < 4; ++i)
            out[4 * nibble + i] = pattern[i];
    }
    return out;
}

} // namespace radixel
