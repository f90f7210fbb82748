#include "platform/Cp1252.h"

#include <array>

namespace vellumo {

namespace {

// 0x80..0x9F; the rest of the set is Latin-1 and maps to itself. The five
// unassigned bytes map to the C1 control of their own value so they survive
// a round trip through Unicode.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Precomputed UTF-8 form of every byte: conversion of paths and widget texts
// is frequent enough that re-encoding each character is wasteful.
const std::array<std::string, 256>& Utf8Forms() {
    static const std::array<std::string, 256> forms = [] {
        std::array<std::string, 256> f;
        for (size_t b = 0; b < 256; ++b)
            AppendUtf8(f[b], Cp1252ToUnicode(static_cast<unsigned char>(b)));
        return f;
    }();
    return forms;
}

enum class Sequence { Whole, Broken, Cut };

// The UTF-8 sequence that starts at text[at], a byte of 0x80 or more. Whole:
// cp is its code point and length its bytes. Broken: length is the bytes
// before the one that broke it (at least the first). Cut: the text ends
// inside it, after length bytes.
Sequence ReadSequence(std::string_view text, size_t at, char32_t& cp, size_t& length) {
    auto byteAt = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byteAt(at);
    // Sequence length and the allowed range of the second byte, which rules
    // out overlong forms, surrogates and values above U+10FFFF.
    size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4;
        cp = lead & 0x07;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        length = 1;
        return Sequence::Broken;
    }
    for (size_t j = 1; j < len; ++j) {
        if (at + j >= text.size()) {
            length = j;
            return Sequence::Cut;
        }
        const unsigned char c = byteAt(at + j);
        if (c < (j == 1 ? lo : 0x80) || c > (j == 1 ? hi : 0xBF)) {
            length = j;
            return Sequence::Broken;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    length = len;
    return Sequence::Whole;
}

}  // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
    return byte;
}

unsigned char UnicodeToCp1252(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
    return '?';
}

std::string Cp1252ToUtf8(const std::string& text) {
    const auto& forms = Utf8Forms();
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80)
            out += static_cast<char>(c);
        else
            out += forms[c];
    }
    return out;
}

std::string Utf8ToCp1252(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        // A broken or cut sequence becomes one '?' for the bytes that were
        // valid so far; the byte that broke it starts afresh.
        char32_t cp = 0;
        size_t length = 0;
        const bool whole = ReadSequence(text, i, cp, length) == Sequence::Whole;
        out += whole ? static_cast<char>(UnicodeToCp1252(cp)) : '?';
        i += length;
    }
    return out;
}

void Utf8Scan::add(std::string_view bytes) {
    if (broken_) return;
    size_t i = 0;
    if (!pending_.empty()) {
        // The sequence begun at the end of the last piece ends in this one.
        const size_t had = pending_.size();
        pending_.append(bytes.substr(0, 4 - had));
        char32_t cp = 0;
        size_t length = 0;
        switch (ReadSequence(pending_, 0, cp, length)) {
            case Sequence::Whole:
                multiByte_ = true;
                i = length - had;
                pending_.clear();
                break;
            case Sequence::Broken: broken_ = true; return;
            case Sequence::Cut: return;
        }
    }
    while (i < bytes.size()) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t cp = 0;
        size_t length = 0;
        switch (ReadSequence(bytes, i, cp, length)) {
            case Sequence::Whole:
                multiByte_ = true;
                i += length;
                break;
            case Sequence::Broken: broken_ = true; return;
            case Sequence::Cut: pending_.assign(bytes.substr(i)); return;
        }
    }
}

}  // namespace vellumo
