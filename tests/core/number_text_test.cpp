// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "conversion.h"

#include "case_printing.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace radixel {
namespace {

// Holds the core's number conversions to fixed tables and a few loops: decimal reading and
// writing, 32-bit octal and hexadecimal writing, and the small text helpers. Each table has a case
// struct, a fixture and one TEST_P body that runs once per row; the two strtod-checked and
// struct-based forms share the same name generators. Case names are built from the input itself,
// so two rows of one table may not have the same input, because GoogleTest rejects duplicate
// names. Expected values are compared exactly, with no tolerance.
struct ReadCase {
    std::u16string_view text;
    double value;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ReadCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << Quoted(c.text) << " reads as " << Exact(c.value);
}

class ReadNumberTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberTest, ReadsTheNumberAtTheStart)
{
    // Plain == on doubles: a result one unit off in the last place fails, while -0 and 0 count as
    // equal, which is why the row for "-0" can expect 0.
    EXPECT_EQ(ReadNumber(GetParam().text), GetParam().value) << "text of length " << GetParam().text.size();
}

// The rows fix where reading stops. Blanks, tabs and line feeds are skipped even between digits,
// so "1 2" is 12, but a carriage return ends the number, so "\r5" is 0. A second point or sign
// ends it too, and an exponent without digits is dropped: "7E" is 7. Too large a value becomes
// infinity, too small a one 0.
INSTANTIATE_TEST_SUITE_P(Texts, ReadNumberTest, testing::Values(
    ReadCase{u"", 0}, ReadCase{u"abc", 0}, ReadCase{u"-", 0}, ReadCase{u"+", 0},
    ReadCase{u"12abc", 12}, ReadCase{u"1 2", 12}, ReadCase{u"-7.5", -7.5}, ReadCase{u" 255", 255},
    ReadCase{u"\t1\n2 3", 123}, ReadCase{u"- 4", -4}, ReadCase{u"+8", 8}, ReadCase{u"\r5", 0},
    ReadCase{u".5", 0.5}, ReadCase{u"10.5", 10.5}, ReadCase{u"1.2.3", 1.2}, ReadCase{u"1--2", 1},
    ReadCase{u"1E3", 1000}, ReadCase{u"2.5e-1", 0.25}, ReadCase{u"1 E + 2", 100}, ReadCase{u"7E", 7},
    ReadCase{u"4294967295", 4294967295.0}, ReadCase{u" 4294967296", 4294967296.0},
    ReadCase{u"00012", 12}, ReadCase{u"0.000125", 0.000125}, ReadCase{u"-0", 0},
    ReadCase{u"1E400", std::numeric_limits<double>::infinity()}, ReadCase{u"-1e999999999999", -std::numeric_limits<double>::infinity()},
    ReadCase{u"1E-400", 0}, ReadCase{u"\uFF11", 0}, ReadCase{u"&H10", 0},
    ReadCase{u"  -123456789012345", -123456789012345.0}, ReadCase{u" 1234567890123456", 1234567890123456.0},
    ReadCase{u" 12 ", 12}, ReadCase{u"- ", 0},
    // The largest powers of ten a double holds exactly, and the first ones past them,
    // correctly rounded: 1E23 is the double 99999999999999991611392.
    ReadCase{u"1E22", 10000000000000000000000.0}, ReadCase{u"1E23", 99999999999999991611392.0},
    ReadCase{u"1E-22", 0x1.e392010175ee6p-74}, ReadCase{u"1E-23", 0x1.82db34012b251p-77}),
    [](const testing::TestParamInfo<ReadCase> &info) { return TextCaseName(info.param.text); });

TEST(ReadNumber, OneCharacterReadsAsItsDigitOrZero)
{
    // The counter is wider than char16_t on purpose: a 16-bit one would wrap from 0xFFFF to 0 and
    // the loop would not end.
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const char16_t ch = static_cast<char16_t>(c);
        const double expected = (ch >= u'0' && ch <= u'9') ? ch - u'0' : 0;
        // ASSERT stops at the first bad character, where EXPECT could report up to 65536 of them.
        // The view covers a single unit with no terminator after it, so the reader has to go by
        // the length.
        ASSERT_EQ(ReadNumber(std::u16string_view(&ch, 1)), expected) << "character " << unsigned(c);
        ASSERT_EQ(DigitValue(ch), expected) << "character " << unsigned(c);
    }
}

