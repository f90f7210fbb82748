#pragma once
// The text procedures a bibliography entry is built with: the pieces of an
// entry by position, the field punctuation, the name options for authors
// and editors, marker stripping and the small helpers of the sort key.
// Plain functions of their arguments: none writes a file or a record.

#include <array>
#include <cstdint>
#include <string>

#include "store/StyleRecord.h"

namespace vellumo {

// Punctuate: 1 always, 2 when needed, 3 never; any other value counts as 2.
enum class PunctuationRule : int16_t { AlwaysAdd = 1, AddWhenNeeded = 2, NeverAdd = 3 };
PunctuationRule PunctuationRuleOf(double punctuate);

// One field's format, whatever the width of its prefix: held in the widest
// group, the Number group's (a shorter prefix takes blanks after it).
using FieldFormat = NumberFieldFormat;
template <size_t N>
FieldFormat FormatOf(const BasicStyleFieldFormat<N>& g) {
    FieldFormat f;
    f.Include = g.Include;
    f.Place = g.Place;
    f.Italic = g.Italic;
    f.Bold = g.Bold;
    f.Underline = g.Underline;
    f.Paren = g.Paren;
    f.Punct = g.Punct;
    f.Prefix = g.Prefix.padded();
    return f;
}

struct BibPiece {
    int16_t BreakPos = 0;  // where the text entries broke the piece; 0 none
    std::string PieceText;
    bool assigned = false;
};

// The pieces of the entry being built, by position 0 to 10; position 0 (no
// place) is stored but never written.
class BibPieces {
public:
    static constexpr int kLastPosition = 10;
    // Stores the trimmed text at place; a place outside 0 to 10 keeps nothing,
    // so such a field is built and never written.
    void store(int place, const std::string& text);
    bool assigned(int place) const;
    BibPiece& at(int place) { return pieces_[size_t(place)]; }
    const BibPiece& at(int place) const { return pieces_[size_t(place)]; }
    void erase();

private:
    std::array<BibPiece, kLastPosition + 1> pieces_;
};

// The value followed by the punctuation by the rule, both trimmed. When
// needed: only when the value does not already end with it (and is not
// empty).
std::string AddFieldPunctuation(PunctuationRule rule, const std::string& punct,
                                const std::string& value);

// The name options of the first style record. conjText is put in place of
// "and" by ConjReplace, already trimmed (callers writing RTF escape it).
struct NameOptions {
    int16_t RemoveAuthorPeriods = 0;
    int16_t SpacingAsTyped = 0;
    int16_t UseSpaces = 0;
    int16_t NoSpaces = 0;
    int16_t ConjReplace = 0;
    int16_t ConjRemove = 0;
    std::string conjText;
};
NameOptions NameOptionsOf(const StyleRecord& options);

// Spacing and periods, then the conjunction.
std::string ApplyNameOptions(const NameOptions& options, const std::string& text);

// The five spacing procedures work on the trimmed text and keep its last
// character as it is, so a final period always survives.
std::string RemovePeriodsKeepLast(const std::string& text);
std::string ReplacePeriodsWithSpaces(const std::string& text);
std::string RemovePeriodsAndSpaces(const std::string& text);
std::string AddSpaceAfterPeriods(const std::string& text);
std::string RemoveSpacesAfterPeriods(const std::string& text);

// 0-based position of the first " and " (letter case ignored); npos when none.
size_t FindAndConjunction(const std::string& text);
// The first " and " becomes " <conjText> ".
std::string ReplaceAndConjunction(const std::string& text, const std::string& conjText);
// The first " and " goes, with a comma left in its place when andWithComma.
std::string RemoveAndConjunction(const std::string& text, bool andWithComma);

// Text output: the characters of the markers that are on in options removed.
std::string StripMarkers(const StyleRecord& options, const std::string& text);
// The trimmed text without every marker character c.
std::string StripMarkerCharacter(const std::string& text, char c);
std::string StripPeriodsAndCommas(const std::string& text);

// The last extra field included in options: 6 Language, 5 Owner, 4 Location,
// 3 Abstract, 2 Comments, 1 KeyWords, 0 none.
int16_t GetLastExtraField(const StyleRecord& options);

}  // namespace vellumo
