// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>

namespace radixel {

namespace {

constexpr bool IsSkipped(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

constexpr bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Significant digits kept. A value halfway between two doubles has at most 767,
// so these decide the rounding once the digits left out are marked (below).
constexpr std::size_t kMaxSignificantDigits = 800;
constexpr std::int64_t kExponentCap = 1'000'000'000;

// Powers of ten that a double holds exactly.
constexpr std::array kExactPowersOf10 = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};
// The largest exponent the table holds, in both directions.
constexpr std::int64_t kLargestExactPower = std::ssize(kExactPowersOf10) - 1;

constexpr std::uint64_t PowerOf5(std::int64_t n)
{
    std::uint64_t power = 1;
    for (; n > 0; --n)
        power *= 5;
    return power;
}
// 10^n is 5^n times a power of two: exact while 5^n fits the 53-bit mantissa.
static_assert(PowerOf5(kLargestExactPower) < (std::uint64_t{1} << 53)
                  && PowerOf5(kLargestExactPower + 1) >= (std::uint64_t{1} << 53),
              "the table holds every power of ten a double holds exactly, and no other");

std::int64_t Saturated(std::int64_t value)
{
    return std::clamp(value, -kExponentCap, kExponentCap);
}

// Walks a text, passing over the characters that are skipped wherever they stand.
class Cursor
{
public:
    explicit Cursor(std::u16string_view text) : m_text(text) {}

    // The next character that is not skipped, or 0 at the end of the text.
    char16_t peek()
    {
        for (; m_pos < m_text.size(); ++m_pos) {
            const char16_t c = m_text[m_pos];
            if (IsDigit(c) || !IsSkipped(c))
                return c;
        }
        return u'\0';
    }
    void next() { ++m_pos; }

private:
    std::u16string_view m_text;
    std::size_t m_pos = 0;
};

// The significant digits of a decimal number and the power of ten of its last one.
struct DecimalDigits {
    char digits[kMaxSignificantDigits + 24]; // room for an exponent suffix
    std::size_t count = 0;
    std::int64_t exponent = 0;
    std::uint64_t leading = 0; // the first up to 19 digits as an integer
    bool dropped = false;      // a digit other than 0 was left out past the kept ones

    void add(char16_t c)
    {
        if (count == 0 && c == u'0')
            return;
        if (count < 19)
            leading = leading * 10 + static_cast<std::uint64_t>(c - u'0');
        digits[count++] = static_cast<char>(c);
    }
    bool full() const { return count == kMaxSignificantDigits; }
};

double DecimalValue(DecimalDigits &d)
{
    if (d.count == 0)
        return 0.0;
    // Up to 15 digits (below 2^53) and a power of ten that a double holds: both
    // operands exact, so the one operation rounds once, correctly. A 16th digit
    // could round the mantissa first.
    if (d.count <= 15 && d.exponent >= -kLargestExactPower && d.exponent <= kLargestExactPower) {
        const double mantissa = static_cast<double>(d.leading);
        return d.exponent >= 0 ? mantissa * kExactPowersOf10[static_cast<std::size_t>(d.exponent)]
                               : mantissa / kExactPowersOf10[static_cast<std::size_t>(-d.exponent)];
    }
    // The leading digit stands at 10^(magnitude - 1).
    const std::int64_t magnitude = d.exponent + static_cast<std::int64_t>(d.count);
    if (magnitude > 400)
        return HUGE_VAL;
    if (magnitude < -400)
        return 0.0;
    // One more digit stands for those left out: it lifts a value that would
    // otherwise read as exactly halfway, and is too small to matter elsewhere.
    if (d.dropped) {
        d.digits[d.count++] = '1';
        d.exponent -= 1;
    }
    char *end = d.digits + d.count;
    *end++ = 'e';
    end = std::to_chars(end, d.digits + sizeof d.digits, d.exponent).ptr;
    double value = 0;
    if (std::from_chars(d.digits, end, value).ec == std::errc::result_out_of_range)
        value = magnitude > 0 ? HUGE_VAL : 0.0;
    return value;
}

std::optional<std::uint32_t> ThirtyTwoBitPattern(double value)
{
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return std::nullopt;
    std::int64_t whole = static_cast<std::int64_t>(value); // toward zero, in range
    if (static_cast<double>(whole) > value)
        --whole;
    const double fraction = value - static_cast<double>(whole); // exact at these magnitudes
    if (fraction > 0.5 || (fraction == 0.5 && (whole & 1) != 0))
        ++whole;
    if (whole < -2147483648LL || whole > 2147483647LL)
        return std::nullopt;
    return static_cast<std::uint32_t>(whole);
}

// The digits of a 32-bit pattern in groups of `shift` bits, most significant first.
ShortText DigitsOf(std::optional<std::uint32_t> pattern, unsigned shift, std::uint32_t mask)
{
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    ShortText out;
    if (!pattern)
        return out;
    const std::uint32_t bits = *pattern;
    const unsigned count = std::max(1u, (static_cast<unsigned>(std::bit_width(bits)) + shift - 1) / shift);
    for (unsigned i = count; i > 0; --i)
        out.push(kDigits[(bits >> (shift * (i - 1))) & mask]);
    return out;
}

void AppendAscii(ShortText &out, std::string_view ascii)
{
    for (char c : ascii)
        out.push(static_cast<char16_t>(c));
}

// A text of blanks, an optional minus and 1 to 15 digits, as WriteNumber writes
// whole values; nullopt for anything else.
std::optional<double> ReadPlainWhole(std::u16string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const bool negative = i < text.size() && text[i] == u'-';
    if (negative)
        ++i;
    const std::size_t digits = text.size() - i;
    if (digits == 0 || digits > 15)
        return std::nullopt;
    std::int64_t whole = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (!IsDigit(c))
            return std::nullopt;
        whole = whole * 10 + (c - u'0');
    }
    const double value = static_cast<double>(whole); // below 10^15: exact
    return negative && whole != 0 ? -value : value;
}

} // namespace

