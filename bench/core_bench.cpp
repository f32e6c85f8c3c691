// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// The conversion core's work for one key press in each field, through the
// sequences the window runs, beside a baseline that gives the same writes for
// whole values with std::to_chars / std::from_chars.

#include "conversion.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace radixel;
using detail::ShortText;

// Baseline: whole values and texts of at most 32 characters only.

std::int64_t ParseBase(std::u16string_view text, int base)
{
    char narrow[ShortText::kCapacity];
    const std::size_t size = std::min(text.size(), sizeof narrow);
    std::size_t first = 0;
    for (std::size_t i = 0; i < size; ++i) {
        narrow[i] = static_cast<char>(text[i]);
        if (first == i && narrow[i] == ' ')
            ++first;
    }
    std::int64_t value = 0;
    std::from_chars(narrow + first, narrow + size, value, base);
    return value;
}

template <class Char>
ShortText Widened(const Char *first, const Char *last)
{
    ShortText out;
    for (const Char *p = first; p < last; ++p)
        out.push(static_cast<char16_t>(*p));
    return out;
}

ShortText BaselineDecimal(std::int64_t value)
{
    char buffer[24];
    buffer[0] = ' ';
    const auto result = std::to_chars(buffer + 1, buffer + sizeof buffer, value);
    return Widened(buffer, result.ptr);
}

// The octal or hexadecimal field: upper-case digits, or the field's message.
ShortText BaselineRadix(std::int64_t value, int base, std::u16string_view message)
{
    if (value > 2147483647)
        return Widened(message.data(), message.data() + message.size());
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint32_t>(value), base);
    std::transform(buffer, result.ptr, buffer, [](char c) { return c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c; });
    return Widened(buffer, result.ptr);
}

ShortText BaselineBinary(std::int64_t value)
{
    char digits[32];
    std::fill(digits, digits + sizeof digits, '0');
    char bits[32];
    const auto result = std::to_chars(bits, bits + sizeof bits, static_cast<std::uint32_t>(value), 2);
    std::copy(bits, result.ptr, digits + sizeof digits - (result.ptr - bits));
    return Widened(digits, digits + sizeof digits);
}

// What a baseline write holds: nothing, or the decimal, octal, hexadecimal or
// binary text of the value at that step.
enum class Text : std::uint8_t { Empty, Decimal, Octal, Hex, Binary };

struct Step {
    Field field;
    Text text;
};

// The writes of each field's key press, so that the two sides can be compared
// write for write; the binary text is of the decimal text read back where one
// was written before it.
struct Plan {
    int base;
    std::size_t count;
    Step steps[FieldWrites::kCapacity];
};

constexpr Plan kPlans[] = {
    {10, 3, {{Field::Octal, Text::Octal}, {Field::Hex, Text::Hex}, {Field::Binary, Text::Binary}}},
    {8, 4,
     {{Field::Hex, Text::Empty}, {Field::Decimal, Text::Decimal}, {Field::Hex, Text::Hex},
      {Field::Binary, Text::Binary}}},
    {16, 4,
     {{Field::Octal, Text::Empty}, {Field::Decimal, Text::Decimal}, {Field::Octal, Text::Octal},
      {Field::Binary, Text::Binary}}},
    {2, 3, {{Field::Decimal, Text::Decimal}, {Field::Octal, Text::Octal}, {Field::Hex, Text::Hex}}},
};

template <Field source>
FieldWrites BaselineSequence(std::u16string_view input, double &workingValue)
{
    constexpr const Plan &plan = kPlans[static_cast<std::size_t>(source)];
    const std::int64_t total = ParseBase(input, plan.base);
    FieldWrites out;
    const ShortText *decimal = nullptr;
    for (std::size_t i = 0; i < plan.count; ++i) {
        const Step step = plan.steps[i];
        switch (step.text) {
        case Text::Empty:
            out.add(step.field, ShortText());
            break;
        case Text::Decimal:
            decimal = &out.add(step.field, BaselineDecimal(total));
            break;
        case Text::Octal:
            out.add(step.field, BaselineRadix(total, 8, OctalOverflowMessage));
            break;
        case Text::Hex:
            out.add(step.field, BaselineRadix(total, 16, HexOverflowMessage));
            break;
        case Text::Binary: {
            const std::int64_t working = decimal ? ParseBase(decimal->view(), 10) : total;
            workingValue = static_cast<double>(working);
            out.add(step.field, BaselineBinary(working));
            break;
        }
        }
    }
    return out;
}

using Sequence = FieldWrites (*)(std::u16string_view, double &);

struct FieldCase {
    const char *name;
    Sequence core;
    Sequence baseline;
    std::u16string_view inputs[4];
};

// The same four values in each field: small, mid, the largest with octal and
// hexadecimal forms, and the largest 32-bit value (over that limit).
const char *const kInputNames[4] = {"42", "1234567", "2147483647", "4294967295"};

const FieldCase kFields[] = {
    {"decimal", DecimalSequence, BaselineSequence<Field::Decimal>,
     {u"42", u"1234567", u"2147483647", u"4294967295"}},
    {"octal", OctalSequence, BaselineSequence<Field::Octal>, {u"52", u"4553207", u"17777777777", u"37777777777"}},
    {"hex", HexSequence, BaselineSequence<Field::Hex>, {u"2A", u"12D687", u"7FFFFFFF", u"FFFFFFFF"}},
    {"binary", [](std::u16string_view text, double &) { return BinarySequence(text); },
     BaselineSequence<Field::Binary>,
     {u"101010", u"100101101011010000111", u"1111111111111111111111111111111",
      u"11111111111111111111111111111111"}},
};

std::string Printable(const FieldWrites &writes, double workingValue)
{
    std::string out;
    for (const FieldWrite &write : writes) {
        out += "Text" + std::to_string(static_cast<int>(write.field) + 1) + "=\"";
        for (char16_t c : write.text.view())
            out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
        out += "\" ";
    }
    return out + "working " + std::to_string(workingValue);
}

// Both sides must write identical texts in the same order before their times
// mean anything.
bool VerifyBaselines()
{
    bool ok = true;
    for (const FieldCase &field : kFields) {
        for (std::u16string_view input : field.inputs) {
            double coreWorking = -1;
            double baselineWorking = -1;
            const FieldWrites core = field.core(input, coreWorking);
            const FieldWrites baseline = field.baseline(input, baselineWorking);
            if (!(core == baseline) || coreWorking != baselineWorking) {
                std::fprintf(stderr, "%s field: core %s differs from baseline %s\n", field.name,
                             Printable(core, coreWorking).c_str(), Printable(baseline, baselineWorking).c_str());
                ok = false;
            }
        }
    }
    return ok;
}

void RunSequence(benchmark::State &state, Sequence sequence, std::u16string_view input)
{
    double workingValue = 0;
    for (auto _ : state) {
        std::u16string_view text = input;
        benchmark::DoNotOptimize(text);
        FieldWrites out = sequence(text, workingValue);
        benchmark::DoNotOptimize(out);
        benchmark::DoNotOptimize(workingValue);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (!VerifyBaselines())
        return EXIT_FAILURE;
    for (const FieldCase &field : kFields) {
        for (int i = 0; i < 4; ++i) {
            const std::string suffix = std::string(field.name) + "/" + kInputNames[i];
            benchmark::RegisterBenchmark(("core/" + suffix).c_str(), RunSequence, field.core, field.inputs[i]);
            benchmark::RegisterBenchmark(("baseline/" + suffix).c_str(), RunSequence, field.baseline,
                                         field.inputs[i]);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
