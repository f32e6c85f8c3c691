// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "twips.h"

#include <cmath>

namespace radixel {

// Converts lengths between twips and pixels; the point, size and rectangle forms send each number
// through the scalar functions with its own axis's DPI.
int TwipsToPixels(int twips, qreal dotsPerInch)
{
    return static_cast<int>(std::lround(twips * dotsPerInch / kTwipsPerInch));
}

int PixelsToTwips(int pixels, qreal dotsPerInch)
{
    // The DPI must not be zero. Rounding loses the remainder: at 96 DPI, 100 twips become 7
    // pixels, which come back as 105.
    return static_cast<int>(std::lround(pixels * kTwipsPerInch / dotsPerInch));
}

QPoint TwipsPoint(Dpi dpi, int x, int y)
{
    return QPoint(TwipsToPixels(x, dpi.x), TwipsToPixels(y, dpi.y));
}

QSize TwipsSize(Dpi dpi, int width, int height)
{
    return QSize(TwipsToPixels(width, dpi.x), TwipsToPixels(height, dpi.y));
}

QRect TwipsRect(Dpi dpi, int left, int top, int width, int height)
{
    // At 96 DPI, left 8 and width 8 each round to 1, so the right edge is 2, though 16 twips make
    // 1.
    return QRect(TwipsPoint(dpi, left, top), TwipsSize(dpi, width, height));
}

QSize PixelsToTwips(QSize pixels, Dpi dpi)
{
    return QSize(PixelsToTwips(pixels.width(), dpi.x), PixelsToTwips(pixels.height(), dpi.y));
}

} // namespace radixel
