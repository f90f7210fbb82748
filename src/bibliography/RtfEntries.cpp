/*
 * Builds the RTF line of CurrentRecord from the style in use. The three public functions differ
 * only in the kind they hand to FormatRtfEntry, which picks that kind's field list, has a
 * PieceMaker format each field into run.pieces under the place its style gives, then joins the
 * pieces by place, not by building order. Text goes through fixed stages: punctuation while it is
 * still plain, then RtfText, then marked words, names and formatting codes. Escaping any later
 * would turn the added braces and backslashes into visible text.
 */
#include "bibliography/RtfEntries.h"

#include <algorithm>
#include <span>

#include "bibliography/RtfMarkers.h"
#include "program/Program.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

using F = StyleGroup;

// What differs between the kinds: the fields in building order, the last
// position joined, and which fields and extras get their marked words.
struct RtfKind {
    std::span<const StyleGroup> fields;
    // A piece stored at a higher place is left out of the line.
    int lastJoined;
    std::span<const StyleGroup> marked;
    int16_t lastMarkedExtra;  // extras 1 to this one
};

// The returned spans only point at the arrays, so these must stay static; automatic arrays would
// leave the spans dangling.
RtfKind RtfKindOf(CitationKind kind) {
    static constexpr StyleGroup journal[] = {F::Author, F::Year, F::Month,  F::Title,
                                             F::JTitle, F::Vol,  F::Number, F::Pages};
    static constexpr StyleGroup journalMarked[] = {F::Title, F::JTitle};
    static constexpr StyleGroup book[] = {F::Author, F::Year, F::Title, F::Publish, F::City};
    static constexpr StyleGroup bookMarked[] = {F::Title,
                                                F::Publish};  // the author has its own rule
    static constexpr StyleGroup inBook[] = {F::Author, F::Year,   F::Title, F::Publish, F::City,
                                            F::Eds,    F::BTitle, F::Pages, F::Vol};
    static constexpr StyleGroup inBookMarked[] = {F::Title, F::Publish, F::City,
                                                  F::Eds,   F::BTitle,  F::Vol};
    switch (kind) {
        case JournalArticle: return {journal, 8, journalMarked, 3};
        case Book: return {book, 5, bookMarked, 6};
        case ArticleInBook: return {inBook, 9, inBookMarked, 5};
    }
    // Any other kind has no fields and no places to join, so only its extra fields, unmarked, can
    // appear.
    return {{}, 0, {}, 0};
}

// Formats one entry's fields. It holds references to the caller's locals and so must not outlive
// FormatRtfEntry, while names is a copy whose conjunction text is already RTF.
struct PieceMaker {
    BibliographyRun& run;
    CitationKind kind;
    const RtfKind& rtfKind;
    const StyleRecord& options;
    NameOptions names;

    // Punctuation is added before escaping, so a brace or backslash in it is escaped along with
    // the value.
    std::string punctuated(const FieldFormat& format, const std::string& value) const {
        return RtfText(AddFieldPunctuation(run.settings.punctuate, format.Punct.padded(), value));
    }
    std::string marked(const std::string& rtfText) const {
        return ApplyMarkerPasses(options, rtfText, run.settings.halfPoints);
    }

    // A book's author: the field ShowAuthor1 names gets its marked words;
    // Author2 standing in for a blank Author1 does not.
    std::string bookAuthor(const DatabaseRecord& r, const FieldFormat& format) const {
        const bool first = run.settings.showAuthor1;
        std::string text =
            marked(punctuated(format, first ? r.Author1.value() : r.Author2.value()));
        if (first && !r.Author1.isBlank()) return ApplyNameOptions(names, text);
        if (!r.Author2.isBlank())
            return ApplyNameOptions(names, punctuated(format, r.Author2.value()));
        return text;
    }

