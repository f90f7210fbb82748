/*
 * Moves a style between its stored records and the plain values that the editing windows show. One
 * table of rows, each naming a kind and a field group, drives the main editor and the prefix and
 * punctuation texts: row i of the values always belongs to row i of the table. A style has one
 * record per kind, while the settings for the whole style are kept in the first. Storing writes
 * on-flags as -1 or as 1 depending on the field; reading mostly treats any nonzero value as on.
 */
#include "bibliography/StyleEditing.h"

#include <limits>

#include "store/TextHelpers.h"

namespace vellumo {

using G = StyleGroup;

// The order is a contract: StyleEditorValues.rows and StyleEditorTexts are indexed by it, so
// moving a row here moves its values as well. Kinds count from 1, and a kind's rows also define
// which groups it uses.
const std::array<StyleEditorRow, kStyleEditorRowCount> kStyleEditorRows{{
    {1, G::Author}, {1, G::Year},   {1, G::Month},   {1, G::Title},   {1, G::JTitle},
    {1, G::Vol},    {1, G::Number}, {1, G::Pages},

    {2, G::Author}, {2, G::Year},   {2, G::Title},   {2, G::Publish}, {2, G::City},

    {3, G::Author}, {3, G::Year},   {3, G::Title},   {3, G::BTitle},  {3, G::Pages},
    {3, G::Vol},    {3, G::Eds},    {3, G::Publish}, {3, G::City},
}};

namespace {

// A new StyleGroup has to be added here and in VisitGroup; left out here, its Include would not be
// cleared for kinds that do not use it.
constexpr StyleGroup kAllGroups[] = {G::Author, G::Year,    G::Month, G::Title,
                                     G::BTitle, G::JTitle,  G::Vol,   G::Number,
                                     G::Pages,  G::Publish, G::City,  G::Eds};

// Calls f with the record's group (a StyleFieldFormat, or the wider
// NumberFieldFormat).
template <class Record, class F>
void VisitGroup(Record& r, StyleGroup g, F&& f) {
    // f has to accept more than one type, which is why callers pass lambdas with an auto
    // parameter: Number is wider than the other groups.
    switch (g) {
        case G::Author: f(r.Author); break;
        case G::Year: f(r.Year); break;
        case G::Month: f(r.Month); break;
        case G::Title: f(r.Title); break;
        case G::BTitle: f(r.BTitle); break;
        case G::JTitle: f(r.JTitle); break;
        case G::Vol: f(r.Vol); break;
        case G::Number: f(r.Number); break;
        case G::Pages: f(r.Pages); break;
        case G::Publish: f(r.Publish); break;
        case G::City: f(r.City); break;
        case G::Eds: f(r.Eds); break;
    }
}

bool KindUsesGroup(int kind, StyleGroup g) {
    for (const StyleEditorRow& row : kStyleEditorRows)
        if (row.kind == kind && row.group == g) return true;
    return false;
}

// -1 is the stored form of true for the fields written through this; those written through
// CheckValue hold 1 instead. Swapping the two changes what is stored, and code that compares with
// -1 would notice.
int16_t Flag(bool on) { return on ? int16_t(-1) : int16_t(0); }
int16_t CheckValue(int value) { return value != 0 ? int16_t(1) : int16_t(0); }
int CheckOf(int16_t stored) { return stored != 0 ? 1 : 0; }

template <class Extra>
ExtraFieldValues ExtraOf(const Extra& e) {
    // Filled by position, so the order must follow the members of ExtraFieldValues.
    return {CheckOf(e.Include), CheckOf(e.Italic), CheckOf(e.Bold), CheckOf(e.Underline),
            CheckOf(e.Paren)};
}

void StoreExtra(const ExtraFieldValues& v, ExtraFieldFormat& e) {
    e.Include = CheckValue(v.include);
    e.Italic = CheckValue(v.italic);
    e.Bold = CheckValue(v.bold);
    e.Underline = CheckValue(v.underline);
    e.Paren = CheckValue(v.paren);
}

MarkerValues MarkerOf(const MarkerFormat& m) {
    // By position again, with Italic before Bold.
    return {CheckOf(m.On), CheckOf(m.Italic), CheckOf(m.Bold), CheckOf(m.Underline)};
}

void StoreMarker(const MarkerValues& v, MarkerFormat& m) {
    m.On = CheckValue(v.on);
    m.Bold = CheckValue(v.bold);
    m.Italic = CheckValue(v.italic);
    m.Underline = CheckValue(v.underline);
}

}  // namespace

StyleEditorValues StyleEditorValuesOf(const Style& style, int16_t showAuthor1) {
    StyleEditorValues v;
    const StyleRecord& first = style[0];
    v.indent = first.Indent != 0;
    v.indentFirstLine = first.IndentFirstLine != 0;
    v.doubleSpace = first.DoubleSpace != 0;
    v.firstAuthor = showAuthor1 != 0;
    for (size_t i = 0; i < kStyleEditorRowCount; ++i) {
        const StyleEditorRow& row = kStyleEditorRows[i];
        StyleRowValues& r = v.rows[i];
        // The group is found twice over: the kind picks the record, less 1 for the index, and the
        // group picks the field in it.
        VisitGroup(style[size_t(row.kind - 1)], row.group, [&](const auto& g) {
            r.include = g.Include != 0;
            r.place = PlaceBoxText(g.Place);
            // As stored: these fields hold only 0 or 1.
            r.italic = g.Italic;
            r.bold = g.Bold;
            r.underline = g.Underline;
            r.paren = g.Paren;
        });
    }
    return v;
}

void StoreStyleEditorValues(const StyleEditorValues& v, const FixedText<12>& name, Style& style,
                            int16_t& showAuthor1) {
    // The records of one style carry the same name, so a rename has to reach each of them.
    for (StyleRecord& r : style) r.Name = name;
    StyleRecord& first = style[0];
    first.Indent = Flag(v.indent);
    first.IndentFirstLine = Flag(v.indentFirstLine);
    first.DoubleSpace = Flag(v.doubleSpace);
    showAuthor1 = Flag(v.firstAuthor);
    for (size_t i = 0; i < kStyleEditorRowCount; ++i) {
        const StyleEditorRow& row = kStyleEditorRows[i];
        const StyleRowValues& r = v.rows[i];
        VisitGroup(style[size_t(row.kind - 1)], row.group, [&](auto& g) {
            g.Include = Flag(r.include);
            g.Place = PlaceFromBoxText(r.place);
            g.Italic = CheckValue(r.italic);
            g.Bold = CheckValue(r.bold);
            g.Underline = CheckValue(r.underline);
            g.Paren = CheckValue(r.paren);
        });
    }
    for (int kind = 1; kind <= 3; ++kind) {
        for (StyleGroup g : kAllGroups) {
            // Groups without a row cannot be switched off in the editor, so their Include is
            // cleared here; BTitle of a journal article is one. Month in kinds 2 and 3 is the
            // exception and keeps its stored value.
            if (KindUsesGroup(kind, g) || (g == G::Month && kind != 1)) continue;
            VisitGroup(style[size_t(kind - 1)], g, [](auto& group) { group.Include = 0; });
        }
    }
}

StyleEditorTexts StyleEditorTextsOf(const Style& style, StyleTextKind kind) {
    StyleEditorTexts texts;
    for (size_t i = 0; i < kStyleEditorRowCount; ++i) {
        const StyleEditorRow& row = kStyleEditorRows[i];
        VisitGroup(style[size_t(row.kind - 1)], row.group, [&](const auto& g) {
            // Only this choice differs between the prefix and the punctuation window; both share
            // the row order.
            texts[i] = kind == StyleTextKind::Prefix ? g.Prefix.value() : g.Punct.value();
        });
    }
    return texts;
}

void StoreStyleEditorTexts(const StyleEditorTexts& texts, StyleTextKind kind, Style& style) {
    for (size_t i = 0; i < kStyleEditorRowCount; ++i) {
        const StyleEditorRow& row = kStyleEditorRows[i];
        // Changes the chosen text alone; the other text and the flags of the group stay as they
        // are.
        VisitGroup(style[size_t(row.kind - 1)], row.group, [&](auto& g) {
            if (kind == StyleTextKind::Prefix)
                g.Prefix.set(texts[i]);
            else
                g.Punct.set(texts[i]);
        });
    }
}

int StyleTextBoxLength(size_t row) {
    // Number has a prefix of its own width, so its box needs its own limit. row must be below
    // kStyleEditorRowCount, as it is not checked.
    return kStyleEditorRows[row].group == G::Number
               ? int(decltype(NumberFieldFormat::Prefix)::width)
               : int(decltype(StyleFieldFormat::Prefix)::width);
}

std::string PlaceBoxText(int16_t place) { return DigitsText(place); }

// Reads leading digits after blanks and stops at the first other character: " 12a" gives 12, while
// an empty text or "-3" gives 0.
int16_t PlaceFromBoxText(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    int value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so value cannot overflow an int: "40000" reaches 4000, then
        // 40000, and returns 32767.
        if (value > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    }
    return int16_t(value);
}

ExtraOptionValues ExtraOptionValuesOf(const StyleRecord& r) {
    ExtraOptionValues v;
    // The order of extras and markers must match the pointer arrays in StoreExtraOptionValues, or
    // settings would move to another field on saving.
    v.extras = {ExtraOf(r.KeyWords), ExtraOf(r.Comments), ExtraOf(r.Abstract),
                ExtraOf(r.Location), ExtraOf(r.Owner),    ExtraOf(r.Language)};
    v.markers = {MarkerOf(r.At), MarkerOf(r.Star), MarkerOf(r.Caret), MarkerOf(r.Pound)};
    v.expandJournals = CheckOf(r.ExpandJournals);
    v.removeAuthorPeriods = CheckOf(r.RemoveAuthorPeriods);
    v.removeJournalPeriods = CheckOf(r.RemoveJournalPeriods);
    // Taken at full stored width, so blanks at the end of the conjunction text are kept.
    v.conjText = r.ConjText.padded();
    // Three stored flags become one choice. AsTyped wins over Replace if both are set, and with
    // neither set the choice is Remove, whatever ConjRemove holds.
    if (r.ConjAsTyped != 0)
        v.conjunction = ConjunctionChoice::AsTyped;
    else if (r.ConjReplace != 0)
        v.conjunction = ConjunctionChoice::Replace;
    else
        v.conjunction = ConjunctionChoice::Remove;
    // Resolved the same way: UseSpaces is not read, it is what remains when the other two flags
    // are off.
    if (r.SpacingAsTyped != 0)
        v.spacing = SpacingChoice::AsTyped;
    else if (r.NoSpaces != 0)
        v.spacing = SpacingChoice::NoSpaces;
    else
        v.spacing = SpacingChoice::UseSpaces;
    return v;
}

void StoreExtraOptionValues(const ExtraOptionValues& v, StyleRecord& r) {
    ExtraFieldFormat* extras[] = {&r.KeyWords, &r.Comments, &r.Abstract,
                                  &r.Location, &r.Owner,    &r.Language};
    for (size_t i = 0; i < v.extras.size(); ++i) StoreExtra(v.extras[i], *extras[i]);
    r.ExpandJournals = CheckValue(v.expandJournals);
    r.RemoveAuthorPeriods = CheckValue(v.removeAuthorPeriods);
    MarkerFormat* markers[] = {&r.At, &r.Star, &r.Caret, &r.Pound};
    for (size_t i = 0; i < v.markers.size(); ++i) StoreMarker(v.markers[i], *markers[i]);
    // One choice is spread over three flags, so exactly one of them ends up as -1 and any
    // contradictory set read earlier is put right on saving. The spacing flags below follow the
    // same pattern.
    r.ConjAsTyped = Flag(v.conjunction == ConjunctionChoice::AsTyped);
    r.ConjReplace = Flag(v.conjunction == ConjunctionChoice::Replace);
    r.ConjText = v.conjText;
    r.ConjRemove = Flag(v.conjunction == ConjunctionChoice::Remove);
    r.SpacingAsTyped = Flag(v.spacing == SpacingChoice::AsTyped);
    r.NoSpaces = Flag(v.spacing == SpacingChoice::NoSpaces);
    r.UseSpaces = Flag(v.spacing == SpacingChoice::UseSpaces);
    r.RemoveJournalPeriods = CheckValue(v.removeJournalPeriods);
}

}  // namespace vellumo
