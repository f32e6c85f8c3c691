// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

// The conversion core: number text primitives, the binary writer, the
// octal, hexadecimal and binary readers and the converter's field sequences.
// Standard library only.

#include "binary_writer.h"   // IWYU pragma: export
#include "field_sequences.h" // IWYU pragma: export
#include "number_text.h"     // IWYU pragma: export
#include "readers.h"         // IWYU pragma: export
#include "tables.h"          // IWYU pragma: export
