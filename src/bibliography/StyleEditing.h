#pragma once
// The style editor's logic apart from its windows: what the rows and options
// of the editor and of its extra options show of the style in use, and how
// what the user set there goes back into the style. Plain values in and out,
// so that the same code runs with and without windows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "store/FixedText.h"
#include "store/StyleRecord.h"

namespace vellumo {

// The field groups of a style record, in file order.
enum class StyleGroup {
    Author,
    Year,
    Month,
    Title,
    BTitle,
    JTitle,
    Vol,
    Number,
    Pages,
    Publish,
    City,
    Eds
};

// One field row of the editor: the record it edits (the CitationKind, 1 to 3)
// and the group in that record.
struct StyleEditorRow {
    int kind;
    StyleGroup group;
};

// The rows as the editor shows them: the eight journal rows, the five book
// rows, the nine article-in-book rows, each frame top to bottom.
inline constexpr size_t kStyleEditorRowCount = 22;
extern const std::array<StyleEditorRow, kStyleEditorRowCount> kStyleEditorRows;

// What the controls of one row hold, but its text box.
struct StyleRowValues {
    bool include = false;
    std::string place;  // the place box's text
    int italic = 0;     // check-box values, 1 checked, 0 clear
    int bold = 0;
    int underline = 0;
    int paren = 0;
    bool operator==(const StyleRowValues&) const = default;
};

// The editor's check boxes, place boxes and general options.
struct StyleEditorValues {
    bool indent = false;           // "Indent Citations"
    bool indentFirstLine = false;  // "Indent First Line" chosen, else "Indent after First Line"
    bool doubleSpace = false;
    bool firstAuthor = false;  // "Use First Author Field"
    std::array<StyleRowValues, kStyleEditorRowCount> rows;
    bool operator==(const StyleEditorValues&) const = default;
};

// Which text of each row the text boxes show.
enum class StyleTextKind { Punctuation, Prefix };
using StyleEditorTexts = std::array<std::string, kStyleEditorRowCount>;

// The style (and the ShowAuthor1 setting) as the editor shows it.
StyleEditorValues StyleEditorValuesOf(const Style& style, int16_t showAuthor1);
// The editor's values into the style, named name in all three records; the
// groups a kind does not use are left out of its record (but Month of the
// book and article-in-book records, which is kept as it is).
void StoreStyleEditorValues(const StyleEditorValues& values, const FixedText<12>& name,
                            Style& style, int16_t& showAuthor1);

// Every row's punctuation or prefix without surrounding blanks.
StyleEditorTexts StyleEditorTextsOf(const Style& style, StyleTextKind kind);
// The boxes' texts as typed into every row's punctuation or prefix, cut to
// the field's width.
void StoreStyleEditorTexts(const StyleEditorTexts& texts, StyleTextKind kind, Style& style);
// How many characters a row's text box takes: 8 for the journal's Number
// (its prefix is that wide), 6 for the others.
int StyleTextBoxLength(size_t row);

// A place as its one-character box shows it: its digits alone, so that the
// box reads back the same number.
std::string PlaceBoxText(int16_t place);
// The number at the start of a place box's text, leading blanks skipped; 0
// when it does not start with a digit.
int16_t PlaceFromBoxText(const std::string& text);

// ---- extra options (record 1 only)

struct ExtraFieldValues {
    int include = 0, italic = 0, bold = 0, underline = 0, paren = 0;
    bool operator==(const ExtraFieldValues&) const = default;
};
struct MarkerValues {
    int on = 0, italic = 0, bold = 0, underline = 0;
    bool operator==(const MarkerValues&) const = default;
};
enum class ConjunctionChoice { AsTyped, Replace, Remove };
enum class SpacingChoice { AsTyped, NoSpaces, UseSpaces };

struct ExtraOptionValues {
    // KeyWords, Comments, Abstract, Location, Owner, Language.
    std::array<ExtraFieldValues, 6> extras;
    // "@", "*", "^", "#".
    std::array<MarkerValues, 4> markers;
    int expandJournals = 0;
    int removeAuthorPeriods = 0;
    int removeJournalPeriods = 0;
    ConjunctionChoice conjunction = ConjunctionChoice::AsTyped;
    std::string conjText;  // all 6 characters as stored
    SpacingChoice spacing = SpacingChoice::AsTyped;
    bool operator==(const ExtraOptionValues&) const = default;
};

ExtraOptionValues ExtraOptionValuesOf(const StyleRecord& first);
void StoreExtraOptionValues(const ExtraOptionValues& values, StyleRecord& first);

}  // namespace vellumo
