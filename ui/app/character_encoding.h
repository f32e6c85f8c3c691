// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

namespace radixel {

// Where the environment's locale has a character encoding other than UTF-8 (the C
// locale among them), changes the environment so that its character type is the
// same locale's UTF-8 form, or C.UTF-8 where that does not exist, with every other
// category as it was. Qt reads its text as UTF-8 whatever the locale, and Qt 6.8
// and later switch the character type the same way but print a four-line warning
// first; done before Qt looks, the program prints only its own lines. Call before
// the first application object is made; leaves the process in the C locale, where
// it starts.
void UseUtf8CharacterEncoding();

} // namespace radixel
