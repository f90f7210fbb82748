#pragma once
// Bibliography "Make &Bibliography": the records marked for the bibliography,
// grouped by the first letter or digit of their sort key ("0" to "9", then
// "A" to "Z", an accented letter with its base letter, then the keys with
// neither), each group sorted by the exchange sort and written by the
// current style to the RTF or text file named after the database.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bibliography/EntryFields.h"
#include "bibliography/JournalAbbreviations.h"
#include "store/DatabaseRecord.h"
#include "store/StyleRecord.h"

namespace vellumo {

class Program;

// The menu command: "Making Bibliography..." into the log, then the run.
void MakeBibliographyCommand(Program& program, const ShowNewJTitleFunction& showNewJTitle);
void MakeBibliography(Program& program, const ShowNewJTitleFunction& showNewJTitle);

// The database path ("UNTITLED.VLM" in the working directory when untitled)
// up to the last dot of its file name, followed by "RTF" or "TXT"; a name
// without a dot gets ".RTF" or ".TXT" appended.
std::string BibliographyFileName(const Program& program, bool rtf);

// The RTF file's first line (without its line end).
std::string RtfHeader(const BibSettings& settings, const StyleRecord& options);

// How the search for a sort key ended.
enum class SortKeyEnd {
    Found,
    AuthorBlank,    // the author group held the position, both author fields blank
    NothingUsable,  // no field usable at positions n to 19: a blank record
    NoStyle,        // a kind without a style record
};

// The first usable field of the record's style at position n, n + 1, ... 19;
// empty when there is none.
std::string GetBibSortKey(const Style& style, bool showAuthor1, const DatabaseRecord& record,
                          int16_t n, SortKeyEnd* end = nullptr);

// The key without its first " and " and without periods and commas.
std::string MakeFullAlphaKey(const std::string& key);

// What the exchange sort compares of one record.
struct BibSortKeys {
    std::string first;   // the key at position 1
    std::string second;  // the tie-break, at position 2
};
// The order of the exchange sort over records with these keys: the indices
// of keys as the sort leaves them. Keys compare folded to capitals, then by
// byte; differing first keys compare in their full-alphabetizing form when
// fullAlphaRules is set, equal ones by their second keys.
// tick, when given, runs now and then while it sorts (to pump events).
std::vector<int32_t> ExchangeSortOrder(const std::vector<BibSortKeys>& keys, bool fullAlphaRules,
                                       const std::function<void()>& tick = {});

}  // namespace vellumo
