/*
 * Reduces the dialog's choice to either a text search in one field or a search by a record flag,
 * and runs it through RunSearchLoop. DispatchOneFieldSearch makes that decision from two mappings:
 * the texts and switches give a match mode, and the option gives a field or a pair of opposite
 * flag searches. The predicates read the store's CurrentRecord, which the loop fills, and the
 * matches end up in the shared search state. SearchOneField wraps this in the log lines and the
 * flush, and lists the matches afterwards from that same state.
 */
#include "search/OneFieldSearch.h"

#include <array>

#include "program/Program.h"
#include "search/SearchLoop.h"
#include "store/Flags.h"
#include "store/RecordStore.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

bool IsTwoTextMode(MatchMode mode) {
    return mode != MatchMode::Found && mode != MatchMode::NotFound;
}

bool ModeMatches(MatchMode mode, bool found1, bool found2) {
    switch (mode) {
        case MatchMode::Found: return found1;
        case MatchMode::NotFound: return !found1;
        case MatchMode::Both: return found1 && found2;
        case MatchMode::Either: return found1 || found2;
        case MatchMode::Neither: return !found1 && !found2;
        case MatchMode::NotBoth: return !found1 || !found2;
    }
    return false;
}

// The marked and not-marked tests are not strict opposites: one compares with 0, the other with
// kTrue. A stored value that is neither passes both.
bool FlagMatches(FlagSearch search, const DatabaseRecord& r) {
    switch (search) {
        case FlagSearch::MarkedForExport: return r.Export != 0;
        case FlagSearch::NotMarkedForExport: return r.Export != kTrue;
        case FlagSearch::MarkedForBib: return r.AddToBib != 0 && r.Deleted != kTrue;
        case FlagSearch::NotMarkedForBib: return r.AddToBib != kTrue;
    }
    return false;
}

// What each option of the dialog searches: a text field, or a flag with the
// flag search of its name and the one its NOT form runs.
struct OptionTarget {
    // Empty for a flag option; this is what tells the two sorts of option apart.
    std::optional<SearchField> field;
    FlagSearch flag;
    FlagSearch negatedFlag;
    const char* description;  // a flag option's search line
};

OptionTarget TargetOf(FieldOption option) {
    switch (option) {
        case FieldOption::MarkedForExport:
            return {std::nullopt, FlagSearch::MarkedForExport, FlagSearch::NotMarkedForExport,
                    "Records marked for export"};
        case FieldOption::NotExported:
            return {std::nullopt, FlagSearch::NotMarkedForExport, FlagSearch::MarkedForExport,
                    "Records not marked for export"};
        case FieldOption::AddToBibliography:
            return {std::nullopt, FlagSearch::MarkedForBib, FlagSearch::NotMarkedForBib,
                    "Records marked for adding to the bibliography"};
        case FieldOption::NotAddToBibliography:
            return {std::nullopt, FlagSearch::NotMarkedForBib, FlagSearch::MarkedForBib,
                    "Records not marked for the bibliography"};
        default: break;
    }
    // The text options: the field options before the four flags, then after.
    int16_t index = int16_t(option);
    // The four flag options sit between EndPage and Keywords, and SearchField has no counterpart
    // for them. Keywords is option 17 and becomes field 13; Language goes from 22 to 18. Both
    // enums must therefore keep the same order around that gap.
    if (index > int16_t(FieldOption::NotAddToBibliography)) index -= 4;
    // The two flag values only fill the structure here: the dispatcher looks at field first and
    // does not read them for a text option.
    return {SearchField(index), FlagSearch::MarkedForExport, FlagSearch::MarkedForExport, ""};
}

// An empty second text makes this a one-text search, whatever orSelected says. With two texts, NOT
// applies to each text before they are combined: AND then means both are missing (Neither), OR
// means at least one is missing (NotBoth).
MatchMode ModeOf(const OneFieldSearchChoice& choice) {
    if (choice.second.empty()) return choice.notMatching ? MatchMode::NotFound : MatchMode::Found;
    if (!choice.notMatching) return choice.orSelected ? MatchMode::Either : MatchMode::Both;
    return choice.orSelected ? MatchMode::NotBoth : MatchMode::Neither;
}

}  // namespace

