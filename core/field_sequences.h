// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include "short_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace radixel {

// The largest value the 32-bit octal and hexadecimal forms are given.
inline constexpr double OverflowLimit = 2147483647;

inline constexpr std::u16string_view OctalOverflowMessage = u"Result-Overflow";
// "a Overflow" is the message's own wording, shown letter for letter.
inline constexpr std::u16string_view HexOverflowMessage = u"Result is a Overflow";

// What the octal and hexadecimal fields show for a value: its digits, or the
// field's overflow message when the value is above the limit (even where it
// rounds to the limit) or has no 32-bit form (below -2147483648 after rounding).
ShortText OctalFieldText(double value);
ShortText HexFieldText(double value);

// The converter's four entry fields, in the window's order Text1 to Text4.
enum class Field : std::uint8_t { Decimal, Octal, Hex, Binary };

// One write of a sequence: the field, the whole text it receives, and whether
// that text is the field's overflow message rather than digits.
struct FieldWrite {
    Field field = Field::Decimal;
    ShortText text;
    bool overflow = false;

    // The flag goes with the text: equal texts of one field are equal writes.
    friend bool operator==(const FieldWrite &a, const FieldWrite &b)
    {
        return a.field == b.field && a.text.view() == b.text.view();
    }
};

// The writes of one key press, in the order the fields receive them. Held in
// place: no sequence writes more than four texts, nor a text longer than 32.
class FieldWrites
{
public:
    static constexpr std::size_t kCapacity = 4;

    // Appends a write and returns its stored text.
    const ShortText &add(const FieldWrite &write)
    {
        RADIXEL_ASSERT(m_count < kCapacity);
        FieldWrite &stored = m_writes[m_count++];
        stored = write;
        return stored.text;
    }
    const ShortText &add(Field field, const ShortText &text)
    {
        FieldWrite write;
        write.field = field;
        write.text = text;
        return add(write);
    }

    std::size_t size() const { return m_count; }
    const FieldWrite &operator[](std::size_t i) const { return m_writes[i]; }
    const FieldWrite *begin() const { return m_writes; }
    const FieldWrite *end() const { return m_writes + m_count; }

    friend bool operator==(const FieldWrites &a, const FieldWrites &b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    FieldWrite m_writes[kCapacity];
    std::size_t m_count = 0;
};

// The conversion sequence of a key press in each field, given the field's text
// as it stood before the key. None writes the field that triggered it. The
// decimal, octal and hexadecimal sequences set the window's working value and
// render the binary field from it; the binary sequence leaves it alone.
FieldWrites DecimalSequence(std::u16string_view decimal, double &workingValue);
FieldWrites OctalSequence(std::u16string_view octal, double &workingValue);
FieldWrites HexSequence(std::u16string_view hex, double &workingValue);
FieldWrites BinarySequence(std::u16string_view binary);

// The sequence of the given field, for callers that hold the field as data.
FieldWrites FieldSequence(Field field, std::u16string_view text, double &workingValue);

} // namespace radixel
