// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include "fonts.h"

#include <QFont>
#include <QSize>

namespace radixel {

// What the title is drawn in and for: the title window's outer size in twips and the
// font its text is printed in. The window, the title's build-time tool and the
// start-up benchmark's baselines take them from here.
inline constexpr QSize kTradeMarkOuterTwips(9945, 6960);
inline QFont TradeMarkFont()
{
    return DefaultFormFont();
}

} // namespace radixel
