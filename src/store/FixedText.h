#pragma once
// A fixed-width text field: N bytes, left-justified, padded with blanks.

#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "store/TextHelpers.h"

namespace vellumo {

template <size_t N>
struct FixedText {
    std::array<char, N> bytes;

    FixedText() { bytes.fill(' '); }
    FixedText(const std::string& text) { set(text); }  // NOLINT: implicit by design

    static constexpr size_t width = N;

    // Stores the text, padded with blanks or cut to the width.
    void set(const std::string& text) {
        const size_t n = text.size() < N ? text.size() : N;
        std::memcpy(bytes.data(), text.data(), n);
        std::memset(bytes.data() + n, ' ', N - n);
    }
    void clear() { bytes.fill(' '); }
    FixedText& operator=(const std::string& text) {
        set(text);
        return *this;
    }
    // All N bytes, trailing blanks included.
    std::string padded() const { return std::string(bytes.data(), N); }
    // The value: leading and trailing blanks removed; a view of the bytes, or
    // a copy.
    std::string_view trimmed() const { return TrimmedView({bytes.data(), N}); }
    std::string value() const { return std::string(trimmed()); }
    bool isBlank() const {
        for (char c : bytes)
            if (c != ' ') return false;
        return true;
    }
    bool operator==(const FixedText&) const = default;
};

}  // namespace vellumo
