// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// Build step: title_shapes_tool OUTPUT draws the title picture's figures and
// ellipses with the program's own drawing functions and writes them as runs
// (title_shapes.h), for the resource that start-up copies them from.

#include "title_drawing.h"
#include "title_shapes.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: title_shapes_tool OUTPUT\n", stderr);
        return 2;
    }
    // Larger than any shape reaches, so that nothing is clipped here.
    QImage shapes = radixel::NewPictureImage(QSize(1024, 768), 1.0, radixel::kTitleBackground);
    QPainter painter(&shapes);
    const QPointF end = radixel::DrawEllipseFamily(painter, radixel::DrawSweptFigures(painter, QPointF(0, 0)));
    painter.end();

    const QByteArray stored = radixel::EncodeTitleShapes(shapes, end);
    QFile output(QString::fromLocal8Bit(argv[1]));
    if (stored.isEmpty() || !output.open(QIODevice::WriteOnly) || output.write(stored) != stored.size()) {
        std::fprintf(stderr, "title_shapes_tool: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
