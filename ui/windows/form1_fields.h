// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include "field_sequences.h"
#include "twips.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <array>
#include <cstddef>
#include <iterator>

class QLineEdit;

namespace radixel {

// A field's caption: a static label above it.
struct CaptionRow {
    const char *name;
    const char *text;
    int left, top;
};

// One row per entry field of the converter window: where it stands, in twips
// from the client area's top-left corner, its bold font's size in points, its
// caption, and what a screen reader calls it and tells of it.
struct FieldRow {
    const char *name;
    int left, top, width, height;
    qreal pointSize;
    CaptionRow caption;
    // What a screen reader calls the field where the caption's text would not do;
    // null: the caption's text.
    const char *accessibleName;
    // What the caption's layout shows, in words; empty where it shows nothing more.
    const char *accessibleDescription;
};

// Text1 to Text4, in the order of the Field enumeration.
inline constexpr FieldRow kForm1Fields[] = {
    {"Text1", 120, 960, 2775, 420, 12, {"Label1", "Decimal Number", 120, 480}, nullptr, ""},
    {"Text2", 3000, 960, 2175, 420, 12, {"Label2", "Octal Number", 3000, 480}, nullptr, ""},
    {"Text3", 5280, 960, 3255, 420, 12, {"Label3", "Hexadecimal Number", 5280, 480}, nullptr, ""},
    // The caption is 64 characters: its last words stand above the right end of the field, where the first bit is.
    {"Text4", 120, 2400, 6855, 555, 18,
     {"Label5", "Binary Number                                     First Bit Here", 120, 2040}, "Binary Number",
     "The first bit is at the right end."},
};
static_assert(std::size(kForm1Fields) == static_cast<std::size_t>(Field::Binary) + 1);

// What a screen reader calls the field.
QString AccessibleName(const FieldRow &row);

inline constexpr QColor kForm1FieldText(0, 0, 128);

// The field's bold font at its size.
QFont FieldFont(const FieldRow &row);

// Gives a line edit the field's name, place, font and colours: the one look of the
// converter's fields, which the key-press benchmark's plain line edits share.
void ShapeForm1Field(QLineEdit *field, const FieldRow &row, Dpi dpi);

// Text1 to Text4's accessible descriptions once a key press has made its writes, by
// Field: each field's own description, then every overflow message that another
// field now shows, after that field's name. Every sequence writes all three fields
// besides the one typed into, so these follow from what the fields show.
std::array<QString, 4> DescriptionsAfterWrites(const FieldWrites &writes);

// What Enter in a field has the screen reader say: the other fields' contents in
// field order, each after its notation in words, without the decimal's sign blank or
// the binary's leading zeros; decimal as a number, the other notations' digits one by
// one. For example "Octal 3 7 7, hexadecimal F, F, binary 1 1 1 1 1 1 1 1".
QString ResultAnnouncement(Field typedInto, const std::array<QString, 4> &shown);

} // namespace radixel
