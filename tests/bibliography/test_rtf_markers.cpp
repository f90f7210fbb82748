#include <gtest/gtest.h>

#include <string>

#include "bibliography/RtfMarkers.h"
#include "store/StyleRecord.h"

namespace vellumo {
namespace {

const std::string kItalic = "\\i ";

std::string Group(const std::string& word, const std::string& codes = kItalic) {
    return "{\\plain \\fs24\\f0 " + codes + word + "}";
}

TEST(MarkerFormatting, ExamplesAndEdges) {
    const struct {
        std::string text, codes, want;
    } cases[] = {
        {"Growth of @Escherichia coli in milk.", kItalic,
         "Growth of " + Group("Escherichia") + " coli in milk."},
        {"@Homo @sapiens", kItalic, Group("Homo") + " " + Group("sapiens")},
        {"studied in @vitro.", kItalic, "studied in " + Group("vitro") + "."},
        {"The @Drosophila genome.", "", "The " + Group("Drosophila", "") + " genome."},
        {"@Start of it", kItalic, Group("Start") + " of it"},
        {"runs to the @end", kItalic, "runs to the " + Group("end")},
        {"empty @ word", kItalic, "empty " + Group("") + " word"},
        {"empty @, word", kItalic, "empty " + Group("") + ", word"},
        {"at the end @", kItalic, "at the end " + Group("")},
        {"@a(b) @c;d @e:f @g!h @i?j @k'l @m>n @o<p", kItalic,
         Group("a") + "(b) " + Group("c") + ";d " + Group("e") + ":f " + Group("g") + "!h " +
             Group("i") + "?j " + Group("k") + "'l " + Group("m") + ">n " + Group("o") + "<p"},
        // Hyphens, slashes, quotes and digits belong to the word.
        {"@non-linear/x\"2 y", kItalic, Group("non-linear/x\"2") + " y"},
        // A second marker inside a marked word is a character of that word.
        {"@one@two three @four", kItalic, Group("one@two") + " three " + Group("four")},
        {"no markers here", kItalic, "no markers here"},
        {"@w", "\\b \\i \\ul ", Group("w", "\\b \\i \\ul ")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplyAtFormatting(c.text, c.codes, "24"), c.want) << c.text;
    EXPECT_EQ(ApplyStarFormatting("*a @b", kItalic, "21"), "{\\plain \\fs21\\f0 \\i a} @b");
    EXPECT_EQ(ApplyCaretFormatting("^a", "", "24"), Group("a", ""));
    EXPECT_EQ(ApplyHashFormatting("#a #", "", "24"), Group("a", "") + " " + Group("", ""));
}

TEST(MarkerFormatting, PassesRunInOrderOnlyForMarkersThatAreOn) {
    StyleRecord r;
    const std::string text = "@a *b ^c #d";
    EXPECT_EQ(ApplyMarkerPasses(r, text, "24"), text);
    r.At = {1, 1, 0, 0};     // bold
    r.Star = {1, 0, 1, 0};   // italic
    r.Caret = {0, 1, 1, 1};  // off: stays as typed
    r.Pound = {1, 0, 0, 1};  // underline
    EXPECT_EQ(ApplyMarkerPasses(r, text, "24"),
              Group("a", "\\b ") + " " + Group("b", "\\i ") + " ^c " + Group("d", "\\ul "));
    // Each pass works on the result of the one before: the star pass finds
    // the star inside the word the at pass formatted.
    EXPECT_EQ(ApplyMarkerPasses(r, "@x*y z", "24"),
              "{\\plain \\fs24\\f0 \\b x{\\plain \\fs24\\f0 \\i y}} z");
    EXPECT_EQ(MarkerCodes({1, 1, 1, 1}), "\\b \\i \\ul ");
    EXPECT_EQ(MarkerCodes({1, 0, 0, 0}), "");
}

TEST(RtfText, EscapesMarkupAndWritesHighBytesAsHex) {
    EXPECT_EQ(RtfText("a\\b{c}d"), "a\\\\b\\{c\\}d");
    EXPECT_EQ(RtfText("Caf\xE9 \x80 \xFF"), "Caf\\'e9 \\'80 \\'ff");
    EXPECT_EQ(RtfText("plain (1990): x."), "plain (1990): x.");
    // An escaped character is one character of a marked word: the quote of
    // \'e9 does not end the word, an apostrophe typed does.
    EXPECT_EQ(ApplyAtFormatting(RtfText("@Caf\xE9s @O'Brien @a{b}c\\d"), kItalic, "24"),
              Group("Caf\\'e9s") + " " + Group("O") + "'Brien " + Group("a\\{b\\}c\\\\d"));
}

TEST(RtfText, HalfPointsAreTwiceTheSizeRoundedHalfToEven) {
    const struct {
        double size;
        std::string want;
    } cases[] = {{12, "24"},   {10.5, "21"}, {10.25, "20"},        {10.75, "22"},
                 {11.3, "23"}, {0, "0"},     {1e300, "2147483647"}};
    for (const auto& c : cases) EXPECT_EQ(RtfHalfPoints(c.size), c.want) << c.size;
}

}  // namespace
}  // namespace vellumo
