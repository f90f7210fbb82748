/*
 * Checks the 424 encoded bytes of a style record and the contents of the built-in style. The
 * layout tests build one record twice, by setting fields and by writing bytes at hand-written
 * offsets, and hold encoder and decoder to those bytes, so both builders must change together when
 * a field moves. The built-in tests compare groups with a table of expected values, then look at
 * the remaining options, the encoded form and the effect on a program.
 */
#include <gtest/gtest.h>

#include <string>

#include "bibliography/StyleFiles.h"
#include "store/StyleRecord.h"
#include "support/TestProgram.h"

namespace vellumo {
namespace {

// Writes the low byte first, whatever the byte order of the machine. Going through uint16_t makes
// the shift fill with zeros, so -1 becomes FF FF and 308 (0x0134) becomes 34 01.
void Put16(std::string& out, size_t at, int16_t v) {
    out[at] = char(uint16_t(v) & 0xFF);
    out[at + 1] = char(uint16_t(v) >> 8);
}

// The text must not be longer than width: the subtraction is unsigned, so a longer one would ask
// for an enormous run of blanks and throw. Replacing width bytes by width bytes keeps later
// offsets in place.
void PutPadded(std::string& out, size_t at, const std::string& text, size_t width) {
    out.replace(at, width, text + std::string(width - text.size(), ' '));
}

// Reports the first differing byte instead of two 424-byte dumps.
::testing::AssertionResult SameBytes(const std::string& got, const std::string& want) {
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << "size " << got.size() << ", want " << want.size();
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i] != want[i])
            return ::testing::AssertionFailure()
                   << "first difference at offset " << i << ": " << int(uint8_t(got[i]))
                   << ", want " << int(uint8_t(want[i]));
    return ::testing::AssertionSuccess();
}

// Offsets of the twelve field groups, the six extras and the four markers.
constexpr size_t kGroupOffsets[] = {18, 42, 66, 90, 114, 138, 162, 186, 212, 236, 260, 284};
constexpr size_t kExtraOffsets[] = {308, 318, 328, 338, 348, 358};
constexpr size_t kMarkerOffsets[] = {372, 380, 388, 396};

// Every int16 holds its own offset (two distinct bytes from 256 on), every
// text a tag naming its offset, so a field at a wrong place shows at once.
template <class G>
void FillGroup(G& g, int16_t at) {
    // Six integers fill the first 12 bytes of a group, which puts Punct at +12 and Prefix at +18.
    // This is a template because Number has a wider prefix than the other groups.
    g.Include = at;
    g.Place = int16_t(at + 2);
    g.Italic = int16_t(at + 4);
    g.Bold = int16_t(at + 6);
    g.Underline = int16_t(at + 8);
    g.Paren = int16_t(at + 10);
    g.Punct = "u" + std::to_string(at);
    g.Prefix = "x" + std::to_string(at);
}

