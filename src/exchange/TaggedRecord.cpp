/*
 * Tests whether a record has what the tagged formats need, and fills one from a source line by
 * passing a single column through the backward scanners.
 */
#include "exchange/TaggedRecord.h"

#include "exchange/ExportText.h"
#include "exchange/TaggedLines.h"

namespace vellumo {

bool IsCompleteJournalArticle(const DatabaseRecord& r) {
    return r.CiteType == JournalArticle && !ExportValue(r.JTitle).empty() &&
           !ExportValue(r.Vol).empty() && !ExportValue(r.StartP).empty() &&
           !ExportValue(r.EndP).empty();
}

void ReadSourceLine(DatabaseRecord& r, const std::string& line, bool withYear) {
    const std::string s = TrimBlanks(line);
    // The column of the last character, as columns count from 1.
    size_t pos = s.size();
    r.EndP = ScanEndPageBackward(s, pos);
    r.StartP = ScanStartPageBackward(s, pos);
    if (withYear) r.Year = ScanYearBackward(s, pos);
    r.Number = ScanIssueNumberBackward(s, pos);
    r.Vol = ScanVolumeBackward(s, pos);
    r.JTitle = ScanJournalTitleBackward(s, pos);
}

}  // namespace vellumo
