#pragma once
// What the three searches share and the rest of the program reads: where the
// next search looks, what it does to each match, the matches of the last
// search. The record dialogs walk the results; New, Open and Compact reset them.

#include <cstdint>
#include <string>
#include <vector>

namespace vellumo {

enum class SearchScope : int16_t { AllRecords = 0, PreviousResults = 1, RecordRange = 2 };

// DeleteMatches is -1, not 5. A variable may hold a value outside the table;
// such a value does nothing.
enum class MatchAction : int16_t {
    DoNothing = 0,
    AddToBibliography = 1,
    RemoveFromBibliography = 2,
    MarkForExport = 3,
    DoNotExport = 4,
    DeleteMatches = -1,
};

// Record numbers in the lists are 16-bit: a list never holds more entries.
inline constexpr int32_t kMaxResults = 32767;

struct SearchState {
    SearchScope CurrentSearchScope = SearchScope::AllRecords;
    // Candidate indices of the coming search; in RecordRange the positions
    // chosen in the Search Editor. Never read before they are set.
    int32_t SearchRangeStart = 0;
    int32_t SearchRangeEnd = 0;
    MatchAction CurrentMatchAction = MatchAction::DoNothing;
    std::string MatchActionText;
    // Entry k of a list is element k - 1; ResultList has room for the
    // candidates of the last search, its first ResultCount entries are valid.
    std::vector<int16_t> ResultList;
    int32_t ResultCount = 0;
    std::vector<int16_t> PreviousResultList;
    // Remove Duplicates: -1 when the later record of each pair goes without
    // asking, 0 when the user decides pair by pair.
    int16_t AutomaticRemoval = 0;
};

// The text shown for an action: empty for DoNothing and any value outside
// the table.
std::string MatchActionTextFor(MatchAction action);

// Entry k (1-based) of the result list; 0 when k is not a valid entry.
int16_t ResultEntry(const SearchState& state, int32_t k);

// New, Open and Compact: the old result list and range name positions that
// may no longer exist. Empties both lists (ResultCount 0), resets the range
// to its start-up values and a scope of RecordRange to AllRecords; the match
// action stays.
void ResetSearchResults(SearchState& state);

}  // namespace vellumo
