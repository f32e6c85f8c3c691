// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <algorithm>
#include <cmath>

// Reading grabbed pictures in logical pixels, whatever the screen's device pixel ratio.

// The colour at a logical point of a grabbed image: the device pixel at its top-left.
inline QColor PixelAt(const QImage &image, QPoint logical)
{
    return image.pixelColor((QPointF(logical) * image.devicePixelRatio()).toPoint());
}

// The device pixels of a grabbed image that cover a logical rectangle.
inline QRect DeviceRect(const QImage &image, const QRect &logical)
{
    const qreal ratio = image.devicePixelRatio();
    const QPoint topLeft = (QPointF(logical.topLeft()) * ratio).toPoint();
    const QPoint end = (QPointF(logical.topLeft() + QPoint(logical.width(), logical.height())) * ratio).toPoint();
    return QRect(topLeft, end - QPoint(1, 1)) & image.rect();
}

// Relative luminance and contrast ratio as WCAG defines them: 1 to 21, 4.5 for text.
inline qreal RelativeLuminance(const QColor &colour)
{
    const auto channel = [](qreal c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

inline qreal ContrastRatio(const QColor &a, const QColor &b)
{
    const qreal la = RelativeLuminance(a);
    const qreal lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
