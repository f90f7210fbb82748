/*
 * Turns plain text into RTF and puts words typed after a marker character into formatted groups.
 * Text has to go through the escaping first; the marker scan then relies on those escapes, taking
 * each as one character. The passes for the four markers run one after another over the same
 * string, so a later pass also reads the groups that earlier ones wrote.
 */
#include "bibliography/RtfMarkers.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "store/TextHelpers.h"

namespace vellumo {

namespace {

// Hyphen and double quote are not in the list, so "*well-known" is marked as a whole, while in
// "*Darwin's" the marking stops before the apostrophe.
constexpr std::string_view kWordEnders = ".,)(!?'><;:";

bool EndsWord(char c) { return c == ' ' || kWordEnders.find(c) != std::string_view::npos; }

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Length of the character at i of RTF text: an escape that RtfText made
// (\\, \{, \}, \'hh) stands for one character of the text.
size_t UnitLength(const std::string& t, size_t i) {
    // Without this the apostrophe in \'e9 would end a marked word in the middle of an accented
    // letter. A backslash that starts none of these escapes counts as one character.
    if (t[i] != '\\' || i + 1 >= t.size()) return 1;
    const char next = t[i + 1];
    if (next == '\\' || next == '{' || next == '}') return 2;
    if (next == '\'' && i + 3 < t.size() && IsHexDigit(t[i + 2]) && IsHexDigit(t[i + 3])) return 4;
    return 1;
}

}  // namespace

std::string RtfText(const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        // char may be signed, which would make bytes above 127 negative: they would fail the test
        // below and index kHex wrongly. Byte 233 becomes \'e9.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
        } else if (byte > 127) {
            out += "\\'";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::string RtfHalfPoints(double fontSize) {
    const double half = RoundHalfEven(2 * fontSize);
    // Not-a-number and out-of-range sizes are dealt with before the cast, as converting them to an
    // integer is undefined. 10.25 doubles to 20.5 and rounds to "20".
    if (std::isnan(half)) return "0";
    if (half >= double(std::numeric_limits<int32_t>::max()))
        return DigitsText(std::numeric_limits<int32_t>::max());
    if (half <= double(std::numeric_limits<int32_t>::min()))
        return DigitsText(std::numeric_limits<int32_t>::min());
    return DigitsText(int64_t(half));
}

std::string MarkerCodes(const MarkerFormat& marker) {
    std::string codes;
    if (marker.Bold != 0) codes += "\\b ";
    if (marker.Italic != 0) codes += "\\i ";
    if (marker.Underline != 0) codes += "\\ul ";
    return codes;
}

std::string ApplyMarkerFormatting(char c, const std::string& rtfText, const std::string& codes,
                                  const std::string& halfPoints) {
    const std::string& t = rtfText;
    if (t.find(c) == std::string::npos) return t;
    // The blank after \f0 ends that control word, so it does not print even when codes is empty.
    const std::string open = "{\\plain \\fs" + halfPoints + "\\f0 " + codes;
    std::string out;
    out.reserve(t.size() + 32);
    size_t i = 0;
    while (i < t.size()) {
        const size_t unit = UnitLength(t, i);
        // Copies whole escapes in one step, so no byte inside one is taken for a marker.
        if (unit > 1 || t[i] != c) {
            out.append(t, i, unit);
            i += unit;
            continue;
        }
        size_t end = i + 1;
        while (end < t.size() && !EndsWord(t[end])) end += UnitLength(t, end);
        out += open;
        out.append(t, i + 1, end - (i + 1));
        out += '}';
        // Resumes at the character that ended the word, which stays outside the group. With codes
        // "\i " and size 24, "*Homo sapiens" becomes "{\plain \fs24\f0 \i Homo} sapiens".
        i = end;
    }
    return out;
}

std::string ApplyAtFormatting(const std::string& rtfText, const std::string& codes,
                              const std::string& halfPoints) {
    return ApplyMarkerFormatting('@', rtfText, codes, halfPoints);
}
std::string ApplyStarFormatting(const std::string& rtfText, const std::string& codes,
                                const std::string& halfPoints) {
    return ApplyMarkerFormatting('*', rtfText, codes, halfPoints);
}
std::string ApplyCaretFormatting(const std::string& rtfText, const std::string& codes,
                                 const std::string& halfPoints) {
    return ApplyMarkerFormatting('^', rtfText, codes, halfPoints);
}
std::string ApplyHashFormatting(const std::string& rtfText, const std::string& codes,
                                const std::string& halfPoints) {
    return ApplyMarkerFormatting('#', rtfText, codes, halfPoints);
}

std::string ApplyMarkerPasses(const StyleRecord& options, const std::string& rtfText,
                              const std::string& halfPoints) {
    std::string t = rtfText;
    // Markers that are off are not scanned for, so their characters remain in the text.
    if (options.At.On != 0) t = ApplyAtFormatting(t, MarkerCodes(options.At), halfPoints);
    if (options.Star.On != 0) t = ApplyStarFormatting(t, MarkerCodes(options.Star), halfPoints);
    if (options.Caret.On != 0) t = ApplyCaretFormatting(t, MarkerCodes(options.Caret), halfPoints);
    if (options.Pound.On != 0) t = ApplyHashFormatting(t, MarkerCodes(options.Pound), halfPoints);
    return t;
}

}  // namespace vellumo
