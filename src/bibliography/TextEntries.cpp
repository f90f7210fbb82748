/*
 * Builds the plain-text bibliography entry of the current record for the three kinds of citation.
 * FormatTextEntry has MakeTextPiece turn the fields into pieces stored by place; WrapTextPiece
 * then breaks them in place order, handing on the room left in the line, and the pieces and extra
 * fields are joined. Field formats come from the style record of the kind, general options from
 * the first style record. The pieces belong to the run, so they are erased once an entry is done.
 */
#include "bibliography/TextEntries.h"

#include <span>

#include "program/Program.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

int64_t Length(const std::string& s) { return int64_t(s.size()); }

LineBreaking LineBreakingOf(const StyleRecord& options, const BibSettings& settings) {
    LineBreaking b;
    b.MaxLength = settings.maxLength;
    // An empty BreakText is what tells WrapTextPiece not to break lines.
    if (!settings.crlf) return b;
    const bool hanging = options.Indent != 0 && options.IndentFirstLine != -1;
    // Double spacing adds a second line end: with a hanging indent the break is two line ends and
    // a tab, 5 characters.
    if (options.DoubleSpace != 0) b.BreakText = "\r\n";
    b.BreakText += "\r\n";
    if (hanging) {
        b.BreakText += '\t';
        b.HangingTabWidth = 9;
    }
    return b;
}

void MakeTextPiece(BibliographyRun& run, CitationKind kind, StyleGroup field) {
    Program& p = run.program;
    const DatabaseRecord& r = p.store.CurrentRecord;
    const StyleRecord& options = p.CurrentStyle[0];
    // Kinds count from 1, the style's records from 0.
    const FieldFormat format = FieldFormatFor(p.CurrentStyle[size_t(kind) - 1], field);
    if (!IsUsableField(format, r, field)) return;
    const PunctuationRule rule = run.settings.punctuate;

    std::string text;
    if (field == StyleGroup::Author) {
        std::string author;
        if (ChooseAuthor(r, run.settings.showAuthor1, author))
            text = ApplyNameOptions(NameOptionsOf(options),
                                    AddFieldPunctuation(rule, format.Punct.padded(), author));
    } else {
        const std::string value =
            field == StyleGroup::JTitle ? JournalTitleValue(run, r) : FieldValue(r, field);
        // Punctuation goes on before the name, marker and period options, so these work on the
        // punctuated text.
        text = AddFieldPunctuation(rule, format.Punct.padded(), value);
        if (field == StyleGroup::Eds && kind == ArticleInBook)
            text = ApplyNameOptions(NameOptionsOf(options), text);
        else if (field == StyleGroup::Title ||
                 (field == StyleGroup::BTitle && kind == ArticleInBook))
            text = StripMarkers(options, text);
        else if (field == StyleGroup::JTitle && options.RemoveJournalPeriods != 0)
            text = RemovePeriodsKeepLast(text);
    }
    // The blank is added even after an empty prefix. It is trimmed off later, but WrapTextPiece
    // still counts it when there are no parentheses.
    text = format.Prefix.value() + " " + text;
    // The parentheses enclose the prefix and punctuation too, as both are already in the text.
    if (format.Paren != 0) text = "(" + TrimBlanks(text) + ")";
    run.pieces.store(format.Place, text);
}

// The fields of each kind, in building order: a later field of the same
// place replaces an earlier one.
std::span<const StyleGroup> TextFields(CitationKind kind) {
    using F = StyleGroup;
    static constexpr StyleGroup journal[] = {F::Author, F::Year, F::Month,  F::Title,
                                             F::JTitle, F::Vol,  F::Number, F::Pages};
    static constexpr StyleGroup book[] = {F::Author, F::Year, F::Title, F::Publish, F::City};
    static constexpr StyleGroup inBook[] = {F::Author, F::Year,   F::Title, F::Publish, F::City,
                                            F::Eds,    F::BTitle, F::Vol,   F::Pages};
    switch (kind) {
        case JournalArticle: return journal;
        case Book: return book;
        case ArticleInBook: return inBook;
    }
    // Any other kind has no fields, so no piece is made.
    return {};
}