    // A field that is not usable stores nothing; its place stays unassigned and the join skips it.
    void make(StyleGroup field) {
        Program& p = run.program;
        const DatabaseRecord& r = p.store.CurrentRecord;
        // Kinds count from 1 and the style records from 0, so kind 3 reads CurrentStyle[2].
        const FieldFormat format = FieldFormatFor(p.CurrentStyle[size_t(kind) - 1], field);
        if (!IsUsableField(format, r, field)) return;

        std::string text;
        if (field == F::Author && kind == Book) {
            text = bookAuthor(r, format);
        } else if (field == F::Author) {
            // When ChooseAuthor returns false, text stays empty and the piece is still stored with
            // whatever prefix it has.
            std::string author;
            if (ChooseAuthor(r, run.settings.showAuthor1, author))
                text = ApplyNameOptions(names, punctuated(format, author));
        } else {
            std::string value =
                field == F::JTitle ? JournalTitleValue(run, r) : FieldValue(r, field);
            value = AddFieldPunctuation(run.settings.punctuate, format.Punct.padded(), value);
            // Runs after the punctuation is added, so the call sees that as part of the title, and
            // before RtfText, so it works on plain characters.
            if (field == F::JTitle && options.RemoveJournalPeriods != 0)
                value = RemovePeriodsKeepLast(value);
            text = RtfText(value);
            if (std::find(rtfKind.marked.begin(), rtfKind.marked.end(), field) !=
                rtfKind.marked.end())
                text = marked(text);
            if (field == F::Eds && kind == ArticleInBook) text = ApplyNameOptions(names, text);
        }
        // Trimming removes the joining blank when either side is empty: "vol." and "12" give "vol.
        // 12", no prefix gives "12". It comes before the parentheses so that they sit tight around
        // the text.
        text = RtfText(format.Prefix.value()) + " " + text;
        text = TrimBlanks(text);
        if (format.Paren != 0) text = "(" + text + ")";
        // Each code ends in a blank, which RTF takes as the end of the control word. Without it,
        // \b before Smith would read as one unknown word, \bSmith.
        std::string codes;
        if (format.Underline != 0) codes += "\\ul ";
        if (format.Italic != 0) codes += "\\i ";
        if (format.Bold != 0) codes += "\\b ";
        // Italic and parentheses on 1999 give {\i (1999)}; the braces keep the italics from
        // running into the next piece.
        run.pieces.store(format.Place, "{" + codes + text + "}");
    }
};

std::string FormatRtfEntry(BibliographyRun& run, CitationKind kind) {
    Program& p = run.program;
    const DatabaseRecord& r = p.store.CurrentRecord;
    // General options and extra fields come from the first record whatever the kind; only the
    // field formats are read from the kind's own record.
    const StyleRecord& options = p.CurrentStyle[0];
    const RtfKind rtfKind = RtfKindOf(kind);
    NameOptions names = NameOptionsOf(options);
    // ApplyNameOptions is given text that is already RTF, so its conjunction has to be RTF as
    // well.
    names.conjText = RtfText(names.conjText);
    PieceMaker maker{run, kind, rtfKind, options, names};
    for (StyleGroup field : rtfKind.fields) maker.make(field);

    const std::string& halfPoints = run.settings.halfPoints;
    // This group stays open over the pieces and the extra fields; the last brace added to the line
    // closes it.
    std::string line = "{\\fs" + halfPoints + "\\f0 ";
    for (int place = 1; place <= rtfKind.lastJoined; ++place) {
        if (!run.pieces.assigned(place)) continue;
        line += run.pieces.at(place).PieceText;
        line += ' ';
    }

    const int16_t lastExtra = GetLastExtraField(options);
    if (lastExtra > 0) line += " \\par";
    for (int16_t number = 1; number <= kExtraFieldCount; ++number) {
        const ExtraFieldFormat& format = ExtraFormat(options, number);
        if (format.Include == 0) continue;
        const std::string field = ExtraText(r, number);
        if (field.empty()) continue;
        std::string text = RtfText(field);
        // A journal article stops at extra 3, so marker characters in its later extras stay in the
        // text as typed.
        if (number <= rtfKind.lastMarkedExtra) text = maker.marked(text);
        std::string codes;
        if (format.Italic != 0) codes += "\\i ";
        if (format.Bold != 0) codes += "\\b ";
        if (format.Underline != 0) codes += "\\ul ";
        if (format.Paren != 0) text = "(" + text + ")";
        // The last extra leaves out its own \par because the end of the entry supplies one.
        line += "{" + codes + text + (number == lastExtra ? "}" : " \\par}");
    }
    line += options.DoubleSpace == -1 ? "\\par}" : "\\par\\par}";
    // The pieces belong to the run, not to this entry. Left in place, they would show up in the
    // next entry wherever its record has no usable field.
    run.pieces.erase();
    return line;
}

}  // namespace

std::string FormatJournalArticleRtf(BibliographyRun& run) {
    return FormatRtfEntry(run, JournalArticle);
}
std::string FormatBookRtf(BibliographyRun& run) { return FormatRtfEntry(run, Book); }
std::string FormatArticleInBookRtf(BibliographyRun& run) {
    return FormatRtfEntry(run, ArticleInBook);
}

}  // namespace vellumo
