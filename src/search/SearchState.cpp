/*
 * Holds the steps of a search and works on the state they share. The loop prepares the lists by
 * scope, reads each candidate into CurrentRecord, and passes accepted ones on to be recorded and,
 * if an action is set, changed and written. The editor's choice sets scope, range and action
 * beforehand; preparation keeps a chosen range but replaces it in the other scopes. The reset is
 * for a change of database, when stored positions lose their meaning.
 */
#include "search/SearchState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/Program.h"
#include "records/RecordListing.h"
#include "store/RecordStore.h"
#include "store/TextHelpers.h"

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
    // Checks the list's size as well as the count, so a count larger than the list yields 0
    // instead of a read past its end.
    if (k < 1 || k > state.ResultCount || size_t(k) > state.ResultList.size()) return 0;
    return state.ResultList[size_t(k - 1)];
}

void SavePreviousResults(Program& program) {
    SearchState& s = program.search;
    const size_t count = std::min(size_t(std::max(s.ResultCount, 0)), s.ResultList.size());
    if (s.PreviousResultList.size() < count) s.PreviousResultList.resize(count);
    std::copy_n(s.ResultList.begin(), count, s.PreviousResultList.begin());
}

void PrepareResultList(Program& program) {
    SearchState& s = program.search;
    int64_t room = 0;
    switch (s.CurrentSearchScope) {
        case SearchScope::PreviousResults:
            // The count must be taken before it is zeroed at the end: the old matches become
            // candidates 1 to ResultCount of the new search.
            s.SearchRangeEnd = s.ResultCount;
            s.SearchRangeStart = 1;
            s.PreviousResultList.assign(size_t(std::max(s.ResultCount, 0)), 0);
            SavePreviousResults(program);
            room = s.ResultCount;
            break;
        case SearchScope::RecordRange:
            // The range stays as the Search Editor set it; one past 32767
            // cannot be a position of the 16-bit lists.
            room = int64_t(std::min(s.SearchRangeEnd, kMaxResults)) -
                   std::max(s.SearchRangeStart, 1) + 1;
            break;
        default:
            // Positions past 32767 cannot be held in a 16-bit list.
            s.SearchRangeEnd = std::min(program.store.RecordCount, kMaxResults);
            s.SearchRangeStart = 1;
            room = s.SearchRangeEnd;
            break;
    }
    // A range of 5 to 9 gives room for 5; 9 to 5 gives -3, held at 0 so that the conversion to
    // size_t cannot turn it into a huge size.
    room = std::clamp<int64_t>(room, 0, kMaxResults);
    s.ResultList.assign(size_t(room), 0);
    s.ResultCount = 0;
}

bool ReadSearchCandidate(Program& program, int32_t i) {
    const SearchState& s = program.search;
    int32_t p = i;
    if (s.CurrentSearchScope == SearchScope::PreviousResults)
        p = (i >= 1 && size_t(i) <= s.PreviousResultList.size())
                ? s.PreviousResultList[size_t(i - 1)]
                : 0;
    // Catches the 0 that stands for a missing list entry.
    if (p < 1) return false;
    return ReadRecord(program, p);
}

bool ApplySearchAction(Program& program) {
    DatabaseRecord& r = program.store.CurrentRecord;
    switch (program.search.CurrentMatchAction) {
        case MatchAction::AddToBibliography: r.AddToBib = kTrue; break;
        case MatchAction::RemoveFromBibliography: r.AddToBib = kFalse; break;
        case MatchAction::MarkForExport: r.Export = kTrue; break;
        case MatchAction::DoNotExport: r.Export = kFalse; break;
        case MatchAction::DeleteMatches: r.Deleted = kTrue; break;
        default: return true;
    }
    return WriteCurrentRecord(program);
}

void AddMatch(Program& program) {
    SearchState& s = program.search;
    if (s.ResultCount < kMaxResults) {
        ++s.ResultCount;
        if (s.ResultList.size() < size_t(s.ResultCount)) s.ResultList.resize(size_t(s.ResultCount));
        s.ResultList[size_t(s.ResultCount - 1)] = int16_t(program.store.CurrentRecord.RecNum);
    }
    // Applied even when the list was full and the match was not recorded.
    if (s.CurrentMatchAction != MatchAction::DoNothing) ApplySearchAction(program);
}

