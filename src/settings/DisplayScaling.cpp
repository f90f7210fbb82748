#include "settings/DisplayScaling.h"

#include <cmath>
#include <limits>

namespace vellumo {

namespace {

constexpr double kDesignTwipsPerPixel = 12.0;

float DesignFactor(double twipsPerPixel) {
    if (!std::isfinite(twipsPerPixel) || twipsPerPixel <= 0) return 1.0f;
    return static_cast<float>(kDesignTwipsPerPixel / twipsPerPixel);
}

// The single-precision product, to the nearest whole twip (halves to even).
int32_t ScaleTwips(int32_t twips, float factor) {
    const float product = static_cast<float>(twips) * factor;
    const double rounded = std::nearbyint(static_cast<double>(product));
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    if (!(rounded >= lo)) return std::numeric_limits<int32_t>::min();
    if (!(rounded <= hi)) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded);
}

// Dialogs that get a fixed size when shrunk to 0.8 or below, because their
// scaled layout would not fit. First matching row wins; 0 keeps the scaled value.
struct FixedSize {
    const char* form;
    bool onlyAtExactlyPointEight;
    int32_t width;
    int32_t height;
};

constexpr FixedSize kFixedSizes[] = {
    {"Search_Multiple", true, 8600, 6700}, {"Bib_Edit", false, 8950, 6000},
    {"FrmDefaults", false, 8900, 0},       {"frmExtra", false, 0, 6700},
    {"AddInBook", false, 0, 6200},         {"AddBook", false, 0, 6000},
    {"AddJournal", false, 0, 6000},
};

bool HasFont(ControlKind kind) {
    return kind != ControlKind::Image && kind != ControlKind::PictureBox &&
           kind != ControlKind::Line;
}

void ScaleControl(ControlGeometry& c, ScaleFactors f) {
    if (HasFont(c.kind)) {
        // Only the horizontal factor sizes fonts.
        c.fontSize = std::floor(f.x * static_cast<float>(c.fontSize));
    }
    switch (c.kind) {
        case ControlKind::ComboBox:
            // The height follows the font, not the factor.
            c.left = ScaleTwips(c.left, f.x);
            c.top = ScaleTwips(c.top, f.y);
            c.width = ScaleTwips(c.width, f.x);
            break;
        case ControlKind::PictureBox:
            // Pictures keep their size; only their place moves.
            c.left = ScaleTwips(c.left, f.x);
            c.top = ScaleTwips(c.top, f.y);
            break;
        case ControlKind::Line:
            // The start point's horizontal coordinate is left where it was.
            c.x2 = ScaleTwips(c.x2, f.x);
            c.y1 = ScaleTwips(c.y1, f.y);
            c.y2 = ScaleTwips(c.y2, f.y);
            break;
        default:
            c.left = ScaleTwips(c.left, f.x);
            c.top = ScaleTwips(c.top, f.y);
            c.width = ScaleTwips(c.width, f.x);
            c.height = ScaleTwips(c.height, f.y);
            break;
    }
}

}  // namespace

ScaleFactors DisplayScaleFactors(double twipsX, double twipsY, int16_t resolution) {
    ScaleFactors f{DesignFactor(twipsX), DesignFactor(twipsY)};
    if (resolution == 0) {
        f.x = static_cast<float>(static_cast<double>(f.x) - 0.2);
        f.y = static_cast<float>(static_cast<double>(f.y) - 0.2);
    } else if (resolution == 2) {
        f.x = static_cast<float>(static_cast<double>(f.x) + 0.2);
        f.y = static_cast<float>(static_cast<double>(f.y) + 0.2);
    }
    return f;
}

void ScaleFormToDisplay(FormGeometry& form, double twipsX, double twipsY, int16_t resolution) {
    const ScaleFactors f = DisplayScaleFactors(twipsX, twipsY, resolution);
    if (f.x == 1.0f && f.y == 1.0f) return;

    form.left = ScaleTwips(form.left, f.x);
    form.top = ScaleTwips(form.top, f.y);
    form.width = ScaleTwips(form.width, f.x);
    form.height = ScaleTwips(form.height, f.y);

    // Compared in single precision: 12/15 is 0.8 only as a float.
    constexpr float pointEight = 0.8f;
    if (f.x <= pointEight) {
        for (const FixedSize& row : kFixedSizes) {
            if (form.name != row.form) continue;
            if (row.onlyAtExactlyPointEight && f.x != pointEight) continue;
            if (row.width) form.width = row.width;
            if (row.height) form.height = row.height;
            break;
        }
    }

    for (ControlGeometry& c : form.controls) ScaleControl(c, f);
}

}  // namespace vellumo
