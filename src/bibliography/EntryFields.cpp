/*
 * Supplies the pieces a bibliography entry is built from: the settings a run works with, the
 * style's format for a field, and the field's text from a database record. A BibliographyRun reads
 * the program's settings once, when it is constructed. For a field, FieldFormatFor picks the
 * format, IsUsableField tests it against the record, and FieldValue gives the text. Authors,
 * journal titles and the numbered extra fields have functions of their own, because their text
 * depends on a setting, a lookup or a number.
 */
#include "bibliography/EntryFields.h"

#include "bibliography/RtfMarkers.h"
#include "program/Program.h"
#include "settings/Settings.h"
#include "store/TextHelpers.h"

namespace vellumo {

BibSettings BibSettingsOf(const Settings& s) {
    BibSettings b;
    b.rtf = KeptNumber(s.BibFormat) == 1;
    b.wordRtf = KeptNumber(s.RTFType) == 1;
    b.font = s.Font;
    b.halfPoints = RtfHalfPoints(FontSizeInUse(s.FontSize));
    b.fullAlphaRules = KeptFlag(s.FullAlphaRules);
    b.showAuthor1 = s.ShowAuthor1 != 0;
    b.punctuate = PunctuationRuleOf(KeptNumber(s.Punctuate));
    b.crlf = KeptFlag(s.CRLF);
    b.maxLength = WholeNumberOf(s.MaxLength);
    return b;
}

BibliographyRun::BibliographyRun(Program& program_, ShowNewJTitleFunction showNewJTitle)
    : program(program_), settings(BibSettingsOf(program_.settings)) {
    journal.showNewJTitle = std::move(showNewJTitle);
}

FieldFormat FieldFormatFor(const StyleRecord& s, StyleGroup field) {
    switch (field) {
        case StyleGroup::Author: return FormatOf(s.Author);
        case StyleGroup::Year: return FormatOf(s.Year);
        case StyleGroup::Month: return FormatOf(s.Month);
        case StyleGroup::Title: return FormatOf(s.Title);
        case StyleGroup::BTitle: return FormatOf(s.BTitle);
        case StyleGroup::JTitle: return FormatOf(s.JTitle);
        case StyleGroup::Vol: return FormatOf(s.Vol);
        case StyleGroup::Number: return FormatOf(s.Number);
        case StyleGroup::Pages: return FormatOf(s.Pages);
        case StyleGroup::Publish: return FormatOf(s.Publish);
        case StyleGroup::City: return FormatOf(s.City);
        case StyleGroup::Eds: return FormatOf(s.Eds);
    }
    return {};
}

namespace {

// The trimmed value of the fields that are one field of the record.
std::string_view SingleFieldView(const DatabaseRecord& r, StyleGroup field) {
    switch (field) {
        case StyleGroup::Author: return r.Author1.trimmed();
        case StyleGroup::Year: return r.Year.trimmed();
        case StyleGroup::Month: return r.Month.trimmed();
        case StyleGroup::Title: return r.Title.trimmed();
        case StyleGroup::BTitle: return r.BTitle.trimmed();
        case StyleGroup::JTitle: return r.JTitle.trimmed();
        case StyleGroup::Vol: return r.Vol.trimmed();
        case StyleGroup::Number: return r.Number.trimmed();
        case StyleGroup::Pages: return r.StartP.trimmed();
        case StyleGroup::Publish: return r.Publish.trimmed();
        case StyleGroup::City: return r.City.trimmed();
        case StyleGroup::Eds: return r.Eds.trimmed();
    }
    // A value outside the listed groups gives an empty view, which IsUsableField treats as a blank
    // field.
    return {};
}

}  // namespace

std::string FieldValue(const DatabaseRecord& r, StyleGroup field) {
    // Pages joins two record fields: StartP 12 and EndP 18 give "12-18", and an empty EndP gives
    // "12".
    if (field == StyleGroup::Pages) {
        const std::string start = r.StartP.value();
        const std::string end = r.EndP.value();
        return end.empty() ? start : start + "-" + end;
    }
    return std::string(SingleFieldView(r, field));
}

bool IsUsableField(const FieldFormat& format, const DatabaseRecord& r, StyleGroup field) {
    if (format.Include == 0) return false;
    // A blank Author1 does not rule the author out, since ChooseAuthor may still take Author2.
    // Pages is judged by StartP alone.
    return field == StyleGroup::Author || !SingleFieldView(r, field).empty();
}

// Author1 wins only when showAuthor1 is set and it is not blank; otherwise Author2 is tried. With
// showAuthor1 off, a record holding only Author1 returns false and leaves author empty.
bool ChooseAuthor(const DatabaseRecord& r, bool showAuthor1, std::string& author) {
    if (showAuthor1 && !r.Author1.isBlank()) {
        author = r.Author1.value();
        return true;
    }
    if (!r.Author2.isBlank()) {
        author = r.Author2.value();
        return true;
    }
    author.clear();
    return false;
}

// Any number outside 1 to 5 selects Language. ExtraText uses the same numbering, so the two must
// change together. The result refers into o, which must outlive it.
const ExtraFieldFormat& ExtraFormat(const StyleRecord& o, int16_t number) {
    switch (number) {
        case 1: return o.KeyWords;
        case 2: return o.Comments;
        case 3: return o.Abstract;
        case 4: return o.Location;
        case 5: return o.Owner;
        default: return o.Language;
    }
}

std::string ExtraText(const DatabaseRecord& r, int16_t number) {
    switch (number) {
        case 1: return r.KeyWords.value();
        case 2: return r.Comments.value();
        case 3: return r.Abstract.value();
        case 4: return r.Location.value();
        case 5: return r.Owner.value();
        default: return r.Language.value();
    }
}

std::string JournalTitleValue(BibliographyRun& run, const DatabaseRecord& r) {
    Program& p = run.program;
    if (p.CurrentStyle[0].ExpandJournals == 0) return r.JTitle.value();
    // LookUpJournalTitle is passed no title, so this shared field must be set before the call.
    p.journal.JournalLookupTitle = r.JTitle.padded();
    return LookUpJournalTitle(p, run.journal);
}

}  // namespace vellumo
