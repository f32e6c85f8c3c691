// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace radixel {

// 1440 twips to the inch; at 96 logical DPI a pixel is 15 twips.
inline constexpr int kTwipsPerInch = 1440;

// Logical dots per inch of a screen, per axis.
struct Dpi {
    qreal x = 96;
    qreal y = 96;
};

// Rounded to the nearest pixel or twip, halves away from zero.
int TwipsToPixels(int twips, qreal dotsPerInch);
int PixelsToTwips(int pixels, qreal dotsPerInch);

// Places and sizes given in twips, in pixels at the given DPI. Each number is
// converted on its own, so a rectangle's right edge may differ by a pixel from
// the conversion of left + width.
QPoint TwipsPoint(Dpi dpi, int x, int y);
QSize TwipsSize(Dpi dpi, int width, int height);
QRect TwipsRect(Dpi dpi, int left, int top, int width, int height);

// A size in pixels, in twips at the given DPI.
QSize PixelsToTwips(QSize pixels, Dpi dpi);

} // namespace radixel
