// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "conversion.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace radixel {
namespace {

// Checks the three readers that turn octal, hexadecimal and binary text into a value. Each looks
// only at the end of the text, the last 11, 8 or 32 characters, which bounds both the result and
// the cost. Characters that are not digits do not make a reader fail; they weigh nothing or, in
// binary, make their group of four borrow from its neighbour.
struct ReaderCase {
    std::u16string text;
    double value;
};

// The digits 8 and 9 keep their own weight, so "19" is 1 * 8 + 9 = 17. Letters, blanks and the
// minus count 0 but still take up a place.
TEST(ReadOctal, WeighsTheLastElevenCharacters)
{
    const ReaderCase cases[] = {
        {u"", 0}, {u"17", 15}, {u"377", 255}, {u"17777777777", 2147483647}, {u"20000000000", 2147483648.0},
        {u"19", 17}, {u"1A", 8}, {u"123456712345", 2629539045.0}, {u"77777777777", 8589934591.0},
        {u"99999999999", 11044201617.0}, {u" 7", 7}, {u"-1", 1},
    };
    for (const ReaderCase &c : cases)
        EXPECT_EQ(ReadOctal(c.text), c.value) << "length " << c.text.size();
}

TEST(ReadHex, WeighsTheLastEightCharactersAndOnlyUpperCaseLetters)
{
    const ReaderCase cases[] = {
        {u"", 0}, {u"FF", 255}, {u"ff", 0}, {u"1f", 16}, {u"7FFFFFFF", 2147483647}, {u"FFFFFFFF", 4294967295.0},
        {u"1FFFFFFFF", 4294967295.0}, {u"G", 0}, {u"80000000", 2147483648.0}, {u"A0", 160}, {u"\uFF21", 0},
    };
    for (const ReaderCase &c : cases)
        EXPECT_EQ(ReadHex(c.text), c.value) << "length " << c.text.size();
}

// "10101" is padded to 0001 0101, which is 21. A 1 followed by 32 zeros falls into a ninth group
// and is not read.
TEST(ReadBinary, PadsToGroupsOfFourAndReadsEightGroups)
{
    const ReaderCase cases[] = {
        {u"", 0}, {u"1", 1}, {u"101", 5}, {u"1010", 10}, {u"10101", 21}, {u"00010001", 17},
        {std::u16string(8, u'1'), 255}, {std::u16string(12, u'1'), 4095}, {std::u16string(16, u'1'), 65535},
        {std::u16string(32, u'1'), 4294967295.0}, {std::u16string(36, u'1'), 4294967295.0},
        {u"1" + std::u16string(31, u'0'), 2147483648.0}, {u"1" + std::u16string(32, u'0'), 0},
    };
    for (const ReaderCase &c : cases)
        EXPECT_EQ(ReadBinary(c.text), c.value) << "length " << c.text.size();
}

TEST(ReadBinary, GroupWithoutAPatternTakesTheDigitOfTheGroupToItsRight)
{
    const ReaderCase cases[] = {
        {u"2", 0},                 // the rightmost group has no group to its right: 0
        {u"0011x011", 0x30},       // x011 counts 0, 0011 counts 3
        {u"abcd0101", 0x55},       // abcd repeats the 5 of 0101
        {u"11 0 0011", 0x133},     // 0001, "1 0 " repeats the 3 of 0011, 0011
        {u"0001 101", 0x10},
    };
    for (const ReaderCase &c : cases)
        EXPECT_EQ(ReadBinary(c.text), c.value) << "length " << c.text.size();
}

TEST(Readers, CostDoesNotGrowWithTheText)
{
    const std::u16string huge(10'000'000, u'1');
    const auto start = std::chrono::steady_clock::now();
    double sum = 0;
    for (int i = 0; i < 1000; ++i)
        sum += ReadOctal(huge) + ReadHex(huge) + ReadBinary(huge);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The partial sums are whole numbers far below 2^53, so adding them is exact and == is fair.
    EXPECT_EQ(sum, 1000 * (ReadOctal(u"11111111111") + ReadHex(u"11111111") + 4294967295.0));
    // A thousand passes over ten million characters each would take seconds.
    EXPECT_LT(elapsed, std::chrono::milliseconds(200));
}

} // namespace
} // namespace radixel
