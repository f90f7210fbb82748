/*
 * Checks the text helpers, mostly with tables of inputs and expected results: trimming padded
 * fields, finding spaces and dots, writing and reading numbers and flags, and changing case. Text
 * is handled as single bytes, with letters beyond ASCII in Windows-1252, so positions and lengths
 * count bytes. Numbers and flags are read leniently, and text that holds none gives 0.
 */
#include <gtest/gtest.h>

#include <limits>

#include "store/FixedText.h"
#include "store/TextHelpers.h"

namespace vellumo {
namespace {

TEST(TextHelpers, TrimTrailingBlanksAndNuls) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"Default     ", "Default"},
        {std::string("Default\0\0\0 \0", 12), "Default"},
        {std::string(12, ' '), ""},
        {"", ""},
        {" A ", " A"},
        {std::string("a\0b ", 4), std::string("a\0b", 3)},
    };
    // Blanks and NULs come off the end in any mixture, while a leading blank and a NUL inside the
    // text stay. The explicit lengths keep the NULs in the input strings.
    for (const auto& c : cases) EXPECT_EQ(TrimTrailingBlanks(c.in), c.out);
}

// The padding is passed over a word at a time: content that begins and ends
// on either side of every word boundary, in widths up to three words.
TEST(TextHelpers, TrimmedViewTakesOffTheBlanksAroundTheContent) {
    for (size_t width = 0; width <= 24; ++width)
        for (size_t begin = 0; begin < width; ++begin)
            for (size_t end = begin + 1; end <= width; ++end) {
                std::string field(width, ' ');
                // When end is begin + 1 both marks fall on the same byte and the y remains, which
                // covers content of a single character. EndWithoutBlanks gives the position after
                // the last mark, so it equals end.
                field[begin] = 'x';
                field[end - 1] = 'y';
                EXPECT_EQ(EndWithoutBlanks(field), end) << width << " " << begin;
                EXPECT_EQ(TrimmedView(field), field.substr(begin, end - begin))
                    << width << " " << begin << " " << end;
            }
    for (size_t width = 0; width <= 24; ++width) {
        const std::string blanks(width, ' ');
        EXPECT_EQ(EndWithoutBlanks(blanks), 0u);
        EXPECT_EQ(TrimmedView(blanks), "");
    }
    // Only the blank is padding.
    for (const char c : {'\0', '\t', '\xA0', '\x60'}) {
        // The character sits at index 9 of 24 with blanks on both sides. 0xA0 and 0x60 differ from
        // the blank, 0x20, in a single bit, so a comparison of whole words has to look at each
        // bit.
        const std::string field = std::string(9, ' ') + c + std::string(14, ' ');
        EXPECT_EQ(TrimmedView(field), std::string(1, c)) << int(c);
    }
    const FixedText<2500> abstract("   An abstract.");
    EXPECT_EQ(abstract.trimmed(), "An abstract.");
    EXPECT_EQ(abstract.value(), "An abstract.");
    EXPECT_EQ(TrimBlanks("  a  b  "), "a  b");
}

TEST(TextHelpers, FindLastSpaceBeforeWorksOnTheTrimmedText) {
    const struct {
        double n;
        std::string text;
        int pos;
    } cases[] = {
        {10, "  ab cd ef gh", 9},
        {5, "abcdefgh", 0},
        {20, "ab cd", 3},
        {0, "a b", 0},
        {-1, "a b", 0},
        {2, "a b", 2},
        {1, "a b", 0},
        {10.9, "  ab cd ef gh", 9},  // a fractional limit breaks by its whole part
        {3.5, "ab cd", 3},
        {20, "", 0},
    };
    // Positions count from 1 in the trimmed text, and 0 means that no space was found. In "ab cd
    // ef gh" the spaces are at 3, 6 and 9, so a limit of 10 gives 9. A space exactly at the limit
    // counts, as "a b" with 2 shows.
    for (const auto& c : cases)
        EXPECT_EQ(FindLastSpaceBefore(c.n, c.text), c.pos) << c.n << " '" << c.text << "'";
}

