// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

class QIcon;
class QString;

namespace radixel {

// The drawing of the program icon, an SVG resource.
QString ProgramIconFile();

// The program icon, made on first use and shared by every window that shows it:
// copies share its pictures, so opening a window adds nothing to the pixmap cache.
// Drawn from its SVG at each size and scale asked for. Needs the application object.
const QIcon &ProgramIcon();

} // namespace radixel