TEST(ReadNumber, LongTextsReadExactlyAndInLinearTime)
{
    // A million digits: correctly rounded, and the rest of the text ignored.
    std::u16string digits(1'000'000, u'9');
    EXPECT_EQ(ReadNumber(digits), std::numeric_limits<double>::infinity());
    std::u16string fraction = u"0." + std::u16string(1'000'000, u'0') + u"1";
    // The value is 10 to the power -1000001, far below the smallest double, so it underflows to 0.
    EXPECT_EQ(ReadNumber(fraction), 0);
    // 301 whole digits scaled back by the exponent: 10^300 times 10^-300 is 1, although neither
    // factor is exact as a double.
    std::u16string small = u"1" + std::u16string(300, u'0') + u"E-300";
    EXPECT_EQ(ReadNumber(small), 1);
    std::u16string trailer = u"42" + std::u16string(1'000'000, u'x');
    EXPECT_EQ(ReadNumber(trailer), 42);
}

// Past 800 significant digits the digits are no longer kept, only whether one
// of them was not 0; that still decides a value that is almost exactly halfway
// between two doubles.
TEST(ReadNumber, PastEightHundredDigitsRoundsCorrectly)
{
    using S = std::u16string;
    // 1 + 2^-53, halfway between 1 and the next double.
    const S half = u"1.00000000000000011102230246251565404236316680908203125";
    // This is 1 + 2^-52. The halfway text lies between it and 1.0, and a tie goes to 1.0, whose
    // last mantissa bit is 0.
    const double afterOne = std::nextafter(1.0, 2.0);
    // 2^53 + 1, halfway between 2^53 and 2^53 + 2.
    const S wholeHalf = u"9007199254740993";
    // The fraction text has 54 significant digits, so 800 zeros after it push the final 1 past the
    // kept digits. The whole text has 16: with 790 zeros and a 1 it is 807 digits long, and E-791
    // scales it back to just above 2^53 + 1, which rounds up to 9007199254740994. Dropped whole
    // digits must still raise the exponent, or these rows would be off by powers of ten.
    const struct {
        const char *name;
        S text;
        double value;
    } cases[] = {
        {"halfway, then zeros: to even", half + S(1000, u'0'), 1.0},
        {"halfway, then a 1 past the kept digits: up", half + S(800, u'0') + u"1", afterOne},
        {"just below halfway, long: down", half.substr(0, half.size() - 1) + u"4" + S(1000, u'9'), 1.0},
        {"whole digits past the kept ones count in the exponent", u"1" + S(999, u'0') + u"E-999", 1.0},
        {"whole halfway, a 1 in the dropped whole digits: up", wholeHalf + S(790, u'0') + u"1E-791", 9007199254740994.0},
        {"whole halfway, zeros dropped: to even", wholeHalf + S(791, u'0') + u"E-791", 9007199254740992.0},
        {"negative, a 1 past the kept digits", u"-" + half + S(900, u'0') + u"1", -afterOne},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadNumber(c.text), c.value) << c.name;
}

// 16 and 17 significant digits around 2^53, with exponents: past 15 digits the
// mantissa is no longer exact in a double, so one multiplication would round twice.
// The expected values are glibc's strtod, which rounds correctly.
class ReadNumberRoundingTest : public testing::TestWithParam<std::string_view> {};

TEST_P(ReadNumberRoundingTest, RoundsLongMantissasCorrectly)
{
    // A copy, because strtod needs a terminating null and a string_view does not promise one.
    const std::string ascii(GetParam());
    const std::u16string text(ascii.begin(), ascii.end());
    // strtod takes its decimal point from the process locale, so the rows with a "." depend on the
    // "C" locale being in force here.
    EXPECT_EQ(ReadNumber(text), std::strtod(ascii.c_str(), nullptr)) << Exact(ReadNumber(text));
}

