#pragma once
// The record's fixed-width texts as the formats read and write them: mostly
// padding, so the blanks are passed over a word at a time, and one field of
// any width for the formats that go through the fields by number.

#include <algorithm>
#include <cstring>
#include <string>

#include "store/FixedText.h"

namespace vellumo {

// The end of the bytes without their trailing blanks.
size_t EndWithoutBlanks(const char* bytes, size_t size);
// The bytes without the blanks around them.
std::string TrimmedText(const char* bytes, size_t size);

template <size_t N>
std::string TrimmedValue(const FixedText<N>& field) {
    return TrimmedText(field.bytes.data(), N);
}
template <size_t N>
bool IsBlankField(const FixedText<N>& field) {
    return EndWithoutBlanks(field.bytes.data(), N) == 0;
}

// The field's trimmed content directly followed by more, cut to its width.
template <size_t N>
void AppendToField(FixedText<N>& field, const std::string& more) {
    field = TrimmedValue(field) + more;
}

struct TextField {
    char* bytes;
    size_t width;

    std::string value() const { return TrimmedText(bytes, width); }
    bool isBlank() const { return EndWithoutBlanks(bytes, width) == 0; }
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
