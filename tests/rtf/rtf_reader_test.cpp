// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "rtf_reader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace radixel::rtf {

// Checks the RTF reader from bytes to Document: paragraphs of formatted runs, the font and colour
// tables, the code page and the default font. Most body cases pair an input with its full list of
// runs, so they test where runs begin and end as well as the text. F builds expected formats,
// while RunsOf and TextOf reduce a document to what a test compares. The later tests feed broken,
// deeply nested and very large input, where the reader must still return sensible text, clamp its
// numbers and stay fast.
void PrintTo(const Font &f, std::ostream *os)
{
    *os << "{" << f.number << " " << f.family << " " << f.charset << " name of " << f.name.size() << "}";
}

// gtest finds a printer through the namespace of the printed type, so this one has to stay outside
// the unnamed namespace that follows.
void PrintTo(const Color &c, std::ostream *os)
{
    *os << "{" << c.red << "," << c.green << "," << c.blue << (c.automatic ? " auto}" : "}");
}

namespace {

// flags: any of 'b', 'i', 'u'.
CharFormat F(std::string_view flags = "", int font = -1, int halfPoints = 24, int color = 0)
{
    // The default arguments describe text that no control word has touched: font -1 for none, 24
    // half points (12 points) and colour 0.
    CharFormat f;
    f.font = font;
    f.halfPoints = halfPoints;
    f.color = color;
    f.bold = flags.find('b') != std::string_view::npos;
    f.italic = flags.find('i') != std::string_view::npos;
    f.underline = flags.find('u') != std::string_view::npos;
    return f;
}

using Paragraphs = std::vector<std::vector<Run>>;

Paragraphs RunsOf(const Document &doc)
{
    Paragraphs out;
    for (const Paragraph &p : doc.paragraphs)
        out.push_back(p.runs);
    return out;
}

// All paragraph text, paragraphs separated by '|'.
std::u16string TextOf(const Document &doc)
{
    // The bar goes only between paragraphs, so a document with one empty paragraph and one with
    // none both give an empty text.
    std::u16string out;
    for (std::size_t i = 0; i < doc.paragraphs.size(); ++i) {
        if (i > 0)
            out += u'|';
        for (const Run &r : doc.paragraphs[i].runs)
            out += r.text;
    }
    return out;
}

// The outer list of expected holds paragraphs and the inner ones runs. Adjacent text of equal
// format must be given as one run, because the reader merges it.
struct BodyCase {
    const char *name;
    std::string_view rtf;
    Paragraphs expected;
};

void PrintTo(const BodyCase &c, std::ostream *os) { *os << c.name; }

class Body : public ::testing::TestWithParam<BodyCase> {};

TEST_P(Body, ReadsParagraphsAndRuns)
{
    const BodyCase &c = GetParam();
    EXPECT_EQ(RunsOf(ReadRtf(c.rtf)), c.expected);
}

// An opening brace saves the format and the closing one restores it, so \plain inside the
// innermost group does not reach the d after it. Runs depend only on the resulting format: turning
// bold on and off again before d leaves abcde in one piece, and a format that no text follows
// leaves no trace.
const BodyCase kGroups[] = {
    {"GroupRestoresFormat", R"({\rtf1 a{\b b}c})", {{{u"a", F()}, {u"b", F("b")}, {u"c", F()}}}},
    {"NestedGroupsRestoreEachLevel", R"({\rtf1 \b a{\i b{\plain c}d}e})",
     {{{u"a", F("b")}, {u"b", F("bi")}, {u"c", F()}, {u"d", F("bi")}, {u"e", F("b")}}}},
    {"SameFormatMergesAcrossGroupsAndNoOps", R"({\rtf1 a\b0 b{}c{\b\b0 d}e})", {{{u"abcde", F()}}}},
    {"FormatWithoutTextMakesNoRun", R"({\rtf1 {\b}{\i\ul}x})", {{{u"x", F()}}}},
};
// The name function makes each case's name part of the test's name, so within a table the names
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Groups, Body, ::testing::ValuesIn(kGroups),
                         [](const auto &info) { return std::string(info.param.name); });

