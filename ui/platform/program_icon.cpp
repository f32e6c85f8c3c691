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

const QIcon &ProgramIcon()
{
    // Never destroyed: no picture's destructor may run after the application
    // object has gone at exit.
    static const QIcon *const icon = new QIcon(new SvgIconEngine(ProgramIconFile(), ProgramIconGridFiles()));
    return *icon;
}

} // namespace radixel