// Groups lie 24 bytes apart, except that the 8-character prefix makes Number 26 bytes long and
// moves Pages from 210 to 212.
StyleRecord DistinctRecord() {
    StyleRecord r;
    r.Name = "Twelve chars";
    // A negative value in place of its offset, 12, so that the sign is tested as well.
    r.Indent = -1;
    r.IndentFirstLine = 14;
    r.DoubleSpace = 16;
    FillGroup(r.Author, 18);
    FillGroup(r.Year, 42);
    FillGroup(r.Month, 66);
    FillGroup(r.Title, 90);
    FillGroup(r.BTitle, 114);
    FillGroup(r.JTitle, 138);
    FillGroup(r.Vol, 162);
    FillGroup(r.Number, 186);
    // Must come after FillGroup, which has just set this prefix to x186.
    r.Number.Prefix = "num12345";  // all 8 characters of its wider prefix
    FillGroup(r.Pages, 212);
    FillGroup(r.Publish, 236);
    FillGroup(r.City, 260);
    FillGroup(r.Eds, 284);
    // The list below must follow the order of the record, since each entry moves at on by 10, from
    // 308 for KeyWords to 358 for Language.
    int16_t at = 308;
    for (ExtraFieldFormat* x :
         {&r.KeyWords, &r.Comments, &r.Abstract, &r.Location, &r.Owner, &r.Language}) {
        x->Include = at;
        x->Italic = int16_t(at + 2);
        x->Bold = int16_t(at + 4);
        x->Underline = int16_t(at + 6);
        x->Paren = int16_t(at + 8);
        at = int16_t(at + 10);
    }
    r.ExpandJournals = 368;
    r.RemoveAuthorPeriods = 370;
    at = 372;
    for (MarkerFormat* m : {&r.At, &r.Star, &r.Caret, &r.Pound}) {
        // Markers hold Bold before Italic, the reverse of the groups and extras, so these two
        // offsets must not be swapped to match them.
        m->On = at;
        m->Bold = int16_t(at + 2);
        m->Italic = int16_t(at + 4);
        m->Underline = int16_t(at + 6);
        at = int16_t(at + 8);
    }
    r.ConjAsTyped = 404;
    r.ConjReplace = 406;
    r.ConjText = "and&";
    r.UseSpaces = 414;
    r.SpacingAsTyped = 416;
    r.NoSpaces = 418;
    r.ConjRemove = 420;
    r.RemoveJournalPeriods = 422;
    return r;
}

std::string DistinctRecordBytes() {
    std::string b(424, '\x55');  // anything left unwritten shows as a difference
    PutPadded(b, 0, "Twelve chars", 12);
    Put16(b, 12, -1);
    Put16(b, 14, 14);
    Put16(b, 16, 16);
    for (size_t g : kGroupOffsets) {
        for (size_t m = 0; m < 12; m += 2) Put16(b, g + m, int16_t(g + m));
        PutPadded(b, g + 12, "u" + std::to_string(g), 6);
        if (g == 186)
            PutPadded(b, g + 18, "num12345", 8);
        else
            PutPadded(b, g + 18, "x" + std::to_string(g), 6);
    }
    for (size_t x : kExtraOffsets)
        for (size_t m = 0; m < 10; m += 2) Put16(b, x + m, int16_t(x + m));
    Put16(b, 368, 368);
    Put16(b, 370, 370);
    for (size_t k : kMarkerOffsets)
        for (size_t m = 0; m < 8; m += 2) Put16(b, k + m, int16_t(k + m));
    Put16(b, 404, 404);
    Put16(b, 406, 406);
    PutPadded(b, 408, "and&", 6);
    for (size_t o = 414; o <= 422; o += 2) Put16(b, o, int16_t(o));
    return b;
}

// Each direction is compared with hand-made data, because a plain round trip would also pass if
// both sides used the same wrong offset.
TEST(StyleRecordLayout, EveryFieldAtItsOffsetByteForByte) {
    const StyleRecord r = DistinctRecord();
    const std::string bytes = DistinctRecordBytes();
    EXPECT_TRUE(SameBytes(EncodeStyleRecord(r), bytes));
    EXPECT_EQ(DecodeStyleRecord(bytes), r);
}

TEST(StyleRecordLayout, MissingBytesReadAsBlanksAndZeros) {
    const std::string bytes = DistinctRecordBytes();
    // Cut inside the Number group's prefix: its first four characters survive.
    const StyleRecord r = DecodeStyleRecord(bytes.substr(0, 208));
    // Vol ends at 186 and is whole. The prefix of Number starts at 204, so the cut at 208 leaves
    // num1, while Pages starts at 212 and must read as a default group.
    EXPECT_EQ(r.Vol, DistinctRecord().Vol);
    EXPECT_EQ(r.Number.Include, 186);
    EXPECT_EQ(r.Number.Prefix.padded(), "num1    ");
    EXPECT_EQ(r.Pages, StyleFieldFormat{});
    EXPECT_EQ(r.ConjText.padded(), "      ");
    EXPECT_EQ(r.RemoveJournalPeriods, 0);
    EXPECT_EQ(DecodeStyleRecord(""), StyleRecord{});
}

