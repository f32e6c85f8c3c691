// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "form1_fields.h"

#include "colours.h"
#include "fonts.h"

#include <QLineEdit>

namespace radixel {

void ShapeForm1Field(QLineEdit *field, const FieldPlace &place, Dpi dpi)
{
    field->setObjectName(QString::fromLatin1(place.name));
    // At 96 dpi Text1's 120, 960, 2775 and 420 twips come to 8, 64, 185 and 28 pixels; the font
    // size below stays in points.
    field->setGeometry(TwipsRect(dpi, place.left, place.top, place.width, place.height));
    field->setFont(MsSansSerif(place.pointSize, FontStyle::Bold));
    UseFieldColours(field, kForm1FieldText);
}

} // namespace radixel
