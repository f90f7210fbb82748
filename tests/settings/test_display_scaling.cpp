// Display scaling of a dialog's design geometry.

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>

#include "settings/DisplayScaling.h"

namespace vellumo {
namespace {

// Only the box fields and the font are set; the line ends keep their defaults. Describe prints
// both groups, so an expected Box matches a scaled control only if those ends still print as the
// defaults.
ControlGeometry Box(ControlKind kind, int left, int top, int width, int height, double font) {
    ControlGeometry c;
    c.name = "c";
    c.kind = kind;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.fontSize = font;
    return c;
}

// Counterpart of Box: position, size and font keep their defaults, so Describe would show any box
// or font that scaling had given to a line.
ControlGeometry LineFrom(int x1, int y1, int x2, int y2) {
    ControlGeometry c;
    c.name = "Line1";
    c.kind = ControlKind::Line;
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    return c;
}

// One text per control lets a single EXPECT_EQ compare all its numbers and print them on failure.
// The kind is not part of the text, so a test that mixes kinds has to name the kind itself, as the
// "what" strings below do.
std::string Describe(const ControlGeometry& c) {
    std::ostringstream s;
    s << c.left << "," << c.top << " " << c.width << "x" << c.height << " font " << c.fontSize
      << " line " << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    return s.str();
}

// Puts each control on a line of its own after the form's position and size, so a mismatch points
// at the control that moved.
std::string Describe(const FormGeometry& f) {
    std::ostringstream s;
    s << f.name << " " << f.left << "," << f.top << " " << f.width << "x" << f.height;
    for (const ControlGeometry& c : f.controls) s << "\n  " << c.name << " " << Describe(c);
    return s.str();
}

// The position is the same for every dialog: 1200,900 becomes 960,720 at a factor of 0.8. The name
// matters as well, because ScaleFormToDisplay gives some names a fixed width or height.
FormGeometry Dialog(const std::string& name, int width, int height) {
    FormGeometry f;
    f.name = name;
    f.left = 1200;
    f.top = 900;
    f.width = width;
    f.height = height;
    return f;
}

TEST(DisplayScaleFactors, SinglePrecisionFactorsForScreenAndResolution) {
    struct Case {
        double twipsX, twipsY;
        int16_t resolution;
        float x, y;
    } cases[] = {
        {15, 15, 1, 0.8f, 0.8f},
        {15, 15, 0, 0.6f, 0.6f},
        {15, 15, 2, 1.0f, 1.0f},
        {12, 12, 1, 1.0f, 1.0f},
        {12, 12, 0, 0.8f, 0.8f},
        {12, 12, 2, 1.2f, 1.2f},
        {12, 12, 7, 1.0f, 1.0f},
        {12, 12, -1, 1.0f, 1.0f},
        // Each axis has its own factor.
        {15, 10, 1, 0.8f, 1.2f},
        // No usable screen value: the design screen.
        {0, -3, 1, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const ScaleFactors f = DisplayScaleFactors(c.twipsX, c.twipsY, c.resolution);
        // The comparison is exact and against float literals: a factor held as the double 0.8
        // would not equal 0.8f. The axes are checked apart because they may differ.
        EXPECT_EQ(f.x, c.x) << c.twipsX << " tpp, Resolution " << c.resolution;
        EXPECT_EQ(f.y, c.y) << c.twipsY << " tpp, Resolution " << c.resolution;
    }
}

// Every kind at once, so that a scaled run shows what each kind keeps.
FormGeometry AllKinds(const std::string& name) {
    FormGeometry f = Dialog(name, 8916, 7104);
    const ControlKind kinds[] = {ControlKind::TextBox,       ControlKind::Label,
                                 ControlKind::CommandButton, ControlKind::OptionButton,
                                 ControlKind::CheckBox,      ControlKind::Frame,
                                 ControlKind::ComboBox,      ControlKind::ListBox,
                                 ControlKind::PictureBox,    ControlKind::Image};
    // The same box and font go to each kind, so differences after scaling come from the kind
    // alone. The line is added last because it is described by its ends and not by a box.
    for (ControlKind k : kinds) f.controls.push_back(Box(k, 1000, 500, 2000, 300, 10));
    f.controls.push_back(LineFrom(100, 200, 3000, 400));
    return f;
}

TEST(ScaleFormToDisplay, NothingChangesAtFactorOneOnBothAxes) {
    // 12 tpp at normal size, and 15 tpp enlarged (0.8 + 0.2 is 1 in single precision).
    const struct {
        double twips;
        int16_t resolution;
    } cases[] = {{12, 1}, {15, 2}};
    for (const auto& c : cases) {
        // Config has no fixed size, while the other three names get one at a factor of 0.8. At a
        // factor of one they too must keep 8916 x 7104.
        for (const char* name : {"Config", "Bib_Edit", "AddJournal", "Search_Multiple"}) {
            FormGeometry f = AllKinds(name);
            // Taken before the call, because ScaleFormToDisplay changes the form in place.
            const std::string before = Describe(f);
            ScaleFormToDisplay(f, c.twips, c.twips, c.resolution);
            EXPECT_EQ(Describe(f), before) << c.twips << " tpp, Resolution " << c.resolution;
        }
    }
}

TEST(ScaleFormToDisplay, LabelAtNormalSizeOnA96DpiScreen) {
    FormGeometry f = Dialog("Config", 6000, 4500);
    f.controls.push_back(Box(ControlKind::Label, 1000, 500, 2000, 300, 10));
    // 12 / 15 = 0.8 on both axes, so 1000 becomes 800, 300 becomes 240 and the 10 point font
    // becomes 8. The window's own position and size go through the same factors.
    ScaleFormToDisplay(f, 15, 15, 1);
    EXPECT_EQ(Describe(f.controls[0]), Describe(Box(ControlKind::Label, 800, 400, 1600, 240, 8)));
    EXPECT_EQ(f.left, 960);
    EXPECT_EQ(f.top, 720);
    EXPECT_EQ(f.width, 4800);
    EXPECT_EQ(f.height, 3600);
}

TEST(ScaleFormToDisplay, EachKindScalesWhatItOwns) {
    // Unequal factors (x 0.8, y 1.2) catch an axis taken for the other;
    // fonts follow x alone: 9 points give 7, where y would give 10.
    FormGeometry f = Dialog("Config", 6000, 4500);
    struct Case {
        ControlKind kind;
        const char* what;
        ControlGeometry expected;
    } cases[] = {
        {ControlKind::TextBox, "text box", Box(ControlKind::TextBox, 800, 600, 1600, 360, 7)},
        {ControlKind::Label, "label", Box(ControlKind::Label, 800, 600, 1600, 360, 7)},
        {ControlKind::CommandButton, "button",
         Box(ControlKind::CommandButton, 800, 600, 1600, 360, 7)},
        {ControlKind::OptionButton, "option",
         Box(ControlKind::OptionButton, 800, 600, 1600, 360, 7)},
        {ControlKind::CheckBox, "check box", Box(ControlKind::CheckBox, 800, 600, 1600, 360, 7)},
        {ControlKind::Frame, "frame", Box(ControlKind::Frame, 800, 600, 1600, 360, 7)},
        {ControlKind::ListBox, "list box", Box(ControlKind::ListBox, 800, 600, 1600, 360, 7)},
        // The height of a drop-down list stays.
        {ControlKind::ComboBox, "combo box", Box(ControlKind::ComboBox, 800, 600, 1600, 300, 7)},
        // A picture box moves and keeps its size and font.
        {ControlKind::PictureBox, "picture box",
         Box(ControlKind::PictureBox, 800, 600, 2000, 300, 9)},
        // An image scales, its font stays.
        {ControlKind::Image, "image", Box(ControlKind::Image, 800, 600, 1600, 360, 9)},
    };
    // Controls are added in the order of the table, so index i below pairs each scaled control
    // with its expected one; the line added afterwards is controls.back().
    for (const Case& c : cases) f.controls.push_back(Box(c.kind, 1000, 500, 2000, 300, 9));
    f.controls.push_back(LineFrom(100, 200, 3000, 400));

    // 12 / 15 = 0.8 across and 12 / 10 = 1.2 down: left 1000 becomes 800, top 500 becomes 600,
    // width 2000 becomes 1600 and height 300 becomes 360.
    ScaleFormToDisplay(f, 15, 10, 1);

    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Describe(f.controls[i]), Describe(cases[i].expected)) << cases[i].what;
    // A line: the end's x scales, both y scale, the start's x stays; nothing else moves.
    ControlGeometry line = LineFrom(100, 240, 2400, 480);
    // From 100,200 to 3000,400: x1 stays 100, y1 is 200 * 1.2 = 240, x2 is 3000 * 0.8 = 2400 and
    // y2 is 400 * 1.2 = 480.
    EXPECT_EQ(Describe(f.controls.back()), Describe(line));
}

TEST(ScaleFormToDisplay, FactorOneOnOneAxisStillScales) {
    // Only both factors at 1 return early; fonts then lose their fraction.
    FormGeometry f = Dialog("Config", 6000, 4500);
    f.controls.push_back(Box(ControlKind::Label, 1000, 500, 2000, 300, 8.25));
    // x is 12 / 12 = 1 and y is 12 / 15 = 0.8, so widths stay and heights shrink. The font follows
    // x, yet 8.25 * 1 still ends as 8 because its whole part is taken.
    ScaleFormToDisplay(f, 12, 15, 1);
    EXPECT_EQ(Describe(f.controls[0]), Describe(Box(ControlKind::Label, 1000, 400, 2000, 240, 8)));
    EXPECT_EQ(f.width, 6000);
    EXPECT_EQ(f.height, 3600);
}

// The fraction is cut, not rounded: 8.25 * 1.2 = 9.9 gives 9 and 12 * 0.8 = 9.6 gives 9. The rows
// with 10 points land on whole numbers, where a product a hair too small would show as one point
// less, such as 7 in place of 8.
TEST(ScaleFormToDisplay, FontsTakeTheWholePartOfTheScaledSize) {
    const struct {
        double twips;
        int16_t resolution;
        double size, expected;
    } cases[] = {
        {15, 1, 9, 7},    {15, 1, 10, 8},  {15, 1, 8.25, 6}, {15, 0, 10, 6},
        {12, 2, 8.25, 9}, {12, 2, 10, 12}, {12, 0, 12, 9},
    };
    for (const auto& c : cases) {
        FormGeometry f = Dialog("Config", 6000, 4500);
        f.controls.push_back(Box(ControlKind::TextBox, 0, 0, 100, 100, c.size));
        ScaleFormToDisplay(f, c.twips, c.twips, c.resolution);
        EXPECT_EQ(f.controls[0].fontSize, c.expected)
            << c.size << " points at " << c.twips << " tpp, Resolution " << c.resolution;
    }
}

// A dialog may have its width fixed, its height or both, and the other measure is scaled:
// FrmDefaults is 8900 wide but 7104 * 0.8 = 5683 high, while AddJournal is 8916 * 0.8 = 7133 wide
// but 6000 high. The fixed numbers are results, not design sizes, so no factor is applied to them.
TEST(ScaleFormToDisplay, FixedSizesOfShrunkDialogs) {
    const struct {
        const char* name;
        double twips;
        int16_t resolution;
        int width, height;
        int32_t expectedWidth, expectedHeight;
    } cases[] = {
        // 0.8 at normal size on a 96 DPI screen.
        {"Search_Multiple", 15, 1, 8916, 7104, 8600, 6700},
        {"Bib_Edit", 15, 1, 8916, 7104, 8950, 6000},
        {"FrmDefaults", 15, 1, 8916, 7104, 8900, 5683},
        {"frmExtra", 15, 1, 8916, 7104, 7133, 6700},
        {"AddInBook", 15, 1, 9660, 7332, 7728, 6200},
        {"AddBook", 15, 1, 9060, 7092, 7248, 6000},
        {"AddJournal", 15, 1, 8916, 7104, 7133, 6000},
        // 0.8 reached by shrinking on the design screen.
        {"Search_Multiple", 12, 0, 8916, 7104, 8600, 6700},
        {"AddJournal", 12, 0, 8916, 7104, 7133, 6000},
        // 0.6: Search_Multiple keeps its scaled size, the others their fixed one.
        {"Search_Multiple", 15, 0, 8916, 7104, 5350, 4262},
        {"AddJournal", 15, 0, 8916, 7104, 5350, 6000},
        {"Bib_Edit", 15, 0, 8916, 7104, 8950, 6000},
        // Above 0.8 nobody is fixed; unlisted dialogs never are.
        {"AddJournal", 12, 2, 8916, 7104, 10699, 8525},
        {"Bib_Edit", 12, 2, 8916, 7104, 10699, 8525},
        {"Config", 15, 1, 8916, 7104, 7133, 5683},
    };
    for (const auto& c : cases) {
        FormGeometry f = Dialog(c.name, c.width, c.height);
        ScaleFormToDisplay(f, c.twips, c.twips, c.resolution);
        EXPECT_EQ(f.width, c.expectedWidth)
            << c.name << " at " << c.twips << " tpp, Resolution " << c.resolution;
        EXPECT_EQ(f.height, c.expectedHeight)
            << c.name << " at " << c.twips << " tpp, Resolution " << c.resolution;
    }
    // A fixed size leaves the position and the controls to the factors.
    FormGeometry f = Dialog("Bib_Edit", 8916, 7104);
    f.controls.push_back(Box(ControlKind::Label, 1000, 500, 2000, 300, 10));
    ScaleFormToDisplay(f, 15, 15, 1);
    EXPECT_EQ(f.left, 960);
    EXPECT_EQ(f.top, 720);
    EXPECT_EQ(Describe(f.controls[0]), Describe(Box(ControlKind::Label, 800, 400, 1600, 240, 8)));
}

// Left 1.5 gives 2 and width 4.5 gives 4. Cutting the fraction would make the first 1, and
// rounding halves up would make the second 5, so the two together leave only halves to even.
TEST(ScaleFormToDisplay, ScaledTwipsRoundToNearestHalvesToEven) {
    // 16 tpp gives exactly 0.75, where halves occur.
    FormGeometry f = Dialog("Config", 6, 10);
    f.left = 2;                                                       // 1.5
    f.top = 3;                                                        // 2.25
    f.controls.push_back(Box(ControlKind::Label, 14, 13, 6, 10, 8));  // 10.5, 9.75, 4.5, 7.5
    ScaleFormToDisplay(f, 16, 16, 1);
    EXPECT_EQ(f.left, 2);
    EXPECT_EQ(f.top, 2);
    EXPECT_EQ(f.width, 4);
    EXPECT_EQ(f.height, 8);
    EXPECT_EQ(Describe(f.controls[0]), Describe(Box(ControlKind::Label, 10, 10, 4, 8, 6)));
}

}  // namespace
}  // namespace vellumo
