// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include "grabbed_pixels.h"

#include <QLineEdit>

// Whether a field draws its caret: within the caret's rectangle, a column of
// device pixels over the middle half of the line in the text's colour, or in
// the inverse of the background where the caret inverts what it covers.
inline bool CaretDrawn(QLineEdit *field)
{
    const QImage image = field->grab().toImage();
    const QRect caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QRect middle = DeviceRect(image, caret.adjusted(0, caret.height() / 4, 0, -caret.height() / 4));
    const QColor base = field->palette().color(QPalette::Base);
    const QColor inks[] = {field->palette().color(QPalette::Text),
                           QColor(255 - base.red(), 255 - base.green(), 255 - base.blue())};
    for (const QColor &ink : inks) {
        for (int x = middle.left(); x <= middle.right(); ++x) {
            bool column = !middle.isEmpty();
            for (int y = middle.top(); column && y <= middle.bottom(); ++y)
                column = image.pixelColor(x, y) == ink;
            if (column)
                return true;
        }
    }
    return false;
}
