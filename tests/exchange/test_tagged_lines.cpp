// Telling tag lines from continuation lines, joining them, taking values from
// behind a tag, and reading a source line from its end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/TaggedLines.h"
#include "settings/Settings.h"

namespace vellumo {
namespace {

TEST(TaggedLines, TagLinesAndContinuationLines) {
    const struct {
        const char* line;
        bool tag;
    } cases[] = {
        {"TI:Title", true},
        {"AU:Smith J", true},
        {"SO:J Biol Chem", true},
        {" AU: Smith", true},  // one blank of indentation is allowed
        {"TI  - A study", true},
        {"[[x", true},      // characters without case pass at any indentation
        {"A study", true},  // a capital and a blank look like a tag too
        {"Ti:x", false},
        {"  AU: Smith", false},
        {"      text that goes on", false},
        {"      DNA repair", false},
        {"3-D structure", false},
        {"(see also)", false},
        {"!!", false},
        {"   ", false},
        {"", false},
        {"X", false},
        {"DNA repair", true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsTagLine(c.line), c.tag) << '"' << c.line << '"';
}

TEST(TaggedLines, CharacterTests) {
    EXPECT_TRUE(IsNumberText('0'));
    EXPECT_TRUE(IsNumberText('9'));
    EXPECT_FALSE(IsNumberText('-'));
    EXPECT_FALSE(IsNumberText(' '));
    EXPECT_TRUE(IsLetterText('a'));
    EXPECT_TRUE(IsLetterText('Z'));
    EXPECT_FALSE(IsLetterText('\xE9'));  // accented letters are not letters here
    EXPECT_FALSE(IsLetterText('['));
    EXPECT_TRUE(HasLeadingPunctuation("a!"));
    EXPECT_TRUE(HasLeadingPunctuation("@a"));
    EXPECT_FALSE(HasLeadingPunctuation("[a"));
    EXPECT_FALSE(HasLeadingPunctuation("~"));
    EXPECT_FALSE(HasLeadingPunctuation(""));
}

TEST(TaggedLines, ContinuationLinesJoinTheTagLineAboveThem) {
    std::vector<std::string> lines = {"TI:A long", "title that goes on", "  and on  ",
                                      "AU:Smith J"};
    JoinContinuationLines(lines);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"TI:A long title that goes on and on", "AU:Smith J"}));

    // A continuation that begins with two capitals stays a line of its own.
    lines = {"TI:Studies of", "DNA repair", "in cells"};
    JoinContinuationLines(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"TI:Studies of", "DNA repair in cells"}));

    // The first line is never tested.
    lines = {"lower case first", "more", "      and more"};
    JoinContinuationLines(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"lower case first more and more"}));

    lines.clear();
    JoinContinuationLines(lines);
    EXPECT_TRUE(lines.empty());
}

// Digits are collected from the tag's last character on; a text is what
// follows the tag, whatever its first character.
TEST(TaggedLines, ValuesFollowTheTag) {
    FieldMap map;
    const struct {
        const char* tag;
        const char* line;
        bool digits;
        const char* value;
    } cases[] = {
        {"TI:", "TI:3-D images", false, "3-D images"},
        {"TI:", "TI:", false, ""},
        {"TI:", "TI:   ", false, ""},
        {"TI:", "TI: A study (1995)", false, "A study (1995)"},
        {"TI:", "TI:\xC5str\xF6m's \"view\"", false, "\xC5str\xF6m's \"view\""},
        {"TI:", "TI:\"Quoted\" (and bracketed)", false, "\"Quoted\" (and bracketed)"},
        {"TI:", "TI:(see also) 'this'", false, "(see also) 'this'"},
        {"TI", "TI Title", false, "Title"},  // a tag without colon
        {"TI  -", "TI  - 2nd edition", false, "2nd edition"},
        {"PY:", "PY:1995 Mar", true, "1995"},
        {"PY:", "PY:c1995-96", true, "199596"},
        {"PY:", "PY:", true, ""},
        {"AU  -", "AU  - Smith J", false, "Smith J"},
    };
    for (const auto& c : cases) {
        map.Title.Tag = c.tag;
        map.Year.Tag = c.tag;
        EXPECT_EQ(c.digits ? ExtractYearDigits(map, c.line) : ExtractTitleText(map, c.line),
                  c.value)
            << c.line;
    }
    map.Title.Tag = "TI:";
    EXPECT_EQ(ExtractTitleText(map, "TI:A study of things", 7), "A study");
}

struct SourceParts {
    std::string end, start, issue, vol, journal;
    size_t pos;
    bool operator==(const SourceParts&) const = default;
};

void PrintTo(const SourceParts& s, std::ostream* os) {
    *os << "{" << s.end << ", " << s.start << ", " << s.issue << ", " << s.vol << ", " << s.journal
        << ", pos " << s.pos << "}";
}

// The scanners in the order the Unix-SPIRS reader runs them.
SourceParts ScanSource(const std::string& s) {
    SourceParts p;
    size_t pos = s.size();
    p.end = ScanEndPageBackward(s, pos);
    p.start = ScanStartPageBackward(s, pos);
    p.issue = ScanIssueNumberBackward(s, pos);
    p.vol = ScanVolumeBackward(s, pos);
    p.journal = ScanJournalTitleBackward(s, pos);
    p.pos = pos;
    return p;
}

TEST(TaggedLines, SourceLinesAreReadFromTheirEnd) {
    const struct {
        const char* line;
        SourceParts parts;
    } cases[] = {
        {"SO:J Biol Chem 12(3): 45-67", {"67", "45", "3", "12", "J Biol Chem", 3}},
        {"SO:J Biol Chem 12(): 45-67", {"67", "45", "", "12", "J Biol Chem", 3}},
        {"SO:J Biol Chem 12: 45-67", {"67", "45", "12", "", "J Biol Chem", 3}},
        {"SO:J Biol Chem 12(3)", {"3", "12", "", "", "J Biol Chem", 3}},
        {"SO:Nature, Lond. 1(2): 3-4", {"4", "3", "2", "1", "Nature, Lond.", 3}},
        {"SO:", {"", "", "", "", "SO", 1}},  // the tag's letters are taken
        {"", {"", "", "", "", "", 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(ScanSource(c.line), c.parts) << c.line;
}

TEST(TaggedLines, AScannerThatFindsNoDigitLeavesThePosition) {
    const std::string s = "J Biol Chem";
    size_t pos = 7;
    EXPECT_EQ(ScanVolumeBackward(s, pos), "");
    EXPECT_EQ(pos, 7u);
    // Digits up to column 1 are given back, the position unchanged.
    pos = 2;
    EXPECT_EQ(ScanEndPageBackward("12", pos), "12");
    EXPECT_EQ(pos, 2u);
    // A "(" ends the issue scanner before any digit.
    pos = 4;
    EXPECT_EQ(ScanIssueNumberBackward("1(23", pos), "23");
    EXPECT_EQ(pos, 2u);
}

}  // namespace
}  // namespace vellumo
