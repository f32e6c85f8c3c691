// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

namespace radixel {

// Standard input, output and error that the process was started without are
// opened on /dev/null the wrong way round (input for writing, output and error
// for reading): using them still fails as on a closed descriptor, but no file or
// socket the program opens later, such as the display connection, can take
// descriptor 0, 1 or 2 and receive its messages. Call first thing in main().
void ReserveClosedStandardDescriptors();

// text as it can stand in one line of a message: control characters (C0, DEL and,
// in UTF-8, C1) and the backslash are written escaped, as \n, \t, \r, \\, \xHH or
// \uHHHH, so that a name taken from the command line or the environment can neither
// break the line nor reach the terminal as a control sequence.
std::string OneLine(std::string_view text);

// Writes "radixel: ", the message as one line and a newline to stderr, and flushes it.
void PrintErrorLine(std::string_view message);

} // namespace radixel
