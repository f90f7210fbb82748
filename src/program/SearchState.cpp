#include "program/SearchState.h"

namespace vellumo {

std::string MatchActionTextFor(MatchAction action) {
    switch (action) {
        case MatchAction::AddToBibliography: return "Mark matches for adding to the bib.";
        case MatchAction::RemoveFromBibliography: return "Remove matches from bibliography";
        case MatchAction::MarkForExport: return "Mark matches for export";
        case MatchAction::DoNotExport: return "Do not export matches";
        case MatchAction::DeleteMatches: return "Delete matches";
        default: return "";
    }
}

int16_t ResultEntry(const SearchState& state, int32_t k) {
    if (k < 1 || k > state.ResultCount || size_t(k) > state.ResultList.size()) return 0;
    return state.ResultList[size_t(k - 1)];
}

void ResetSearchResults(SearchState& s) {
    s.ResultList.clear();
    s.PreviousResultList.clear();
    s.ResultCount = 0;
    s.SearchRangeStart = 0;
    s.SearchRangeEnd = 0;
    // The start-up range is never read: a range chosen for the old database
    // must not reach the new one.
    if (s.CurrentSearchScope == SearchScope::RecordRange)
        s.CurrentSearchScope = SearchScope::AllRecords;
}

}  // namespace vellumo
