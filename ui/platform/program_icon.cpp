// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "program_icon.h"

#include "svg_image.h"

#include <QIcon>
#include <QString>

namespace radixel {

QString ProgramIconFile()
{
    return QStringLiteral(":/radixel.svg");
}

const QIcon &ProgramIcon()
{
    // Never destroyed: no picture's destructor may run after the application
    // object has gone at exit.
    static const QIcon *const icon = new QIcon(new SvgIconEngine(ProgramIconFile()));
    return *icon;
}

} // namespace radixel
