// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>

namespace radixel {

// The largest QT_SCALE_FACTOR the program starts with: far above any screen's
// need, while a window at 100 takes gigabytes.
inline constexpr double kLargestScaleFactor = 16;
// The largest style sheet -stylesheet may name: hand-written ones take kilobytes.
inline constexpr long long kLargestStyleSheetBytes = 1 << 20;

// Settings that Qt would take and then show no window, never end, or read without
// bound: a QT_SCALE_FACTOR, or a factor in QT_SCREEN_SCALE_FACTORS, that Qt reads as
// a number not above 0 and at most kLargestScaleFactor (Qt ignores one that is no
// number), and a -stylesheet that names something other than a regular file, or
// one larger than kLargestStyleSheetBytes (Qt ignores a file it cannot open).
// Returns why the program refuses the first of them, for one line after "radixel: ".
std::optional<std::string> RefusedSetting(int argc, char **argv);

} // namespace radixel
