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
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace radixel;

// Baseline: whole values only, of digits with at most leading blanks.

// The digits that count: all of a decimal text; the last 11 octal, 8
// hexadecimal and 32 binary digits, as the readers' weight tables cover.
std::size_t CountedDigits(int base)
{
    switch (base) {
    case 8:
        return OctalWeights.size();
    case 16:
        return HexWeights.size();
    case 2:
        return 4 * GroupWeights.size();
    default:
        return std::numeric_limits<std::size_t>::max();
    }
}

std::int64_t ParseBase(std::u16string_view text, int base)
{
    text = RightChars(text, CountedDigits(base));
    char onStack[ShortText::kCapacity];
    char *narrow = onStack;
    if (text.size() > sizeof onStack) {
        // Kept between calls, so that a long text costs its narrowing and no allocation.
        static std::vector<char> longText;
        longText.resize(std::max(longText.size(), text.size()));
        narrow = longText.data();
    }
    for (std::size_t i = 0; i < text.size(); ++i)
        narrow[i] = static_cast<char>(text[i]);
    const char *first = narrow;
    const char *last = first + text.size();
    while (first < last && *first == ' ')
        ++first;
    std::int64_t value = 0;
    std::from_chars(first, last, value, base);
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

constexpr std::size_t kValueInputs = 4;
constexpr std::size_t kLengths[] = {10, 1000, 1000000};
constexpr std::size_t kInputs = kValueInputs + std::size(kLengths);

struct FieldCase {
    const char *name;
    Sequence core;
    Sequence baseline;
    std::u16string_view values[kValueInputs];
    // Ten characters that zeros before them lengthen to each of kLengths.
    std::u16string_view tenCharacters;
};

// The same four values in each field: small, mid, the largest with octal and
// hexadecimal forms, and the largest 32-bit value (over that limit). Then
// texts of 10, 1000 and 1000000 characters, as a paste might give.
const char *const kInputNames[kInputs] = {"42",     "1234567",   "2147483647",     "4294967295",
                                           "10chars", "1000chars", "1000000chars"};

const FieldCase kFields[] = {
    {"decimal", DecimalSequence, BaselineSequence<Field::Decimal>,
     {u"42", u"1234567", u"2147483647", u"4294967295"}, u"2147483647"},
    {"octal", OctalSequence, BaselineSequence<Field::Octal>, {u"52", u"4553207", u"17777777777", u"37777777777"},
     u"7777777777"},
    {"hex", HexSequence, BaselineSequence<Field::Hex>, {u"2A", u"12D687", u"7FFFFFFF", u"FFFFFFFF"}, u"00FFFFFFFF"},
    {"binary", [](std::u16string_view text, double &) { return BinarySequence(text); },
     BaselineSequence<Field::Binary>,
     {u"101010", u"100101101011010000111", u"1111111111111111111111111111111",
      u"11111111111111111111111111111111"},
     u"1111111111"},
};

// Every field's inputs, the long ones held for the whole run.
std::vector<std::vector<std::u16string>> MakeInputs()
{
    std::vector<std::vector<std::u16string>> out;
    for (const FieldCase &field : kFields) {
        std::vector<std::u16string> inputs(field.values, field.values + kValueInputs);
        for (std::size_t length : kLengths)
            inputs.push_back(std::u16string(length - field.tenCharacters.size(), u'0')
                             + std::u16string(field.tenCharacters));
        out.push_back(std::move(inputs));
    }
    return out;
}

const std::vector<std::vector<std::u16string>> &Inputs()
{
    static const auto inputs = MakeInputs();
    return inputs;
}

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
    for (std::size_t f = 0; f < std::size(kFields); ++f) {
        const FieldCase &field = kFields[f];
        for (std::u16string_view input : Inputs()[f]) {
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
    for (std::size_t f = 0; f < std::size(kFields); ++f) {
        const FieldCase &field = kFields[f];
        for (std::size_t i = 0; i < kInputs; ++i) {
            const std::u16string_view input = Inputs()[f][i];
            const std::string suffix = std::string(field.name) + "/" + kInputNames[i];
            benchmark::RegisterBenchmark(("core/" + suffix).c_str(), RunSequence, field.core, input);
            benchmark::RegisterBenchmark(("baseline/" + suffix).c_str(), RunSequence, field.baseline, input);
        }
    }
    // Cases and baselines run interleaved, their repetitions in a random order,
    // unless the command line says otherwise.
    std::string interleaved = "--benchmark_enable_random_interleaving=true";
    std::string repetitions = "--benchmark_repetitions=10";
    std::string minTime = "--benchmark_min_time=0.1";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    std::vector<char *> args{argv[0], interleaved.data(), repetitions.data(), minTime.data(), aggregates.data()};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
