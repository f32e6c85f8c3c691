// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

namespace radixel {

// Each reader walks the text from its last character and adds digit value
// times positional weight. Only the positions the weight tables cover count
// (11 for octal, 8 for hexadecimal, 8 groups of four for binary), so the cost
// does not depend on the length of the text.

// "0" to "9" count 0 to 9 (8 and 9 included); every other character counts 0.
double ReadOctal(std::u16string_view text);

// As ReadOctal, and the upper-case letters "A" to "F" count 10 to 15.
double ReadHex(std::u16string_view text);

// Pads the text on the left with zeros to whole groups of four and reads each
// group as a nibble pattern. A group that is no pattern takes the digit value
// of the group to its right, or 0 when it is the rightmost.
double ReadBinary(std::u16string_view text);

} // namespace radixel
