/*
 * Turns the current record into OVID lines and builds a record again from such lines. Writing
 * first checks that the record is complete, then puts out title, author, source, language and
 * abstract. Reading joins the continuation lines, picks the field by the two-letter tag and
 * applies the defaults last.
 */
#include "exchange/OvidFormat.h"

#include "exchange/ExportText.h"
#include "exchange/ImportDefaults.h"
#include "exchange/RecordText.h"
#include "exchange/TaggedLines.h"
#include "exchange/TaggedRecord.h"
#include "program/Program.h"

namespace vellumo {

namespace {

constexpr size_t kBreakColumn = 74;  // the line width less the tag
constexpr const char* kIndent = "      ";

std::string TagLine(const char* tag, const std::string& value) {
    return tag + BreakOnce(value, kBreakColumn, kIndent) + kCRLF;
}

}  // namespace

std::string FormatOvidRecord(Program& program) {
    const DatabaseRecord& r = program.store.CurrentRecord;
    if (!IsCompleteJournalArticle(r)) return {};

    std::string out = TagLine("TI  - ", ExportValue(r.Title));
    out += TagLine("AU  - ", ExportValue(program.settings.ShowAuthor1 ? r.Author1 : r.Author2));
    // For example "SO  - J Test 12(3). 1999. 45-50"; an empty issue number leaves "12()".
    const std::string source = "SO  - " + ExportValue(r.JTitle) + " " + ExportValue(r.Vol) + "(" +
                               ExportValue(r.Number) + "). " + ExportValue(r.Year) + ". " +
                               ExportValue(r.StartP) + "-" + ExportValue(r.EndP) + kCRLF;
    // The length here includes the tag and the CR LF, so the source breaks once its text passes 66
    // characters, while a title may have 74.
    out += source.size() > kBreakColumn ? BreakOnce(source, kBreakColumn, kIndent) : source;
    out += "LA  - " + ExportValue(r.Language) + kCRLF;
    out += BreakRepeatedly("AB  - " + ExportValue(r.Abstract), kBreakColumn, kIndent) + kCRLF;
    return out;
}

void ParseOvidRecord(Program& program, std::vector<std::string>& ImportLines) {
    // This is the settings' own map, not a copy: these tags overwrite the user's, and
    // ImportRecordsFrom puts the saved layout back afterwards.
    FieldMap& map = program.settings.ExportImportFields;
    map.Author1.Tag = "AU  -";
    map.Title.Tag = "TI  -";
    map.Abstract.Tag = "AB  -";
    map.Language.Tag = "LA  -";
    JoinContinuationLines(ImportLines);

    DatabaseRecord& r = program.store.CurrentRecord;
    for (const std::string& line : ImportLines) {
        // A line with another tag, or shorter than two characters, matches no branch and is passed
        // over.
        const std::string tag = line.substr(0, 2);
        // Several AU lines are joined by a blank; the trim removes the one before the first.
        if (tag == "AU")
            r.Author1 =
                TrimBlanks(r.Author1.value() + " " + ExtractAuthorText(map, line, r.Author1.width));
        else if (tag == "TI")
            AppendToField(r.Title, ExtractTitleText(map, line, r.Title.width));
        else if (tag == "AB")
            AppendToField(r.Abstract, ExtractAbstractText(map, line, r.Abstract.width));
        else if (tag == "SO")
            ParseOvidSource(program.store.CurrentRecord, line);
        else if (tag == "LA")
            AppendToField(r.Language, ExtractLanguageText(map, line, r.Language.width));
    }
    ApplyImportDefaults(program.CurrentDefaults, r);
}

void ParseOvidSource(DatabaseRecord& record, const std::string& line) {
    ReadSourceLine(record, line, true);
}

}  // namespace vellumo