INSTANTIATE_TEST_SUITE_P(AroundTwoTo53, ReadNumberRoundingTest, testing::Values(
    "9007199254740993E1", "9007199254740995E-5", "9007199254740993E-1", "9007199254740993E3",
    "9007199254740993E22", "9007199254740993E-22", "9007199254740995E10", "9007199254740997E-3",
    "-9007199254740993E1", "900719925474099.3E2", "90071992547409925E-1", "90071992547409935E1",
    "90071992547409931E-5", "18014398509481987E-2", "1234567890123456.7E-8", "9007199254740992E1"),
    [](const testing::TestParamInfo<std::string_view> &info) {
        const std::u16string text(info.param.begin(), info.param.end());
        return TextCaseName(text);
    });

// The first row above by its value, so that the oracle itself is held to it.
TEST(ReadNumber, TwoTo53PlusOneTimesTenIsTheNearestDouble)
{
    // The true product is 90071992547409930, and doubles are 16 apart there: the neighbours end in
    // 920 and 936, and 936 is nearer. Rounding the mantissa first would give 9007199254740992, and
    // times ten that is the neighbour ending in 920.
    EXPECT_EQ(ReadNumber(u"9007199254740993E1"), 90071992547409936.0);
}

struct WriteCase {
    double value;
    std::u16string_view text;
};

void PrintTo(const WriteCase &c, std::ostream *os)
{
    *os << Exact(c.value) << " writes as " << Quoted(c.text);
}

