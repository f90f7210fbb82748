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
        case StyleGroup::Author: return TrimmedView(r.Author1);
        case StyleGroup::Year: return TrimmedView(r.Year);
        case StyleGroup::Month: return TrimmedView(r.Month);
        case StyleGroup::Title: return TrimmedView(r.Title);
        case StyleGroup::BTitle: return TrimmedView(r.BTitle);
        case StyleGroup::JTitle: return TrimmedView(r.JTitle);
        case StyleGroup::Vol: return TrimmedView(r.Vol);
        case StyleGroup::Number: return TrimmedView(r.Number);
        case StyleGroup::Pages: return TrimmedView(r.StartP);
        case StyleGroup::Publish: return TrimmedView(r.Publish);
        case StyleGroup::City: return TrimmedView(r.City);
        case StyleGroup::Eds: return TrimmedView(r.Eds);
    }
    return {};
}

}  // namespace

std::string FieldValue(const DatabaseRecord& r, StyleGroup field) {
    if (field == StyleGroup::Pages) {
        const std::string start = TrimmedText(r.StartP);
        const std::string end = TrimmedText(r.EndP);
        return end.empty() ? start : start + "-" + end;
    }
    return std::string(SingleFieldView(r, field));
}

bool IsUsableField(const FieldFormat& format, const DatabaseRecord& r, StyleGroup field) {
    if (format.Include == 0) return false;
    return field == StyleGroup::Author || !SingleFieldView(r, field).empty();
}

bool ChooseAuthor(const DatabaseRecord& r, bool showAuthor1, std::string& author) {
    if (showAuthor1 && !r.Author1.isBlank()) {
        author = TrimmedText(r.Author1);
        return true;
    }
    if (!r.Author2.isBlank()) {
        author = TrimmedText(r.Author2);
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
        case 1: return TrimmedText(r.KeyWords);
        case 2: return TrimmedText(r.Comments);
        case 3: return TrimmedText(r.Abstract);
        case 4: return TrimmedText(r.Location);
        case 5: return TrimmedText(r.Owner);
        default: return TrimmedText(r.Language);
    }
}

std::string JournalTitleValue(BibliographyRun& run, const DatabaseRecord& r) {
    Program& p = run.program;
    if (p.CurrentStyle[0].ExpandJournals == 0) return TrimmedText(r.JTitle);
    p.journal.JournalLookupTitle = r.JTitle.padded();
    return LookUpJournalTitle(p, run.journal);
}

}  // namespace vellumo
