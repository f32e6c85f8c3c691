// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace radixel {

// Reads the command line before the application object is made, so that it
// needs no display. -h/--help and -v/--version print to stdout and give status 0,
// or status 1 and one line on stderr when stdout cannot take it all; an unknown
// option or any other argument prints one line on stderr and gives status 2.
// Qt's own options (-platform, -style, -display, ...) are left for the
// application object. Returns nothing when the program should start.
std::optional<int> AnswerCommandLine(int argc, char **argv);

// The value that one of Qt's own options (such as "display") takes on this
// command line, read by Qt's rules; empty when it is not there.
std::string QtOptionValue(int argc, char **argv, std::string_view name);

} // namespace radixel
