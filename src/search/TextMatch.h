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

    CompareMode mode() const { return mode_; }
    // True when the text occurs anywhere in field, blanks included.
    bool foundIn(std::string_view field) const;
    // The same for a field already prepared by prepare() under this mode.
    bool foundInPrepared(std::string_view prepared) const {
        return prepared.find(needle_) != std::string_view::npos;
    }
    // field as foundInPrepared() takes it: folded into buffer when case does
    // not count, else field itself.
    std::string_view prepare(std::string_view field, std::string& buffer) const;

private:
    std::string needle_;
    CompareMode mode_;
    mutable std::string scratch_;
};

}  // namespace vellumo
