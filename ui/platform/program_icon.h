// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMap>
#include <QString>

class QIcon;

namespace radixel {

// The drawing of the program icon, an SVG resource.
QString ProgramIconFile();

// The icon's drawings for small sizes, each on its own pixel grid, by size in
// pixels: the resources icons/N.svg.
QMap<int, QString> ProgramIconGridFiles();

// The icon as rendered at build time for the desktop's icon theme, by size in
// pixels: the resources icons/N.png.
QMap<int, QString> ProgramIconRenderedFiles();

// The program icon, made on first use and shared by every window that shows it:
// copies share its pictures, so opening a window adds nothing to the pixmap cache.
// Drawn from its SVGs at each size and scale asked for, from the small sizes' own
// drawings where the size in pixels has one; read where the build rendered the
// size. Needs the application object.
const QIcon &ProgramIcon();

} // namespace radixel
