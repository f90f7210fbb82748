#pragma once
// The configuration and display-size dialogs apart from their windows: what
// their controls show of the settings, and what OK stores. Flags are stored
// as "True" and "False", numbers as their plain text.

#include <cstdint>
#include <string>
#include <vector>

#include "settings/Settings.h"

namespace vellumo {

// What the configuration dialog's controls hold.
struct ConfigValues {
    int punctuate = 0;           // the option chosen: 3 never, 2 when needed, 1 always; 0 none
    bool displaySearch = false;  // "Display Immediately", else "Don't Display"
    bool rtfFile = false;        // "RTF File (formatted)", else the text file
    bool fullAlphabetizing = false;
    bool removeForms = false;  // "Remove Dialog Boxes from Memory", else keep them
    std::string bufferText;
    bool overWrite = false;
    std::string font;  // the font list's text; empty when the list holds none
    std::string fontSizeText;
    bool wordRtf = false;  // "MS Word RTF File", else "WP RTF File"
    bool crlf = false;
    std::string maxLengthText;
    bool operator==(const ConfigValues&) const = default;
};

// The settings as the dialog shows them when it opens (font: the setting).
ConfigValues ConfigValuesOf(const Settings& settings);
// Every option the dialog sets but the file format and the font: the
// options OK hands over before the record buffer is flushed.
void StoreConfigOptions(const ConfigValues& values, Settings& settings);
// The rest of OK: the file format, the font (kept as it is when the list
// holds none) and its size.
void StoreConfigFormat(const ConfigValues& values, Settings& settings);

// The number a box's text begins with: blanks ignored, an optional sign,
// digits with at most one decimal point; 0 when the text begins with none.
double BoxNumber(const std::string& text);
// A number as the boxes show it: its plain text, no leading blank.
std::string BoxNumberText(double value);

// The entry of the font list (in its own order) to select for font: the last
// equal to it, else the first; -1 for an empty list.
int FontListChoice(const std::vector<std::string>& fonts, const std::string& font);

// The display-size dialog's three choices.
enum class DisplaySize { Smaller, Normal, Larger };
// Resolution 0 shrinks, 1 is normal, any other value enlarges.
DisplaySize DisplaySizeOf(int16_t resolution);
int16_t ResolutionOf(DisplaySize size);

}  // namespace vellumo
