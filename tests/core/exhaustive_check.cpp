// Every whole value 0 to 4294967295 through the binary writer, its table-driven
// steps, the readers and the decimal round trip, on every core of the machine.

#include "conversion.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr std::uint64_t kValueCount = std::uint64_t{1} << 32;
constexpr std::uint64_t kChunkSize = std::uint64_t{1} << 20;
constexpr std::uint64_t kChunkCount = kValueCount / kChunkSize;
constexpr std::uint32_t kOctalHexLimit = 2147483647;
constexpr int kMismatchesShown = 10;

std::mutex g_reportMutex;
int g_mismatchesShown = 0;

std::string Narrow(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text)
        out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    return out;
}

void Report(std::uint32_t value, const char *what, std::u16string_view got, std::u16string_view expected)
{
    std::lock_guard lock(g_reportMutex);
    if (g_mismatchesShown >= kMismatchesShown)
        return;
    ++g_mismatchesShown;
    std::printf("mismatch at %u: %s: got \"%s\", expected \"%s\"\n", static_cast<unsigned>(value), what,
                Narrow(got).c_str(), Narrow(expected).c_str());
    std::fflush(stdout);
}

void ReportValue(std::uint32_t value, const char *what, double got)
{
    std::lock_guard lock(g_reportMutex);
    if (g_mismatchesShown >= kMismatchesShown)
        return;
    ++g_mismatchesShown;
    std::printf("mismatch at %u: %s gave %.17g\n", static_cast<unsigned>(value), what, got);
    std::fflush(stdout);
}

// The 32 binary digits by plain bit shifting, independent of the core's tables.
void BinaryDigits(std::uint32_t bits, char16_t (&out)[32])
{
    for (int i = 0; i < 32; ++i)
        out[i] = static_cast<char16_t>(u'0' + ((bits >> (31 - i)) & 1u));
}

// Digits of a value in base 2^shift without leading zeros, written at the end of out.
std::u16string_view RadixDigits(std::uint32_t bits, unsigned shift, char16_t (&out)[16])
{
    constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    const std::uint32_t mask = (1u << shift) - 1;
    char16_t *p = out + 16;
    do {
        *--p = kDigits[bits & mask];
        bits >>= shift;
    } while (bits != 0);
    return {p, static_cast<std::size_t>(out + 16 - p)};
}

// The decimal field's text for a whole value: a blank, then the digits, at the end of out.
std::u16string_view DecimalText(std::uint32_t value, char16_t (&out)[16])
{
    char16_t *p = out + 16;
    do {
        *--p = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    *--p = u' ';
    return {p, static_cast<std::size_t>(out + 16 - p)};
}

struct Tally {
    std::uint64_t checked = 0;
    std::uint64_t mismatches = 0;
};

// Checks one value; returns whether everything agreed.
bool CheckValue(std::uint32_t u, char16_t (&binary)[32], char16_t (&digits)[16])
{
    using namespace radixel;
    const double v = static_cast<double>(u);
    bool ok = true;

    BinaryDigits(u, binary);
    const std::u16string_view expectedBinary(binary, 32);
    const std::u16string direct = WriteBinary(v);
    if (direct != expectedBinary) {
        Report(u, "WriteBinary", direct, expectedBinary);
        ok = false;
    }
    const std::u16string steps = detail::WriteBinaryBySteps(v);
    if (steps != expectedBinary) {
        Report(u, "WriteBinaryBySteps", steps, expectedBinary);
        ok = false;
    }
    if (const double back = ReadBinary(direct); back != v) {
        ReportValue(u, "ReadBinary(WriteBinary)", back);
        ok = false;
    }

    if (u <= kOctalHexLimit) {
        const std::u16string hex = HexText(v);
        const std::u16string_view expectedHex = RadixDigits(u, 4, digits);
        if (hex != expectedHex) {
            Report(u, "HexText", hex, expectedHex);
            ok = false;
        }
        if (const double back = ReadHex(hex); back != v) {
            ReportValue(u, "ReadHex(HexText)", back);
            ok = false;
        }
        const std::u16string octal = OctalText(v);
        const std::u16string_view expectedOctal = RadixDigits(u, 3, digits);
        if (octal != expectedOctal) {
            Report(u, "OctalText", octal, expectedOctal);
            ok = false;
        }
        if (const double back = ReadOctal(octal); back != v) {
            ReportValue(u, "ReadOctal(OctalText)", back);
            ok = false;
        }
    }

    const std::u16string decimal = WriteNumber(v);
    const std::u16string_view expectedDecimal = DecimalText(u, digits);
    if (decimal != expectedDecimal) {
        Report(u, "WriteNumber", decimal, expectedDecimal);
        ok = false;
    }
    if (const double back = ReadNumber(decimal); back != v) {
        ReportValue(u, "ReadNumber(WriteNumber)", back);
        ok = false;
    }
    return ok;
}

void Worker(std::atomic<std::uint64_t> &nextChunk, std::uint64_t chunkEnd, Tally &tally)
{
    char16_t binary[32];
    char16_t digits[16];
    for (;;) {
        const std::uint64_t chunk = nextChunk.fetch_add(1, std::memory_order_relaxed);
        if (chunk >= chunkEnd)
            return;
        const std::uint64_t first = chunk * kChunkSize;
        for (std::uint64_t i = first; i < first + kChunkSize; ++i) {
            if (!CheckValue(static_cast<std::uint32_t>(i), binary, digits))
                ++tally.mismatches;
            ++tally.checked;
        }
    }
}

} // namespace

// Optional arguments for timing runs: the first 1/16 slice (0 to 15) and the number of
// slices to check; only the full range (the default) can pass.
int main(int argc, char **argv)
{
    std::uint64_t firstSlice = 0;
    std::uint64_t slices = 16;
    if (argc > 2) {
        firstSlice = std::min<std::uint64_t>(std::strtoull(argv[1], nullptr, 10), 15);
        slices = std::clamp<std::uint64_t>(std::strtoull(argv[2], nullptr, 10), 1, 16 - firstSlice);
    }
    const std::uint64_t chunkBegin = kChunkCount / 16 * firstSlice;
    const std::uint64_t chunkEnd = chunkBegin + kChunkCount / 16 * slices;

    const unsigned threadCount = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::uint64_t> nextChunk{chunkBegin};
    std::vector<Tally> tallies(threadCount);
    std::vector<std::thread> threads;

    const auto start = std::chrono::steady_clock::now();
    for (unsigned t = 0; t < threadCount; ++t)
        threads.emplace_back(Worker, std::ref(nextChunk), chunkEnd, std::ref(tallies[t]));
    for (std::thread &thread : threads)
        thread.join();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    Tally total;
    for (const Tally &t : tallies) {
        total.checked += t.checked;
        total.mismatches += t.mismatches;
    }
    std::printf("checked %llu values on %u threads in %.1f s, %llu mismatches\n",
                static_cast<unsigned long long>(total.checked), threadCount, elapsed.count(),
                static_cast<unsigned long long>(total.mismatches));
    if (total.checked != kValueCount) {
        std::printf("expected %llu values\n", static_cast<unsigned long long>(kValueCount));
        return 1;
    }
    return total.mismatches == 0 ? 0 : 1;
}
