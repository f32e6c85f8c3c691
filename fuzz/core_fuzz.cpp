// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// The conversion core under libFuzzer: the input as UTF-16LE text through the
// readers and each field's key-press sequence (the one the window runs), and its
// first 8 bytes as a double through the writers. Any broken invariant traps.

#include "conversion.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using namespace radixel;

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool IsWhole(double x)
{
    return std::isfinite(x) && std::trunc(x) == x;
}

bool OnlyChars(std::u16string_view text, std::u16string_view allowed)
{
    return text.find_first_not_of(allowed) == std::u16string_view::npos;
}

void CheckBinaryText(std::u16string_view text)
{
    Require(text.size() <= 32 && text.size() % 4 == 0);
    Require(OnlyChars(text, u"01"));
}

// The 32-bit form the octal and hexadecimal texts must stand for, or -1 for none.
double ExpectedPattern(double x)
{
    if (!(x > -2147483649.0 && x < 2147483648.0))
        return -1;
    const double rounded = std::nearbyint(x); // half to even in the default mode
    if (rounded < -2147483648.0 || rounded > 2147483647.0)
        return -1;
    return rounded < 0 ? rounded + 4294967296.0 : rounded;
}

void CheckRadixTexts(double x)
{
    const ShortText octalText = OctalText(x);
    const ShortText hexText = HexText(x);
    const std::u16string_view octal = octalText.view();
    const std::u16string_view hex = hexText.view();
    Require(octal.size() <= 11 && OnlyChars(octal, u"01234567"));
    Require(octal.size() < 11 || octal[0] <= u'3');
    Require(hex.size() <= 8 && OnlyChars(hex, u"0123456789ABCDEF"));
    const double expected = ExpectedPattern(x);
    if (expected < 0) {
        Require(octal.empty() && hex.empty());
    } else {
        Require(!octal.empty() && !hex.empty());
        Require(octal.size() == 1 || octal[0] != u'0');
        Require(hex.size() == 1 || hex[0] != u'0');
        Require(ReadOctal(octal) == expected && ReadHex(hex) == expected);
    }
}

void CheckFieldTexts(double x)
{
    const ShortText octal = OctalFieldText(x);
    const ShortText hex = HexFieldText(x);
    if (x > OverflowLimit || ExpectedPattern(x) < 0) {
        Require(octal == OctalOverflowMessage && hex == HexOverflowMessage);
    } else {
        Require(octal == OctalText(x) && hex == HexText(x));
    }
}

void CheckBinaryOf(double x)
{
    const ShortText binary = WriteBinary(x);
    CheckBinaryText(binary.view());
    if (IsWhole(x) && x >= 0 && x <= 4294967295.0) {
        Require(binary.size() == 32);
        Require(binary == WriteBinaryBySteps(x));
        Require(ReadBinary(binary.view()) == x);
    }
}

// What ReadNumber must give, by an independent reading: the number at the start
// of the text, blanks, tabs and line feeds left out, written out plainly and read
// by glibc's strtod, which rounds correctly.
double CorrectlyRounded(std::u16string_view text)
{
    std::string plain;
    for (char16_t c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n')
            plain += c < 128 ? static_cast<char>(c) : '?';
    }
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < plain.size() && plain[i] >= '0' && plain[i] <= '9')
            ++i;
        return i - start;
    };
    if (i < plain.size() && (plain[i] == '+' || plain[i] == '-'))
        ++i;
    std::size_t mantissaDigits = digits();
    if (i < plain.size() && plain[i] == '.') {
        ++i;
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0)
        return 0.0;
    std::string number = plain.substr(0, i);
    if (i < plain.size() && (plain[i] == 'E' || plain[i] == 'e')) {
        const std::size_t e = i++;
        if (i < plain.size() && (plain[i] == '+' || plain[i] == '-'))
            ++i;
        if (digits() > 0)
            number += plain.substr(e, i - e);
    }
    return std::strtod(number.c_str(), nullptr);
}

// The decimal text of x, as WriteNumber wrote it.
void CheckDecimalText(double x, std::u16string_view text)
{
    Require(!text.empty() && text.size() <= 32 && (text[0] == u' ' || text[0] == u'-'));
    if (std::isnan(x)) {
        Require(text == u" NaN");
        return;
    }
    if (std::isinf(x)) {
        Require(text == (x > 0 ? std::u16string_view(u" Infinity") : std::u16string_view(u"-Infinity")));
        return;
    }
    const double back = ReadNumber(text);
    if (IsWhole(x) && std::fabs(x) < 1e15) {
        Require(OnlyChars(text.substr(1), u"0123456789"));
        Require(back == x);
    } else {
        // x to fifteen significant digits, read back as the nearest double (the
        // largest ones round past the double range, to infinity).
        char fifteen[32];
        std::snprintf(fifteen, sizeof fifteen, "%.14e", x);
        Require(back == std::strtod(fifteen, nullptr));
    }
}

