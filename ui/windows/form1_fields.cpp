// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "form1_fields.h"

#include "colours.h"
#include "fonts.h"
#include "text_bridge.h"

#include <QLineEdit>

namespace radixel {

QString AccessibleName(const FieldRow &row)
{
    return QString::fromLatin1(row.accessibleName ? row.accessibleName : row.caption.text);
}

QFont FieldFont(const FieldRow &row)
{
    return MsSansSerif(row.pointSize, FontStyle::Bold);
}

void ShapeForm1Field(QLineEdit *field, const FieldRow &row, Dpi dpi)
{
    field->setObjectName(QString::fromLatin1(row.name));
    field->setGeometry(TwipsRect(dpi, row.left, row.top, row.width, row.height));
    field->setFont(FieldFont(row));
    UseFieldColours(field, kForm1FieldText);
    field->setAccessibleName(AccessibleName(row));
    if (*row.accessibleDescription != '\0')
        field->setAccessibleDescription(QString::fromLatin1(row.accessibleDescription));
}

QString DescriptionAfterWrites(Field typedInto, const FieldWrites &writes)
{
    QString description = QString::fromLatin1(Form1FieldRow(typedInto).accessibleDescription);
    for (const FieldWrite &write : writes) {
        if (!write.overflow)
            continue;
        if (!description.isEmpty())
            description += u' ';
        description += AccessibleName(Form1FieldRow(write.field)) + QStringLiteral(": ") + ToQString(write.text.view())
                       + u'.';
    }
    return description;
}

} // namespace radixel
