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

void AppendFolded(std::string& out, std::string_view text) {
    const auto& table = FoldTable();
    const size_t at = out.size();
    out.resize(at + text.size());
    for (size_t i = 0; i < text.size(); ++i)
        out[at + i] = char(table[static_cast<unsigned char>(text[i])]);
}

}  // namespace

void FoldText(std::string_view text, std::string& out) {
    out.clear();
    AppendFolded(out, text);
}

TextFinder::TextFinder(std::string_view text, CompareMode mode) : mode_(mode) {
    if (mode == CompareMode::Exact)
        needle_.assign(text);
    else
        FoldText(text, needle_);
    needleHasBlank_ = needle_.find(' ') != std::string::npos;
}

void TextFinder::appendPrepared(std::string& out, std::string_view field) const {
    if (mode_ == CompareMode::Exact) {
        out.append(field);
        return;
    }
    // Blanks fold to blanks: only the content needs the table.
    const size_t content = EndWithoutBlanks(field);
    AppendFolded(out, field.substr(0, content));
    out.append(field.substr(content));
}

bool TextFinder::foundIn(std::string_view field) const {
    // A text without blanks cannot reach into the padding.
    if (!needleHasBlank_) field = field.substr(0, EndWithoutBlanks(field));
    if (field.size() < needle_.size()) return false;
    if (mode_ == CompareMode::Exact) return foundInPrepared(field);
    scratch_.clear();
    appendPrepared(scratch_, field);
    return foundInPrepared(scratch_);
}

}  // namespace vellumo
