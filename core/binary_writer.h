// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include "short_text.h"

namespace radixel {

// The value with its highest hexadecimal digit removed, for 16 <= r < 2^32;
// any other value (NaN included) comes back unchanged. 26.5 gives 10.5.
double StripLeadingDigit(double r);

// The binary field's text: eight nibble patterns, most significant first. For
// every whole value 0 to 4294967295 this is the 32-digit binary form; other
// values give what the table-driven steps give (4294967296 gives 28 zeros).
// The whole values 0 to 4294967295 take a direct path that gives the text
// the table-driven steps give.
ShortText WriteBinary(double v);

// The table-driven steps themselves, for any value: what the direct path is
// checked against.
ShortText WriteBinaryBySteps(double v);

} // namespace radixel