// Nothing is encoded here: the fields themselves keep the front of the text and drop what exceeds
// 12, 6 or 8 characters.
TEST(StyleRecordLayout, TextsAreCutToTheirWidths) {
    StyleRecord r;
    r.Name = "A name longer than twelve";
    r.Title.Prefix = "12345678";
    r.Number.Prefix = "1234567890";
    EXPECT_EQ(r.Name.padded(), "A name longe");
    EXPECT_EQ(r.Title.Prefix.padded(), "123456");
    EXPECT_EQ(r.Number.Prefix.padded(), "12345678");
}

// One row of expected values. Italic, bold and underline have no column, since ExpectGroup
// requires 0 for them in each row.
struct BuiltinGroup {
    int kind;
    const char* group;
    int16_t include, place, paren;
    const char* punct;
    const char* prefix;
};

template <class G>
void ExpectGroup(const G& g, const BuiltinGroup& want) {
    SCOPED_TRACE(std::string("kind ") + std::to_string(want.kind) + " " + want.group);
    EXPECT_EQ(g.Include, want.include);
    EXPECT_EQ(g.Place, want.place);
    EXPECT_EQ(g.Paren, want.paren);
    EXPECT_EQ(g.Italic, 0);
    EXPECT_EQ(g.Bold, 0);
    EXPECT_EQ(g.Underline, 0);
    // Building the expected text in the field's own type gives both sides the same width, so
    // "num." can be compared with an eight-character prefix.
    EXPECT_EQ(g.Punct, decltype(g.Punct)(want.punct));
    EXPECT_EQ(g.Prefix, decltype(g.Prefix)(want.prefix));
}

// Rows of zeros check that a kind leaves a group off. A group without a row, such as Month for
// kind 3, is not compared here; the next test requires that one to be at its default.
TEST(BuiltinStyle, GroupsOfEveryKind) {
    Style style;
    SetBuiltinStyle(style);
    const BuiltinGroup groups[] = {
        {1, "Author", 1, 1, 0, ".", ""},    {1, "Year", 1, 2, 1, "", ""},
        {1, "Month", 0, 3, 0, "", ""},      {1, "Title", 1, 4, 0, ".", ""},
        {1, "JTitle", 1, 5, 0, ".", ""},    {1, "Vol", 1, 6, 0, ": ", ""},
        {1, "Number", 1, 7, 0, "", "num."}, {1, "Pages", 1, 8, 0, ".", ""},
        {1, "BTitle", 0, 0, 0, "", ""},     {1, "Eds", 0, 0, 0, "", ""},
        {2, "Author", 1, 1, 0, ".", ""},    {2, "Year", 1, 2, 1, "", ""},
        {2, "Title", 1, 3, 0, ".", ""},     {2, "Publish", 1, 4, 0, ",", ""},
        {2, "City", 1, 5, 0, ".", ""},      {2, "Month", 0, 0, 0, "", ""},
        {2, "Pages", 0, 0, 0, "", ""},      {3, "Author", 1, 1, 0, ".", ""},
        {3, "Year", 1, 2, 1, "", ""},       {3, "Title", 1, 3, 0, ".", ""},
        {3, "Pages", 1, 4, 0, "", "pp."},   {3, "BTitle", 1, 5, 0, ".", "In: "},
        {3, "Vol", 1, 6, 0, "", "vol."},    {3, "Eds", 1, 7, 1, ", eds.", ""},
        {3, "Publish", 1, 8, 0, ", ", ""},  {3, "City", 1, 9, 0, ".", ""},
        {3, "Number", 0, 0, 0, "", ""},     {3, "JTitle", 0, 0, 0, "", ""},
    };
    for (const BuiltinGroup& g : groups) {
        const StyleRecord& r = style[size_t(g.kind - 1)];
        // A std::string makes the comparisons below work on characters, not pointers. A misspelt
        // row matches no branch and is reported as a failure.
        const std::string name = g.group;
        if (name == "Author")
            ExpectGroup(r.Author, g);
        else if (name == "Year")
            ExpectGroup(r.Year, g);
        else if (name == "Month")
            ExpectGroup(r.Month, g);
        else if (name == "Title")
            ExpectGroup(r.Title, g);
        else if (name == "BTitle")
            ExpectGroup(r.BTitle, g);
        else if (name == "JTitle")
            ExpectGroup(r.JTitle, g);
        else if (name == "Vol")
            ExpectGroup(r.Vol, g);
        else if (name == "Number")
            ExpectGroup(r.Number, g);
        else if (name == "Pages")
            ExpectGroup(r.Pages, g);
        else if (name == "Publish")
            ExpectGroup(r.Publish, g);
        else if (name == "City")
            ExpectGroup(r.City, g);
        else if (name == "Eds")
            ExpectGroup(r.Eds, g);
        else
            ADD_FAILURE() << name;
    }
}

