// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// Bounds checks of the core's in-place storage. They are on where the build
// defines RADIXEL_CHECKS (every build of the project, the shipped program's
// included) and stop the program at a broken bound; without it they compile to
// nothing.
#if defined(RADIXEL_CHECKS)
#define RADIXEL_ASSERT(condition) \
    ((condition) ? void(0) : ::radixel::detail::BoundBroken(#condition, __FILE__, __LINE__))
#else
#define RADIXEL_ASSERT(condition) void(0)
#endif

namespace radixel {

namespace detail {

[[noreturn]] inline void BoundBroken(const char *condition, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: bound broken: %s\n", file, line, condition);
    std::abort();
}

} // namespace detail

// A text of at most 32 characters held in place: room for every text the
// writers produce, so that no conversion allocates. view() reads it; str()
// copies it into a std::u16string.
class ShortText
{
public:
    static constexpr std::size_t kCapacity = 32;

    ShortText() = default;
    // A copy of a text of at most kCapacity characters.
    explicit ShortText(std::u16string_view text) { append(text); }

    std::u16string_view view() const { return {m_chars, m_size}; }
    std::u16string str() const { return std::u16string(view()); }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    void push(char16_t c)
    {
        RADIXEL_ASSERT(m_size < kCapacity);
        m_chars[m_size++] = c;
    }

    void append(std::u16string_view text)
    {
        RADIXEL_ASSERT(text.size() <= kCapacity - m_size);
        std::copy_n(text.data(), text.size(), m_chars + m_size);
        m_size += text.size();
    }

    friend bool operator==(const ShortText &a, const ShortText &b) { return a.view() == b.view(); }
    friend bool operator==(const ShortText &a, std::u16string_view b) { return a.view() == b; }

private:
    // All of it set, so that a copy, which copies the whole array, reads no
    // indeterminate character past the text.
    char16_t m_chars[kCapacity] = {};
    std::size_t m_size = 0;
};

} // namespace radixel