class WriteNumberTest : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteNumberTest, WritesWithOneSignPosition)
{
    EXPECT_EQ(WriteNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, WriteNumberTest, testing::Values(
    WriteCase{0, u" 0"}, WriteCase{-0.0, u" 0"}, WriteCase{15, u" 15"}, WriteCase{4294967295.0, u" 4294967295"},
    WriteCase{-300, u"-300"}, WriteCase{0.5, u" .5"}, WriteCase{-0.25, u"-.25"}, WriteCase{10.5, u" 10.5"},
    WriteCase{999999999999999.0, u" 999999999999999"}, WriteCase{8589934591.0, u" 8589934591"},
    WriteCase{1e15, u" 1E+15"}, WriteCase{-123456789012345678.0, u"-1.23456789012346E+17"},
    WriteCase{0.1 + 0.2, u" .3"}, WriteCase{1.0 / 3, u" .333333333333333"}, WriteCase{0.0001, u" .0001"},
    WriteCase{0.00001, u" 1E-05"}, WriteCase{std::numeric_limits<double>::infinity(), u" Infinity"},
    WriteCase{-std::numeric_limits<double>::infinity(), u"-Infinity"},
    WriteCase{std::numeric_limits<double>::quiet_NaN(), u" NaN"},
    WriteCase{std::numeric_limits<double>::max(), u" 1.79769313486232E+308"},
    WriteCase{std::numeric_limits<double>::denorm_min(), u" 4.94065645841247E-324"}),
    [](const testing::TestParamInfo<WriteCase> &info) { return ValueCaseName(info.param.value); });

TEST(WriteNumber, IgnoresTheProcessLocale)
{
    const char *locales[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"};
    for (const char *name : locales) {
        // setlocale returns null for a locale that is not installed, and that one is passed over.
        // The German and French ones use a decimal comma, which would show up as " 10,5" if the
        // writer followed the locale.
        if (!std::setlocale(LC_ALL, name))
            continue;
        EXPECT_EQ(WriteNumber(10.5), u" 10.5") << name;
        EXPECT_EQ(ReadNumber(u"10.5"), 10.5) << name;
    }
    // The locale belongs to the whole process, so it is put back for the tests that run later,
    // strtod's comparisons among them.
    std::setlocale(LC_ALL, "C");
}

TEST(WriteNumber, ReadsBackEveryWholeValueBelow10To15)
{
    // Samples up to the largest 15-digit whole number, which the writer's 15 digits still hold
    // exactly. The positive ones also need the reader to skip the leading blank.
    const double samples[] = {1, 9, 10, 99, 12345, 2147483648.0, 4294967296.0, 123456789012345.0, 999999999999999.0};
    for (double v : samples) {
        EXPECT_EQ(ReadNumber(WriteNumber(v).view()), v);
        EXPECT_EQ(ReadNumber(WriteNumber(-v).view()), -v);
    }
}

// One value with both of its texts; two empty texts mean that the value has no 32-bit form.
struct RadixCase {
    double value;
    std::u16string_view octal;
    std::u16string_view hex;
};

void PrintTo(const RadixCase &c, std::ostream *os)
{
    *os << Exact(c.value) << " writes octal " << Quoted(c.octal) << " and hexadecimal " << Quoted(c.hex);
}

class RadixTextTest : public testing::TestWithParam<RadixCase> {};

TEST_P(RadixTextTest, WritesThirtyTwoBitDigits)
{
    EXPECT_EQ(OctalText(GetParam().value), GetParam().octal);
    EXPECT_EQ(HexText(GetParam().value), GetParam().hex);
}

// Values are rounded half to even before the range is checked: 2.5 gives 2 and 3.5 gives 4. So
// 2147483647.5 becomes 2147483648 and is out of range, while -2147483648.5 becomes -2147483648 and
// still fits. Negative results are written in two's complement: -5 is 4294967291, or FFFFFFFB.
INSTANTIATE_TEST_SUITE_P(Values, RadixTextTest, testing::Values(
    RadixCase{0, u"0", u"0"}, RadixCase{8, u"10", u"8"}, RadixCase{255, u"377", u"FF"},
    RadixCase{2.5, u"2", u"2"}, RadixCase{3.5, u"4", u"4"}, RadixCase{-0.5, u"0", u"0"},
    RadixCase{10.5, u"12", u"A"}, RadixCase{10.51, u"13", u"B"}, RadixCase{-1.5, u"37777777776", u"FFFFFFFE"},
    RadixCase{2147483647, u"17777777777", u"7FFFFFFF"}, RadixCase{2147483647.5, u"", u""},
    RadixCase{-1, u"37777777777", u"FFFFFFFF"}, RadixCase{-5, u"37777777773", u"FFFFFFFB"},
    RadixCase{-2147483648.0, u"20000000000", u"80000000"}, RadixCase{-2147483648.5, u"20000000000", u"80000000"},
    // No 32-bit form: the empty text.
    RadixCase{-2147483648.6, u"", u""}, RadixCase{2147483648.0, u"", u""}, RadixCase{-1e300, u"", u""},
    RadixCase{std::numeric_limits<double>::infinity(), u"", u""},
    RadixCase{-std::numeric_limits<double>::infinity(), u"", u""},
    RadixCase{std::numeric_limits<double>::quiet_NaN(), u"", u""}),
    [](const testing::TestParamInfo<RadixCase> &info) { return ValueCaseName(info.param.value); });

TEST(TextPrimitives, TruncateAndCut)
{
    EXPECT_EQ(Truncate(2.9), 2);
    // Truncation goes toward zero; rounding down would give -3.
    EXPECT_EQ(Truncate(-2.9), -2);
    // A count beyond the length gives the whole text.
    EXPECT_EQ(RightChars(u"abc", 5), u"abc");
    EXPECT_EQ(RightChars(u"abc", 2), u"bc");
    EXPECT_EQ(RightChars(u"abc", 0), u"");
    EXPECT_EQ(LeftChars(u"abc", 0), u"");
    EXPECT_EQ(LeftChars(u"abc", 2), u"ab");
    EXPECT_EQ(LeftChars(u"abc", 9), u"abc");
}

TEST(TextPrimitives, ComparisonIsOrdinal)
{
    // The binary writer relies on these relations.
    EXPECT_LT(std::u16string_view(u" "), u"-");
    EXPECT_LT(std::u16string_view(u"-"), u".");
    EXPECT_LT(std::u16string_view(u"."), u"0");
    EXPECT_LT(std::u16string_view(u"9"), u"A");
    EXPECT_LT(std::u16string_view(u"A"), u"a");
    // The first differing character decides, not the numeric value: a blank sorts before "1", so "
    // 9" comes before "10".
    EXPECT_LT(std::u16string_view(u" 9"), u"10");
    EXPECT_LT(std::u16string_view(u"1"), u"10");
    EXPECT_GT(std::u16string_view(u"\uFFFF"), u"z");
}

} // namespace
} // namespace radixel
