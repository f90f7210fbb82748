/*
 * Converts between the settings' kept texts and the plain values that the configuration and
 * display-size dialogs show. ConfigValuesOf fills the values on opening; StoreConfigOptions and
 * StoreConfigFormat write them back in two separate steps, and between them they cover every field
 * of ConfigValues. Box texts become numbers through BoxNumber and return through BoxNumberText.
 */
#include "settings/Configuration.h"

#include <cstdlib>

namespace vellumo {

ConfigValues ConfigValuesOf(const Settings& s) {
    ConfigValues v;
    const double punctuate = KeptNumber(s.Punctuate);
    // A number other than 1, 2 or 3, such as 2.5, leaves punctuate at 0, so no option is chosen;
    // StoreConfigOptions then keeps the stored setting.
    if (punctuate == 1 || punctuate == 2 || punctuate == 3) v.punctuate = int(punctuate);
    v.displaySearch = KeptFlag(s.Display);
    v.rtfFile = KeptNumber(s.BibFormat) != 0;
    v.fullAlphabetizing = KeptFlag(s.FullAlphaRules);
    v.removeForms = KeptFlag(s.RemForm);
    v.bufferText = BoxNumberText(KeptNumber(s.BuffSize));
    v.overWrite = KeptFlag(s.OverWrite);
    v.font = s.Font;
    v.fontSizeText = BoxNumberText(KeptNumber(s.FontSize));
    v.wordRtf = KeptNumber(s.RTFType) == 1;
    v.crlf = KeptFlag(s.CRLF);
    v.maxLengthText = BoxNumberText(KeptNumber(s.MaxLength));
    return v;
}

void StoreConfigOptions(const ConfigValues& v, Settings& s) {
    if (v.punctuate >= 1 && v.punctuate <= 3) SetKeptNumber(s.Punctuate, v.punctuate);
    SetKeptFlag(s.Display, v.displaySearch);
    SetKeptFlag(s.RemForm, v.removeForms);
    SetKeptFlag(s.FullAlphaRules, v.fullAlphabetizing);
    SetKeptFlag(s.CRLF, v.crlf);
    SetKeptNumber(s.MaxLength, BoxNumber(v.maxLengthText));
    SetKeptNumber(s.BuffSize, BoxNumber(v.bufferText));
    SetKeptFlag(s.OverWrite, v.overWrite);
    SetKeptNumber(s.RTFType, v.wordRtf ? 1 : 2);
}

void StoreConfigFormat(const ConfigValues& v, Settings& s) {
    SetKeptNumber(s.BibFormat, v.rtfFile ? 1 : 0);
    // A list without fonts (no printer, no fonts) chooses none: the font stays.
    if (!v.font.empty()) s.Font = v.font;
    SetKeptNumber(s.FontSize, BoxNumber(v.fontSizeText));
}

// Collects the accepted characters and lets strtod convert them. "1 2.5.7" skips the blank and
// stops at the second point, giving 12.5; a sign counts only before anything else is collected, so
// "5-3" gives 5.
double BoxNumber(const std::string& text) {
    std::string number;
    bool digits = false, point = false;
    for (char c : text) {
        if (c == ' ' || c == '\t') continue;
        if ((c == '+' || c == '-') && number.empty()) {
            number += c;
        } else if (c >= '0' && c <= '9') {
            number += c;
            digits = true;
        } else if (c == '.' && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point has no digit and gives 0 without reaching strtod.
    return digits ? std::strtod(number.c_str(), nullptr) : 0.0;
}

std::string BoxNumberText(double value) {
    std::string text;
    SetKeptNumber(text, value);
    return text;
}

int FontListChoice(const std::vector<std::string>& fonts, const std::string& font) {
    if (fonts.empty()) return -1;
    int chosen = 0;
    for (size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i] == font) chosen = int(i);
    return chosen;
}

DisplaySize DisplaySizeOf(int16_t resolution) {
    if (resolution == 0) return DisplaySize::Smaller;
    if (resolution == 1) return DisplaySize::Normal;
    return DisplaySize::Larger;
}

int16_t ResolutionOf(DisplaySize size) {
    switch (size) {
        case DisplaySize::Smaller: return 0;
        case DisplaySize::Normal: return 1;
        case DisplaySize::Larger: return 2;
    }
    // Reached only by a value that is none of the enumerators, as a cast could make.
    return 1;
}

}  // namespace vellumo
