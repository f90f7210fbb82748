/*
 * Splits the text of a tagged record into field values, working on plain strings and holding no
 * state of its own. Continuation lines are folded into their tag line, and a value is read
 * forwards from behind the tag. A source line is read from its right end instead: the caller
 * passes one position through the scanners in turn, so their order decides which number ends up in
 * which field.
 */
#include "exchange/TaggedLines.h"

#include <algorithm>

#include "store/TextHelpers.h"

namespace vellumo {

namespace {

char LowerCaseChar(char c) { return ToLowerText(std::string(1, c))[0]; }
char UpperCaseChar(char c) { return char(UpperCaseByte(static_cast<unsigned char>(c))); }

// The two ranges leave out the digits, codes 48 to 57, which is why IsTagLine tests for a digit
// separately.
bool IsPunctuationCode(char c) {
    const auto code = static_cast<unsigned char>(c);
    return (code >= 33 && code <= 47) || (code >= 58 && code <= 64);
}

// Collected backwards, so the text is built reversed and turned round once.
std::string Reversed(std::string text) {
    std::reverse(text.begin(), text.end());
    return text;
}

// Column col is text[col - 1], and stopping at 1 keeps the unsigned counter from wrapping. From
// column 15 of "J Med 12(3):45-67" the "-" is skipped, "5" and "4" are collected, and the ":" in
// column 12 ends the run: the result is "45" and pos becomes 12.
std::string ScanDigitsBackward(const std::string& text, size_t& pos, bool stopAtParen) {
    std::string digits;
    for (size_t col = std::min(pos, text.size()); col >= 1; --col) {
        const char c = text[col - 1];
        // The bracket ends the scan even when no digit was found: for "12(Suppl)" the result is
        // empty and pos rests on the "(", so 12 is left for the volume.
        if (stopAtParen && c == '(') {
            pos = col;
            return Reversed(std::move(digits));
        }
        if (IsNumberText(c)) {
            digits.push_back(c);
        } else if (!digits.empty()) {
            pos = col;
            return Reversed(std::move(digits));
        }
    }
    return Reversed(std::move(digits));
}

}  // namespace

bool IsNumberText(char c) { return c >= '0' && c <= '9'; }

bool IsLetterText(char c) {
    const char upper = UpperCaseChar(c);
    return upper >= 'A' && upper <= 'Z';
}

bool HasLeadingPunctuation(const std::string& text) {
    return (!text.empty() && IsPunctuationCode(text[0])) ||
           (text.size() > 1 && IsPunctuationCode(text[1]));
}

// The lower-case copy of the line leaves its first three columns alone, so a
// tag indented by two blanks or more no longer matches its capitals.
bool IsTagLine(const std::string& line) {
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    const size_t last = line.find_last_not_of(' ');
    if (last - first + 1 < 2) return false;
    const char a = line[first], b = line[first + 1];
    const std::string upper{UpperCaseChar(a), UpperCaseChar(b)};
    const std::string lowered{first >= 3 ? LowerCaseChar(a) : a,
                              first + 1 >= 3 ? LowerCaseChar(b) : b};
    return lowered == upper && !IsNumberText(lowered[0]) && !HasLeadingPunctuation(lowered);
}

void JoinContinuationLines(std::vector<std::string>& ImportLines) {
    if (ImportLines.empty()) return;
    size_t kept = 0;
    for (size_t i = 1; i < ImportLines.size(); ++i) {
        if (IsTagLine(ImportLines[i])) {
            // kept is the index of the last line retained and never passes i, so the list is
            // packed in place; the test avoids moving a line onto itself.
            if (++kept != i) ImportLines[kept] = std::move(ImportLines[i]);
        } else {
            ImportLines[kept] += ' ';
            ImportLines[kept] += TrimBlanks(ImportLines[i]);
        }
    }
    ImportLines.resize(kept + 1);
}

size_t TagWidth(const FieldMapEntry& entry) { return entry.Tag.value().size(); }

std::string ExtractDigitsFrom(const std::string& line, size_t width, size_t limit) {
    std::string digits;
    // An empty tag would make width - 1 wrap round, hence the test for 0. Digits are gathered
    // across gaps: "VL 12-13" with width 2 gives "1213".
    for (size_t i = width == 0 ? 0 : width - 1; i < line.size() && digits.size() < limit; ++i)
        if (IsNumberText(line[i])) digits.push_back(line[i]);
    return digits;
}

// Whatever the value begins with is its own: an accented letter, a digit, a
// quote or a bracket.
std::string ExtractTextFrom(const std::string& line, size_t width, size_t limit) {
    // A line no longer than the tag, or blank behind it, finds nothing and gives the empty text.
    const size_t start = line.find_first_not_of(' ', width);
    return start == std::string::npos ? std::string() : line.substr(start, limit);
}

std::string ScanEndPageBackward(const std::string& text, size_t& pos) {
    return ScanDigitsBackward(text, pos, false);
}
std::string ScanStartPageBackward(const std::string& text, size_t& pos) {
    return ScanDigitsBackward(text, pos, false);
}
std::string ScanYearBackward(const std::string& text, size_t& pos) {
    return ScanDigitsBackward(text, pos, false);
}
std::string ScanVolumeBackward(const std::string& text, size_t& pos) {
    return ScanDigitsBackward(text, pos, false);
}
std::string ScanIssueNumberBackward(const std::string& text, size_t& pos) {
    return ScanDigitsBackward(text, pos, true);
}

std::string ScanJournalTitleBackward(const std::string& text, size_t& pos) {
    std::string title;
    for (size_t col = std::min(pos, text.size()); col >= 1; --col) {
        const char c = text[col - 1];
        // Blanks count only once the title has begun, and the first digit or bracket after that
        // ends it.
        if (IsLetterText(c) || c == '.' || c == ',' || (c == ' ' && !title.empty())) {
            title.push_back(c);
        } else if (c != ' ' && !title.empty()) {
            pos = col;
            return TrimBlanks(Reversed(std::move(title)));
        }
    }
    pos = 1;
    return TrimBlanks(Reversed(std::move(title)));
}

}  // namespace vellumo
