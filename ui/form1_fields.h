// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include "twips.h"

#include <QColor>

class QLineEdit;

namespace radixel {

// Where an entry field of the converter window stands, in twips from the client
// area's top-left corner, and its bold font's size in points.
struct FieldPlace {
    const char *name;
    int left, top, width, height;
    qreal pointSize;
};

// Text1 to Text4, in the order of the Field enumeration.
inline constexpr FieldPlace kForm1Fields[] = {
    {"Text1", 120, 960, 2775, 420, 12},
    {"Text2", 3000, 960, 2175, 420, 12},
    {"Text3", 5280, 960, 3255, 420, 12},
    {"Text4", 120, 2400, 6855, 555, 18},
};

inline constexpr QColor kForm1FieldText(0, 0, 128);

// Gives a line edit the field's name, place, font and colours: the one look of the
// converter's fields, which the key-press benchmark's plain line edits share.
void ShapeForm1Field(QLineEdit *field, const FieldPlace &place, Dpi dpi);

} // namespace radixel