// A control word swallows one blank after it, so of three blanks two remain as text; any other
// character that ends the word stays. A line break also ends a word, which is why the blank after
// it in " c" is kept. Negative colours and sizes fall back to 0 and 24, so x and y share one run.
const BodyCase kControlWords[] = {
    {"OnlyOneDelimitingBlankIsEaten", "{\\rtf1\\b   x}", {{{u"  x", F("b")}}}},
    {"OtherDelimiterIsText", R"({\rtf1\b;x})", {{{u";x", F("b")}}}},
    {"MinusWithoutDigitIsText", R"({\rtf1\b-x})", {{{u"-x", F("b")}}}},
    {"DigitsEndAtLetter", R"({\rtf1\fs30x})", {{{u"x", F("", -1, 30)}}}},
    {"NegativeParameterThenBlank", R"({\rtf1\cf-3 x\fs-40 y})", {{{u"xy", F()}}}},
    {"UnknownWordsAndTheirBlankVanish", R"({\rtf1 a\foo12 b\bar c\deftab720\deflang1033 d})", {{{u"abcd", F()}}}},
    {"CrLfIsNotText", "{\\rtf1 a\r\nb\r\n\\b\r\n c}", {{{u"ab", F()}, {u" c", F("b")}}}},
    {"BackslashNewlineIsPar", "{\\rtf1 a\\\r\nb}", {{{u"a", F()}}, {{u"b", F()}}}},
};
INSTANTIATE_TEST_SUITE_P(ControlWords, Body, ::testing::ValuesIn(kControlWords),
                         [](const auto &info) { return std::string(info.param.name); });

