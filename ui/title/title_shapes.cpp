// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "title_shapes.h"

#include "title_drawing.h"

#include <QImage>
#include <QResource>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace radixel {

namespace {

// The stored form, in 16-bit words of the building machine's byte order: a
// header, then one run per horizontal stretch of one colour.
struct Header {
    std::uint16_t endX;
    std::uint16_t endY;
    // The image must be at least this large: every run lies inside.
    std::uint16_t width;
    std::uint16_t height;
};

struct Run {
    std::uint16_t y;
    std::uint16_t x;
    std::uint16_t length;
    // 0 for the figures' colour, 1 for the ellipses'.
    std::uint16_t colour;
};

QRgb RunColour(std::uint16_t colour)
{
    return (colour == 0 ? kFigureColour : kEllipseColour).rgb();
}

bool Qualifies(const QImage &image)
{
    return image.format() == QImage::Format_RGB32 && image.devicePixelRatio() == 1;
}

// Checked before the cast: a double outside the word's range has no defined conversion.
bool IsWord(qreal value)
{
    return value >= 0 && value <= 0xFFFF && value == std::floor(value);
}

} // namespace

QByteArray EncodeTitleShapes(const QImage &shapes, QPointF end)
{
    if (!Qualifies(shapes) || !IsWord(end.x()) || !IsWord(end.y()))
        return {};
    const QRgb background = kTitleBackground.rgb();
    std::vector<Run> runs;
    Header header{std::uint16_t(end.x()), std::uint16_t(end.y()), 0, 0};
    for (int y = 0; y < shapes.height(); ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(shapes.constScanLine(y));
        for (int x = 0; x < shapes.width();) {
            const QRgb colour = pixels[x];
            int stop = x + 1;
            while (stop < shapes.width() && pixels[stop] == colour)
                ++stop;
            if (colour != background) {
                if (colour != RunColour(0) && colour != RunColour(1))
                    return {};
                runs.push_back({std::uint16_t(y), std::uint16_t(x), std::uint16_t(stop - x),
                                std::uint16_t(colour == RunColour(0) ? 0 : 1)});
                header.width = std::max(header.width, std::uint16_t(stop));
                header.height = std::uint16_t(y + 1);
            }
            x = stop;
        }
    }
    QByteArray stored(reinterpret_cast<const char *>(&header), sizeof header);
    stored.append(reinterpret_cast<const char *>(runs.data()), qsizetype(runs.size() * sizeof(Run)));
    return stored;
}

bool CopyTitleShapes(QImage &image, QPointF *end)
{
    if (!Qualifies(image))
        return false;
    const QResource resource(QString::fromLatin1(kTitleShapesResource));
    const QByteArray stored = resource.uncompressedData();
    if (stored.size() < qsizetype(sizeof(Header))
        || (stored.size() - sizeof(Header)) % sizeof(Run) != 0)
        return false;
    Header header;
    std::memcpy(&header, stored.constData(), sizeof header);
    // Where the image is smaller than the shapes, the toolkit clips them itself.
    if (image.width() < header.width || image.height() < header.height)
        return false;
    const std::size_t count = (stored.size() - sizeof(Header)) / sizeof(Run);
    const char *next = stored.constData() + sizeof(Header);
    for (std::size_t i = 0; i < count; ++i, next += sizeof(Run)) {
        Run run;
        std::memcpy(&run, next, sizeof run);
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(run.y));
        std::fill_n(row + run.x, run.length, RunColour(run.colour));
    }
    *end = QPointF(header.endX, header.endY);
    return true;
}

} // namespace radixel
