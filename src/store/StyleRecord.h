#pragma once
// The style record: how an entry of one citation kind is built, plus the
// options shared by every kind (read from the first record only). A style file
// holds three of them, one per CitationKind, 424 bytes each, little-endian.

#include <array>
#include <cstdint>
#include <string>

#include "store/DatabaseRecord.h"
#include "store/FixedText.h"

namespace vellumo {

inline constexpr int32_t kStyleRecordLength = 424;
inline constexpr int32_t kStyleRecordCount = 3;
inline constexpr int32_t kStyleFileLength = kStyleRecordLength * kStyleRecordCount;

// One bibliographic field's format. The Number group's prefix is 8 wide, the
// others' 6, so the width is part of the type: a longer text is cut on set.
template <size_t PrefixWidth>
struct BasicStyleFieldFormat {
    int16_t Include = 0;  // nonzero: the field is part of the entry
    int16_t Place = 0;    // position in the entry, 0 none
    int16_t Italic = 0;
    int16_t Bold = 0;
    int16_t Underline = 0;
    int16_t Paren = 0;
    FixedText<6> Punct;
    FixedText<PrefixWidth> Prefix;
    bool operator==(const BasicStyleFieldFormat&) const = default;
};
using StyleFieldFormat = BasicStyleFieldFormat<6>;
using NumberFieldFormat = BasicStyleFieldFormat<8>;

struct ExtraFieldFormat {
    int16_t Include = 0;
    int16_t Italic = 0;
    int16_t Bold = 0;
    int16_t Underline = 0;
    int16_t Paren = 0;
    bool operator==(const ExtraFieldFormat&) const = default;
};

// Bold before Italic here, as on disk.
struct MarkerFormat {
    int16_t On = 0;
    int16_t Bold = 0;
    int16_t Italic = 0;
    int16_t Underline = 0;
    bool operator==(const MarkerFormat&) const = default;
};

// A default-made record is the cleared one: numbers 0, texts blank.
struct StyleRecord {
    FixedText<12> Name;
    int16_t Indent = 0;           // -1 / 0 only: text entries combine it bitwise
    int16_t IndentFirstLine = 0;  // -1 / 0 only, as Indent
    int16_t DoubleSpace = 0;

    StyleFieldFormat Author;
    StyleFieldFormat Year;
    StyleFieldFormat Month;
    StyleFieldFormat Title;
    StyleFieldFormat BTitle;
    StyleFieldFormat JTitle;
    StyleFieldFormat Vol;
    NumberFieldFormat Number;
    StyleFieldFormat Pages;
    StyleFieldFormat Publish;
    StyleFieldFormat City;
    StyleFieldFormat Eds;

    ExtraFieldFormat KeyWords;
    ExtraFieldFormat Comments;
    ExtraFieldFormat Abstract;
    ExtraFieldFormat Location;
    ExtraFieldFormat Owner;
    ExtraFieldFormat Language;

    int16_t ExpandJournals = 0;
    int16_t RemoveAuthorPeriods = 0;

    MarkerFormat At;     // "@"
    MarkerFormat Star;   // "*"
    MarkerFormat Caret;  // "^"
    MarkerFormat Pound;  // "#"

    int16_t ConjAsTyped = 0;
    int16_t ConjReplace = 0;
    FixedText<6> ConjText;
    int16_t UseSpaces = 0;
    int16_t SpacingAsTyped = 0;
    int16_t NoSpaces = 0;
    int16_t ConjRemove = 0;
    int16_t RemoveJournalPeriods = 0;

    bool operator==(const StyleRecord&) const = default;
};

// The style in use: element CitationKind - 1 is the record of that kind.
using Style = std::array<StyleRecord, 3>;

// Exactly kStyleRecordLength bytes.
std::string EncodeStyleRecord(const StyleRecord& record);
// Bytes missing at the end read as blanks in texts and 0 in numbers.
StyleRecord DecodeStyleRecord(const std::string& bytes);

// Clears the style and puts the built-in style "Default" into it.
void SetBuiltinStyle(Style& style);

}  // namespace vellumo
