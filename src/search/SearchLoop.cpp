/*
 * Drives a search over the candidate positions: prepares the range and an empty result list, loads
 * each candidate into CurrentRecord, asks the caller's test about it, then records the match and
 * applies the chosen action. The state in program.search is both input and output, since one
 * search's results can be the next one's candidates. PrepareResultList must therefore save the old
 * results before it clears them. ListMatchingRecords later walks the finished list and reads the
 * records again.
 */
#include "search/SearchLoop.h"

#include <algorithm>

#include "program/Program.h"
#include "records/RecordListing.h"
#include "store/Flags.h"
#include "store/RecordStore.h"

namespace vellumo {

void SavePreviousResults(SearchState& s) {
    // Bounds the count by what the list really holds: a ResultCount of 5 over a list of 3 copies
    // 3, and a negative count copies none.
    const size_t count = std::min(size_t(std::max(s.ResultCount, 0)), s.ResultList.size());
    if (s.PreviousResultList.size() < count) s.PreviousResultList.resize(count);
    std::copy_n(s.ResultList.begin(), count, s.PreviousResultList.begin());
}

void PrepareResultList(Program& program) {
    SearchState& s = program.search;
    int64_t room = 0;
    switch (s.CurrentSearchScope) {
        case SearchScope::PreviousResults:
            s.SearchRangeEnd = s.ResultCount;
            s.SearchRangeStart = 1;
            // Zeroed first, so entries the copy does not reach stay 0, which is no valid position
            // and is skipped by the loop.
            s.PreviousResultList.assign(size_t(std::max(s.ResultCount, 0)), 0);
            SavePreviousResults(program.search);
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
            s.SearchRangeEnd = std::min(program.store.RecordCount(), kMaxResults);
            s.SearchRangeStart = 1;
            room = s.SearchRangeEnd;
            break;
    }
    // A range of 10 to 50 gives room for 41 entries. One from 20 to 10 gives -9, which becomes 0
    // here, and the loop then makes no pass.
    room = std::clamp<int64_t>(room, 0, kMaxResults);
    s.ResultList.assign(size_t(room), 0);
    s.ResultCount = 0;
}

namespace {

bool IsPosition(const RecordStore& store, int32_t p) { return p >= 1 && p <= store.RecordCount(); }

}  // namespace

// For previous results, i is a 1-based index into the saved list: with 4 and 9 saved, 2 gives 9
// and 3 gives 0. In the other scopes i is the position itself.
int32_t CandidatePosition(const SearchState& s, int32_t i) {
    if (s.CurrentSearchScope != SearchScope::PreviousResults) return i;
    return (i >= 1 && size_t(i) <= s.PreviousResultList.size())
               ? s.PreviousResultList[size_t(i - 1)]
               : 0;
}

bool ReadSearchCandidate(Program& program, int32_t i) {
    const int32_t p = CandidatePosition(program.search, i);
    if (!IsPosition(program.store, p)) return false;
    return program.store.ReadRecord(p);
}

bool ApplySearchAction(Program& program) {
    DatabaseRecord& r = program.store.CurrentRecord;
    switch (program.search.CurrentMatchAction) {
        case MatchAction::AddToBibliography: r.AddToBib = kTrue; break;
        case MatchAction::RemoveFromBibliography: r.AddToBib = kFalse; break;
        case MatchAction::MarkForExport: r.Export = kTrue; break;
        case MatchAction::DoNotExport: r.Export = kFalse; break;
        case MatchAction::DeleteMatches: r.Deleted = kTrue; break;
        // An action that changes no flag counts as success and writes nothing.
        default: return true;
    }
    return program.store.WriteCurrentRecord();
}

bool AddMatch(Program& program) {
    SearchState& s = program.search;
    // Once the list is full, a further match is not recorded, yet the action below still applies
    // to it.
    if (s.ResultCount < kMaxResults) {
        ++s.ResultCount;
        if (s.ResultList.size() < size_t(s.ResultCount)) s.ResultList.resize(size_t(s.ResultCount));
        // Stores the record's own number rather than the loop index, which may be an index into
        // the previous results.
        s.ResultList[size_t(s.ResultCount - 1)] = int16_t(program.store.CurrentRecord.RecNum);
    }
    if (s.CurrentMatchAction == MatchAction::DoNothing) return true;
    return ApplySearchAction(program);
}

void ListMatchingRecords(Program& program) {
    const SearchState& s = program.search;
    std::string text = "Records with matches:\r\n";
    const int32_t count = s.ResultCount;
    for (int32_t i = 1; i <= count; ++i) {
        // A match that cannot be read is left out; the header still goes out.
        const int16_t n = ResultEntry(s, i);
        if (IsPosition(program.store, n) && program.store.ReadRecord(n))
            text = FormatRecordListing(program, text);
        program.platform.pumpEvents();
        program.shell->WriteMainText(text);
        // The header travels with the first record's text; clearing here keeps later passes from
        // repeating what was written. With no matches, not even the header appears.
        text.clear();
    }
}

void RunSearchLoop(Program& program, const std::function<bool()>& test, UnreadCandidate unread) {
    PrepareResultList(program);
    // Read only after PrepareResultList, which may have reset the range. The limits are applied
    // again because a range from the Search Editor is left as it was set.
    const int32_t first = std::max(program.search.SearchRangeStart, 1);
    const int32_t last = std::min(program.search.SearchRangeEnd, kMaxResults);
    for (int32_t i = first; i <= last; ++i) {
        // A result of an earlier search that the database no longer holds.
        if (!IsPosition(program.store, CandidatePosition(program.search, i))) continue;
        if (!ReadSearchCandidate(program, i)) {
            if (unread == UnreadCandidate::EndSearch) break;
            continue;
        }
        // A write that failed ends every search: the next match's would fail
        // too, each with its box.
        if (test() && !AddMatch(program)) break;
    }
}

}  // namespace vellumo
