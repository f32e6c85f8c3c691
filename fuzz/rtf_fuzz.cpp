// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "rtf_reader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const radixel::rtf::Document doc = radixel::rtf::ReadRtf(bytes);

    // Every output unit comes from at least one input byte.
    std::size_t units = 0;
    for (const radixel::rtf::Paragraph &paragraph : doc.paragraphs)
        for (const radixel::rtf::Run &run : paragraph.runs)
            units += run.text.size();
    for (const radixel::rtf::Font &font : doc.fonts)
        units += font.name.size() + font.family.size();
    if (units > size || doc.colors.size() > size || doc.paragraphs.size() > size)
        __builtin_trap();
    return 0;
}
