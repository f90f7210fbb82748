#include "search/TextMatch.h"

#include <array>

#include "store/TextHelpers.h"

namespace vellumo {

namespace {

// UpperCaseByte as a table at hand: searches fold every byte they look at.
const std::array<unsigned char, 256>& FoldTable() {
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (size_t c = 0; c < t.size(); ++c) t[c] = UpperCaseByte(static_cast<unsigned char>(c));
        return t;
    }();
    return table;
}

}  // namespace

void FoldText(std::string_view text, std::string& out) {
    const auto& table = FoldTable();
    out.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = char(table[static_cast<unsigned char>(text[i])]);
}

TextFinder::TextFinder(std::string_view text, CompareMode mode) : mode_(mode) {
    if (mode == CompareMode::Exact)
        needle_.assign(text);
    else
        FoldText(text, needle_);
}

std::string_view TextFinder::prepare(std::string_view field, std::string& buffer) const {
    if (mode_ == CompareMode::Exact) return field;
    FoldText(field, buffer);
    return buffer;
}

bool TextFinder::foundIn(std::string_view field) const {
    return foundInPrepared(prepare(field, scratch_));
}

}  // namespace vellumo
