// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "program_icon.h"

#include "svg_image.h"

#include <QDir>
#include <QIcon>
#include <QString>
#include <QStringView>

namespace radixel {

QString ProgramIconFile()
{
    return QStringLiteral(":/radixel.svg");
}

QMap<int, QString> ProgramIconGridFiles()
{
    // icons/N.svg is the drawing for N pixels.
    QMap<int, QString> files;
    const QDir folder(QStringLiteral(":/icons"));
    for (const QString &name : folder.entryList({QStringLiteral("*.svg")}, QDir::Files)) {
        bool isSize = false;
        const int size = QStringView(name).chopped(4).toInt(&isSize);
        if (isSize && size > 0)
            files.insert(size, folder.filePath(name));
    }
    return files;
}

QMap<int, QString> ProgramIconRenderedFiles()
{
    // icons/NxN/ holds the picture of N x N pixels.
    QMap<int, QString> files;
    const QDir folder(QStringLiteral(":/icons"));
    for (const QString &name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QStringList sides = name.split(u'x');
        bool isSize = false;
        const int size = sides.front().toInt(&isSize);
        const QDir sizeFolder(folder.filePath(name));
        const QStringList pictures = sizeFolder.entryList({QStringLiteral("*.png")}, QDir::Files);
        if (isSize && size > 0 && sides.size() == 2 && sides.back() == sides.front() && pictures.size() == 1)
            files.insert(size, sizeFolder.filePath(pictures.front()));
    }
    return files;
}

const QIcon &ProgramIcon()
{
    // Never destroyed: no picture's destructor may run after the application
    // object has gone at exit.
    static const QIcon *const icon = new QIcon(new SvgIconEngine(ProgramIconFile(), ProgramIconGridFiles(), ProgramIconRenderedFiles()));
    return *icon;
}

} // namespace radixel
