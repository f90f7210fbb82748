#pragma once
// One of a record's fixed-width texts, whatever its width, for the formats
// that go through the fields by number.

#include <algorithm>
#include <cstring>
#include <string>

#include "store/FixedText.h"
#include "store/TextHelpers.h"

namespace vellumo {

struct TextField {
    char* bytes;
    size_t width;

    std::string padded() const { return std::string(bytes, width); }
    std::string value() const { return TrimBlanks(padded()); }
    bool isBlank() const {
        return std::all_of(bytes, bytes + width, [](char c) { return c == ' '; });
    }
    // Stored left-justified, cut to the width and padded with blanks.
    void set(const std::string& text) const {
        const size_t n = std::min(text.size(), width);
        std::memcpy(bytes, text.data(), n);
        std::memset(bytes + n, ' ', width - n);
    }
};

template <size_t N>
TextField FieldText(FixedText<N>& field) {
    return {field.bytes.data(), N};
}

}  // namespace vellumo
