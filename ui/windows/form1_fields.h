// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include "field_sequences.h"
#include "twips.h"

#include <QColor>
#include <QString>

class QLineEdit;

namespace radixel {

// Where an entry field of the converter window stands, in twips from the client
// area's top-left corner, its bold font's size in points, and what a screen reader
// calls it and tells of it: its caption without the caption's layout, and what
// that layout shows.
struct FieldPlace {
    const char *name;
    int left, top, width, height;
    qreal pointSize;
    const char *accessibleName;
    const char *accessibleDescription;
};

// Text1 to Text4, in the order of the Field enumeration.
inline constexpr FieldPlace kForm1Fields[] = {
    {"Text1", 120, 960, 2775, 420, 12, "Decimal Number", ""},
    {"Text2", 3000, 960, 2175, 420, 12, "Octal Number", ""},
    {"Text3", 5280, 960, 3255, 420, 12, "Hexadecimal Number", ""},
    {"Text4", 120, 2400, 6855, 555, 18, "Binary Number", "The first bit is at the right end."},
};

inline constexpr QColor kForm1FieldText(0, 0, 128);

// Gives a line edit the field's name, place, font and colours: the one look of the
// converter's fields, which the key-press benchmark's plain line edits share.
void ShapeForm1Field(QLineEdit *field, const FieldPlace &place, Dpi dpi);

// The description of the field typed into once a key press has made its writes: its
// own description, then each overflow message written, after its field's name. A
// screen reader hears the focused field, and hears this change.
QString DescriptionAfterWrites(Field typedInto, const FieldWrites &writes);

} // namespace radixel