// Bytes read as code page 1252 when none is given. Its five unassigned bytes, 81, 8D, 8F, 90 and
// 9D, become the control characters of the same number. Under another code page a byte becomes the
// character of its own value, so 80 gives U+0080 and not the euro sign.
const BodyCase kSymbols[] = {
    {"EscapedBackslashAndBraces", R"({\rtf1 \\\{\}})", {{{u"\\{}", F()}}}},
    {"NonBreakingSpaceAndHyphen", R"({\rtf1 a\~b\_c})", {{{u"a\u00A0b\u2011c", F()}}}},
    {"OptionalHyphenAndUnknownSymbolsVanish", R"({\rtf1 a\-b\|c\:d})", {{{u"abcd", F()}}}},
    {"HexIn1252", R"({\rtf1\ansi\ansicpg1252 \'80\'e9\'E9\'9f\'41\'a0})", {{{u"\u20AC\u00E9\u00E9\u0178A\u00A0", F()}}}},
    {"Every1252ByteFrom80To9F",
     R"({\rtf1 \'80\'81\'82\'83\'84\'85\'86\'87\'88\'89\'8a\'8b\'8c\'8d\'8e\'8f)"
     R"(\'90\'91\'92\'93\'94\'95\'96\'97\'98\'99\'9a\'9b\'9c\'9d\'9e\'9f})",
     {{{u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ", F()}}}},
    {"RawHighBytesIn1252", "{\\rtf1 caf\xe9 \x93q\x94}", {{{u"caf\u00E9 \u201Cq\u201D", F()}}}},
    {"OtherCodePageFallsBackToLatin1", R"({\rtf1\ansicpg1250 \'80\'e9})", {{{u"\u0080\u00E9", F()}}}},
    {"SymbolWords", R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
     {{{u"\u2014\u2013\u2022\u2018\u2019\u201C\u201D", F()}}}},
};
INSTANTIATE_TEST_SUITE_P(Symbols, Body, ::testing::ValuesIn(kSymbols),
                         [](const auto &info) { return std::string(info.param.name); });

const BodyCase kUnicode[] = {
    {"DefaultSkipsOneByte", R"({\rtf1 \u233e\u233 ex})", {{{u"\u00E9\u00E9x", F()}}}},
    {"HexEscapeIsOneFallbackChar", R"({\rtf1\uc2\u8364\'80\'80x})", {{{u"\u20ACx", F()}}}},
    {"ControlSymbolIsOneFallbackChar", R"({\rtf1\u8364\{x})", {{{u"\u20ACx", F()}}}},
    {"ControlWordIsOneFallbackChar", R"({\rtf1\u8364\b x})", {{{u"\u20ACx", F()}}}},
    {"UcZeroSkipsNothing", R"({\rtf1\uc0\u8364 x})", {{{u"\u20ACx", F()}}}},
    {"NegativeIsPlus65536", R"({\rtf1 \u-3913?})", {{{u"\uF0B7", F()}}}},
    {"SurrogatePairAsTwoWords", R"({\rtf1 \u-10179?\u-8694?})", {{{u"\U0001F60A", F()}}}},
    {"UcIsScopedPerGroup", R"({\rtf1\uc2{\uc0\u8364 a}\u8364 bcd})", {{{u"\u20ACa\u20ACd", F()}}}},
    {"UcInheritedAndGroupEndStopsFallback", R"({\rtf1\uc3{\u8364 ab}cd})", {{{u"\u20ACcd", F()}}}},
    {"WithoutParameterIsIgnored", R"({\rtf1 a\u b})", {{{u"ab", F()}}}},
    {"CrLfIsNotAFallbackChar", "{\\rtf1\\u8364\r\n?x}", {{{u"\u20ACx", F()}}}},
};
INSTANTIATE_TEST_SUITE_P(Unicode, Body, ::testing::ValuesIn(kUnicode),
                         [](const auto &info) { return std::string(info.param.name); });

// -32768 to -1 stand for 32768 to 65535; every other value outside 0 to 65535,
// and half a surrogate pair, names no character and reads as U+FFFD.
const BodyCase kUnicodeRange[] = {
    {"EdgesOfTheRange", R"({\rtf1 \u0?\u65535?\u-1?\u-32768?\u32767?})",
     {{{std::u16string(1, u'\0') + u"\uFFFF\uFFFF\u8000\u7FFF", F()}}}},
    {"JustPastTheRange", R"({\rtf1 \u65536?a\u-32769?b\u-65536?c})", {{{u"\uFFFDa\uFFFDb\uFFFDc", F()}}}},
    {"HugeValues", R"({\rtf1 \u99999999999?x\u-99999999999?y})", {{{u"\uFFFDx\uFFFDy", F()}}}},
    {"PairWrittenPositive", R"({\rtf1 \u55357?\u56842?})", {{{u"\U0001F60A", F()}}}},
    {"PairAcrossEmptyGroup", R"({\rtf1 \u55357?{}\u56842?})", {{{u"\U0001F60A", F()}}}},
    {"LoneHighBeforeText", R"({\rtf1 \u-10179?x})", {{{u"\uFFFDx", F()}}}},
    {"LoneHighAtEnd", R"({\rtf1 x\u-10179?})", {{{u"x\uFFFD", F()}}}},
    {"LoneLow", R"({\rtf1 a\u-8694?b})", {{{u"a\uFFFDb", F()}}}},
    {"LowBeforeHigh", R"({\rtf1 \u-8694?\u-10179?})", {{{u"\uFFFD\uFFFD", F()}}}},
    {"HighThenPair", R"({\rtf1 \u55357?\u55357?\u56842?})", {{{u"\uFFFD\U0001F60A", F()}}}},
    {"HighBetweenTwoLows", R"({\rtf1 \u56842?\u55357?\u56842?\u56842?})", {{{u"\uFFFD\U0001F60A\uFFFD", F()}}}},
    {"PairSplitByFormat", R"({\rtf1 \u55357?\b\u56842?})", {{{u"\uFFFD", F()}, {u"\uFFFD", F("b")}}}},
    {"PairSplitByText", R"({\rtf1 \u55357?-\u56842?})", {{{u"\uFFFD-\uFFFD", F()}}}},
    {"PairSplitByParagraph", R"({\rtf1 \u55357?\par\u56842?})", {{{u"\uFFFD", F()}}, {{u"\uFFFD", F()}}}},
    {"ReplacedValueStillSkipsItsFallback", R"({\rtf1\uc2 \u70000ab\u-10179cdx})", {{{u"\uFFFD\uFFFDx", F()}}}},
};
// A high half has to wait for what follows it. An empty group in between does not break the pair,
// but other text, a change of format or the end of the paragraph does, and then each half is
// replaced on its own.
INSTANTIATE_TEST_SUITE_P(UnicodeRange, Body, ::testing::ValuesIn(kUnicodeRange),
                         [](const auto &info) { return std::string(info.param.name); });

// A group that starts with \* and an unknown word is skipped up to its matching brace, and an
// escaped brace inside does not count as one. Without the star only the word vanishes and the text
// stays. \bin takes its count of raw bytes whatever they are: in \bin3 }{} all three braces are
// data, and the next brace closes the group.
const BodyCase kDestinations[] = {
    {"IgnorableUnknownGroupSkippedWhole", R"({\rtf1 a{\*\foo b{c{\b d}}e}f})", {{{u"af", F()}}}},
    {"EscapedBraceDoesNotEndSkip", R"({\rtf1 a{\*\foo b\}c\{d}e})", {{{u"ae", F()}}}},
    {"IgnorableKnownFormatWordStillSkipped", R"({\rtf1 a{\*\b b}c})", {{{u"ac", F()}}}},
    {"UnknownDestinationWithoutStarShowsText", R"({\rtf1 a{\foo b}c})", {{{u"abc", F()}}}},
    {"KnownDestinationsSkipped",
     R"({\rtf1 {\stylesheet{\s0 Normal;}}{\info{\title T}{\author A}}a{\header h}b{\footnote f}c{\pict 0a0b}d{\object x}e})",
     {{{u"abcde", F()}}}},
    {"FieldShowsResultOnly", R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})", {{{u"link", F()}}}},
    {"BinaryDataInSkippedGroupMayHoldBraces", R"({\rtf1 a{\pict\bin3 }{}}c})", {{{u"ac", F()}}}},
    {"BinaryDataIsNeverText", R"({\rtf1 a\bin2 xyb})", {{{u"ab", F()}}}},
    {"SkippedGroupKeepsFormatAfterIt", R"({\rtf1\b a{\*\foo\plain x}b})", {{{u"ab", F("b")}}}},
};
INSTANTIATE_TEST_SUITE_P(Destinations, Body, ::testing::ValuesIn(kDestinations),
                         [](const auto &info) { return std::string(info.param.name); });

// Any parameter but 0 switches on, so \b1 and \b2 give i and j the same format and one run. \plain
// goes back to the \deff font, 24 half points and colour 0, while \pard leaves the character
// format alone.
const BodyCase kFormatting[] = {
    {"OnAndOffForms", R"({\rtf1 \b a\b0 b\i c\i0 d\ul e\ul0 f\ul g\ulnone h\b1 i\b2 j})",
     {{{u"a", F("b")}, {u"b", F()}, {u"c", F("i")}, {u"d", F()}, {u"e", F("u")}, {u"f", F()},
       {u"g", F("u")}, {u"h", F()}, {u"ij", F("b")}}}},
    {"FontSizeColor", R"({\rtf1 \f1\fs36\cf2 x\fs0 y})", {{{u"x", F("", 1, 36, 2)}, {u"y", F("", 1, 24, 2)}}}},
    {"NoDeffMeansNoFont", R"({\rtf1 a\plain b})", {{{u"ab", F()}}}},
    {"DeffIsStartFontAndPlainFont", R"({\rtf1\deff3 a\f1\b\i\ul\fs30\cf1 b\plain c})",
     {{{u"a", F("", 3)}, {u"b", F("biu", 1, 30, 1)}, {u"c", F("", 3)}}}},
    {"PardKeepsCharacterFormat", R"({\rtf1\b a\pard b\par\pard c})", {{{u"ab", F("b")}}, {{u"c", F("b")}}}},
};
INSTANTIATE_TEST_SUITE_P(Formatting, Body, ::testing::ValuesIn(kFormatting),
                         [](const auto &info) { return std::string(info.param.name); });

// \par closes the current paragraph, even an empty one; what follows the last \par becomes a
// paragraph only if it holds text. \line does not split: it stays in the run as U+2028.
const BodyCase kParagraphs[] = {
    {"ParEndsParagraphAndTrailingParAddsNone", R"({\rtf1 a\par b\line c\tab d\par})",
     {{{u"a", F()}}, {{u"b\u2028c\td", F()}}}},
    {"EmptyParagraphsKept", R"({\rtf1 \par\par x})", {{}, {}, {{u"x", F()}}}},
    {"TextAfterLastParFormsParagraph", R"({\rtf1 a\par b})", {{{u"a", F()}}, {{u"b", F()}}}},
    {"FormatOnlyAfterLastParAddsNone", R"({\rtf1 a\par\b })", {{{u"a", F()}}}},
};
INSTANTIATE_TEST_SUITE_P(Paragraphs, Body, ::testing::ValuesIn(kParagraphs),
                         [](const auto &info) { return std::string(info.param.name); });

struct FontCase {
    const char *name;
    std::string_view rtf;
    std::vector<Font> expected;
};

void PrintTo(const FontCase &c, std::ostream *os) { *os << c.name; }

class FontTable : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontTable, ReadsEntriesAndNoText)
{
    const FontCase &c = GetParam();
    const Document doc = ReadRtf(c.rtf);
    EXPECT_EQ(doc.fonts, c.expected);
    // The body of each case is a lone x, so anything more here would be table text that leaked
    // out.
    EXPECT_EQ(TextOf(doc), u"x");
    // ASSERT rather than EXPECT, because the next line indexes the paragraphs and must not run on
    // an empty list.
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    EXPECT_EQ(doc.paragraphs[0].runs.at(0).format, F());
}

// The family is the control word without its leading f, and an entry that gives no family or
// charset keeps "" and 0. A semicolon ends an entry, but one written as \'3b belongs to the name.
// The end of the table also closes an entry, so B is kept without a semicolon. A high surrogate
// still waiting when the entry ends becomes U+FFFD.
const FontCase kFontCases[] = {
    {"EntriesInGroups", R"({\rtf1{\fonttbl{\f0\fswiss Arial;}{\f1\froman\fcharset2 Symbol;}}x})",
     {{0, "swiss", 0, u"Arial"}, {1, "roman", 2, u"Symbol"}}},
    {"EntriesWithoutGroups", R"({\rtf1{\fonttbl\f0\fnil Courier New;\f7\fmodern\fcharset204 Mono;}x})",
     {{0, "nil", 0, u"Courier New"}, {7, "modern", 204, u"Mono"}}},
    {"LastEntryWithoutSemicolon", R"({\rtf1{\fonttbl{\f0\fswiss A;}\f1\froman B}x})",
     {{0, "swiss", 0, u"A"}, {1, "roman", 0, u"B"}}},
    {"NestedDestinationsLeaveName",
     R"({\rtf1{\fonttbl{\f0\froman{\*\panose 02020603050405020304}Times New Roman{\*\falt Times};}}x})",
     {{0, "roman", 0, u"Times New Roman"}}},
    {"EscapesInName", R"({\rtf1{\fonttbl{\f3 Caf\'e9\'3b\u8364?;}}x})", {{3, "", 0, u"Caf\u00E9;\u20AC"}}},
    {"SurrogatesInName", R"({\rtf1{\fonttbl{\f0 \u55357?\u56842?\u55357?;}}x})", {{0, "", 0, u"\U0001F60A\uFFFD"}}},
    {"IgnorableFontTable", R"({\rtf1{\*\fonttbl{\f0 Arial;}}x})", {{0, "", 0, u"Arial"}}},
    {"FormatWordsInTableDoNotLeak", R"({\rtf1{\fonttbl{\f5\b\i Bold;}}x})", {{5, "", 0, u"Bold"}}},
};
INSTANTIATE_TEST_SUITE_P(Fonts, FontTable, ::testing::ValuesIn(kFontCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ColorTable, EntriesAutomaticAndClamped)
{
    const Document doc =
        ReadRtf(R"({\rtf1{\colortbl;\red255\green0\blue0;\green5;\red300\blue-4;;\red1\green2\blue3}\cf1 x})");
    // An entry without components, such as the first semicolon alone, is the automatic colour.
    // Components that are left out are 0, 300 is cut to 255 and -4 to 0. The last entry has no
    // semicolon and is closed by the end of the table.
    const std::vector<Color> expected = {
        {0, 0, 0, true}, {255, 0, 0, false}, {0, 5, 0, false}, {255, 0, 0, false}, {0, 0, 0, true}, {1, 2, 3, false},
    };
    EXPECT_EQ(doc.colors, expected);
    // A run holds the number of its colour in the table, not the colour itself.
    EXPECT_EQ(RunsOf(doc), (Paragraphs{{{u"x", F("", -1, 24, 1)}}}));
}

std::u16string HelpText()
{
    using S = std::u16string;
    // Long stretches of one character are written as counts so that they can be checked by eye.
    // The spelling has to stay as it is, since the text is compared character for character.
    return S(30, u' ') + u"RADIXEL" + S(40, u' ') +
           u"This program converts Digits between Binary, Ocatal, Hexadecimal, and Decimal formats "
           u"automatically. Just Tab to or left mouse click the cursor into one of the white boxes and "
           u"enter that box's formated" +
           S(2, u' ') +
           u"( Label above the box gives format type!) digit hit the Enter key (a.k.a Return) and the "
           u"convertion takes place." +
           S(35, u' ') + S(28, u'*') + u"WARNING" + S(30, u'*') + S(40, u' ') +
           u"NOTE - Octal and Hexadecimal are limited by the OS thus overflow" + S(3, u' ') +
           u"will appear in the box when you enter a digit to large for convertion" + S(2, u' ') +
           u"this for 32 bit systems. This is why the Binary box has only 32 places, but that 's the OS." +
           S(109, u' ') + u"- Have Fun!!!!!!!!" + S(43, u' ') + u"Velloran";
}

TEST(HelpDocument, ReadsExactly)
{
    // Binary mode keeps line ends and high bytes as they are in the file on every platform.
    std::ifstream file(RADIXEL_HELP_RTF, std::ios::binary);
    ASSERT_TRUE(file) << RADIXEL_HELP_RTF;
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};

    const Document doc = ReadRtf(bytes);
    EXPECT_EQ(doc.codePage, 1252);
    EXPECT_EQ(doc.defaultFont, 0);
    const std::vector<Font> fonts = {
        {0, "swiss", 0, u"MS Sans Serif"}, {1, "roman", 2, u"Symbol"}, {2, "swiss", 0, u"MS Sans Serif"}};
    EXPECT_EQ(doc.fonts, fonts);
    // The automatic flag is what tells this black from an empty entry of the table.
    EXPECT_EQ(doc.colors, (std::vector<Color>{{0, 0, 0, false}}));
    // The whole text is one run, so any stray change of format inside it would fail here.
    EXPECT_EQ(RunsOf(doc), (Paragraphs{{{HelpText(), F("bi", 2, 24, 0)}}}));
}

std::string Repeat(std::string_view piece, std::size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// The input is an owned string, because many cases are put together at run time and a view of such
// a temporary would dangle.
struct TextCase {
    const char *name;
    std::string rtf;
    std::u16string expected;
};

void PrintTo(const TextCase &c, std::ostream *os) { *os << c.name; }

class Robust : public ::testing::TestWithParam<TextCase> {};

// Only the text is compared; for damaged input these cases make no statement about formats.
TEST_P(Robust, ReadsSensibleText)
{
    EXPECT_EQ(TextOf(ReadRtf(GetParam().rtf)), GetParam().expected);
}

const TextCase kRobustCases[] = {
    {"Empty", "", u""},
    {"ExtraClosingBracesBeforeDocument", R"(}}}{\rtf1 a})", u"a"},
    {"ExtraClosingBracesAfterDocument", R"({\rtf1 a}}}b)", u"a"},
    {"MissingClosingBraces", R"({\rtf1 {\b a{)", u"a"},
    {"TextAfterDocumentIgnored", R"({\rtf1 a}b{c})", u"a"},
    {"NoDocumentGroupReadsEverything", R"(x{\b y}z)", u"xyz"},
    {"BackslashAtEnd", "{\\rtf1 a\\", u"a"},
    {"MinusAtEnd", "{\\rtf1 a\\b-", u"a-"},
    {"HexWithOneDigitAtEnd", R"({\rtf1 a\'4)", u"a"},
    {"HexWithNoDigitAtEnd", R"({\rtf1 a\')", u"a"},
    {"HexWithNonHexDigits", R"({\rtf1 a\'zzb\'4gc})", u"azzbgc"},
    {"StarAtEnd", "{\\rtf1 a\\*", u"a"},
    {"BinLongerThanInput", R"({\rtf1 a\bin999999999 xyz)", u"a"},
    {"BinNegative", R"({\rtf1 a\bin-5 b})", u"ab"},
    {"NegativeUcIsZero", R"({\rtf1\uc-5\u8364 ab})", u"\u20ACab"},
    {"HugeUcIsSixteen", R"({\rtf1\uc99999999\u8364 abcdefghijklmnopqrst})", u"\u20ACqrst"},
    {"HugeControlWord", "{\\rtf1 a\\" + std::string(1 << 20, 'b') + "5 x}", u"ax"},
    {"HugePositiveParameter", "{\\rtf1\\cf" + std::string(10000, '9') + " x}", u"x"},
    {"DeepNesting", Repeat("{", 100000) + "x" + Repeat("}", 100000) + "y", u"x"},
    {"DeepNestingUnclosed", "{\\rtf1 a" + Repeat("{", 100000) + "x", u"ax"},
    {"DeepSkippedGroup", "{\\rtf1 a{\\*\\foo" + Repeat("{", 100000) + "z" + Repeat("}", 100000) + "}b}", u"ab"},
};
INSTANTIATE_TEST_SUITE_P(Inputs, Robust, ::testing::ValuesIn(kRobustCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RobustParameters, ClampedNotWrapped)
{
    const std::string nines(10000, '9');
    EXPECT_EQ(ReadRtf("{\\rtf1\\fs" + nines + " x}").paragraphs.at(0).runs.at(0).format.halfPoints, INT_MAX);
    // The same number with a minus also stays in range instead of wrapping to something positive,
    // and falls back to 24 like other negative sizes.
    EXPECT_EQ(ReadRtf("{\\rtf1\\fs-" + nines + " x}").paragraphs.at(0).runs.at(0).format.halfPoints, 24);
    // Leading zeros count for nothing, however many there are.
    EXPECT_EQ(ReadRtf("{\\rtf1\\cf" + std::string(10000, '0') + "7 x}").paragraphs.at(0).runs.at(0).format.color, 7);
    EXPECT_EQ(ReadRtf("{\\rtf1\\ansicpg" + nines + " x}").codePage, INT_MAX);
}

TEST(RobustNesting, FormatPastTheCapIsDroppedWithItsGroups)
{
    // The bold is set about 99,000 groups past the cap. After 99999 closing braces one of the
    // inner groups is still open and y is plain again, so formats set beyond the cap do not leak
    // back. The braces are still counted one by one: were any lost, z would fall outside the
    // document.
    const Document doc = ReadRtf("{\\rtf1 " + Repeat("{", 100000) + "\\b x" + Repeat("}", 99999) + " y} z}");
    EXPECT_EQ(RunsOf(doc), (Paragraphs{{{u"x", F("b")}, {u" y z", F()}}}));
}

// The cap is 1024 open groups: a table whose own group is the 1024th is read,
// one opened deeper is skipped whole, entries and all.
TEST(RobustNesting, TablesPastTheCapAreSkipped)
{
    for (const std::size_t depth : {1023u, 1024u, 1025u, 5000u}) {
        SCOPED_TRACE(depth);
        const std::size_t between = depth - 2; // the document's group and the table's own
        // For a depth of 1024 there are 1022 groups in between, plus the document and the table.
        // The \f0 entry then opens a group beyond the cap, but its table was accepted, so the font
        // is read.
        const Document doc = ReadRtf("{\\rtf1 " + Repeat("{", between)
                                     + "{\\fonttbl{\\f0\\fswiss A;}}{\\colortbl;\\red1\\green2\\blue3;}x"
                                     + Repeat("}", between) + "y}");
        const std::vector<Font> fonts = {{0, "swiss", 0, u"A"}};
        const std::vector<Color> colors = {{0, 0, 0, true}, {1, 2, 3, false}};
        const bool read = depth <= 1024;
        EXPECT_EQ(doc.fonts, read ? fonts : std::vector<Font>());
        EXPECT_EQ(doc.colors, read ? colors : std::vector<Color>());
        // The text survives at every depth, which also shows that a skipped table ends at its own
        // brace and takes nothing after it.
        EXPECT_EQ(TextOf(doc), u"xy");
    }
}

// About a megabyte of each construct; a quadratic step would take minutes, even unoptimised.
TEST(Cost, LargeInputsReadFast)
{
    // Each input stresses one path: blanks, mixed formatting and escapes, paragraphs, bare nesting
    // with half a million braces each way, and font entries.
    const std::string inputs[] = {
        "{\\rtf1 " + std::string(4 << 20, ' ') + "}",
        "{\\rtf1 " + Repeat("{\\b a}b\\'e9\\u8364?\\tab ", 40000) + "}",
        "{\\rtf1 " + Repeat("x\\par ", 150000) + "}",
        Repeat("{", 1 << 19) + Repeat("}", 1 << 19),
        "{\\rtf1{\\fonttbl" + Repeat("{\\f1\\fswiss\\fcharset0 Some Font Name;}", 25000) + "}}",
    };
    for (const std::string &input : inputs) {
        const auto start = std::chrono::steady_clock::now();
        ReadRtf(input);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // The limit holds for each input by itself; its first 40 characters tell which one was
        // slow.
        EXPECT_LT(took.count(), 2.0) << input.substr(0, 40);
    }
}

} // namespace
} // namespace radixel::rtf
