// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QIconEngine>
#include <QMap>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <memory>

class QSvgRenderer;

namespace radixel {

// The drawing of an SVG file (a resource path) at a logical size, rendered at the
// device pixel ratio so that it is as sharp as text on that screen. Clear where
// the drawing leaves the ground. Reads the file itself: no image-format plugin.
QPixmap RenderSvg(const QString &file, QSize logicalSize, qreal devicePixelRatio);

// An icon drawn from an SVG file at each size asked for, parsed on first use.
// Offers no fixed sizes, so that window systems ask for the sizes they show.
class SvgIconEngine final : public QIconEngine
{
public:
    explicit SvgIconEngine(QString file);
    ~SvgIconEngine() override;

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    QSvgRenderer &renderer();

    QString m_file;
    std::unique_ptr<QSvgRenderer> m_renderer;
    // One picture per pixel size: a window icon asks for the same sizes again.
    QMap<QPair<int, int>, QPixmap> m_pixmaps;
};

} // namespace radixel