TEST(BuiltinStyle, OptionsLiveInTheFirstRecordOnly) {
    Style style;
    style.fill(DistinctRecord());  // SetBuiltinStyle starts from a cleared style
    SetBuiltinStyle(style);
    const StyleRecord& j = style[0];
    EXPECT_EQ(j.Indent, -1);
    EXPECT_EQ(j.IndentFirstLine, 0);
    EXPECT_EQ(j.DoubleSpace, 0);
    EXPECT_EQ(j.ConjAsTyped, -1);
    EXPECT_EQ(j.SpacingAsTyped, -1);
    EXPECT_EQ(j.ConjText.padded(), "&     ");
    // The combined value is 0 only if each flag is 0.
    EXPECT_EQ(j.ConjReplace | j.ConjRemove | j.UseSpaces | j.NoSpaces, 0);
    EXPECT_EQ(j.ExpandJournals | j.RemoveAuthorPeriods | j.RemoveJournalPeriods, 0);
    EXPECT_EQ(j.KeyWords, ExtraFieldFormat{});
    EXPECT_EQ(j.Language, ExtraFieldFormat{});
    EXPECT_EQ(j.Pound, MarkerFormat{});

    for (const StyleRecord& r : style) EXPECT_EQ(r.Name.padded(), "Default     ");
    // Records 2 and 3 carry none of the shared options.
    for (size_t k : {1u, 2u}) {
        StyleRecord shared = style[k];
        // Resets the name and the groups these kinds may use, so that the rest must equal a
        // default record. Month, JTitle and Number are not reset and so must already be blank.
        shared.Name.clear();
        shared.Author = shared.Year = shared.Title = shared.BTitle = shared.Vol = shared.Pages =
            shared.Publish = shared.City = shared.Eds = StyleFieldFormat{};
        EXPECT_EQ(shared, StyleRecord{}) << "record " << k + 1;
    }
}

TEST(BuiltinStyle, SurvivesEncodeAndDecode) {
    Style style;
    SetBuiltinStyle(style);
    for (const StyleRecord& r : style) EXPECT_EQ(DecodeStyleRecord(EncodeStyleRecord(r)), r);
    // A few bytes as they land in a file.
    const std::string j = EncodeStyleRecord(style[0]);
    EXPECT_EQ(j.substr(12, 2), std::string("\xFF\xFF", 2));   // Indent -1
    EXPECT_EQ(j.substr(186 + 18, 8), "num.    ");             // Number prefix
    EXPECT_EQ(j.substr(404, 2), std::string("\xFF\xFF", 2));  // ConjAsTyped -1
    EXPECT_EQ(j.substr(408, 6), "&     ");
}

// The overload for a program must give the same style as the plain one and replace the name Mine,
// yet leave StyleChanged at 0 and no style file in the list.
TEST(BuiltinStyle, InProgramNamesItDefaultWithoutMarkingItChanged) {
    TestProgram t;
    t.program.settings.CurrentStyleName = "Mine";
    SetBuiltinStyle(t.program);
    Style want;
    SetBuiltinStyle(want);
    EXPECT_EQ(t.program.CurrentStyle, want);
    EXPECT_EQ(t.program.settings.CurrentStyleName.padded(), "Default     ");
    EXPECT_EQ(t.program.flags.StyleChanged, 0);
    EXPECT_TRUE(ListStyleFiles(t.program).empty());
}

}  // namespace
}  // namespace vellumo
