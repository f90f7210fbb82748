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

std::string FieldValue(const DatabaseRecord& r, BibField field) {
    switch (field) {
        case BibField::Author: return r.Author1.value();
        case BibField::Year: return r.Year.value();
        case BibField::Month: return r.Month.value();
        case BibField::Title: return r.Title.value();
        case BibField::BTitle: return r.BTitle.value();
        case BibField::JTitle: return r.JTitle.value();
        case BibField::Vol: return r.Vol.value();
        case BibField::Number: return r.Number.value();
        case BibField::Pages: {
            const std::string start = r.StartP.value();
            const std::string end = r.EndP.value();
            return end.empty() ? start : start + "-" + end;
        }
        case BibField::Publish: return r.Publish.value();
        case BibField::City: return r.City.value();
        case BibField::Eds: return r.Eds.value();
    }
    return {};
}

bool IsUsableField(const FieldFormat& format, const DatabaseRecord& r, BibField field) {
    if (format.Include == 0) return false;
    switch (field) {
        case BibField::Author: return true;
        case BibField::Pages: return !r.StartP.isBlank();
        default: return !FieldValue(r, field).empty();
    }
}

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

std::string JournalTitleValue(BibliographyRun& run, const DatabaseRecord& r) {
    Program& p = run.program;
    if (p.CurrentStyle[0].ExpandJournals == 0) return r.JTitle.value();
    p.JournalLookupTitle = r.JTitle.padded();
    return LookUpJournalTitle(p, run.journal);
}

}  // namespace vellumo
