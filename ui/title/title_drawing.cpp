// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "title_drawing.h"

#include "radixel_config.h"
#include "title_pictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace radixel {

namespace {

constexpr int kFirstFigureX = 50;
constexpr int kLastFigureX = 605;
constexpr int kEllipseCount = 100;
const QPointF kEllipseCentre(320, 240);
constexpr qreal kEllipseHeightRadius = 200;

// The title text, line by line: the column each printed line starts at, or 0
// for an empty line.
struct TitleLine {
    int column;
    const char *text;
};

constexpr TitleLine kTitleLines[] = {
    {39, "RADIXEL  Ver. " RADIXEL_VERSION},
    {9, "Author " RADIXEL_AUTHOR},
    {0, ""}, {0, ""}, {0, ""}, {0, ""}, {0, ""}, {0, ""},
    {14, "CLICK LEFT MOUSE BUTTON!"},
    {28, "TO CONTINUE!"},
};

// Pen for outlines: solid, one pixel, never antialiased.
void UsePen(QPainter &painter, const QColor &colour)
{
    painter.setPen(QPen(colour, 1, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

QPointF Line(QPainter &painter, QPointF from, QPointF to)
{
    painter.drawLine(from, to);
    return to;
}

// The position after a figure: its right leg's end.
const QPointF kFigureEnd(8, 40);

// One figure's seven parts, head centred at the given point.
QPointF DrawFigure(QPainter &painter, QPointF head)
{
    const qreal x = head.x();
    const qreal y = head.y();
    painter.drawEllipse(head, 10, 10);
    Line(painter, QPointF(x, y), QPointF(x, y + 20));
    Line(painter, QPointF(x - 5, y + 7), QPointF(x + 5, y + 7));
    Line(painter, QPointF(x - 5, y + 7), QPointF(x - 10, y + 15));
    // Longer than the left forearm (15 pixels out against 10): the figure is drawn lopsided.
    Line(painter, QPointF(x + 5, y + 7), QPointF(x + 15, y + 15));
    Line(painter, QPointF(x, y + 20), QPointF(x - 8, y + 40));
    return Line(painter, QPointF(x, y + 20), QPointF(x + 8, y + 40));
}

} // namespace

QPointF ColumnStart(QPointF current, int column, qreal columnWidth, qreal lineHeight)
{
    const qreal start = (column - 1) * columnWidth;
    const qreal y = current.x() > start ? current.y() + lineHeight : current.y();
    return QPointF(start, y);
}

QPointF EndLine(QPointF current, qreal lineHeight)
{
    return QPointF(0, current.y() + lineHeight);
}

QPointF DrawSweptFigures(QPainter &painter, QPointF current)
{
    UsePen(painter, kFigureColour);
    const bool pixelForPixel = painter.device() && painter.device()->devicePixelRatio() == 1
                               && painter.transform().isIdentity();
    if (!pixelForPixel) {
        for (int x = kFirstFigureX; x <= kLastFigureX; ++x)
            current = DrawFigure(painter, QPointF(x, 225));
        return current;
    }
    // One device pixel per picture pixel: each figure is the first one moved by
    // one pixel, so each row of the band is the first figure's row repeated at
    // every step: drawn as spans, not as 3892 separate shapes.
    const QPoint stampOrigin(kFirstFigureX - 20, 205);
    QImage stamp(QSize(40, 70), QImage::Format_ARGB32_Premultiplied);
    stamp.fill(Qt::transparent);
    QPainter stampPainter(&stamp);
    UsePen(stampPainter, kFigureColour);
    DrawFigure(stampPainter, QPointF(kFirstFigureX, 225) - stampOrigin);
    stampPainter.end();

    const int steps = kLastFigureX - kFirstFigureX;
    std::vector<char> covered(stamp.width() + steps);
    for (int row = 0; row < stamp.height(); ++row) {
        const auto *pixels = reinterpret_cast<const QRgb *>(stamp.constScanLine(row));
        std::fill(covered.begin(), covered.end(), 0);
        bool any = false;
        for (int column = 0; column < stamp.width(); ++column) {
            if (qAlpha(pixels[column]) == 0)
                continue;
            any = true;
            std::fill_n(covered.begin() + column, steps + 1, 1);
        }
        if (!any)
            continue;
        for (int start = 0; start < int(covered.size());) {
            if (!covered[start]) {
                ++start;
                continue;
            }
            int end = start;
            while (end < int(covered.size()) && covered[end])
                ++end;
            painter.fillRect(QRect(QPoint(start, row) + stampOrigin, QSize(end - start, 1)), kFigureColour);
            start = end;
        }
    }
    return QPointF(kLastFigureX, 225) + kFigureEnd;
}

QPointF DrawEllipseFamily(QPainter &painter, QPointF current)
{
    UsePen(painter, kEllipseColour);
    for (int a = kEllipseCount; a >= 1; --a) {
        painter.drawEllipse(kEllipseCentre, kEllipseHeightRadius / a, kEllipseHeightRadius);
        current = kEllipseCentre;
    }
    return current;
}

QPointF PrintAtColumn(QPainter &painter, const QFontMetrics &metrics, QPointF current, int column,
                      const QString &text)
{
    const qreal lineHeight = metrics.height();
    const QPointF top = ColumnStart(current, column, metrics.averageCharWidth(), lineHeight);
    // drawText places the baseline; the column rule places the top.
    painter.drawText(QPointF(top.x(), top.y() + metrics.ascent()), text);
    return EndLine(top, lineHeight);
}

QPointF PrintTitleText(QPainter &painter, const QFontMetrics &metrics, QPointF current, const QColor &textColour)
{
    painter.setPen(QPen(textColour, 1, Qt::SolidLine));
    painter.setBackgroundMode(Qt::TransparentMode);
    // Glyphs keep the font's own smoothing: monochrome glyphs of the substitute
    // faces lose their bold weight at this size.

    for (const TitleLine &line : kTitleLines) {
        current = line.column == 0
                      ? EndLine(current, metrics.height())
                      : PrintAtColumn(painter, metrics, current, line.column, QString::fromLatin1(line.text));
    }
    return current;
}

QStringList TitleTextLines()
{
    QStringList lines;
    for (const TitleLine &line : kTitleLines) {
        if (line.column != 0)
            lines << QString::fromLatin1(line.text);
    }
    return lines;
}

QImage NewPictureImage(QSize logicalSize, qreal devicePixelRatio, const QColor &background)
{
    QImage image(logicalSize * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(background);
    return image;
}

QImage RenderTitle(QSize logicalSize, qreal devicePixelRatio, const QFont &font)
{
    // At a whole ratio above 1 the shapes are drawn one image pixel per picture
    // pixel and then enlarged pixel for pixel: as crisp, and far faster than
    // stroking outlines several device pixels wide. The text is drawn at full ratio.
    const bool enlarge = devicePixelRatio > 1 && devicePixelRatio == std::floor(devicePixelRatio);
    QImage image = NewPictureImage(logicalSize, enlarge ? 1.0 : devicePixelRatio, kTitleBackground);
    QPointF current(0, 0);
    // The shapes as drawn at build time where they fit the image, else drawn here.
    if (!CopyTitlePicture(QString::fromLatin1(kTitleShapesResource), image, &current)) {
        QPainter shapes(&image);
        current = DrawSweptFigures(shapes, current);
        current = DrawEllipseFamily(shapes, current);
    }
    if (enlarge) {
        image = image.scaled(image.size() * devicePixelRatio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        image.setDevicePixelRatio(devicePixelRatio);
    }
    QPainter painter(&image);
    painter.setFont(font);
    PrintTitleText(painter, QFontMetrics(font, &image), current, kTitleText);
    return image;
}

} // namespace radixel
