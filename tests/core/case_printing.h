// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

// How the core's tests print texts and name their cases.

#include "short_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

namespace radixel {

// A text as GoogleTest prints a std::u16string: u"..." with escapes.
inline std::string Quoted(std::u16string_view text)
{
    return testing::PrintToString(std::u16string(text));
}

inline void PrintTo(const ShortText &text, std::ostream *os)
{
    *os << Quoted(text.view());
}

// Names of the characters that cannot stand in a case name.
struct CharacterName {
    char16_t character;
    const char *name;
};

inline constexpr CharacterName kCharacterNames[] = {
    {u' ', "_"},      {u'-', "minus"}, {u'+', "plus"}, {u'.', "point"},
    {u'\t', "tab"},   {u'\n', "lf"},   {u'\r', "cr"},
};

inline std::string CharacterInName(char16_t c)
{
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
        return std::string(1, static_cast<char>(c));
    for (const CharacterName &named : kCharacterNames) {
        if (named.character == c)
            return named.name;
    }
    char code[8];
    std::snprintf(code, sizeof code, "u%04X", static_cast<unsigned>(c));
    return code;
}

// A case name that shows its text: letters and digits as they are, every other
// character by name. The prefix keeps an all-digit name from reading as an index.
inline std::string TextCaseName(std::u16string_view text)
{
    std::string out = "text_";
    if (text.empty())
        return out + "empty";
    for (char16_t c : text)
        out += CharacterInName(c);
    return out;
}

// A value in its shortest exact form: 4294967295, not 4.29497e+09.
inline std::string Exact(double value)
{
    char written[32];
    return std::string(written, std::to_chars(written, written + sizeof written, value).ptr);
}

// A case name that shows its value: "value_minus2point5".
inline std::string ValueCaseName(double value)
{
    std::string out = "value_";
    for (char c : Exact(value)) {
        if (c != '+')
            out += CharacterInName(static_cast<char16_t>(c));
    }
    return out;
}

} // namespace radixel
