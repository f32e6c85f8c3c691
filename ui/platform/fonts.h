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

} // namespace radixel
