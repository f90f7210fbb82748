#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "platform/Cp1252.h"

namespace vellumo {
namespace {

TEST(Cp1252, EveryByteRoundTripsThroughUnicodeAndUtf8) {
    std::string all;
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const char32_t cp = Cp1252ToUnicode(byte);
        EXPECT_TRUE(seen.insert(cp).second)
            << "two bytes share U+" << std::hex << static_cast<uint32_t>(cp);
        EXPECT_EQ(UnicodeToCp1252(cp), byte) << "byte 0x" << std::hex << b;
        all += static_cast<char>(byte);
    }
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, HighRangeFollowsTheStandardTable) {
    const std::pair<unsigned char, char32_t> cases[] = {
        {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x8A, 0x0160}, {0x8D, 0x008D},
        {0x8F, 0x008F}, {0x90, 0x0090}, {0x93, 0x201C}, {0x96, 0x2013}, {0x99, 0x2122},
        {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (auto [byte, cp] : cases)
        EXPECT_EQ(Cp1252ToUnicode(byte), cp) << "byte 0x" << std::hex << int(byte);
}

TEST(Cp1252, EncodesUtf8) {
    EXPECT_EQ(Cp1252ToUtf8("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(Cp1252ToUtf8("\x80 \x99"), "\xE2\x82\xAC \xE2\x84\xA2");
    EXPECT_EQ(Cp1252ToUtf8("\x81"), "\xC2\x81");
    EXPECT_EQ(Cp1252ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Cp1252, DecodesUtf8AndReplacesWhatItCannotHold) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain ASCII", "plain ASCII"},
        {"\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},
        {"\xE2\x80\x9C"
         "q"
         "\xE2\x80\x9D",
         "\x93q\x94"},
        // Characters outside the set.
        {"\xE4\xB8\xAD", "?"},        // a CJK character
        {"\xF0\x9F\x98\x80!", "?!"},  // outside the BMP
        {"\xC2\x80", "?"},            // U+0080: its byte belongs to the euro sign
        {"\xC5\x81", "?"},            // U+0141, a Latin letter the set lacks
        {"\xEF\xBF\xBD", "?"},        // U+FFFD
        // Invalid UTF-8.
        {"a\x80"
         "b",
         "a?b"},             // stray continuation byte
        {"\xC0\xAF", "??"},  // overlong form
        {"\xE2\x82", "?"},   // cut off at the end
        {"\xE2\x82"
         "A",
         "?A"},                        // cut off in the middle
        {"\xED\xA0\x80", "???"},       // surrogate
        {"\xF5\x80\x80\x80", "????"},  // above U+10FFFF
        {"\xFF"
         "x",
         "?x"},
    };
    for (const auto& [utf8, expected] : cases) EXPECT_EQ(Utf8ToCp1252(utf8), expected) << utf8;
}

TEST(Utf8Scan, TellsUtf8WithACharacterOfSeveralBytesFromAnythingElse) {
    const std::pair<std::string, bool> cases[] = {
        {"M\xC3\xBCller \xE2\x80\x93 \xF0\x9F\x98\x80", true},
        {"plain ASCII", false},  // no character of several bytes
        {"", false},
        {"M\xFCller", false},                  // Windows-1252
        {"M\xC3\xBCller M\xFCller", false},    // one stray byte is enough
        {"ok \xC3\xBC then \xE2\x82", false},  // cut at the end
        {"\xC0\xAF", false},                   // overlong
        {"\xED\xA0\x80", false},               // surrogate
    };
    for (const auto& [bytes, isUtf8] : cases) {
        Utf8Scan whole;
        whole.add(bytes);
        EXPECT_EQ(whole.isUtf8(), isUtf8) << bytes;
        // The same bytes in pieces of one byte, so that every sequence is
        // split between two pieces.
        Utf8Scan pieces;
        for (const char c : bytes) pieces.add(std::string(1, c));
        EXPECT_EQ(pieces.isUtf8(), isUtf8) << bytes;
    }
}

}  // namespace
}  // namespace vellumo
