// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

namespace radixel {

// The whole program from main(): the application object with Radixel's name,
// version, icon and desktop file name, then the title window and the converter
// window until the program ends. Takes Qt's own options (-platform, -style, ...).
// Returns the exit status; when no window system can be opened, or start-up fails
// otherwise, prints one line saying why on stderr and ends the process with status 1.
int RunProgram(int &argc, char **argv);

} // namespace radixel
