// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

namespace radixel {

class Startup;

// A hook for scripts that check how the program ends on a display server they
// cannot send input to. RADIXEL_TEST_END names the way the run ends, once the
// window it needs has shown its first frame:
//   exit             a click on the title picture, then the converter's Exit command
//   close-converter  a click on the title picture, then the converter window closed
//   close-title      the title window closed
// Any other value, or none, does nothing.
void ArmExitHook(Startup &startup);

} // namespace radixel
