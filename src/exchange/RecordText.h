#pragma once
// The record's fixed-width texts as the formats read and write them, and one
// field of any width for the formats that go through the fields by number.

#include <algorithm>
#include <cstring>
#include <string>

#include "store/FixedText.h"

namespace vellumo {

// Looked at from the end: the padding is passed over a word at a time.
template <size_t N>
bool IsBlankField(const FixedText<N>& field) {
    return EndWithoutBlanks({field.bytes.data(), N}) == 0;
}

// The field's trimmed content directly followed by more, cut to its width.
template <size_t N>
void AppendToField(FixedText<N>& field, const std::string& more) {
    field = field.value() + more;
}

struct TextField {
    char* bytes;
    size_t width;

    std::string value() const { return std::string(TrimmedView({bytes, width})); }
    bool isBlank() const { return EndWithoutBlanks({bytes, width}) == 0; }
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
