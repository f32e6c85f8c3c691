// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "colours.h"

#include <QPalette>
#include <QWidget>

namespace radixel {

void FillBackground(QWidget *widget, QColor colour)
{
    widget->setAutoFillBackground(true);
    // The edited palette is a copy of the widget's own, so its other roles keep their values.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

void UseFieldColours(QWidget *field, QColor text)
{
    // Setting a role without naming a colour group covers active, inactive and disabled at once,
    // so a selection keeps its colours in an inactive window.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Highlight, text);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    field->setPalette(palette);
}

} // namespace radixel
