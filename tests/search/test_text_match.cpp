// Looking for a text in a fixed-width field: the padding, the case fold, the
// joined fields of a record.

#include <gtest/gtest.h>

#include <string>

#include "search/TextMatch.h"
#include "store/TextHelpers.h"

namespace vellumo {
namespace {

TEST(TextFinder, FindsTextsInFieldsAtTheirFullWidth) {
    // PadToWidth fills the field with blanks to its width, and those blanks can be matched: "1994"
    // at width 15 contains "1994 ", at width 4 it does not. "abc" at width 6 ends in three blanks,
    // so three are found and six are not. An empty text is found even in a field of width 0.
    const struct {
        const char* field;
        size_t width;
        const char* text;
        CompareMode mode;
        bool found;
    } cases[] = {
        {"1994", 15, "1994", CompareMode::Exact, true},
        {"1994", 15, "1994 ", CompareMode::Exact, true},
        {"1994", 15, "4  ", CompareMode::Exact, true},
        {"1994", 4, "1994 ", CompareMode::Exact, false},
        {"", 6, " ", CompareMode::Exact, true},
        {"", 6, "", CompareMode::Exact, true},
        {"", 0, "", CompareMode::IgnoreCase, true},
        {"abc", 6, "      ", CompareMode::Exact, false},
        {"abc", 6, "   ", CompareMode::IgnoreCase, true},
        {"May", 10, "MAY ", CompareMode::IgnoreCase, true},
        {"May", 10, "MAY ", CompareMode::Exact, false},
        {"Smith and Jones, eight letters", 40, "JONES, E", CompareMode::IgnoreCase, true},
        {"123456", 6, "123456", CompareMode::Exact, true},
        {"123456", 6, "1234567", CompareMode::Exact, false},
        // The Windows-1252 letters fold too.
        {"M\xFCller", 20, "M\xDCLLER", CompareMode::IgnoreCase, true},
        {"M\xFCller", 20, "M\xDCLLER", CompareMode::Exact, false},
        {"\xE9t\xE9", 20, "\xC9T\xC9", CompareMode::IgnoreCase, true},
    };
    for (const auto& c : cases) {
        const std::string field = PadToWidth(c.field, c.width);
        EXPECT_EQ(TextFinder(c.text, c.mode).foundIn(field), c.found)
            << "'" << c.text << "' in '" << field << "' mode " << int(c.mode);
    }
}

TEST(TextFinder, PreparedFieldsJoinIntoOneText) {
    for (CompareMode mode : {CompareMode::Exact, CompareMode::IgnoreCase}) {
        // Seven characters against a field of six: the text can be found only across the border,
        // where the second field follows the first without a separator.
        const TextFinder full("1234567", mode);
        std::string joined;
        full.appendPrepared(joined, "123456");  // a full field
        full.appendPrepared(joined, "7     ");
        EXPECT_TRUE(full.foundInPrepared(joined)) << int(mode);
        EXPECT_EQ(joined.size(), 12u);
    }
    // The four blanks in the text are the padding of "1994" at width 8.
    const TextFinder spanning("4    M", CompareMode::IgnoreCase);
    std::string joined;
    spanning.appendPrepared(joined, PadToWidth("1994", 8));
    spanning.appendPrepared(joined, PadToWidth("may", 6));
    // Preparing under IgnoreCase folds to upper case but keeps the padding, 8 + 6 characters;
    // foundInPrepared then searches the text folded this way.
    EXPECT_EQ(joined, "1994    MAY   ");
    EXPECT_TRUE(spanning.foundInPrepared(joined));
}

}  // namespace
}  // namespace vellumo
