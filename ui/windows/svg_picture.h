// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace radixel {

// A picture area that shows an SVG drawing, or an icon, at a fixed logical size at
// its top-left corner, rendered for the screen it is on; the ground is the label's own.
// When it takes the focus, a frame inside its edges shows that it has it.
class SvgPicture : public QLabel
{
    Q_OBJECT

public:
    SvgPicture(QString file, QSize imageSize, QWidget *parent = nullptr);
    // The icon's picture for the size in pixels, which may have a drawing of its own.
    SvgPicture(QIcon icon, QSize imageSize, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap render() const;

    QString m_file;
    QIcon m_icon;
    QSize m_imageSize;
};

} // namespace radixel
