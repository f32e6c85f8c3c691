#pragma once

// The conversion core: number text primitives, the binary writer and the
// octal, hexadecimal and binary readers. Standard library only.

#include "binary_writer.h" // IWYU pragma: export
#include "entry_fields.h"  // IWYU pragma: export
#include "number_text.h"   // IWYU pragma: export
#include "readers.h"       // IWYU pragma: export
#include "tables.h"        // IWYU pragma: export
