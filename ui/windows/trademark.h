// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

namespace radixel {

// A picture that keeps its drawing in an image and repaints from it: the
// palette's window colour everywhere, the image at the top-left corner.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    QImage image() const;

    // What a left click does; also the picture's accessibility action "Press".
    void click();

signals:
    // The left button was pressed and released over the picture, or click() was called.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    // Nothing in the picture shows the focus: taking it repaints nothing.
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_image;
    bool m_leftPressed = false;
};

// The title window: one picture over the whole client area, drawn once at load.
class TradeMark : public QWidget
{
    Q_OBJECT

public:
    explicit TradeMark(QWidget *parent = nullptr);

    PictureBox *picture1() const;

signals:
    // The picture was clicked: the title is done.
    void continueRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void formLoad();
    void picture1Click();
    void placePicture1(QSize client);

    PictureBox *m_picture1 = nullptr;
};

} // namespace radixel
