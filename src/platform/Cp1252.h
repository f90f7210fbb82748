#pragma once
// Windows-1252: the one-byte character set of every text in the program and
// its files. One 256-entry table each way; the five bytes without a character
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters U+0081... so
// that they round-trip.

#include <string>
#include <string_view>

namespace vellumo {

// The Unicode code point of one byte.
char32_t Cp1252ToUnicode(unsigned char byte);
// The byte of a code point; '?' when the set has none for it.
unsigned char UnicodeToCp1252(char32_t codePoint);

// Whole texts between Windows-1252 and UTF-8. Invalid UTF-8 bytes become '?'.
std::string Cp1252ToUtf8(const std::string& text);
std::string Utf8ToCp1252(const std::string& text);

// Whether bytes, added piece by piece, are UTF-8 throughout and hold a
// character of more than one byte: the mark of a file written in UTF-8
// rather than in Windows-1252.
class Utf8Scan {
public:
    void add(std::string_view bytes);
    // A byte that no UTF-8 text holds there has been met; more bytes change
    // nothing.
    bool broken() const { return broken_; }
    // Everything added is UTF-8, with a character of several bytes in it.
    bool isUtf8() const { return !broken_ && pending_.empty() && multiByte_; }

private:
    std::string pending_;  // a sequence that the next piece goes on with
    bool broken_ = false;
    bool multiByte_ = false;
};

}  // namespace vellumo
