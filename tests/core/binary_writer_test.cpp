// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "conversion.h"

#include "case_printing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace radixel {
namespace {

// Tests the conversion of numbers to binary text, along with the digit stripping and pattern
// tables beside it. Fixed values with their expected texts go through both WriteBinary and
// WriteBinaryBySteps, and a sweep around the powers of two then compares the two writers with each
// other. Odd values such as fractions, infinities and NaN are checked only for the shape of their
// text, and the last tests cover StripLeadingDigit and the lookups in both directions. Bits keeps
// the expected texts readable by writing the leading zeros as a count.
std::u16string Bits(std::u16string_view digits, std::size_t zerosBefore = 0)
{
    return std::u16string(zerosBefore, u'0') + std::u16string(digits);
}

struct BinaryCase {
    double value;
    std::u16string text;
};

void PrintTo(const BinaryCase &c, std::ostream *os)
{
    *os << Exact(c.value) << " writes as " << Quoted(c.text);
}

class WriteBinaryTest : public testing::TestWithParam<BinaryCase> {};

// Both writers must give the same text, so a failure in only one of them shows which path is
// wrong.
TEST_P(WriteBinaryTest, WritesNibblePatterns)
{
    EXPECT_EQ(WriteBinary(GetParam().value), GetParam().text);
    EXPECT_EQ(WriteBinaryBySteps(GetParam().value), GetParam().text);
}

// For values in range, the zeros and the digits add up to 32: 16 is 27 zeros and "10000".
INSTANTIATE_TEST_SUITE_P(Values, WriteBinaryTest, testing::Values(
    BinaryCase{0, Bits(u"", 32)},
    BinaryCase{10, Bits(u"1010", 28)},
    BinaryCase{15, Bits(u"1111", 28)},
    BinaryCase{16, Bits(u"10000", 27)},
    BinaryCase{255, Bits(u"11111111", 24)},
    BinaryCase{65535, Bits(std::u16string(16, u'1'), 16)},
    BinaryCase{2147483647, Bits(std::u16string(31, u'1'), 1)},
    BinaryCase{2147483648.0, u"1" + std::u16string(31, u'0')},
    BinaryCase{4294967295.0, std::u16string(32, u'1')},
    BinaryCase{3000000000.0, u"10110010110100000101111000000000"},
    // Outside 0 to 2^32 - 1 the steps give what they give.
    BinaryCase{4294967296.0, Bits(u"", 28)},
    BinaryCase{-5, Bits(u"0101", 28)},
    BinaryCase{-1, Bits(u"0001", 28)}),
    [](const testing::TestParamInfo<BinaryCase> &info) { return ValueCaseName(info.param.value); });

TEST(WriteBinary, StepsAndDirectPathAgreeAroundEveryNibbleBoundary)
{
    for (int shift = 0; shift < 32; ++shift) {
        // The shift is done in 64 bits, and powers of two are exact in a double, so base carries
        // no rounding.
        const double base = static_cast<double>(std::uint64_t{1} << shift);
        for (double v : {base - 1, base, base + 1}) {
            if (v > 4294967295.0)
                continue;
            ASSERT_EQ(WriteBinary(v), WriteBinaryBySteps(v)) << v;
        }
    }
}

TEST(WriteBinary, NeverFailsOnValuesWithoutAForm)
{
    // Values the steps were never meant for: no crash, and at most 32 digits.
    const double odd[] = {0.5, 26.5, 15.75, -0.5, -2147483649.0, 8589934591.0, 1e300, -1e300,
                          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min()};
    for (double v : odd) {
        const std::u16string text = WriteBinary(v).str();
        EXPECT_LE(text.size(), 32u) << v;
        // The text comes in whole groups of four digits; an empty text, as for NaN, passes too.
        EXPECT_EQ(text.size() % 4, 0u) << v;
        EXPECT_EQ(text.find_first_not_of(u"01"), std::u16string::npos) << v;
    }
    EXPECT_EQ(WriteBinary(std::numeric_limits<double>::quiet_NaN()), u"");
}

struct StripCase {
    double value;
    double stripped;
};

// 255 is 0xFF and leaves 0xF, 15; 26.5 loses 16 and keeps its fraction. Values below 16 or from
// 2^32 up come back unchanged.
TEST(StripLeadingDigit, RemovesTheHighestHexDigitInsideTheBands)
{
    const StripCase cases[] = {{255, 15}, {256, 0}, {4294967295.0, 268435455}, {15, 15}, {16, 0},
                               {4294967296.0, 4294967296.0}, {26.5, 10.5}, {-5, -5}, {0x1234, 0x234},
                               {268435456, 0}, {0xF0000001, 1}};
    for (const StripCase &c : cases)
        EXPECT_EQ(StripLeadingDigit(c.value), c.stripped) << c.value;
    // NaN is not equal to itself, so it cannot be a row in the table above.
    EXPECT_TRUE(std::isnan(StripLeadingDigit(std::numeric_limits<double>::quiet_NaN())));
}

TEST(Tables, PatternTablesAreConsistent)
{
    for (int n = 0; n < 16; ++n) {
        const auto pattern = FindPatternOfValue(n);
        // Stops the test before an empty result is dereferenced below.
        ASSERT_TRUE(pattern);
        EXPECT_EQ(FindValueOfPattern(*pattern), n);
        EXPECT_EQ(ReadBinary(*pattern), n);
    }
    EXPECT_FALSE(FindPatternOfValue(-1));
    EXPECT_FALSE(FindPatternOfValue(16));
    EXPECT_FALSE(FindPatternOfValue(2.5));
    EXPECT_FALSE(FindPatternOfValue(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(FindPatternOfDigit(u"9"), u"1001");
    EXPECT_FALSE(FindPatternOfDigit(u" "));
    EXPECT_EQ(FindPatternOfPair(u"12"), u"1100");
    // Pairs stand for decimal values, so "12" gives 1100, while "16" does not fit in four bits.
    EXPECT_FALSE(FindPatternOfPair(u"16"));
    // One text has a digit that is not binary, the other is one digit short.
    EXPECT_FALSE(FindValueOfPattern(u"0120"));
    EXPECT_FALSE(FindValueOfPattern(u"000"));
}

} // namespace
} // namespace radixel
