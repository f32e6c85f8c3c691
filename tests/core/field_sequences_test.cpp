// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "conversion.h"

#include "case_printing.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace radixel {
namespace {

// Pins down which fields the core writes, and in what order, when a text stands in one of them.
// FieldSequence gets the source field, its text and the working value; Described turns both its
// writes and the expected ones into lists of strings, so a single comparison covers order,
// repeats, text and overflow flag. Two plain tests cover the octal and hexadecimal field texts at
// their limits and the fixed capacity of the storage behind the writes.
TEST(FieldTexts, ShowTheOverflowMessagesAboveTheLimitAndWhereThereIsNoThirtyTwoBitForm)
{
    EXPECT_EQ(OctalFieldText(255), u"377");
    EXPECT_EQ(HexFieldText(255), u"FF");
    EXPECT_EQ(OctalFieldText(2147483647), u"17777777777");
    EXPECT_EQ(HexFieldText(2147483647), u"7FFFFFFF");
    // The lowest 32-bit value is written in two's complement: 2 and ten zeros is 2 * 8^10 = 2^31.
    EXPECT_EQ(OctalFieldText(-2147483648.0), u"20000000000");
    // 2147483647.4 rounds to the limit, but lies above it.
    for (double v : {2147483647.4, 2147483647.5, 2147483648.0, 8589934591.0, -2147483649.0, -1e300,
                     std::numeric_limits<double>::infinity()}) {
        // OctalText and HexText give an empty text where there is no 32-bit form; the field
        // versions show a message instead.
        EXPECT_EQ(OctalFieldText(v), u"Result-Overflow") << v;
        EXPECT_EQ(HexFieldText(v), u"Result is a Overflow") << v;
    }
}

// The in-place storage stops the program at its bounds instead of writing past them.
TEST(InPlaceStorageDeathTest, StopsAtItsBounds)
{
#if !defined(RADIXEL_CHECKS)
    // FAIL leaves the test at once, so the deliberate overruns below do not run in a build without
    // the checks.
    FAIL() << "every build of the suite carries the core's bounds checks (RADIXEL_CHECKS)";
#endif
    const std::u16string longest(ShortText::kCapacity, u'1');
    ShortText full(longest);
    EXPECT_EQ(full, longest);
    // EXPECT_DEATH runs its statement in a child process, so full is unchanged here and the later
    // lines can go on using it.
    EXPECT_DEATH(full.push(u'1'), "bound broken");
    // Appending nothing to a full text is allowed: the bound is on the resulting length.
    full.append(u"");
    EXPECT_DEATH(full.append(u"1"), "bound broken");
    EXPECT_DEATH(ShortText(longest + u"1"), "bound broken");
    FieldWrites writes;
    for (std::size_t i = 0; i < FieldWrites::kCapacity; ++i)
        writes.add(Field::Decimal, full);
    EXPECT_EQ(writes.size(), FieldWrites::kCapacity);
    EXPECT_DEATH(writes.add(Field::Decimal, full), "bound broken");
}

// An expected write carries no overflow flag; Described works that out from the text.
struct Write {
    Field field;
    std::u16string text;
};

// One write as a readable line, with fields counted from 1: the field of value 0 holding 377
// becomes Text1="377". The narrowing cast loses nothing because the texts compared here are ASCII.
std::string Described(Field field, std::u16string_view text)
{
    std::string out = "Text" + std::to_string(static_cast<int>(field) + 1) + "=\"";
    for (char16_t c : text)
        out += static_cast<char>(c);
    return out + "\"";
}

// A write flagged as an overflow reads " overflow" after its text.
std::vector<std::string> Described(const FieldWrites &writes)
{
    std::vector<std::string> out;
    for (const FieldWrite &write : writes)
        out.push_back(Described(write.field, write.text.view()) + (write.overflow ? " overflow" : ""));
    return out;
}

// The expected flag: set on the two messages and on nothing else.
std::vector<std::string> Described(const std::vector<Write> &writes)
{
    std::vector<std::string> out;
    for (const Write &write : writes) {
        const bool message = write.text == OctalOverflowMessage || write.text == HexOverflowMessage;
        out.push_back(Described(write.field, write.text) + (message ? " overflow" : ""));
    }
    return out;
}

std::u16string Bits(std::size_t zeros, std::u16string_view rest)
{
    return std::u16string(zeros, u'0') + std::u16string(rest);
}

// No case expects 99 as a computed value, so finding it afterwards shows that the key left the
// working value alone.
constexpr double kBefore = 99; // the working value before the key

// text is only a view, so it must point at a literal or at a constant that outlives the tests, as
// kOnes32 does.
struct SequenceCase {
    const char *name;
    Field field;
    std::u16string_view text;
    std::vector<Write> writes;
    double workingAfter;
};

void PrintTo(const SequenceCase &c, std::ostream *os)
{
    *os << c.name;
}

class FieldSequenceTest : public testing::TestWithParam<SequenceCase> {};

// Every write in order, the emptying writes included, and the working value.
TEST_P(FieldSequenceTest, WritesTheOtherFieldsInOrder)
{
    const SequenceCase &c = GetParam();
    double working = kBefore;
    // FieldSequence updates working through its argument, so this call has to come before the
    // check of working.
    EXPECT_EQ(Described(FieldSequence(c.field, c.text, working)), Described(c.writes));
    EXPECT_EQ(working, c.workingAfter);
}

const std::u16string kOctalOverflow(OctalOverflowMessage);
const std::u16string kHexOverflow(HexOverflowMessage);
const std::u16string kOnes32(32, u'1');
const std::u16string kBinary255 = Bits(24, u"11111111");

// An octal or hexadecimal source first empties the other of these two, writes decimal, then fills
// the emptied field and ends with binary. Decimal and binary sources empty nothing, and only a
// binary source leaves the working value as it was.
INSTANTIATE_TEST_SUITE_P(Keys, FieldSequenceTest, testing::Values(
    SequenceCase{"decimal_255", Field::Decimal, u"255",
        {{Field::Octal, u"377"}, {Field::Hex, u"FF"}, {Field::Binary, kBinary255}}, 255},
    SequenceCase{"decimal_empty", Field::Decimal, u"",
        {{Field::Octal, u"0"}, {Field::Hex, u"0"}, {Field::Binary, Bits(32, u"")}}, 0},
    SequenceCase{"decimal_rounds_to_the_limit_but_lies_above", Field::Decimal, u"2147483647.4",
        {{Field::Octal, kOctalOverflow}, {Field::Hex, kHexOverflow},
         {Field::Binary, u"0" + kOnes32.substr(0, 27) + u"0100"}},
        2147483647.4},
    SequenceCase{"decimal_below_the_32_bit_range", Field::Decimal, u"-2147483649",
        {{Field::Octal, kOctalOverflow}, {Field::Hex, kHexOverflow}, {Field::Binary, u"1001"}}, -2147483649.0},
    SequenceCase{"octal_377", Field::Octal, u"377",
        {{Field::Hex, u""}, {Field::Decimal, u" 255"}, {Field::Hex, u"FF"}, {Field::Binary, kBinary255}}, 255},
    SequenceCase{"octal_eleven_sevens", Field::Octal, u"77777777777",
        {{Field::Hex, u""}, {Field::Decimal, u" 8589934591"}, {Field::Hex, kHexOverflow},
         {Field::Binary, kOnes32.substr(0, 24) + u"0101"}},
        8589934591.0},
    SequenceCase{"hex_FF", Field::Hex, u"FF",
        {{Field::Octal, u""}, {Field::Decimal, u" 255"}, {Field::Octal, u"377"}, {Field::Binary, kBinary255}}, 255},
    SequenceCase{"hex_one_above_the_limit", Field::Hex, u"80000000",
        {{Field::Octal, u""}, {Field::Decimal, u" 2147483648"}, {Field::Octal, kOctalOverflow},
         {Field::Binary, u"1" + Bits(31, u"")}},
        2147483648.0},
    SequenceCase{"binary_1010_leaves_the_working_value", Field::Binary, u"1010",
        {{Field::Decimal, u" 10"}, {Field::Octal, u"12"}, {Field::Hex, u"A"}}, kBefore},
    SequenceCase{"binary_32_ones", Field::Binary, kOnes32,
        {{Field::Decimal, u" 4294967295"}, {Field::Octal, kOctalOverflow}, {Field::Hex, kHexOverflow}}, kBefore}),
    [](const testing::TestParamInfo<SequenceCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace radixel
