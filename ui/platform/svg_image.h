// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QIconEngine>
#include <QMap>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace radixel {

// The drawing of an SVG file (a resource path) at a logical size, rendered at the
// device pixel ratio so that it is as sharp as text on that screen. Clear where
// the drawing leaves the ground.
QPixmap RenderSvg(const QString &file, QSize logicalSize, qreal devicePixelRatio);

// An icon drawn from SVG files at each size asked for, each size once: the drawing
// made for a pixel size where there is one (drawn on that size's own pixel grid),
// the main drawing at every other size. Sizes that were rendered at build time
// (PNG resources) are read, not drawn. Offers no fixed sizes, so that window
// systems ask for the sizes they show.
class SvgIconEngine final : public QIconEngine
{
public:
    explicit SvgIconEngine(QString file, QMap<int, QString> gridFiles = {}, QMap<int, QString> renderedFiles = {});
    ~SvgIconEngine() override;

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    // The drawing for a size in pixels.
    QString drawing(QSize pixels) const;

    QString m_file;
    // Square pixel size -> the drawing made for it.
    QMap<int, QString> m_gridFiles;
    // Square pixel size -> its drawing as rendered at build time.
    QMap<int, QString> m_renderedFiles;
    // One picture per pixel size: a window icon asks for the same sizes again.
    QMap<QPair<int, int>, QPixmap> m_pixmaps;
};

} // namespace radixel
