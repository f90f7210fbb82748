/*
 * Turns the plain values of the Search Editor into the shared search state that the next search
 * starts from.
 */
#include "search/SearchEditor.h"

#include "program/Program.h"
#include "store/TextHelpers.h"

namespace vellumo {

void ApplySearchEditorChoice(Program& program, const SearchEditorChoice& choice) {
    SearchState& s = program.search;
    switch (choice.scope) {
        case SearchScope::PreviousResults:
            s.CurrentSearchScope = SearchScope::PreviousResults;
            break;
        case SearchScope::RecordRange:
            s.CurrentSearchScope = SearchScope::RecordRange;
            s.SearchRangeStart = WholeNumberOf(choice.startText);
            s.SearchRangeEnd = WholeNumberOf(choice.endText);
            // Start and end are limited separately: 50 to 60 with 20 records becomes 50 to 20,
            // which gives no candidates.
            if (s.SearchRangeStart < 1) s.SearchRangeStart = 1;
            if (s.SearchRangeEnd > program.store.RecordCount())
                s.SearchRangeEnd = program.store.RecordCount();
            break;
        default: s.CurrentSearchScope = SearchScope::AllRecords; break;
    }
    // With no action selected, the earlier action and its text stay as they were.
    if (choice.action) {
        s.CurrentMatchAction = *choice.action;
        s.MatchActionText = MatchActionTextFor(*choice.action);
    }
}

}  // namespace vellumo
