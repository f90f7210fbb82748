#pragma once
// Looking for a search text in the fixed-width fields of a record, exactly or
// without regard to case, as every search compares.

#include <cstdint>
#include <string>
#include <string_view>

namespace vellumo {

// How a search compares text: a "Case Sensitive" box checked gives Exact.
enum class CompareMode : int16_t { Exact = 0, IgnoreCase = 1 };

inline CompareMode CompareModeFor(bool caseSensitive) {
    return caseSensitive ? CompareMode::Exact : CompareMode::IgnoreCase;
}

// text with every byte in capitals by the program's one case fold, into out.
void FoldText(std::string_view text, std::string& out);

// A search text prepared once for many fields. The empty text occurs in every
// field, as at the first position of any text.
class TextFinder {
public:
    TextFinder(std::string_view text, CompareMode mode);

    // True when the text occurs anywhere in field, its padding blanks included.
    bool foundIn(std::string_view field) const;
    // Appends field to out as foundInPrepared() takes it: folded when case
    // does not count. Fields appended one after the other make one text in
    // which a search text may run from one field into the next.
    void appendPrepared(std::string& out, std::string_view field) const;
    bool foundInPrepared(std::string_view prepared) const {
        return prepared.find(needle_) != std::string_view::npos;
    }

private:
    std::string needle_;
    CompareMode mode_;
    bool needleHasBlank_;
    mutable std::string scratch_;
};

}  // namespace vellumo
