// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#include "field_sequences.h"

#include "binary_writer.h"
#include "number_text.h"
#include "readers.h"

namespace radixel {

namespace {

// What an octal or hexadecimal field receives for a value: its digits, or its
// overflow message. A value above the limit never reaches the digit writers,
// which would round 2147483647.4 down into range.
FieldWrite ThirtyTwoBitWrite(Field field, double value)
{
    const bool octal = field == Field::Octal;
    FieldWrite write;
    write.field = field;
    if (value <= OverflowLimit) {
        write.text = octal ? OctalText(value) : HexText(value);
        if (!write.text.empty())
            return write;
    }
    write.text = ShortText(octal ? OctalOverflowMessage : HexOverflowMessage);
    write.overflow = true;
    return write;
}

// The octal and hexadecimal sequences: the same steps, with the other 32-bit
// field and its text.
FieldWrites ThroughDecimal(double total, Field other, double &workingValue)
{
    FieldWrites out;
    // Kept though overwritten below: the field's change listeners see it emptied first.
    out.add(other, ShortText());
    const ShortText &decimal = out.add(Field::Decimal, WriteNumber(total));
    out.add(ThirtyTwoBitWrite(other, total));
    // Kept though it equals the total: the binary field renders what the decimal field shows.
    workingValue = ReadNumber(decimal.view());
    out.add(Field::Binary, WriteBinary(workingValue));
    return out;
}

} // namespace

ShortText OctalFieldText(double value)
{
    return ThirtyTwoBitWrite(Field::Octal, value).text;
}

ShortText HexFieldText(double value)
{
    return ThirtyTwoBitWrite(Field::Hex, value).text;
}

FieldWrites DecimalSequence(std::u16string_view decimal, double &workingValue)
{
    FieldWrites out;
    workingValue = ReadNumber(decimal);
    out.add(ThirtyTwoBitWrite(Field::Octal, workingValue));
    out.add(ThirtyTwoBitWrite(Field::Hex, workingValue));
    out.add(Field::Binary, WriteBinary(workingValue));
    return out;
}

FieldWrites OctalSequence(std::u16string_view octal, double &workingValue)
{
    return ThroughDecimal(ReadOctal(octal), Field::Hex, workingValue);
}

FieldWrites HexSequence(std::u16string_view hex, double &workingValue)
{
    return ThroughDecimal(ReadHex(hex), Field::Octal, workingValue);
}

FieldWrites BinarySequence(std::u16string_view binary)
{
    FieldWrites out;
    const double total = ReadBinary(binary);
    out.add(Field::Decimal, WriteNumber(total));
    out.add(ThirtyTwoBitWrite(Field::Octal, total));
    out.add(ThirtyTwoBitWrite(Field::Hex, total));
    return out;
}

FieldWrites FieldSequence(Field field, std::u16string_view text, double &workingValue)
{
    switch (field) {
    case Field::Decimal:
        return DecimalSequence(text, workingValue);
    case Field::Octal:
        return OctalSequence(text, workingValue);
    case Field::Hex:
        return HexSequence(text, workingValue);
    case Field::Binary:
        break;
    }
    return BinarySequence(text);
}

} // namespace radixel