// The first dot of the file name, and the last, before its extension (the
// stem of the names derived from a database's).
TEST(TextHelpers, PathUpToFirstAndLastDotLookInTheFileNameOnly) {
    const struct {
        std::string in, first, last;
    } cases[] = {
        {"/refs/REFS.VLM", "/refs/REFS.", "/refs/REFS."},
        {"/home/ann.lee/refs.db.vlm", "/home/ann.lee/refs.", "/home/ann.lee/refs.db."},
        {"/home/ann.lee/refs", "", ""},
        {"./REFS", "", ""},
        {"REFS", "", ""},
        {"REFS.VLM", "REFS.", "REFS."},
        {"a.b.c", "a.", "a.b."},
        {"/a.b/", "", ""},
    };
    for (const auto& c : cases) {
        // The result includes the dot, so an extension can be added directly, and it is empty when
        // the file name has no dot.
        EXPECT_EQ(PathUpToFirstDot(c.in), c.first) << c.in;
        EXPECT_EQ(PathUpToLastDot(c.in), c.last) << c.in;
    }
}

TEST(TextHelpers, NumberConventions) {
    // A number that is not negative gets a blank where the minus would stand, and no zero is
    // written before the point. DigitsText leaves the blank out.
    EXPECT_EQ(NumberText(int64_t(5)), " 5");
    EXPECT_EQ(NumberText(int64_t(0)), " 0");
    EXPECT_EQ(NumberText(int64_t(-5)), "-5");
    EXPECT_EQ(NumberText(2.0), " 2");
    EXPECT_EQ(NumberText(2.5), " 2.5");
    EXPECT_EQ(NumberText(0.5), " .5");
    EXPECT_EQ(NumberText(-0.25), "-.25");
    EXPECT_EQ(DigitsText(12), "12");

    const struct {
        std::string text;
        double value;
        bool whole;
    } cases[] = {
        {"12", 12, true},   {"  42abc", 42, false}, {"-3", -3, true}, {"2.5", 2.5, true},
        {"abc", 0, false},  {"", 0, false},         {" 7 ", 7, true}, {"1e3", 1000, true},
        {"&H1F", 31, true}, {".5", 0.5, true},      {"+4", 4, true},  {"5.", 5, true},
    };
    for (const auto& c : cases) {
        // LeadingNumber takes what it can from the start, so "  42abc" gives 42, while
        // IsNumberText wants the whole text to be a number, blanks around it aside. &H marks
        // hexadecimal: 1F is 31.
        EXPECT_EQ(LeadingNumber(c.text), c.value) << c.text;
        EXPECT_EQ(IsNumberText(c.text), c.whole) << c.text;
    }
}

TEST(TextHelpers, FlagsFromText) {
    const struct {
        std::string text;
        int16_t flag;
        bool ok;
    } cases[] = {
        {"True", -1, true}, {"false", 0, true},   {"-1", -1, true},  {"0", 0, true},
        {"1", -1, true},    {" TRUE ", -1, true}, {"yes", 0, false}, {"", 0, false},
    };
    for (const auto& c : cases) {
        bool ok = false;
        // Text that is no flag gives 0 just as "false" does, so ok is what tells the two apart.
        EXPECT_EQ(FlagFromText(c.text, &ok), c.flag) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(TextHelpers, CapitalsIncludeWindows1252Letters) {
    EXPECT_EQ(ToUpperText("/home/ann/refs.vlm"), "/HOME/ANN/REFS.VLM");
    // 0xFF becomes 0x9F and 0x9A becomes 0x8A, so subtracting 0x20 does not give the capital of
    // every letter.
    EXPECT_EQ(ToUpperText("\xE9t\xE9 \x9A\xFF"), "\xC9T\xC9 \x8A\x9F");
    EXPECT_EQ(ToLowerText("\xC9T\xC9"), "\xE9t\xE9");
    // These two signs lie 0x20 apart, like a letter and its capital, and must not be turned into
    // each other.
    EXPECT_EQ(ToUpperText("\xF7\xD7"), "\xF7\xD7");  // division and multiplication signs
}

TEST(TextHelpers, WholeNumberOfABoxRoundsHalvesToEvenWithin32Bits) {
    const struct {
        const char* text;
        int32_t n;
    } cases[] = {
        {"3", 3},
        {"0", 0},
        {"", 0},
        {"abc", 0},
        {"12abc", 12},
        {" 7", 7},
        {"2.5", 2},
        {"4.5", 4},
        {"3.5", 4},
        {"2.51", 3},
        {"-2.5", -2},
        {"-3", -3},
        {"1e12", std::numeric_limits<int32_t>::max()},
        {"-1e12", std::numeric_limits<int32_t>::min()},
        {"99999999999999999999999", std::numeric_limits<int32_t>::max()},
    };
    // A tie goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while 2.51 is past the tie
    // and gives 3. Values beyond 32 bits are held at the nearest limit.
    for (const auto& c : cases) EXPECT_EQ(WholeNumberOf(c.text), c.n) << '"' << c.text << '"';
}

}  // namespace
}  // namespace vellumo
