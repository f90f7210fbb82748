/*
 * Works on byte strings of Windows-1252 text: trims and pads them, cuts paths at a dot, folds
 * case, and turns numbers into text and back. The readers of numbers share one scanner:
 * LeadingNumber takes its value, IsNumberText checks what follows its end, and FlagFromText and
 * WholeNumberOf build on those two. No state is kept between calls except the upper-case table,
 * which is built on first use and then only read.
 */
#include "store/TextHelpers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace vellumo {

std::string TrimTrailingBlanks(const std::string& text) {
    size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\0')) --end;
    return text.substr(0, end);
}

std::string TrimBlanks(const std::string& text) { return std::string(TrimmedView(text)); }

// The position counts in the trimmed text, so a caller must cut that text and not the one it
// passed. The scan runs backwards from the limit: "ab cd ef" with n = 5.9 starts at the "d" in
// position 5 and returns 3.
int FindLastSpaceBefore(double n, const std::string& text) {
    if (!(n >= 1)) return 0;  // also NaN
    const std::string t = TrimBlanks(text);
    // A fractional limit breaks no later than its whole part.
    const double whole = std::floor(n);
    // The limit is compared as a double first, because converting a double too large for size_t is
    // undefined.
    const size_t limit = whole > double(t.size()) ? t.size() : size_t(whole);
    for (size_t i = limit; i >= 1; --i)
        if (t[i - 1] == ' ') return int(i);
    return 0;
}

std::string PathUpToFirstDot(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // The search starts after the last slash, so a dot in a directory name does not count:
    // "/a.b/refs.x.vlm" gives "/a.b/refs.".
    const size_t dot = path.find('.', nameStart);
    if (dot == std::string::npos) return {};
    return path.substr(0, dot + 1);
}

std::string PathUpToLastDot(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    // rfind looks through the whole path, so a dot before nameStart belongs to a directory and the
    // file name has none.
    if (dot == std::string::npos || dot < nameStart) return {};
    return path.substr(0, dot + 1);
}

std::string PadToWidth(const std::string& text, size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

namespace {

unsigned char UpperByte(unsigned char c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // Latin-1 capitals lie 32 below their small letters. 0xF7 is the division sign, not a letter,
    // and 0xDF (sharp s) has no capital in this code page, so both stay as they are.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    // These four letters do not follow the step of 32 and need their own pairs, which LowerByte
    // mirrors.
    switch (c) {
        case 0x9A: return 0x8A;
        case 0x9C: return 0x8C;
        case 0x9E: return 0x8E;
        case 0xFF: return 0x9F;
        default: return c;
    }
}

unsigned char LowerByte(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    switch (c) {
        case 0x8A: return 0x9A;
        case 0x8C: return 0x9C;
        case 0x8E: return 0x9E;
        case 0x9F: return 0xFF;
        default: return c;
    }
}

struct UpperTable {
    unsigned char bytes[256];
    UpperTable() {
        for (int c = 0; c < 256; ++c) bytes[c] = UpperByte(static_cast<unsigned char>(c));
    }
};

}  // namespace

unsigned char UpperCaseByte(unsigned char c) {
    static const UpperTable table;
    return table.bytes[c];
}

std::string ToUpperText(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = char(UpperCaseByte(static_cast<unsigned char>(c)));
    return out;
}

std::string ToLowerText(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = char(LowerByte(static_cast<unsigned char>(c)));
    return out;
}

std::string DigitsText(int64_t value) { return std::to_string(value); }

std::string NumberText(int64_t value) {
    return value >= 0 ? " " + std::to_string(value) : std::to_string(value);
}

std::string NumberText(double value) {
    // Whole values below 1e15 are written as integers, which keeps exponents out of them and the
    // cast within 64 bits. Negative zero also comes this way and reads " 0".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return NumberText(int64_t(value));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string s = buf;
    // Fractions are written without their leading zero: " .5", "-.25".
    if (s.rfind("0.", 0) == 0)
        s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0)
        s.erase(1, 1);
    return value >= 0 ? " " + s : s;
}