double ReadNumber(std::u16string_view text)
{
    if (const auto whole = ReadPlainWhole(text))
        return *whole;
    Cursor cursor(text);
    bool negative = false;
    if (const char16_t c = cursor.peek(); c == u'+' || c == u'-') {
        negative = c == u'-';
        cursor.next();
    }

    DecimalDigits d;
    bool anyDigit = false;
    // The digits past the kept ones are counted in locals: d holds an array, so the
    // stack protector keeps it in memory, and a store per digit would halve the speed
    // on long texts.
    std::int64_t droppedWholeDigits = 0;
    bool droppedNonZero = false;
    for (char16_t c = cursor.peek(); IsDigit(c); cursor.next(), c = cursor.peek()) {
        anyDigit = true;
        if (!d.full()) {
            d.add(c);
        } else {
            droppedNonZero = droppedNonZero || c != u'0';
            ++droppedWholeDigits;
        }
    }
    d.exponent = Saturated(droppedWholeDigits);
    if (cursor.peek() == u'.') {
        cursor.next();
        std::int64_t keptFractionDigits = 0;
        for (char16_t c = cursor.peek(); IsDigit(c); cursor.next(), c = cursor.peek()) {
            anyDigit = true;
            if (!d.full()) {
                d.add(c);
                ++keptFractionDigits;
            } else {
                droppedNonZero = droppedNonZero || c != u'0';
            }
        }
        d.exponent = Saturated(d.exponent - keptFractionDigits);
    }
    d.dropped = droppedNonZero;
    if (!anyDigit)
        return 0.0;
    if (const char16_t c = cursor.peek(); c == u'E' || c == u'e') {
        cursor.next();
        bool negativeExponent = false;
        if (const char16_t s = cursor.peek(); s == u'+' || s == u'-') {
            negativeExponent = s == u'-';
            cursor.next();
        }
        std::int64_t written = 0;
        for (char16_t c = cursor.peek(); IsDigit(c); cursor.next(), c = cursor.peek())
            written = std::min<std::int64_t>(written * 10 + (c - u'0'), kExponentCap);
        d.exponent = Saturated(d.exponent + (negativeExponent ? -written : written));
    }
    const double value = DecimalValue(d);
    return negative && value != 0.0 ? -value : value;
}

ShortText WriteNumber(double value)
{
    ShortText out;
    const double magnitude = std::fabs(value);
    if (magnitude < 1e15) { // false for NaN and the infinities
        const auto whole = static_cast<std::int64_t>(magnitude);
        if (static_cast<double>(whole) == magnitude) {
            out.push(value < 0 ? u'-' : u' ');
            char16_t reversed[16];
            std::size_t n = 0;
            for (auto rest = whole; n == 0 || rest != 0; rest /= 10)
                reversed[n++] = static_cast<char16_t>(u'0' + rest % 10);
            while (n > 0)
                out.push(reversed[--n]);
            return out;
        }
    }
    if (std::isnan(value)) {
        AppendAscii(out, " NaN");
        return out;
    }
    if (std::isinf(value)) {
        AppendAscii(out, value > 0 ? " Infinity" : "-Infinity");
        return out;
    }
    out.push(value < 0 ? u'-' : u' ');
    char buffer[32] = {};
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::general, 15);
    std::string_view written(buffer, static_cast<std::size_t>(result.ptr - buffer));
    if (written.size() > 1 && written[0] == '0' && written[1] == '.')
        written.remove_prefix(1);
    for (char c : written)
        out.push(static_cast<char16_t>(c == 'e' ? 'E' : c));
    return out;
}

ShortText OctalText(double value)
{
    return DigitsOf(ThirtyTwoBitPattern(value), 3, 7);
}

ShortText HexText(double value)
{
    return DigitsOf(ThirtyTwoBitPattern(value), 4, 15);
}

} // namespace radixel
