// What the configuration and display-size dialogs show of the settings and
// store back: numbers read from their boxes, the font chosen, display sizes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/Configuration.h"

namespace vellumo {
namespace {

TEST(Configuration, BoxNumberIsTheNumberTheTextBeginsWithBlanksIgnored) {
    // Blanks are dropped before reading, so " 1 2" is 12. Reading stops at the first character
    // that cannot continue a plain decimal number: a second point, an inner minus or an exponent,
    // which makes "1e3" 1. With no number in front the result is 0.
    const struct {
        const char* text;
        double number;
    } cases[] = {
        {"12", 12},     {"12abc", 12},  {"", 0},    {"abc", 0},  {" 1 2", 12},
        {"10.5", 10.5}, {"1.2.3", 1.2}, {"-3", -3}, {"+7", 7},   {"-", 0},
        {".5", 0.5},    {"7-1", 7},     {"1e3", 1}, {"&H10", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(BoxNumber(c.text), c.number) << "\"" << c.text << "\"";
    EXPECT_EQ(BoxNumberText(12), "12");
    EXPECT_EQ(BoxNumberText(10.5), "10.5");
}

TEST(Configuration, FontListChoosesTheLastEqualEntryElseTheFirst) {
    const std::vector<std::string> fonts{"Arial", "Times", "arial", "Times"};
    // "Times" stands at 1 and 3 and gives 3; an unknown font gives 0, and an empty list -1, as
    // there is no entry to choose.
    EXPECT_EQ(FontListChoice(fonts, "Times"), 3);
    EXPECT_EQ(FontListChoice(fonts, "arial"), 2);
    EXPECT_EQ(FontListChoice(fonts, "Courier"), 0);
    EXPECT_EQ(FontListChoice({}, "Times"), -1);
}

TEST(Configuration, StoringKeepsTheFontWhenTheListHoldsNone) {
    Settings s;
    ConfigValues v = ConfigValuesOf(s);
    // An empty font stands for no choice, so the stored font must stay; a name replaces it.
    v.font.clear();
    StoreConfigFormat(v, s);
    EXPECT_EQ(s.Font, Settings{}.Font);
    v.font = "Arial";
    StoreConfigFormat(v, s);
    EXPECT_EQ(s.Font, "Arial");
}

TEST(Configuration, DisplaySizeOfEveryResolution) {
    EXPECT_EQ(DisplaySizeOf(0), DisplaySize::Smaller);
    EXPECT_EQ(DisplaySizeOf(1), DisplaySize::Normal);
    EXPECT_EQ(DisplaySizeOf(2), DisplaySize::Larger);
    // Resolutions other than 0 and 1 count as Larger, negative ones included; Larger goes back to
    // 2, so 7 would return as 2.
    EXPECT_EQ(DisplaySizeOf(7), DisplaySize::Larger);
    EXPECT_EQ(DisplaySizeOf(-1), DisplaySize::Larger);
    EXPECT_EQ(ResolutionOf(DisplaySize::Smaller), 0);
    EXPECT_EQ(ResolutionOf(DisplaySize::Normal), 1);
    EXPECT_EQ(ResolutionOf(DisplaySize::Larger), 2);
}

}  // namespace
}  // namespace vellumo
