// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "fonts.h"

namespace radixel {

QStringList MsSansSerifFamilies()
{
    // The order is the preference: a family is used only when those before it are not installed.
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
            QStringLiteral("Arimo"),         QStringLiteral("Arial"),                QStringLiteral("DejaVu Sans"),
            QStringLiteral("Sans Serif")};
}

QFont MsSansSerif(qreal pointSize, FontStyle style)
{
    QFont font;
    font.setFamilies(MsSansSerifFamilies());
    font.setStyleHint(QFont::SansSerif);
    // The floating-point setter keeps fractions such as the 8.25 of the default form font;
    // setPointSize takes whole points.
    font.setPointSizeF(pointSize);
    // BoldItalic sets both flags and Regular neither.
    font.setBold(style == FontStyle::Bold || style == FontStyle::BoldItalic);
    font.setItalic(style == FontStyle::Italic || style == FontStyle::BoldItalic);
    return font;
}

QFont DefaultFormFont()
{
    return MsSansSerif(8.25, FontStyle::Bold);
}

} // namespace radixel
