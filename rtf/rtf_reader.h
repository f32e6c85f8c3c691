// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace radixel::rtf {

struct CharFormat {
    int font = -1;        // number of a font in the font table; -1 for none
    int halfPoints = 24;  // \fsN
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = 0;        // index into the colour table; 0 is the automatic colour
    bool operator==(const CharFormat &) const = default;
};

struct Run {
    std::u16string text;  // \tab is u'\t', \line is U+2028
    CharFormat format;
    bool operator==(const Run &) const = default;
};

struct Paragraph {
    std::vector<Run> runs;
    bool operator==(const Paragraph &) const = default;
};

struct Font {
    int number = 0;
    std::string family;   // "swiss", "roman", ... without the \f
    int charset = 0;
    std::u16string name;  // without the trailing ';'
    bool operator==(const Font &) const = default;
};

struct Color {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool automatic = false; // an empty entry: the reader's default colour
    bool operator==(const Color &) const = default;
};

struct Document {
    int codePage = 1252;
    int defaultFont = 0;
    std::vector<Font> fonts;
    std::vector<Color> colors;
    std::vector<Paragraph> paragraphs;
};

// Reads an RTF document. Never fails: what cannot be understood is skipped.
// Linear in the input; nesting deeper than a fixed cap is read flat.
// A \uN that names no character, and half a surrogate pair, read as U+FFFD.
// When the input opens with a group, reading ends where that group closes.
Document ReadRtf(std::string_view bytes);

} // namespace radixel::rtf
