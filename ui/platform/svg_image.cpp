// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "svg_image.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSvgRenderer>

#include <utility>

namespace radixel {

namespace {

QImage RenderedImage(QSvgRenderer &renderer, QSize pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

} // namespace

QPixmap RenderSvg(const QString &file, QSize logicalSize, qreal devicePixelRatio)
{
    QSvgRenderer renderer(file);
    QPixmap pixmap = QPixmap::fromImage(RenderedImage(renderer, (QSizeF(logicalSize) * devicePixelRatio).toSize()));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

SvgIconEngine::SvgIconEngine(QString file, QMap<int, QString> gridFiles)
    : m_file(std::move(file)), m_gridFiles(std::move(gridFiles))
{
}

SvgIconEngine::~SvgIconEngine() = default;

QSvgRenderer &SvgIconEngine::renderer(QSize pixels)
{
    const int grid = pixels.width() == pixels.height() && m_gridFiles.contains(pixels.width()) ? pixels.width() : 0;
    std::unique_ptr<QSvgRenderer> &renderer = m_renderers[grid];
    if (!renderer)
        renderer = std::make_unique<QSvgRenderer>(grid ? m_gridFiles.value(grid) : m_file);
    return *renderer;
}

// Every mode and state shows the same drawing: window icons are never disabled.
void SvgIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State)
{
    renderer(rect.size()).render(painter, rect);
}

QPixmap SvgIconEngine::pixmap(const QSize &size, QIcon::Mode, QIcon::State)
{
    if (size.isEmpty())
        return QPixmap();
    const QPair<int, int> key(size.width(), size.height());
    auto found = m_pixmaps.constFind(key);
    if (found == m_pixmaps.constEnd())
        found = m_pixmaps.insert(key, QPixmap::fromImage(RenderedImage(renderer(size), size)));
    return *found;
}

QSize SvgIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    return size;
}

QIconEngine *SvgIconEngine::clone() const
{
    return new SvgIconEngine(m_file, m_gridFiles);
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
