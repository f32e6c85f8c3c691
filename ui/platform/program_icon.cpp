// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "program_icon.h"

#include "svg_image.h"

#include <QDir>
#include <QIcon>
#include <QString>
#include <QStringView>

namespace radixel {

namespace {

// icons/N.<suffix> is the picture for N pixels.
QMap<int, QString> IconFilesBySize(const QString &suffix)
{
    QMap<int, QString> files;
    const QDir folder(QStringLiteral(":/icons"));
    for (const QString &name : folder.entryList({u'*' + suffix}, QDir::Files)) {
        bool isSize = false;
        const int size = QStringView(name).chopped(suffix.size()).toInt(&isSize);
        if (isSize && size > 0)
            files.insert(size, folder.filePath(name));
    }
    return files;
}

} // namespace

QString ProgramIconFile()
{
    return QStringLiteral(":/radixel.svg");
}

QMap<int, QString> ProgramIconGridFiles()
{
    return IconFilesBySize(QStringLiteral(".svg"));
}

QMap<int, QString> ProgramIconRenderedFiles()
{
    return IconFilesBySize(QStringLiteral(".png"));
}

const QIcon &ProgramIcon()
{
    // Never destroyed: no picture's destructor may run after the application
    // object has gone at exit.
    static const QIcon *const icon =
        new QIcon(new SvgIconEngine(ProgramIconFile(), ProgramIconGridFiles(), ProgramIconRenderedFiles()));
    return *icon;
}

} // namespace radixel
