#pragma once
// What the Unix-SPIRS and OVID formats share about a record: which records
// they can hold, and the source line.

#include <string>

#include "store/DatabaseRecord.h"

namespace vellumo {

// A journal article with its journal title, volume, start and end page, as
// the export writes them.
bool IsCompleteJournalArticle(const DatabaseRecord& record);

// Takes a source line apart from its end, each scanner going on where the
// one before stopped: end page, start page, the year when the line holds it,
// issue number, volume and journal title.
void ReadSourceLine(DatabaseRecord& record, const std::string& line, bool withYear);

}  // namespace vellumo
