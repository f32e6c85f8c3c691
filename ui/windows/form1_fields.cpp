// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "form1_fields.h"

#include "colours.h"
#include "fonts.h"
#include "text_bridge.h"

#include <QLineEdit>
#include <QStringList>

#include <algorithm>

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

std::array<QString, 4> DescriptionsAfterWrites(const FieldWrites &writes)
{
    // A field written twice shows its last text.
    std::array<const FieldWrite *, 4> shown{};
    for (const FieldWrite &write : writes)
        shown[static_cast<std::size_t>(write.field)] = &write;

    std::array<QString, 4> descriptions;
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        QString description = QString::fromLatin1(kForm1Fields[i].accessibleDescription);
        for (std::size_t other = 0; other < shown.size(); ++other) {
            if (other == i || !shown[other] || !shown[other]->overflow)
                continue;
            if (!description.isEmpty())
                description += u' ';
            description += AccessibleName(kForm1Fields[other]) + QStringLiteral(": ")
                           + ToQString(shown[other]->text.view()) + u'.';
        }
        descriptions[i] = description;
    }
    return descriptions;
}

namespace {

// The digits one by one, so that a synthesiser does not read them as a decimal
// number: apart by blanks, and a letter digit by a comma too, since espeak-ng reads
// "A" before another letter as the article and says a run of like letters only thrice.
QString DigitByDigit(const QString &digits)
{
    QString spoken;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0)
            spoken += digits[i - 1].isLetter() ? QStringLiteral(", ") : QStringLiteral(" ");
        spoken += digits[i];
    }
    return spoken;
}

bool IsDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
    });
}

} // namespace

QString ResultAnnouncement(Field typedInto, const std::array<QString, 4> &shown)
{
    QStringList parts;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto field = static_cast<Field>(i);
        if (field == typedInto)
            continue;
        // The notation: the first word of the field's name.
        QString part = AccessibleName(kForm1Fields[i]).section(u' ', 0, 0);
        part = parts.isEmpty() ? part : part.toLower();
        QString text = shown[i].trimmed();
        if (field == Field::Binary) {
            qsizetype zeros = 0;
            while (zeros + 1 < text.size() && text[zeros] == u'0')
                ++zeros;
            text.remove(0, zeros);
        }
        // The overflow messages are words.
        if (field != Field::Decimal && IsDigits(text))
            text = DigitByDigit(text);
        parts << (text.isEmpty() ? part : part + u' ' + text);
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace radixel
