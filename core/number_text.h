// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include "short_text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace radixel {

// Value of the number at the start of the text. Blanks, tabs and line feeds are
// skipped wherever they stand; reading stops at the first character that cannot
// continue [sign] digits [. digits] [E|e [sign] digits]; a text with no number
// reads as 0. The value is the decimal number written, correctly rounded to the
// nearest double, a tie to the even one, however many digits the text has;
// magnitudes beyond the double range read as infinity, or as 0 when too small.
// This relies on the floating-point environment's default round-to-nearest-even,
// which the program never changes: up to 15 digits are read with one exact
// operation, longer ones by std::from_chars. Cost is linear in the part of the
// text that is read.
double ReadNumber(std::u16string_view text);

// Decimal text with one sign position in front: a blank for zero and positive
// values, a minus sign for negative ones. Whole values below 10^15 are plain
// digits; others have at most 15 significant digits, no zero before the point,
// and an exponent form (" 1E+15", " 1E-05") where fixed digits would not do.
// Infinities write " Infinity" and "-Infinity"; NaN writes " NaN".
// Always uses the point, whatever the process locale.
ShortText WriteNumber(double value);

// Octal and hexadecimal digits of the value rounded half to even, for rounded
// values -2147483648 to 2147483647; negatives give their 32-bit two's-complement
// digits. Any other value (out of range, infinite or NaN) gives the empty text.
ShortText OctalText(double value);
ShortText HexText(double value);

// The whole part, toward zero (so -0.5 gives 0). Magnitudes from 2^52 up are
// whole already, and NaN and the infinities come back as they are.
inline double Truncate(double value)
{
    if (!(std::fabs(value) < 4503599627370496.0))
        return value;
    return static_cast<double>(static_cast<std::int64_t>(value));
}

// The first or last n characters, as a view into the text; all of them when n
// reaches the length.
constexpr std::u16string_view LeftChars(std::u16string_view text, std::size_t n)
{
    return text.substr(0, n);
}

constexpr std::u16string_view RightChars(std::u16string_view text, std::size_t n)
{
    return n >= text.size() ? text : text.substr(text.size() - n);
}

// Value of a one-character text: 0 to 9 for the digits, 0 for anything else.
constexpr double DigitValue(char16_t c)
{
    return (c >= u'0' && c <= u'9') ? static_cast<double>(c - u'0') : 0.0;
}

} // namespace radixel
