/*
 * Checks the string steps that turn a stored field into printed text: closing punctuation, spacing
 * and conjunctions in author names, marker characters, the alphabetizing key, and the numbered
 * places that collect finished pieces. The functions are called directly on literals, with no
 * program, database or file behind them. Options reach the name functions either from a hand-built
 * NameOptions or from a StyleRecord through NameOptionsOf. A flag counts as set at both -1 and 1,
 * so the cases mix the two.
 */
#include <gtest/gtest.h>

#include <string>

#include "bibliography/FieldFormatting.h"
#include "bibliography/Generator.h"
#include "store/StyleRecord.h"

namespace vellumo {
namespace {

using PR = PunctuationRule;

// The punctuation is trimmed before it is compared or joined, so ":     " on "12  " gives "12:".
// AddWhenNeeded compares that whole trimmed text with the end of the value: "White, eds." already
// ends in ", eds." and stays, while "ends with P" does not end in a small p and gets one.
TEST(AddFieldPunctuation, ByRule) {
    const struct {
        PR rule;
        std::string punct, value, want;
    } cases[] = {
        {PR::AddWhenNeeded, ".     ", "Smith, J.", "Smith, J."},
        {PR::AlwaysAdd, ".     ", "Smith, J.", "Smith, J.."},
        {PR::NeverAdd, ".     ", "Smith, J", "Smith, J"},
        {PR::AddWhenNeeded, ")     ", "1990", "1990)"},
        {PR::AddWhenNeeded, ":     ", "12  ", "12:"},
        {PR::AddWhenNeeded, ": ", "12", "12:"},  // only the trimmed punctuation
        {PR::AlwaysAdd, ", eds.", "White, B.", "White, B., eds."},
        {PR::AddWhenNeeded, ", eds.", "White, eds.", "White, eds."},
        {PR::AddWhenNeeded, ".", "ends with P", "ends with P."},  // case respected
        {PR::AddWhenNeeded, "p", "ends with P", "ends with Pp"},
        {PR::AlwaysAdd, "      ", " 1990 ", "1990"},
        {PR::AddWhenNeeded, "      ", "1990", "1990"},
        {PR::NeverAdd, "      ", "1990", "1990"},
        // An empty value (a book's blank author): the punctuation alone only
        // when it is always added.
        {PR::AlwaysAdd, ".", "", "."},
        {PR::AddWhenNeeded, ".", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddFieldPunctuation(c.rule, c.punct, c.value), c.want)
            << int(c.rule) << " \"" << c.punct << "\" \"" << c.value << "\"";
    EXPECT_EQ(PunctuationRuleOf(1), PR::AlwaysAdd);
    EXPECT_EQ(PunctuationRuleOf(3), PR::NeverAdd);
    // The number has to match exactly: cut to a whole number, 1.5 would become 1 and mean
    // AlwaysAdd.
    for (double other : {0.0, 2.0, 4.0, 1.5, -1.0})
        EXPECT_EQ(PunctuationRuleOf(other), PR::AddWhenNeeded);
}

// The four flags share one type, so a swapped pair still compiles. The conjunction options keep
// their defaults.
NameOptions Spacing(int16_t removePeriods, int16_t asTyped, int16_t useSpaces, int16_t noSpaces) {
    NameOptions o;
    o.RemoveAuthorPeriods = removePeriods;
    o.SpacingAsTyped = asTyped;
    o.UseSpaces = useSpaces;
    o.NoSpaces = noSpaces;
    return o;
}

// Rows are tried in the order as typed, use spaces, no spaces. Periods are removed inside the row
// that applies, so RemoveAuthorPeriods with no row set changes nothing. "A.B." becomes "AB" as
// typed but "A B" with spaces, where the initials must stay apart.
TEST(ApplyNameOptions, SpacingAndPeriodsByTheFirstRowThatApplies) {
    const std::string names = "Smith, A.B. and Jones, C. D.";
    const struct {
        NameOptions options;
        std::string want;
    } cases[] = {
        {Spacing(1, -1, 0, 0), "Smith, AB and Jones, C D."},
        {Spacing(1, 0, -1, 0), "Smith, A B and Jones, C D."},
        {Spacing(1, 0, 0, -1), "Smith, AB and Jones, CD."},
        {Spacing(0, 0, -1, 0), "Smith, A. B. and Jones, C. D."},
        {Spacing(0, 0, 0, -1), "Smith, A.B. and Jones, C.D."},
        {Spacing(0, -1, 0, 0), names},
        {Spacing(1, 1, 0, 0), "Smith, AB and Jones, C D."},     // an upgraded file's 1
        {Spacing(1, -1, -1, -1), "Smith, AB and Jones, C D."},  // as typed comes first
        {Spacing(1, 0, 0, 0), names},                           // no row applies
    };
    for (const auto& c : cases) EXPECT_EQ(ApplyNameOptions(c.options, names), c.want);

    // The final period survives every option.
    EXPECT_EQ(ApplyNameOptions(Spacing(1, -1, 0, 0), "Smith, A. B."), "Smith, A B.");
    EXPECT_EQ(ApplyNameOptions(Spacing(1, 0, 0, -1), "Smith, A. B."), "Smith, AB.");
    EXPECT_EQ(RemovePeriodsAndSpaces(""), "");
    // Only the blank that begins the first " and " survives after a period.
    EXPECT_EQ(RemoveSpacesAfterPeriods("A. and B. and C."), "A. and B.and C.");
    // No blank goes in before a comma or at the end of the text.
    EXPECT_EQ(AddSpaceAfterPeriods("A.B.,C.D."), "A. B.,C. D.");
}

// The word is matched together with its blanks and in either letter case, which is why Anderson
// and Sanders keep their letters. Removal leaves a comma between the names.
TEST(ApplyNameOptions, ConjunctionReplacedOrRemovedOnceWithoutTouchingNames) {
    NameOptions replace = Spacing(0, -1, 0, 0);
    replace.ConjReplace = -1;
    replace.conjText = "&";
    NameOptions remove = Spacing(0, -1, 0, 0);
    remove.ConjRemove = -1;
    const struct {
        std::string names, replaced, removed;
    } cases[] = {
        {"Smith, A.B. and Jones, C. D.", "Smith, A.B. & Jones, C. D.", "Smith, A.B., Jones, C. D."},
        {"Anderson, A. and Bell, B.", "Anderson, A. & Bell, B.", "Anderson, A., Bell, B."},
        {"Sanders, S.", "Sanders, S.", "Sanders, S."},
        {"A, B. and C, D. and E, F.", "A, B. & C, D. and E, F.", "A, B., C, D. and E, F."},
        {"A, B. AND C, D.", "A, B. & C, D.", "A, B., C, D."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApplyNameOptions(replace, c.names), c.replaced);
        EXPECT_EQ(ApplyNameOptions(remove, c.names), c.removed);
    }
    // The replacement is trimmed to nothing here, yet the blanks on both sides of the word stay,
    // hence two.
    EXPECT_EQ(ReplaceAndConjunction("A and B", "  "), "A  B");
    EXPECT_EQ(RemoveAndConjunction("A and B", false), "A B");

    // The options of the style record, and the spacing before the conjunction.
    StyleRecord r;
    // Spacing runs before the conjunction is replaced, so it must leave the blank in front of
    // "and": "A. B. and" becomes "AB and", and the trimmed "und" can then take its place.
    r.RemoveAuthorPeriods = 1;
    r.NoSpaces = -1;
    r.ConjReplace = -1;
    r.ConjText = " und  ";
    EXPECT_EQ(ApplyNameOptions(NameOptionsOf(r), "Smith, A. B. and Jones, C."),
              "Smith, AB und Jones, C.");
}

TEST(FieldFormatting, MarkersFullAlphabetizingAndTheLastExtra) {
    StyleRecord r;
    const std::string marked = "@Homo *sapiens ^in #vitro.";
    EXPECT_EQ(StripMarkers(r, marked), marked);
    // A marker is stripped only while its own flag is on, so * and # stay in the text for now.
    r.At.On = 1;
    r.Caret.On = 1;
    EXPECT_EQ(StripMarkers(r, marked), "Homo *sapiens in #vitro.");
    r.Star.On = 1;
    r.Pound.On = 1;
    EXPECT_EQ(StripMarkers(r, marked), "Homo sapiens in vitro.");
    EXPECT_EQ(StripMarkers(r, "word @  "), "word");

    // Periods, commas and the conjunction drop out, so both ways of joining two authors give keys
    // of the same form.
    EXPECT_EQ(MakeFullAlphaKey("Smith, J. and Jones, K."), "Smith J Jones K");
    EXPECT_EQ(MakeFullAlphaKey("Sanders, A., Anderson, B."), "Sanders A Anderson B");
    EXPECT_EQ(StripPeriodsAndCommas("a.b,c  "), "abc");

    StyleRecord extras;
    EXPECT_EQ(GetLastExtraField(extras), 0);
    const struct {
        ExtraFieldFormat StyleRecord::*extra;
        int16_t last;
    } order[] = {{&StyleRecord::KeyWords, 1}, {&StyleRecord::Comments, 2},
                 {&StyleRecord::Abstract, 3}, {&StyleRecord::Location, 4},
                 {&StyleRecord::Owner, 5},    {&StyleRecord::Language, 6}};
    // The flags pile up from one round to the next, so each round shows that the highest included
    // field wins over the earlier ones.
    for (const auto& o : order) {
        (extras.*o.extra).Include = -1;
        EXPECT_EQ(GetLastExtraField(extras), o.last);
    }
    // With 6 and 1 cleared, 2 to 5 remain and Owner is the last.
    extras.Language.Include = 0;
    extras.KeyWords.Include = 0;
    EXPECT_EQ(GetLastExtraField(extras), 5);
}

// A place outside 0 to 10 is ignored on store and reads as unassigned, so a style with a larger
// place loses the piece without an error.
TEST(BibPieces, PositionsZeroToTenAndNothingOutside) {
    BibPieces pieces;
    for (int place : {-1, 11, 32767}) {
        pieces.store(place, "lost");
        EXPECT_FALSE(pieces.assigned(place));
    }
    pieces.store(0, "  kept at zero ");
    pieces.store(10, "");
    EXPECT_TRUE(pieces.assigned(0));
    EXPECT_EQ(pieces.at(0).PieceText, "kept at zero");
    EXPECT_TRUE(pieces.assigned(10));  // an empty text is assigned too
    EXPECT_FALSE(pieces.assigned(5));
    pieces.erase();
    for (int place = 0; place <= 10; ++place) EXPECT_FALSE(pieces.assigned(place));
}

}  // namespace
}  // namespace vellumo
