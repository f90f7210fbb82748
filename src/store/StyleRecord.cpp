/*
 * Converts a style record to and from its fixed 424-byte form and fills in the built-in style.
 * Encoding and decoding both walk the record through one visitor, which pairs a byte offset with
 * each member and leaves the direction to the two callbacks it is given. An offset changed there
 * therefore moves the member for reading and writing alike, and existing style files stop
 * matching.
 */
#include "store/StyleRecord.h"

namespace vellumo {

// One visitor for both directions, so the offsets exist once.
template <class Rec, class Int16, class Text>
static void VisitStyleRecord(Rec& r, Int16 i16, Text text) {
    // A group takes 24 bytes: six numbers, then Punct at 12 and Prefix at 18. Author at 18 thus
    // ends where Year begins, at 42.
    auto field = [&](size_t o, auto& g) {
        i16(o, g.Include);
        i16(o + 2, g.Place);
        i16(o + 4, g.Italic);
        i16(o + 6, g.Bold);
        i16(o + 8, g.Underline);
        i16(o + 10, g.Paren);
        text(o + 12, g.Punct);
        text(o + 18, g.Prefix);
    };
    auto extra = [&](size_t o, auto& x) {
        i16(o, x.Include);
        i16(o + 2, x.Italic);
        i16(o + 4, x.Bold);
        i16(o + 6, x.Underline);
        i16(o + 8, x.Paren);
    };
    // Bold precedes Italic here, the reverse of the two groups above, so the order must not be
    // evened out.
    auto marker = [&](size_t o, auto& m) {
        i16(o, m.On);
        i16(o + 2, m.Bold);
        i16(o + 4, m.Italic);
        i16(o + 6, m.Underline);
    };

    text(0, r.Name);
    i16(12, r.Indent);
    i16(14, r.IndentFirstLine);
    i16(16, r.DoubleSpace);

    field(18, r.Author);
    field(42, r.Year);
    field(66, r.Month);
    field(90, r.Title);
    field(114, r.BTitle);
    field(138, r.JTitle);
    field(162, r.Vol);
    field(186, r.Number);  // 26 bytes: its prefix is 8 wide
    field(212, r.Pages);
    field(236, r.Publish);
    field(260, r.City);
    field(284, r.Eds);

    extra(308, r.KeyWords);
    extra(318, r.Comments);
    extra(328, r.Abstract);
    extra(338, r.Location);
    extra(348, r.Owner);
    extra(358, r.Language);

    i16(368, r.ExpandJournals);
    i16(370, r.RemoveAuthorPeriods);

    marker(372, r.At);
    marker(380, r.Star);
    marker(388, r.Caret);
    marker(396, r.Pound);

    i16(404, r.ConjAsTyped);
    i16(406, r.ConjReplace);
    text(408, r.ConjText);
    i16(414, r.UseSpaces);
    i16(416, r.SpacingAsTyped);
    i16(418, r.NoSpaces);
    i16(420, r.ConjRemove);
    // The last number fills bytes 422 and 423, ending the record exactly at kStyleRecordLength.
    i16(422, r.RemoveJournalPeriods);
}

std::string EncodeStyleRecord(const StyleRecord& record) {
    std::string out(kStyleRecordLength, '\0');
    // The record is const here, so the visitor's generic parameters bind to const members and the
    // callbacks take values; decoding needs references to assign through.
    VisitStyleRecord(
        record, [&](size_t o, int16_t v) { PutInt16(out, o, v); },
        [&](size_t o, const auto& f) { PutText(out, o, f); });
    return out;
}

StyleRecord DecodeStyleRecord(const std::string& bytes) {
    StyleRecord r;
    VisitStyleRecord(
        r, [&](size_t o, int16_t& v) { v = GetInt16(bytes, o); },
        [&](size_t o, auto& f) { GetText(bytes, o, f); });
    return r;
}

namespace {

// Templated on the prefix width so that Number, with its wider prefix, can be set too. Italic,
// Bold and Underline are not touched and keep what the record already holds.
template <size_t W>
void SetField(BasicStyleFieldFormat<W>& g, int16_t include, int16_t place, int16_t paren,
              const char* punct, const char* prefix) {
    g.Include = include;
    g.Place = place;
    g.Paren = paren;
    g.Punct = punct;
    g.Prefix = prefix;
}

}  // namespace

void SetBuiltinStyle(Style& style) {
    // Clearing all three records first matters, because fields not set below must end up with
    // Include 0 and Place 0.
    style.fill(StyleRecord{});
    for (StyleRecord& r : style) r.Name = "Default";

    // Journal Article; this record also carries the options of every kind.
    StyleRecord& j = style[JournalArticle - 1];
    // Must be -1 rather than 1, since this flag is combined bitwise; Include only has to be
    // nonzero.
    j.Indent = -1;
    j.IndentFirstLine = 0;  // hanging indent
    j.DoubleSpace = 0;
    SetField(j.Author, 1, 1, 0, ".", "");
    SetField(j.Year, 1, 2, 1, "", "");
    // Month is left out of the entry but still holds place 3, between Year and Title.
    SetField(j.Month, 0, 3, 0, "", "");
    SetField(j.Title, 1, 4, 0, ".", "");
    SetField(j.JTitle, 1, 5, 0, ".", "");
    SetField(j.Vol, 1, 6, 0, ": ", "");
    SetField(j.Number, 1, 7, 0, "", "num.");
    SetField(j.Pages, 1, 8, 0, ".", "");
    j.ConjAsTyped = -1;
    j.ConjReplace = 0;
    j.ConjRemove = 0;
    j.ConjText = "&";
    j.SpacingAsTyped = -1;
    j.UseSpaces = 0;
    j.NoSpaces = 0;

    StyleRecord& b = style[Book - 1];
    SetField(b.Author, 1, 1, 0, ".", "");
    SetField(b.Year, 1, 2, 1, "", "");
    SetField(b.Title, 1, 3, 0, ".", "");
    SetField(b.Publish, 1, 4, 0, ",", "");
    SetField(b.City, 1, 5, 0, ".", "");

    StyleRecord& a = style[ArticleInBook - 1];
    SetField(a.Author, 1, 1, 0, ".", "");
    SetField(a.Year, 1, 2, 1, "", "");
    SetField(a.Title, 1, 3, 0, ".", "");
    SetField(a.Pages, 1, 4, 0, "", "pp.");
    SetField(a.BTitle, 1, 5, 0, ".", "In: ");
    SetField(a.Vol, 1, 6, 0, "", "vol.");
    SetField(a.Eds, 1, 7, 1, ", eds.", "");
    SetField(a.Publish, 1, 8, 0, ", ", "");
    SetField(a.City, 1, 9, 0, ".", "");
}

}  // namespace vellumo
