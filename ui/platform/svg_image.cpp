// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "svg_image.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRect>

#include <utility>

namespace radixel {

namespace {

// Qt's SVG image plugin loads the SVG module on first use, after the title's
// first frame: linked into the program, the module's loading delays every start.
QImage RenderedImage(const QString &file, QSize pixels)
{
    QImageReader reader(file, "svg");
    reader.setScaledSize(pixels);
    reader.setBackgroundColor(Qt::transparent);
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A PNG through Qt's own reader only: a reader that may guess the format first
// asks every image plugin, and so loads the SVG module.
QImage StoredImage(const QString &file)
{
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The file that `files` holds for a square size in pixels; empty for none.
QString ForSquare(const QMap<int, QString> &files, QSize pixels)
{
    return pixels.width() == pixels.height() ? files.value(pixels.width()) : QString();
}

} // namespace

QPixmap RenderSvg(const QString &file, QSize logicalSize, qreal devicePixelRatio)
{
    QPixmap pixmap = QPixmap::fromImage(RenderedImage(file, (QSizeF(logicalSize) * devicePixelRatio).toSize()));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

SvgIconEngine::SvgIconEngine(QString file, QMap<int, QString> gridFiles, QMap<int, QString> renderedFiles)
    : m_file(std::move(file)), m_gridFiles(std::move(gridFiles)), m_renderedFiles(std::move(renderedFiles))
{
}

SvgIconEngine::~SvgIconEngine() = default;

QString SvgIconEngine::drawing(QSize pixels) const
{
    const QString grid = ForSquare(m_gridFiles, pixels);
    return grid.isEmpty() ? m_file : grid;
}

// Every mode and state shows the same drawing: window icons are never disabled.
void SvgIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    // In the device's pixels, so that the drawing is as sharp as the device.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap picture = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
    painter->drawPixmap(QRectF(rect), picture, QRectF(picture.rect()));
}

QPixmap SvgIconEngine::pixmap(const QSize &size, QIcon::Mode, QIcon::State)
{
    if (size.isEmpty())
        return QPixmap();
    const QPair<int, int> key(size.width(), size.height());
    auto found = m_pixmaps.constFind(key);
    if (found == m_pixmaps.constEnd()) {
        const QString stored = ForSquare(m_renderedFiles, size);
        const QImage image = stored.isEmpty() ? RenderedImage(drawing(size), size) : StoredImage(stored);
        found = m_pixmaps.insert(key, QPixmap::fromImage(image));
    }
    return *found;
}

QSize SvgIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    return size;
}

QIconEngine *SvgIconEngine::clone() const
{
    return new SvgIconEngine(m_file, m_gridFiles, m_renderedFiles);
}

QString SvgIconEngine::key() const
{
    return QStringLiteral("RadixelSvg");
}

bool SvgIconEngine::isNull()
{
    return m_file.isEmpty();
}

} // namespace radixel
