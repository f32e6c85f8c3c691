// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "svg_picture.h"

#include "svg_image.h"

#include <utility>

namespace radixel {

SvgPicture::SvgPicture(QString file, QSize imageSize, QWidget *parent)
    : QLabel(parent), m_file(std::move(file)), m_imageSize(imageSize)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setPixmap(RenderSvg(m_file, m_imageSize, devicePixelRatioF()));
}

void SvgPicture::paintEvent(QPaintEvent *event)
{
    // Drawn again when the window has moved to a screen of another scale.
    if (pixmap().devicePixelRatio() != devicePixelRatioF())
        setPixmap(RenderSvg(m_file, m_imageSize, devicePixelRatioF()));
    QLabel::paintEvent(event);
}

} // namespace radixel
