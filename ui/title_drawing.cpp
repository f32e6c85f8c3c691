/*
 * Paints the title picture with QPainter: a row of overlapping stick figures, a family of nested
 * ellipses, then lines of text placed by column. Each drawing step takes the current position and
 * returns the one it leaves, so the order of steps decides where the text lands. RenderTitle runs
 * the whole chain on a new image, while the shape steps can also run alone on a caller's painter.
 */
#include "title_drawing.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QString>

namespace radixel {

namespace {

constexpr int kFirstFigureX = 50;
constexpr int kLastFigureX = 605;
constexpr int kEllipseCount = 100;
const QPointF kEllipseCentre(320, 240);
constexpr qreal kEllipseHeightRadius = 200;

// Pen for outlines: solid, one pixel, never antialiased.
void UsePen(QPainter &painter, const QColor &colour)
{
    // The pen, brush and hint stay set on the painter afterwards. Without antialiasing each
    // stroked pixel is exactly this colour, and EncodeTitleShapes returns nothing for a blended
    // one.
    painter.setPen(QPen(colour, 1, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

QPointF Line(QPainter &painter, QPointF from, QPointF to)
{
    painter.drawLine(from, to);
    return to;
}

} // namespace

QPointF ColumnStart(QPointF current, int column, qreal columnWidth, qreal lineHeight)
{
    // Columns count from 1. At width 8, column 39 starts at 304: from (320, 240) that is already
    // passed, so the text drops one line; at width 9 it starts at 342 and stays at y 240.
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
    for (int i = kFirstFigureX; i <= kLastFigureX; ++i) {
        const qreal x = i;
        painter.drawEllipse(QPointF(x, 225), 10, 10);
        // Replaces whatever position came in; after the last figure, at x 605, the position is
        // (613, 265).
        current = QPointF(x, 225);
        current = Line(painter, QPointF(x, 225), QPointF(x, 245));
        current = Line(painter, QPointF(x - 5, 232), QPointF(x + 5, 232));
        current = Line(painter, QPointF(x - 5, 232), QPointF(x - 10, 240));
        current = Line(painter, QPointF(x + 5, 232), QPointF(x + 15, 240));
        current = Line(painter, QPointF(x, 245), QPointF(x - 8, 265));
        current = Line(painter, QPointF(x, 245), QPointF(x + 8, 265));
    }
    return current;
}

QPointF DrawEllipseFamily(QPainter &painter, QPointF current)
{
    UsePen(painter, kEllipseColour);
    // The width radius grows from 200 / 100 = 2 to 200, so the last ellipse is a circle.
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
    // Replaces the pen left by the ellipses.
    painter.setPen(QPen(textColour, 1, Qt::SolidLine));
    painter.setBackgroundMode(Qt::TransparentMode);
    // Glyphs keep the font's own smoothing: monochrome glyphs of the substitute
    // faces lose their bold weight at this size.

    current = PrintAtColumn(painter, metrics, current, 39, QStringLiteral("RADIXEL  Ver. 1.01"));
    current = PrintAtColumn(painter, metrics, current, 9, QStringLiteral("Author Velloran"));
    // With the line end after the author, the next text stands seven lines below it.
    for (int i = 0; i < 6; ++i)
        current = EndLine(current, metrics.height());
    current = PrintAtColumn(painter, metrics, current, 14, QStringLiteral("CLICK LEFT MOUSE BUTTON!"));
    current = PrintAtColumn(painter, metrics, current, 28, QStringLiteral("TO CONTINUE!"));
    return current;
}

QPointF DrawTitle(QPainter &painter, const QFontMetrics &metrics, const QColor &textColour)
{
    QPointF current(0, 0);
    current = DrawSweptFigures(painter, current);
    current = DrawEllipseFamily(painter, current);
    return PrintTitleText(painter, metrics, current, textColour);
}

QImage NewPictureImage(QSize logicalSize, qreal devicePixelRatio, const QColor &background)
{
    // Sized in device pixels: 1024 x 768 at ratio 2 gives 2048 x 1536, still painted in logical
    // coordinates.
    QImage image(logicalSize * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(background);
    return image;
}

QImage RenderTitle(QSize logicalSize, qreal devicePixelRatio, const QFont &font)
{
    QImage image = NewPictureImage(logicalSize, devicePixelRatio, kTitleBackground);
    QPainter painter(&image);
    painter.setFont(font);
    // Measured against the image, so that spacing follows its resolution as the glyphs do.
    DrawTitle(painter, QFontMetrics(font, &image), kTitleText);
    return image;
}

} // namespace radixel
