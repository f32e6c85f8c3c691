// The conversion core's work for one key press in each field, beside a baseline
// that gives the same texts for whole values with std::to_chars / std::from_chars.

#include "conversion.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace radixel;

// The texts a key press writes; the field typed into stays empty.
struct FieldTexts {
    std::u16string decimal;
    std::u16string octal;
    std::u16string hex;
    std::u16string binary;
    bool operator==(const FieldTexts &) const = default;
};

FieldTexts CoreDecimal(std::u16string_view text)
{
    FieldTexts out;
    const double working = ReadNumber(text);
    out.octal = OctalFieldText(working);
    out.hex = HexFieldText(working);
    out.binary = WriteBinary(working);
    return out;
}

FieldTexts CoreOctal(std::u16string_view text)
{
    FieldTexts out;
    const double total = ReadOctal(text);
    out.decimal = WriteNumber(total);
    out.hex = HexFieldText(total);
    const double working = ReadNumber(out.decimal);
    out.binary = WriteBinary(working);
    return out;
}

FieldTexts CoreHex(std::u16string_view text)
{
    FieldTexts out;
    const double total = ReadHex(text);
    out.decimal = WriteNumber(total);
    out.octal = OctalFieldText(total);
    const double working = ReadNumber(out.decimal);
    out.binary = WriteBinary(working);
    return out;
}

FieldTexts CoreBinary(std::u16string_view text)
{
    FieldTexts out;
    const double total = ReadBinary(text);
    out.decimal = WriteNumber(total);
    out.octal = OctalFieldText(total);
    out.hex = HexFieldText(total);
    return out;
}

// Baseline: whole values only, texts at most 40 characters.

struct Narrow {
    char chars[40];
    std::size_t size = 0;
};

Narrow NarrowText(std::u16string_view text)
{
    Narrow out;
    for (char16_t c : text)
        out.chars[out.size++] = static_cast<char>(c);
    return out;
}

std::int64_t ParseBase(std::u16string_view text, int base)
{
    const Narrow n = NarrowText(text);
    const char *first = n.chars;
    while (first < n.chars + n.size && *first == ' ')
        ++first;
    std::int64_t value = 0;
    std::from_chars(first, n.chars + n.size, value, base);
    return value;
}

std::u16string Widen(const char *first, const char *last)
{
    return std::u16string(first, last);
}

std::u16string BaselineDecimalText(std::int64_t value)
{
    char buffer[24];
    buffer[0] = ' ';
    const auto result = std::to_chars(buffer + 1, buffer + sizeof buffer, value);
    return Widen(buffer, result.ptr);
}

std::u16string BaselineOctalField(std::int64_t value)
{
    if (value > 2147483647)
        return std::u16string(OctalOverflowMessage);
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint32_t>(value), 8);
    return Widen(buffer, result.ptr);
}

std::u16string BaselineHexField(std::int64_t value)
{
    if (value > 2147483647)
        return std::u16string(HexOverflowMessage);
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint32_t>(value), 16);
    for (char *p = buffer; p < result.ptr; ++p) {
        if (*p >= 'a' && *p <= 'f')
            *p = static_cast<char>(*p - 'a' + 'A');
    }
    return Widen(buffer, result.ptr);
}

std::u16string BaselineBinary(std::int64_t value)
{
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(value), 2);
    const auto length = static_cast<std::size_t>(result.ptr - digits);
    std::u16string out(32 - length, u'0');
    out.append(digits, result.ptr);
    return out;
}

FieldTexts BaselineDecimal(std::u16string_view text)
{
    FieldTexts out;
    const std::int64_t working = ParseBase(text, 10);
    out.octal = BaselineOctalField(working);
    out.hex = BaselineHexField(working);
    out.binary = BaselineBinary(working);
    return out;
}

FieldTexts BaselineOctal(std::u16string_view text)
{
    FieldTexts out;
    const std::int64_t total = ParseBase(text, 8);
    out.decimal = BaselineDecimalText(total);
    out.hex = BaselineHexField(total);
    const std::int64_t working = ParseBase(out.decimal, 10);
    out.binary = BaselineBinary(working);
    return out;
}

FieldTexts BaselineHex(std::u16string_view text)
{
    FieldTexts out;
    const std::int64_t total = ParseBase(text, 16);
    out.decimal = BaselineDecimalText(total);
    out.octal = BaselineOctalField(total);
    const std::int64_t working = ParseBase(out.decimal, 10);
    out.binary = BaselineBinary(working);
    return out;
}

FieldTexts BaselineBinaryField(std::u16string_view text)
{
    FieldTexts out;
    const std::int64_t total = ParseBase(text, 2);
    out.decimal = BaselineDecimalText(total);
    out.octal = BaselineOctalField(total);
    out.hex = BaselineHexField(total);
    return out;
}

using Sequence = FieldTexts (*)(std::u16string_view);

struct Field {
    const char *name;
    Sequence core;
    Sequence baseline;
    std::u16string_view inputs[4];
};

// The same four values in each field: small, mid, the largest with octal and
// hexadecimal forms, and the largest 32-bit value (over that limit).
const char *const kInputNames[4] = {"42", "1234567", "2147483647", "4294967295"};

const Field kFields[] = {
    {"decimal", CoreDecimal, BaselineDecimal, {u"42", u"1234567", u"2147483647", u"4294967295"}},
    {"octal", CoreOctal, BaselineOctal, {u"52", u"4553207", u"17777777777", u"37777777777"}},
    {"hex", CoreHex, BaselineHex, {u"2A", u"12D687", u"7FFFFFFF", u"FFFFFFFF"}},
    {"binary", CoreBinary, BaselineBinaryField,
     {u"101010", u"100101101011010000111", u"1111111111111111111111111111111",
      u"11111111111111111111111111111111"}},
};

std::string Printable(const FieldTexts &t)
{
    std::string out;
    for (const std::u16string *s : {&t.decimal, &t.octal, &t.hex, &t.binary}) {
        out += '"';
        for (char16_t c : *s)
            out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
        out += "\" ";
    }
    return out;
}

// Both sides must write identical texts before their times mean anything.
bool VerifyBaselines()
{
    bool ok = true;
    for (const Field &field : kFields) {
        for (std::u16string_view input : field.inputs) {
            const FieldTexts core = field.core(input);
            const FieldTexts baseline = field.baseline(input);
            if (core != baseline) {
                std::fprintf(stderr, "%s field: core %s differs from baseline %s\n", field.name,
                             Printable(core).c_str(), Printable(baseline).c_str());
                ok = false;
            }
        }
    }
    return ok;
}

void RunSequence(benchmark::State &state, Sequence sequence, std::u16string_view input)
{
    for (auto _ : state) {
        std::u16string_view text = input;
        benchmark::DoNotOptimize(text);
        FieldTexts out = sequence(text);
        benchmark::DoNotOptimize(out);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (!VerifyBaselines())
        return EXIT_FAILURE;
    for (const Field &field : kFields) {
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