std::string FormatTextEntry(BibliographyRun& run, CitationKind kind) {
    Program& p = run.program;
    const DatabaseRecord& r = p.store.CurrentRecord;
    const StyleRecord& options = p.CurrentStyle[0];
    const LineBreaking breaking = LineBreakingOf(options, run.settings);
    int64_t lineRoom = breaking.MaxLength;

    // All pieces are built before any is wrapped: a piece that a later field replaces must not use
    // up room in the line.
    for (StyleGroup field : TextFields(kind)) MakeTextPiece(run, kind, field);
    for (int place = 1; place <= BibPieces::kLastPosition; ++place) {
        if (!run.pieces.assigned(place)) continue;
        BibPiece& piece = run.pieces.at(place);
        piece.PieceText = WrapTextPiece(piece.PieceText, lineRoom, breaking, &piece.BreakPos);
    }

    const int16_t crlfFlag = run.settings.crlf ? -1 : 0;
    // The flags are combined bit by bit, and -1 has all bits set. With Indent and IndentFirstLine
    // both -1 and line breaks off, a journal entry still gets its tab, while the other kinds get
    // -1 & -1 & 0 = 0 and none.
    const bool firstLineTab = kind == JournalArticle
                                  ? (options.Indent & options.IndentFirstLine) != 0
                                  : (options.Indent & options.IndentFirstLine & crlfFlag) != 0;
    std::string entry = firstLineTab ? "\t" : "";
    for (int place = 1; place <= BibPieces::kLastPosition; ++place) {
        if (!run.pieces.assigned(place)) continue;
        entry += TrimBlanks(run.pieces.at(place).PieceText);
        entry += ' ';
    }

    const int16_t lastExtra = GetLastExtraField(options);
    const std::string& breakText = breaking.BreakText;
    if (lastExtra > 0) entry += breakText;
    // Without line breaks the extras are kept apart by a blank.
    const std::string separator = breakText.empty() ? " " : breakText;
    std::string extrasText;
    for (int16_t number = 1; number <= kExtraFieldCount; ++number) {
        const ExtraFieldFormat& format = ExtraFormat(options, number);
        if (format.Include == 0) continue;
        const std::string field = ExtraText(r, number);
        if (field.empty()) continue;
        std::string text = format.Paren != 0 ? "(" + field + ")" : field;
        // Only the first two extras are wrapped, each with a full line's room, whatever the entry
        // has used.
        if (number <= 2) {
            lineRoom = breaking.MaxLength;
            text = WrapTextPiece(text, lineRoom, breaking);
        }
        extrasText += text;
        if (number != lastExtra) extrasText += separator;
    }

    std::string line = TrimBlanks(entry);
    extrasText = TrimBlanks(extrasText);
    // Trimming took off the blank between entry and extras, so one is put back when no line break
    // parts them.
    if (breakText.empty() && !line.empty() && !extrasText.empty()) line += ' ';
    line += extrasText;
    // Without this, places filled here would still count as assigned in the next entry.
    run.pieces.erase();
    return line;
}

}  // namespace

// On entry r is the room left in the current line, on return the room for the next piece. It can
// fall below zero, and then the next piece fails the fit test. breakPos is written only when a
// break is sought.
std::string WrapTextPiece(const std::string& t, int64_t& r, const LineBreaking& breaking,
                          int16_t* breakPos) {
    const int64_t length = Length(t);
    if (r >= length) {
        r -= length;
        return t;
    }
    const std::string& B = breaking.BreakText;
    if (B.empty()) return t;  // nothing is broken, and no blank lost
    const int64_t M = breaking.MaxLength;
    const int64_t w = breaking.HangingTabWidth;
    const int bp = FindLastSpaceBefore(double(r), t);
    if (breakPos) *breakPos = int16_t(bp);
    // No space to break at: the whole piece moves to the next line.
    if (bp == 0) {
        r = M - (Length(B) + length) - w;
        return B + t;
    }
    const size_t cut = size_t(bp);
    // The tail is too long for one line and is broken once more. What remains after that is left
    // whole, however long.
    if (length - bp + 1 > M) {
        const std::string rest = TrimBlanks(t.substr(cut));
        const int q = FindLastSpaceBefore(double(M), rest);
        if (q == 0) {
            r = M - Length(rest) - w;
            return t.substr(0, cut) + B + rest;
        }
        const std::string remainder = TrimBlanks(rest.substr(size_t(q)));
        r = M - Length(remainder) - w;
        return t.substr(0, cut) + B + rest.substr(0, size_t(q)) + B + remainder;
    }
    const std::string after = t.substr(cut);
    // With M 80, a 2-character break, no tab width and 50 characters cut at 18, 32 go to the new
    // line and r becomes 80 - (2 + 32) = 46.
    r = M - (Length(B) + Length(after)) - w;
    return t.substr(0, cut) + B + after;
}

std::string FormatJournalArticleText(BibliographyRun& run) {
    return FormatTextEntry(run, JournalArticle);
}
std::string FormatBookText(BibliographyRun& run) { return FormatTextEntry(run, Book); }
std::string FormatArticleInBookText(BibliographyRun& run) {
    return FormatTextEntry(run, ArticleInBook);
}

}  // namespace vellumo