void ListMatchingRecords(Program& program) {
    const SearchState& s = program.search;
    std::string text = "Records with matches:\r\n";
    const int32_t count = s.ResultCount;
    for (int32_t i = 1; i <= count; ++i) {
        // A match that cannot be read is left out; the header still goes out.
        const int16_t n = ResultEntry(s, i);
        // The text holds the header on the first pass and is empty at the start of later ones, so
        // the header appears once, and not at all without matches.
        if (n >= 1 && ReadRecord(program, n)) text = FormatRecordListing(program, text);
        program.platform.pumpEvents();
        program.shell->WriteMainText(text);
        text.clear();
    }
}

void RunSearchLoop(Program& program, const std::function<bool()>& test, UnreadCandidate unread) {
    PrepareResultList(program);
    // Read only after PrepareResultList, which may replace the range. The copies keep the limits
    // fixed while tests and actions run.
    const int32_t first = std::max(program.search.SearchRangeStart, 1);
    const int32_t last = std::min(program.search.SearchRangeEnd, kMaxResults);
    for (int32_t i = first; i <= last; ++i) {
        if (!ReadSearchCandidate(program, i)) {
            if (unread == UnreadCandidate::EndSearch) break;
            continue;
        }
        if (test()) AddMatch(program);
    }
}

void ResetSearchResults(Program& program) {
    SearchState& s = program.search;
    s.ResultList.clear();
    s.PreviousResultList.clear();
    // With a count of 0, a search in PreviousResults gets the range 1 to 0 and so no candidates
    // until another search has found some.
    s.ResultCount = 0;
    s.SearchRangeStart = 0;
    s.SearchRangeEnd = 0;
    // The start-up range is never read: a range chosen for the old database
    // must not reach the new one.
    if (s.CurrentSearchScope == SearchScope::RecordRange)
        s.CurrentSearchScope = SearchScope::AllRecords;
}

int32_t RangeBoxNumber(const std::string& text) {
    const double v = LeadingNumber(text);
    // NaN would fail the comparisons below and cannot be converted to an integer, so it is dealt
    // with first.
    if (std::isnan(v)) return 0;
    const double lower = std::floor(v);
    const double diff = v - lower;
    double whole = lower;
    // 2.5 has an even lower part and stays 2; 3.5 has an odd one and becomes 4; -1.2 has floor -2
    // and diff 0.8, giving -1.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(lower, 2.0) != 0)) whole = lower + 1;
    // Beyond 32 bits: a start past any record, an end cut back to the count.
    if (whole >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    // Both limits are tested before the cast, because converting a double outside the range of
    // int32_t is undefined.
    if (whole <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(whole);
}

void ApplySearchEditorChoice(Program& program, const SearchEditorChoice& choice) {
    SearchState& s = program.search;
    switch (choice.scope) {
        case SearchScope::PreviousResults:
            s.CurrentSearchScope = SearchScope::PreviousResults;
            break;
        case SearchScope::RecordRange:
            s.CurrentSearchScope = SearchScope::RecordRange;
            s.SearchRangeStart = RangeBoxNumber(choice.startText);
            s.SearchRangeEnd = RangeBoxNumber(choice.endText);
            // A start box without a number gives 0 and so begins at 1; an end box without one
            // stays 0 and leaves no candidates.
            if (s.SearchRangeStart < 1) s.SearchRangeStart = 1;
            if (s.SearchRangeEnd > program.store.RecordCount)
                s.SearchRangeEnd = program.store.RecordCount;
            break;
        default:
            s.CurrentSearchScope = SearchScope::AllRecords;
            break;
    }
    // Action and text change together or not at all, so the text shown keeps matching the action.
    if (choice.action) {
        s.CurrentMatchAction = *choice.action;
        s.MatchActionText = MatchActionTextFor(*choice.action);
    }
}

}  // namespace vellumo
