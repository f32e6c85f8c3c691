// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

namespace radixel {

// Standard input, output and error that the process was started without are
// opened on /dev/null the wrong way round (input for writing, output and error
// for reading): using them still fails as on a closed descriptor, but no file or
// socket the program opens later, such as the display connection, can take
// descriptor 0, 1 or 2 and receive its messages. Call first thing in main().
void ReserveClosedStandardDescriptors();

} // namespace radixel