namespace {
// When found is false, value stays 0, which is what LeadingNumber returns for a text without a
// number, and end means nothing.
struct Scan {
    double value = 0;
    size_t end = 0;  // index after the number
    bool found = false;
};

Scan ScanNumber(const std::string& text) {
    Scan r;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    // "&H1F" reads 31 and "&O17" reads 15. No sign may stand before the prefix, and a prefix
    // without a digit after it is no number.
    if (i + 1 < n && text[i] == '&' &&
        (text[i + 1] == 'H' || text[i + 1] == 'h' || text[i + 1] == 'O' || text[i + 1] == 'o')) {
        const int base = (text[i + 1] == 'H' || text[i + 1] == 'h') ? 16 : 8;
        size_t j = i + 2;
        double v = 0;
        while (j < n) {
            const char c = text[j];
            int d = -1;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            // A digit outside the base ends the number: "&O18" reads 1 and stops at the 8.
            if (d < 0 || d >= base) break;
            v = v * base + d;
            ++j;
        }
        if (j > i + 2) {
            r.value = v;
            r.end = j;
            r.found = true;
        }
        return r;
    }
    size_t j = i;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    size_t digits = 0;
    while (j < n && text[j] >= '0' && text[j] <= '9') ++j, ++digits;
    if (j < n && text[j] == '.') {
        ++j;
        while (j < n && text[j] >= '0' && text[j] <= '9') ++j, ++digits;
    }
    // Digits on both sides of the point are counted together, so ".5" and "5." are numbers while
    // "-" and "." are not.
    if (digits == 0) return r;
    size_t end = j;
    if (j < n && (text[j] == 'e' || text[j] == 'E' || text[j] == 'd' || text[j] == 'D')) {
        size_t k = j + 1;
        if (k < n && (text[k] == '+' || text[k] == '-')) ++k;
        const size_t expStart = k;
        while (k < n && text[k] >= '0' && text[k] <= '9') ++k;
        // An exponent belongs to the number only when it has a digit: "9e" reads 9 and ends before
        // the "e".
        if (k > expStart) end = k;
    }
    std::string part = text.substr(i, end - i);
    // strtod does not know "d" as an exponent letter, so "1d3" is handed over as "1e3".
    for (char& c : part)
        if (c == 'd' || c == 'D') c = 'e';
    r.value = std::strtod(part.c_str(), nullptr);
    r.end = end;
    r.found = true;
    return r;
}
}  // namespace

double LeadingNumber(const std::string& text) { return ScanNumber(text).value; }

bool IsNumberText(const std::string& text) {
    const Scan s = ScanNumber(text);
    if (!s.found) return false;
    for (size_t i = s.end; i < text.size(); ++i)
        if (text[i] != ' ' && text[i] != '\t') return false;
    return true;
}

// True is -1, all bits set, so flags can be combined bitwise. A number is not rounded first: "0.4"
// is true. A text that is neither gives 0, and ok tells it apart from a real false.
int16_t FlagFromText(const std::string& text, bool* ok) {
    const std::string t = ToLowerText(TrimBlanks(text));
    bool good = true;
    int16_t flag = 0;
    if (t == "true")
        flag = -1;
    else if (t == "false")
        flag = 0;
    else if (IsNumberText(t))
        flag = LeadingNumber(t) != 0 ? -1 : 0;
    else
        good = false;
    if (ok) *ok = good;
    return flag;
}

double RoundHalfEven(double v) {
    const double lower = std::floor(v);
    const double diff = v - lower;
    if (diff > 0.5) return lower + 1;
    if (diff < 0.5) return lower;
    // Exactly half way, the even neighbour wins, below zero too: -2.5 has the floor -3, which is
    // odd, so the result is -2.
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

int32_t WholeNumberOf(const std::string& text) {
    const double v = LeadingNumber(text);
    if (std::isnan(v)) return 0;
    const double whole = RoundHalfEven(v);
    // The limits are tested before the cast, which is undefined for values outside 32 bits.
    // "3000000000" therefore gives 2147483647.
    if (whole >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (whole <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(whole);
}

}  // namespace vellumo
