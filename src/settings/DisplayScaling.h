#pragma once
// Display scaling of dialogs. Every dialog is laid out for a screen of 12
// twips per pixel; at load its design geometry is scaled to the actual screen
// and to the user's display size (Resolution: 0 shrink, 1 normal, 2 enlarge).
// Pure geometry in twips: the form base turns the result into pixels.

#include <cstdint>
#include <string>
#include <vector>

namespace vellumo {

enum class ControlKind {
    TextBox,
    Label,
    CommandButton,
    OptionButton,
    CheckBox,
    Frame,
    ComboBox,
    ListBox,
    PictureBox,
    Image,
    Line
};

// One control's design geometry, in twips. Inside a frame, left/top (and a
// line's points) are relative to the frame.
struct ControlGeometry {
    std::string name;
    ControlKind kind = ControlKind::Label;
    int32_t left = 0, top = 0, width = 0, height = 0;
    double fontSize = 8.25;  // points
    // A line's start (x1, y1) and end (x2, y2); a line uses nothing else.
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A dialog's design geometry in twips, its controls in the dialog's order.
struct FormGeometry {
    std::string name;
    int32_t left = 0, top = 0, width = 0, height = 0;
    std::vector<ControlGeometry> controls;
};

// Horizontal and vertical factors, held in single precision like the sizes
// they are compared with.
struct ScaleFactors {
    float x = 1.0f;
    float y = 1.0f;
};

// x = 12 / twipsX, y = 12 / twipsY; Resolution 0 takes 0.2 off both, 2 adds
// 0.2 to both, any other value leaves them. A screen that reports no usable
// twips per pixel (zero, negative, not finite) counts as the design screen.
ScaleFactors DisplayScaleFactors(double twipsX, double twipsY, int16_t resolution);

// Scales the dialog's position and size, then the fixed sizes of some
// dialogs (by name), then every control's font, position and size.
//
// Scaled twips are whole twips: each product is taken in single precision and
// rounded to the nearest whole twip, halves to even. Fonts become the whole
// part of x times their size.
void ScaleFormToDisplay(FormGeometry& form, double twipsX, double twipsY, int16_t resolution);

}  // namespace vellumo
