// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// Every whole value 0 to 4294967295 through the binary writer, its table-driven
// steps, the readers and the decimal round trip, on every core of the machine.
// The writers give their texts in place, so no time goes to the heap.

#include "conversion.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
constexpr std::uint64_t kChunksPerSixteenth = kChunkCount / 16;
constexpr std::uint32_t kOctalHexLimit = 2147483647;
constexpr std::uint32_t kLastValue = 4294967295;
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

// A number's digits in base 2, 8, 10 or 16, counted up one at a time, independent
// of the core: its text changes in place as a person would count.
class DigitCounter
{
public:
    // minDigits pads with zeros on the left; prefix, when not 0, stands before the digits.
    DigitCounter(std::uint32_t value, unsigned base, std::size_t minDigits, char16_t prefix)
        : m_base(base), m_prefix(prefix)
    {
        constexpr char16_t kDigits[] = u"0123456789ABCDEF";
        m_begin = kSize;
        do {
            m_chars[--m_begin] = kDigits[value % base];
            value /= base;
        } while (value != 0);
        while (kSize - m_begin < minDigits)
            m_chars[--m_begin] = u'0';
        writePrefix();
    }

    std::u16string_view view() const
    {
        const std::size_t first = m_prefix ? m_begin - 1 : m_begin;
        return {m_chars + first, kSize - first};
    }

    void increment()
    {
        const char16_t top = m_base == 16 ? u'F' : static_cast<char16_t>(u'0' + m_base - 1);
        std::size_t i = kSize;
        while (i > m_begin && m_chars[i - 1] == top)
            m_chars[--i] = u'0';
        if (i == m_begin) {
            m_chars[--m_begin] = u'1';
            writePrefix();
        } else {
            char16_t &c = m_chars[i - 1];
            c = c == u'9' ? u'A' : static_cast<char16_t>(c + 1);
        }
    }

private:
    static constexpr std::size_t kSize = 40;

    void writePrefix()
    {
        if (m_prefix)
            m_chars[m_begin - 1] = m_prefix;
    }

    char16_t m_chars[kSize];
    std::size_t m_begin;
    unsigned m_base;
    char16_t m_prefix;
};

// The expected texts of the value being checked, each counted up with it.
struct ExpectedTexts {
    explicit ExpectedTexts(std::uint32_t first)
        : binary(first, 2, 32, 0), octal(first, 8, 1, 0), hex(first, 16, 1, 0), decimal(first, 10, 1, u' ')
    {
    }
    void increment()
    {
        binary.increment();
        octal.increment();
        hex.increment();
        decimal.increment();
    }

    DigitCounter binary;
    DigitCounter octal;
    DigitCounter hex;
    DigitCounter decimal;
};

// The cores this process may run on (taskset and cgroups included).
unsigned UsableCores()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
}

// Equal texts, compared as bytes: the character-by-character comparison of
// std::u16string_view costs more than some of the conversions checked here.
bool Same(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

struct Tally {
    std::uint64_t checked = 0;
    std::uint64_t mismatches = 0;
};

// One writer checked on every value up to its last: its text against the one
// counted up beside it, then, where a reader is named, read back to the value.
struct Check {
    const char *writerName;
    radixel::ShortText (*write)(double);
    DigitCounter ExpectedTexts::*expected;
    std::uint32_t last;
    const char *readBackName;
    double (*readBack)(std::u16string_view);
};

// Octal and hexadecimal texts up to the overflow limit, the largest value the
// fields give those writers. The steps' text needs no reading back: it must
// equal WriteBinary's, which is read back.
constexpr Check kChecks[] = {
    {"WriteBinary", radixel::WriteBinary, &ExpectedTexts::binary, kLastValue, "ReadBinary(WriteBinary)",
     radixel::ReadBinary},
    {"WriteBinaryBySteps", radixel::WriteBinaryBySteps, &ExpectedTexts::binary, kLastValue, nullptr, nullptr},
    {"HexText", radixel::HexText, &ExpectedTexts::hex, kOctalHexLimit, "ReadHex(HexText)", radixel::ReadHex},
    {"OctalText", radixel::OctalText, &ExpectedTexts::octal, kOctalHexLimit, "ReadOctal(OctalText)",
     radixel::ReadOctal},
    {"WriteNumber", radixel::WriteNumber, &ExpectedTexts::decimal, kLastValue, "ReadNumber(WriteNumber)",
     radixel::ReadNumber},
};

// Checks one value; returns whether everything agreed.
bool CheckValue(std::uint32_t u, const ExpectedTexts &expected)
{
    const double v = static_cast<double>(u);
    bool ok = true;
    for (const Check &check : kChecks) {
        if (u > check.last)
            continue;
        const radixel::ShortText written = check.write(v);
        const std::u16string_view text = written.view();
        const std::u16string_view expectedText = (expected.*check.expected).view();
        if (!Same(text, expectedText)) {
            Report(u, check.writerName, text, expectedText);
            ok = false;
        }
        if (check.readBack) {
            if (const double back = check.readBack(text); back != v) {
                ReportValue(u, check.readBackName, back);
                ok = false;
            }
        }
    }
    return ok;
}

// Chunks finished so far, and the start, for the progress lines.
struct Progress {
    std::atomic<std::uint64_t> chunksDone{0};
    std::chrono::steady_clock::time_point start;
};

// Called once per chunk, outside the loop over its values: one line per 1/16 of the range.
void ChunkDone(Progress &progress)
{
    const std::uint64_t done = progress.chunksDone.fetch_add(1, std::memory_order_relaxed) + 1;
    if (done % kChunksPerSixteenth != 0)
        return;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - progress.start;
    std::lock_guard lock(g_reportMutex);
    std::printf("%2llu/16 of the range checked, %.1f s\n",
                static_cast<unsigned long long>(done / kChunksPerSixteenth), elapsed.count());
    std::fflush(stdout);
}

void Worker(std::atomic<std::uint64_t> &nextChunk, std::uint64_t chunkEnd, Tally &tally, Progress &progress)
{
    for (;;) {
        const std::uint64_t chunk = nextChunk.fetch_add(1, std::memory_order_relaxed);
        if (chunk >= chunkEnd)
            return;
        const std::uint64_t first = chunk * kChunkSize;
        ExpectedTexts expected(static_cast<std::uint32_t>(first));
        for (std::uint64_t i = first; i < first + kChunkSize; ++i) {
            if (!CheckValue(static_cast<std::uint32_t>(i), expected))
                ++tally.mismatches;
            ++tally.checked;
            if (i + 1 < first + kChunkSize)
                expected.increment();
        }
        ChunkDone(progress);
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
    const std::uint64_t chunkBegin = kChunksPerSixteenth * firstSlice;
    const std::uint64_t chunkEnd = chunkBegin + kChunksPerSixteenth * slices;

    const unsigned threadCount = UsableCores();
    std::atomic<std::uint64_t> nextChunk{chunkBegin};
    std::vector<Tally> tallies(threadCount);
    std::vector<std::thread> threads;

    Progress progress;
    progress.start = std::chrono::steady_clock::now();
    std::printf("checking %llu values on %u threads\n",
                static_cast<unsigned long long>(kValueCount / 16 * slices), threadCount);
    std::fflush(stdout);
    for (unsigned t = 0; t < threadCount; ++t)
        threads.emplace_back(Worker, std::ref(nextChunk), chunkEnd, std::ref(tallies[t]), std::ref(progress));
    for (std::thread &thread : threads)
        thread.join();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - progress.start;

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
