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
    field->setGeometry(TwipsRect(dpi, place.left, place.top, place.width, place.height));
    field->setFont(MsSansSerif(place.pointSize, FontStyle::Bold));
    UseFieldColours(field, kForm1FieldText);
    field->setAccessibleName(QString::fromLatin1(place.accessibleName));
    if (*place.accessibleDescription != '\0')
        field->setAccessibleDescription(QString::fromLatin1(place.accessibleDescription));
}

QString DescriptionAfterWrites(Field typedInto, const FieldWrites &writes)
{
    const auto place = [](Field field) -> const FieldPlace & { return kForm1Fields[static_cast<std::size_t>(field)]; };
    QString description = QString::fromLatin1(place(typedInto).accessibleDescription);
    for (const FieldWrite &write : writes) {
        const std::u16string_view text = write.text.view();
        if (text != OctalOverflowMessage && text != HexOverflowMessage)
            continue;
        if (!description.isEmpty())
            description += u' ';
        description += QString::fromLatin1(place(write.field).accessibleName) + QStringLiteral(": ")
                       + QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())) + u'.';
    }
    return description;
}

} // namespace radixel
