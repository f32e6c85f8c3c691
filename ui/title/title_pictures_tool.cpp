// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// Build step: title_pictures_tool DIRECTORY draws the title pictures with the
// program's own drawing functions and writes them as runs (title_pictures.h)
// into DIRECTORY, for the resources that start-up copies them from: the figures
// and ellipses alone, and the whole title at each stored ratio in the title
// window's font, with that font's identity. Fails unless the font resolves to
// the face the package builds with, so that every build stores the same title.

#include "title_drawing.h"
#include "title_pictures.h"
#include "title_window.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>

namespace {

// The title's face, from the Debian package fonts-liberation2.
constexpr char kBuildFace[] = "Liberation Sans Bold";
constexpr char kBuildFacePackage[] = "fonts-liberation2";

// Larger than any part of the drawing reaches, so that nothing is clipped here.
const QSize kCanvas(1024, 768);

bool Write(const QDir &directory, const QString &resource, const QByteArray &data)
{
    const QString path = directory.filePath(resource.mid(resource.indexOf(u'/') + 1));
    QFile output(path);
    if (!data.isEmpty() && output.open(QIODevice::WriteOnly) && output.write(data) == data.size())
        return true;
    std::fprintf(stderr, "title_pictures_tool: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: title_pictures_tool DIRECTORY\n", stderr);
        return 2;
    }
    // Drawn off screen at the toolkit's standard resolution, whatever the building session's display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char *scaling : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_USE_PHYSICAL_DPI"})
        qunsetenv(scaling);
    int appArgc = 1;
    QGuiApplication app(appArgc, argv);
    const QDir directory(QString::fromLocal8Bit(argv[1]));

    QImage shapes = radixel::NewPictureImage(kCanvas, 1.0, radixel::kTitleBackground);
    QPainter painter(&shapes);
    const QPointF end = radixel::DrawEllipseFamily(painter, radixel::DrawSweptFigures(painter, QPointF(0, 0)));
    painter.end();
    if (!Write(directory, QString::fromLatin1(radixel::kTitleShapesResource),
               radixel::EncodeTitlePicture(shapes, end, false)))
        return 1;

    const QFont font = radixel::TradeMarkFont();
    const QString identity = radixel::TitleFontIdentity(font, &shapes);
    if (!identity.startsWith(QLatin1String(kBuildFace) + u' ')) {
        std::fprintf(stderr,
                     "title_pictures_tool: the title is drawn in %s (Debian package %s), but here its font is %s\n",
                     kBuildFace, kBuildFacePackage, qPrintable(identity));
        return 1;
    }
    for (const int ratio : radixel::kStoredTitleRatios) {
        // The position after the whole title is of no use to anyone.
        const QImage title = radixel::RenderTitle(kCanvas, ratio, font);
        if (!Write(directory, radixel::StoredTitleResource(ratio), radixel::EncodeTitlePicture(title, {}, true)))
            return 1;
    }
    if (!Write(directory, QString::fromLatin1(radixel::kTitleFontResource), identity.toUtf8() + '\n'))
        return 1;
    std::printf("title_pictures_tool: the title drawn in %s\n", qPrintable(identity));
    return 0;
}
