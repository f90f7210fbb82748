#pragma once
// Text helpers shared by every subsystem.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vellumo {

// The text without its trailing blanks and NUL characters, in any mix.
std::string TrimTrailingBlanks(const std::string& text);
// The end of the text without its trailing blanks; a NUL is content here.
// Fixed fields are mostly padding, so the blanks are passed over eight at a
// time.
inline size_t EndWithoutBlanks(std::string_view text) {
    constexpr uint64_t kBlanks = 0x2020202020202020u;
    size_t end = text.size();
    for (uint64_t word; end >= 8; end -= 8) {
        std::memcpy(&word, text.data() + end - 8, 8);
        if (word != kBlanks) break;
    }
    while (end > 0 && text[end - 1] == ' ') --end;
    return end;
}
// The text without leading and trailing blanks: the value of a fixed field.
inline std::string_view TrimmedView(std::string_view text) {
    const size_t end = EndWithoutBlanks(text);
    size_t begin = 0;
    while (begin < end && text[begin] == ' ') ++begin;
    return text.substr(begin, end - begin);
}
std::string TrimBlanks(const std::string& text);  // the same, copied
// Break position (1-based) for a line of at most n characters, in the text
// trimmed of leading and trailing blanks; 0 when there is none.
int FindLastSpaceBefore(double n, const std::string& text);
// The path up to and including the first "." of its file name (after the
// last "/"); the empty text when the file name holds no ".".
std::string PathUpToFirstDot(const std::string& path);
// The same up to the last "." of the file name, the one before its
// extension: the stem of the names derived from a database's (bibliography,
// report, export, the old copy of a conversion), so that a name with two
// dots ("thesis.refs.vlm") never derives the name of another document.
std::string PathUpToLastDot(const std::string& path);

// The one case fold of the program's text: a Windows-1252 byte in capitals
// (a-z and the Latin-1 letters with capitals). Every comparison made
// without regard to case folds both sides through it.
unsigned char UpperCaseByte(unsigned char c);

// Text left-justified and padded with blanks (or cut) to width.
std::string PadToWidth(const std::string& text, size_t width);
// Letters a-z in capitals; other bytes, Windows-1252 letters included, as
// they are... except the Latin-1 lowercase letters, which get their capitals.
std::string ToUpperText(const std::string& text);
std::string ToLowerText(const std::string& text);

// A number's text with a leading blank for a non-negative value: " 5", "-5".
std::string NumberText(double value);
std::string NumberText(int64_t value);
// Plain digits (and the sign of a negative value).
std::string DigitsText(int64_t value);
// The number a text begins with: leading blanks skipped, an optional sign,
// digits with at most one decimal point, an optional exponent; 0 when the
// text begins with none. "&H" and "&O" prefixes read hexadecimal and octal.
double LeadingNumber(const std::string& text);
// True when the whole text (blanks around it aside) is a number.
bool IsNumberText(const std::string& text);
// v rounded to the nearest whole number, a half to the even neighbour
// ("2.5" gives 2, "3.5" gives 4), as numbers are rounded everywhere.
double RoundHalfEven(double v);
// A number typed in a box: its leading number (0 without one), rounded half
// to even, held within 32 bits (beyond them, the nearest 32-bit value).
int32_t WholeNumberOf(const std::string& text);

// A stored flag text: "True"/"False" (any case), or a number, nonzero true.
// Returns false in `ok` when the text is neither.
int16_t FlagFromText(const std::string& text, bool* ok = nullptr);
inline bool IsFlagText(const std::string& text) {
    bool ok = false;
    FlagFromText(text, &ok);
    return ok;
}
inline const char* FlagText(bool value) { return value ? "True" : "False"; }

}  // namespace vellumo