void CheckDecimalOf(double x)
{
    CheckDecimalText(x, WriteNumber(x).view());
}

void CheckReaders(std::u16string_view text)
{
    const double number = ReadNumber(text);
    Require(!std::isnan(number) && number == CorrectlyRounded(text));
    const double octal = ReadOctal(text);
    Require(IsWhole(octal) && octal >= 0 && octal <= 11044201617.0);
    const double hex = ReadHex(text);
    Require(IsWhole(hex) && hex >= 0 && hex <= 4294967295.0);
    const double binary = ReadBinary(text);
    Require(IsWhole(binary) && binary >= 0 && binary <= 4294967295.0);
}

// A key press in the field, through the sequence the window runs: no write goes
// to the field itself, every text agrees with the value its field stands for,
// and the working value is what the binary field was rendered from.
void CheckSequence(Field source, std::u16string_view text)
{
    constexpr double kUnset = -0.25; // no reader gives this
    double working = kUnset;
    const FieldWrites writes = FieldSequence(source, text, working);
    ShortText shown[4];
    for (const FieldWrite &write : writes) {
        Require(write.field != source && write.text.size() <= ShortText::kCapacity);
        shown[static_cast<std::size_t>(write.field)] = write.text;
    }
    const ShortText &decimal = shown[static_cast<std::size_t>(Field::Decimal)];
    const ShortText &octal = shown[static_cast<std::size_t>(Field::Octal)];
    const ShortText &hex = shown[static_cast<std::size_t>(Field::Hex)];
    const ShortText &binary = shown[static_cast<std::size_t>(Field::Binary)];

    double value = 0;
    switch (source) {
    case Field::Decimal:
        value = ReadNumber(text);
        Require(writes.size() == 3 && (working == value || (std::isnan(working) && std::isnan(value))));
        break;
    case Field::Octal:
    case Field::Hex:
        value = source == Field::Octal ? ReadOctal(text) : ReadHex(text);
        // The other 32-bit field is emptied first; the working value is the decimal text read back.
        Require(writes.size() == 4 && writes[0].field == writes[2].field && writes[0].text.empty());
        CheckDecimalText(value, decimal.view());
        Require(working == ReadNumber(decimal.view()));
        break;
    case Field::Binary:
        value = ReadBinary(text);
        Require(writes.size() == 3 && working == kUnset);
        CheckDecimalText(value, decimal.view());
        break;
    }
    if (source != Field::Octal)
        Require(OctalFieldText(value) == octal);
    if (source != Field::Hex)
        Require(HexFieldText(value) == hex);
    if (source != Field::Binary) {
        Require(writes[writes.size() - 1].field == Field::Binary && binary == WriteBinary(working));
        CheckBinaryOf(working);
    }
}

void CheckValue(double x)
{
    CheckDecimalOf(x);
    CheckRadixTexts(x);
    CheckFieldTexts(x);
    CheckBinaryOf(x);

    const double stripped = StripLeadingDigit(x);
    if (x >= 16 && x < 4294967296.0) {
        Require(stripped >= 0 && stripped < x);
        double weight = 16;
        while (weight * 16 <= x)
            weight *= 16;
        Require(stripped < weight && std::fmod(x - stripped, weight) == 0);
    } else {
        Require(std::memcmp(&stripped, &x, sizeof x) == 0 || (std::isnan(stripped) && std::isnan(x)));
    }

    const double whole = Truncate(x);
    if (std::isfinite(x))
        Require(IsWhole(whole) && std::fabs(whole) <= std::fabs(x) && std::fabs(x - whole) < 1);
    else
        Require(std::isnan(x) ? std::isnan(whole) : whole == x);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::u16string text(size / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));

    CheckReaders(text);
    for (Field field : {Field::Decimal, Field::Octal, Field::Hex, Field::Binary})
        CheckSequence(field, text);

    if (size >= 8) {
        double x;
        std::memcpy(&x, data, sizeof x);
        CheckValue(x);
    }
    return 0;
}
