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
    b.halfPoints = RtfHalfPoints(KeptNumber(s.FontSize));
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

FieldFormat FieldFormatFor(const StyleRecord& s, BibField field) {
    switch (field) {
        case BibField::Author: return FormatOf(s.Author);
        case BibField::Year: return FormatOf(s.Year);
        case BibField::Month: return FormatOf(s.Month);
        case BibField::Title: return FormatOf(s.Title);
        case BibField::BTitle: return FormatOf(s.BTitle);
        case BibField::JTitle: return FormatOf(s.JTitle);
        case BibField::Vol: return FormatOf(s.Vol);
        case BibField::Number: return FormatOf(s.Number);
        case BibField::Pages: return FormatOf(s.Pages);
        case BibField::Publish: return FormatOf(s.Publish);
        case BibField::City: return FormatOf(s.City);
        case BibField::Eds: return FormatOf(s.Eds);
    }
    return {};
}

namespace {

// The trimmed value of the fields that are one field of the record.
std::string_view SingleFieldView(const DatabaseRecord& r, BibField field) {
    switch (field) {
        case BibField::Author: return FieldView(r.Author1);
        case BibField::Year: return FieldView(r.Year);
        case BibField::Month: return FieldView(r.Month);
        case BibField::Title: return FieldView(r.Title);
        case BibField::BTitle: return FieldView(r.BTitle);
        case BibField::JTitle: return FieldView(r.JTitle);
        case BibField::Vol: return FieldView(r.Vol);
        case BibField::Number: return FieldView(r.Number);
        case BibField::Pages: return FieldView(r.StartP);
        case BibField::Publish: return FieldView(r.Publish);
        case BibField::City: return FieldView(r.City);
        case BibField::Eds: return FieldView(r.Eds);
    }
    return {};
}

}  // namespace

std::string FieldValue(const DatabaseRecord& r, BibField field) {
    if (field == BibField::Pages) {
        const std::string start = FieldText(r.StartP);
        const std::string end = FieldText(r.EndP);
        return end.empty() ? start : start + "-" + end;
    }
    return std::string(SingleFieldView(r, field));
}

bool IsUsableField(const FieldFormat& format, const DatabaseRecord& r, BibField field) {
    if (format.Include == 0) return false;
    return field == BibField::Author || !SingleFieldView(r, field).empty();
}

bool ChooseAuthor(const DatabaseRecord& r, bool showAuthor1, std::string& author) {
    if (showAuthor1 && !r.Author1.isBlank()) {
        author = FieldText(r.Author1);
        return true;
    }
    if (!r.Author2.isBlank()) {
        author = FieldText(r.Author2);
        return true;
    }
    author.clear();
    return false;
}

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
        case 1: return FieldText(r.KeyWords);
        case 2: return FieldText(r.Comments);
        case 3: return FieldText(r.Abstract);
        case 4: return FieldText(r.Location);
        case 5: return FieldText(r.Owner);
        default: return FieldText(r.Language);
    }
}

std::string JournalTitleValue(BibliographyRun& run, const DatabaseRecord& r) {
    Program& p = run.program;
    if (p.CurrentStyle[0].ExpandJournals == 0) return FieldText(r.JTitle);
    p.JournalLookupTitle = r.JTitle.padded();
    return LookUpJournalTitle(p, run.journal);
}

}  // namespace vellumo
