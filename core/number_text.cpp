#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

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

// More significant digits than this cannot change a correctly rounded double.
constexpr std::size_t kMaxSignificantDigits = 800;
constexpr std::int64_t kExponentCap = 1'000'000'000;

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b)
{
    const std::int64_t sum = a + b; // both operands stay within ±3 × 10^9
    if (sum > kExponentCap)
        return kExponentCap;
    if (sum < -kExponentCap)
        return -kExponentCap;
    return sum;
}

class Cursor
{
public:
    explicit Cursor(std::u16string_view text) : m_text(text) {}

    // The next character that is not skipped, without consuming it.
    std::optional<char16_t> peek()
    {
        while (m_pos < m_text.size() && IsSkipped(m_text[m_pos]))
            ++m_pos;
        if (m_pos == m_text.size())
            return std::nullopt;
        return m_text[m_pos];
    }
    void next() { ++m_pos; }

private:
    std::u16string_view m_text;
    std::size_t m_pos = 0;
};

std::optional<std::uint32_t> ThirtyTwoBitPattern(double value)
{
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return std::nullopt;
    double whole = std::floor(value);
    const double fraction = value - whole; // exact at these magnitudes
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    if (whole < -2147483648.0 || whole > 2147483647.0)
        return std::nullopt;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(whole));
}

std::u16string DigitsOf(std::uint32_t bits, unsigned shift, std::uint32_t mask)
{
    constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    char16_t buffer[16];
    char16_t *end = buffer + 16;
    char16_t *p = end;
    do {
        *--p = kDigits[bits & mask];
        bits >>= shift;
    } while (bits != 0);
    return std::u16string(p, end);
}

void Append(detail::NumberText &out, std::string_view ascii)
{
    for (char c : ascii)
        out.chars[out.size++] = static_cast<char16_t>(c);
}

} // namespace

double ReadNumber(std::u16string_view text)
{
    Cursor cursor(text);
    bool negative = false;
    if (auto c = cursor.peek(); c && (*c == u'+' || *c == u'-')) {
        negative = *c == u'-';
        cursor.next();
    }

    std::string digits; // significant digits, leading zeros dropped
    std::int64_t exponent = 0; // value = 0.digits... scaled: digits × 10^exponent
    bool anyDigit = false;
    while (auto c = cursor.peek()) {
        if (!IsDigit(*c))
            break;
        anyDigit = true;
        if (digits.size() < kMaxSignificantDigits) {
            if (*c != u'0' || !digits.empty())
                digits.push_back(static_cast<char>(*c));
        } else {
            exponent = SaturatingAdd(exponent, 1);
        }
        cursor.next();
    }
    if (auto c = cursor.peek(); c && *c == u'.') {
        cursor.next();
        while (auto d = cursor.peek()) {
            if (!IsDigit(*d))
                break;
            anyDigit = true;
            if (digits.size() < kMaxSignificantDigits) {
                if (*d != u'0' || !digits.empty())
                    digits.push_back(static_cast<char>(*d));
                exponent = SaturatingAdd(exponent, -1);
            }
            cursor.next();
        }
    }
    if (!anyDigit)
        return 0.0;
    if (auto c = cursor.peek(); c && (*c == u'E' || *c == u'e')) {
        cursor.next();
        bool negativeExponent = false;
        if (auto s = cursor.peek(); s && (*s == u'+' || *s == u'-')) {
            negativeExponent = *s == u'-';
            cursor.next();
        }
        std::int64_t written = 0;
        while (auto d = cursor.peek()) {
            if (!IsDigit(*d))
                break;
            written = std::min<std::int64_t>(written * 10 + (*d - u'0'), kExponentCap);
            cursor.next();
        }
        exponent = SaturatingAdd(exponent, negativeExponent ? -written : written);
    }
    if (digits.empty())
        return 0.0;

    // The leading digit stands at 10^(exponent + size - 1).
    const std::int64_t magnitude = exponent + static_cast<std::int64_t>(digits.size());
    double value;
    if (magnitude > 400) {
        value = HUGE_VAL;
    } else if (magnitude < -400) {
        value = 0.0;
    } else {
        digits.push_back('e');
        digits += std::to_string(exponent);
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (result.ec == std::errc::result_out_of_range)
            value = magnitude > 0 ? HUGE_VAL : 0.0;
    }
    return negative ? -value : value;
}

namespace detail {

NumberText WriteNumberText(double value)
{
    NumberText out;
    if (std::isnan(value)) {
        Append(out, " NaN");
        return out;
    }
    if (std::isinf(value)) {
        Append(out, value > 0 ? " Infinity" : "-Infinity");
        return out;
    }
    if (value == 0.0) {
        Append(out, " 0");
        return out;
    }
    out.chars[out.size++] = value < 0 ? u'-' : u' ';
    const double magnitude = std::fabs(value);
    char buffer[32] = {};
    std::to_chars_result result;
    if (magnitude < 1e15 && std::trunc(magnitude) == magnitude)
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(magnitude));
    else
        result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::general, 15);
    std::string_view written(buffer, static_cast<std::size_t>(result.ptr - buffer));
    if (written.size() > 1 && written[0] == '0' && written[1] == '.')
        written.remove_prefix(1);
    for (char c : written)
        out.chars[out.size++] = static_cast<char16_t>(c == 'e' ? 'E' : c);
    return out;
}

} // namespace detail

std::u16string WriteNumber(double value)
{
    return std::u16string(detail::WriteNumberText(value).view());
}

std::u16string OctalText(double value)
{
    const auto bits = ThirtyTwoBitPattern(value);
    return bits ? DigitsOf(*bits, 3, 7) : std::u16string();
}

std::u16string HexText(double value)
{
    const auto bits = ThirtyTwoBitPattern(value);
    return bits ? DigitsOf(*bits, 4, 15) : std::u16string();
}

double Truncate(double value)
{
    return std::trunc(value);
}

std::u16string LeftChars(std::u16string_view text, std::size_t n)
{
    return std::u16string(text.substr(0, n));
}

std::u16string RightChars(std::u16string_view text, std::size_t n)
{
    return std::u16string(n >= text.size() ? text : text.substr(text.size() - n));
}

} // namespace radixel
