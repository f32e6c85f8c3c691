// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

// The conversion core: number text primitives, the binary writer, the
// octal, hexadecimal and binary readers and the converter's field sequences.
// Standard library only.
//
// Readers take any text as a std::u16string_view. Writers return a ShortText,
// the text held in place with no heap allocation: view() reads it, str()
// copies it into a std::u16string. The window calls only the field sequences
// (FieldSequence and the four it picks from), which are built from the
// primitives, readers and writers; tests, benchmarks and fuzzers call the same.

#include "binary_writer.h"   // IWYU pragma: export
#include "field_sequences.h" // IWYU pragma: export
#include "number_text.h"     // IWYU pragma: export
#include "readers.h"         // IWYU pragma: export
#include "tables.h"          // IWYU pragma: export
