// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace radixel::detail {

// A text of at most 32 characters held in place: room for every text the
// writers produce, without a heap allocation.
struct ShortText {
    static constexpr std::size_t kCapacity = 32;

    char16_t chars[kCapacity];
    std::size_t size = 0;

    std::u16string_view view() const { return {chars, size}; }
    std::u16string str() const { return std::u16string(view()); }
    void push(char16_t c) { chars[size++] = c; }
};

} // namespace radixel::detail