void RunOneFieldSearch(Program& program, SearchField field, MatchMode mode,
                       const std::string& first, const std::string& second,
                       CompareMode compareMode) {
    const SearchFieldRow& row = RowOf(field);
    const bool twoTexts = IsTwoTextMode(mode);
    const TextFinder text1(first, compareMode);
    const TextFinder text2(twoTexts ? second : std::string(), compareMode);
    const DatabaseRecord& r = program.store.CurrentRecord;
    RunSearchLoop(
        program,
        [&] {
            // Tested ahead of the mode, or NotFound, Neither and NotBoth would accept records that
            // cannot have the field. A search for journal articles without "May" in Month thus
            // passes over books.
            if (!row.kinds.applies(r.CiteType)) {
                program.platform.pumpEvents();
                return false;
            }
            if (r.Deleted == kTrue) return false;
            const bool found1 = FieldContains(row, r, text1);
            // In a one-text mode the second finder holds an empty text and is not consulted.
            const bool found2 = twoTexts && FieldContains(row, r, text2);
            return ModeMatches(mode, found1, found2);
        },
        UnreadCandidate::EndSearch);
}

void RunFlagSearch(Program& program, FlagSearch search) {
    const DatabaseRecord& r = program.store.CurrentRecord;
    RunSearchLoop(
        program, [&] { return FlagMatches(search, r); }, UnreadCandidate::EndSearch);
}

bool IsFlagOption(FieldOption option) { return !TargetOf(option).field.has_value(); }

void DispatchOneFieldSearch(Program& program, const OneFieldSearchChoice& choice,
                            const std::string& first, const std::string& second,
                            CompareMode compareMode) {
    const MatchMode mode = ModeOf(choice);
    // With no option selected, two texts are looked for in Abstract and a single one in Language.
    const FieldOption option =
        choice.option.value_or(IsTwoTextMode(mode) ? FieldOption::Abstract : FieldOption::Language);
    const OptionTarget target = TargetOf(option);
    if (!target.field) {
        // A flag search ignores both texts; of the mode's inputs only NOT counts, and it swaps in
        // the opposite flag. NotExported with NOT runs MarkedForExport.
        RunFlagSearch(program, choice.notMatching ? target.negatedFlag : target.flag);
        return;
    }
    RunOneFieldSearch(program, *target.field, mode, first, second, compareMode);
}

std::string OneFieldSearchDescription(const OneFieldSearchChoice& choice) {
    if (choice.option && IsFlagOption(*choice.option)) return TargetOf(*choice.option).description;
    if (choice.second.empty()) return choice.first;
    return choice.first + (choice.orSelected ? " or " : " and ") + choice.second;
}

bool HasSearchInput(const OneFieldSearchChoice& choice) {
    return !choice.first.empty() || (choice.option && IsFlagOption(*choice.option));
}

void SearchOneField(Program& program, const OneFieldSearchChoice& choice) {
    const CompareMode compareMode = CompareModeFor(choice.caseSensitive);
    program.shell->WriteMainText("Searching for: '" + OneFieldSearchDescription(choice) + "'.\r\n");
    if (program.store.IsFileBacked()) program.store.FlushRecordBuffer();
    DispatchOneFieldSearch(program, choice, choice.first, choice.second, compareMode);
    program.dialogs.EditingExisting = kTrue;
    program.platform.setBusyPointer(false);
    program.shell->WriteMainText(NumberText(int64_t(program.search.ResultCount)) +
                                 " records found.\r\n");
    // Comes after the count line because listing reads the matched records again, replacing what
    // CurrentRecord holds.
    if (program.search.ResultCount > 0) ListMatchingRecords(program);
}

}  // namespace vellumo
