/*
 * Lays field values out as lines for the tagged formats. ExportValueOf flattens a value to one
 * line; the two breakers then cut long text at the 1-based column ContinuationBreak finds,
 * dropping the blank there.
 */
#include "exchange/ExportText.h"

#include <algorithm>

#include "exchange/TaggedLines.h"

namespace vellumo {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::string SingleLineText(const std::string& text) {
    if (std::none_of(text.begin(), text.end(), IsLineEnd)) return text;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Skips the LF while c keeps the CR, so "a\r\nb" becomes "a b" with one blank.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out.push_back(IsLineEnd(c) ? ' ' : c);
    }
    return out;
}

// The blanks around the value go first: most fields are mostly padding.
std::string ExportValueOf(const char* bytes, size_t size) {
    std::string value(TrimmedView({bytes, size}));
    if (std::none_of(value.begin(), value.end(), IsLineEnd)) return value;
    return TrimBlanks(SingleLineText(value));
}

int ContinuationBreak(double limit, const std::string& text, const std::string& indent) {
    const std::string trimmed = TrimBlanks(text);
    int k = FindLastSpaceBefore(limit, trimmed);
    while (k > 0) {
        // A source line comes with its CR LF still on it; the tag test leaves that out, and k
        // stays as it was.
        std::string rest = trimmed.substr(size_t(k));
        while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.pop_back();
        if (!IsTagLine(indent + TrimBlanks(rest))) break;
        k = FindLastSpaceBefore(k - 1, trimmed);
    }
    return k;
}

std::string BreakOnce(const std::string& value, size_t room, const std::string& indent) {
    if (value.size() <= room) return value;
    // The column counts from the trimmed text but cuts value itself, so value must not begin with
    // a blank. "alpha beta" with room 7 gives k = 6: "alpha" and "beta".
    const int k = ContinuationBreak(double(room), value, indent);
    if (k == 0) return value;
    return value.substr(0, size_t(k) - 1) + kCRLF + indent + value.substr(size_t(k));
}

std::string BreakRepeatedly(std::string line, double limit, const std::string& indent) {
    std::string out;
    // With limit 74, a rest of 75 to 80 characters stays whole. As k is at least 1, each pass
    // shortens the line.
    while (line.size() > 80) {
        line = TrimBlanks(line);
        const int k = ContinuationBreak(limit, line, indent);
        if (k == 0) break;
        out.append(line, 0, size_t(k) - 1);
        out += kCRLF;
        out += indent;
        line.erase(0, size_t(k));
    }
    return out + line;
}

}  // namespace vellumo
