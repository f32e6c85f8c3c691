// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QStringList>

namespace radixel {

enum class FontStyle { Regular, Bold, Italic, BoldItalic };

// "MS Sans Serif" first, then sans-serif faces of close width found on Linux.
QStringList MsSansSerifFamilies();

QFont MsSansSerif(qreal pointSize, FontStyle style);

// MS Sans Serif 8.25 pt bold, the forms' font where they set no other: the title
// window's, and the about box's labels' and button's.
QFont DefaultFormFont();

} // namespace radixel
