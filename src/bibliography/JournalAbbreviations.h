#pragma once
// Journal titles expanded from (or abbreviated by) the journal-abbreviation
// file: the program's name with ".JNL" in the program's directory, records
// of an abbreviated and a full title in the order added. A title missing
// from it is asked for in New_JTitle and appended.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace vellumo {

class Program;

// Shows New_JTitle modally; the window layer provides it.
using ShowNewJTitleFunction = std::function<void(Program&)>;

// What the lookups of one bibliography run share.
struct JournalLookupRun {
    ShowNewJTitleFunction showNewJTitle;  // empty: the dialog answers as its Cancel
    // The file could not be opened or created: titles stay as entered for the
    // rest of the run, without asking again.
    bool fileUnusable = false;

    // The file's titles as last read (first record of a title wins), so that
    // a run does not read the whole file for every journal entry; read again
    // when the file's length changes.
    std::string cachedPath;
    int64_t cachedLength = -1;
    std::unordered_map<std::string, std::string> longByShort;
    std::unordered_map<std::string, std::string> shortByLong;
};

// The abbreviation file's path: found in the program's directory without
// regard to letter case; named after the program when there is none.
std::string JournalAbbrevFilePath(const Program& program);

// The counterpart of the trimmed JournalLookupTitle: its full title when
// ExpandJournals is set in the first style record, else its abbreviation;
// asks to create the file or to add the title when either is missing.
// Declining to create the file clears ExpandJournals in the style in use.
std::string LookUpJournalTitle(Program& program, JournalLookupRun& run);

// New_JTitle's Cancel: the half of CurrentAbbrev that the lookup returns
// takes JournalLookupTitle as it stands.
void KeepJournalTitleAsEntered(Program& program);

// Appends CurrentAbbrev as the last record of the journal file the lookup
// holds open. False when it could not be written (shown to the user).
bool AppendJournalAbbrev(Program& program);

}  // namespace vellumo
