// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "svg_picture.h"

#include "svg_image.h"

#include <QPainter>
#include <QPen>

#include <utility>

namespace radixel {

namespace {

constexpr qreal kFocusMarkWidth = 2;

} // namespace

SvgPicture::SvgPicture(QString file, QSize imageSize, QWidget *parent)
    : QLabel(parent), m_file(std::move(file)), m_imageSize(imageSize)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setPixmap(render());
}

SvgPicture::SvgPicture(QIcon icon, QSize imageSize, QWidget *parent)
    : QLabel(parent), m_icon(std::move(icon)), m_imageSize(imageSize)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setPixmap(render());
}

QPixmap SvgPicture::render() const
{
    if (m_icon.isNull())
        return RenderSvg(m_file, m_imageSize, devicePixelRatioF());
    return m_icon.pixmap(m_imageSize, devicePixelRatioF());
}

void SvgPicture::paintEvent(QPaintEvent *event)
{
    // Drawn again when the window has moved to a screen of another scale.
    if (pixmap().devicePixelRatio() != devicePixelRatioF())
        setPixmap(render());
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The focus mark: a frame just inside the edges, white on a dark ground and
    // black on a light one, so that it shows on the picture's own ground.
    QPainter painter(this);
    const QColor ground = palette().color(backgroundRole());
    painter.setPen(QPen(ground.lightnessF() < 0.5 ? Qt::white : Qt::black, kFocusMarkWidth, Qt::SolidLine,
                        Qt::SquareCap, Qt::MiterJoin));
    const qreal inset = kFocusMarkWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

} // namespace radixel
