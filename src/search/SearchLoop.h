#pragma once
// The steps every search loop is built from: preparing the result list by
// the scope, reading each candidate, adding a match and applying the action
// to it, and listing the matches in the log.

#include <cstdint>
#include <functional>

namespace vellumo {

class Program;
struct SearchState;

// Sets the candidate indices of the coming search by CurrentSearchScope,
// empties and sizes ResultList, ResultCount := 0.
void PrepareResultList(Program& program);
// Copies ResultList entries 1..ResultCount into PreviousResultList.
void SavePreviousResults(SearchState& s);
// The position of candidate i: PreviousResultList(i) in PreviousResults, else
// i; 0 when the list has no such entry.
int32_t CandidatePosition(const SearchState& s, int32_t i);
// Loads candidate i into CurrentRecord. False when its position lies outside
// the database or the record could not be read.
bool ReadSearchCandidate(Program& program, int32_t i);
// Appends CurrentRecord's number to the result list and applies the current
// action to the record. False only when the action's write failed.
bool AddMatch(Program& program);
// Sets the one flag the current action names and writes CurrentRecord back;
// does nothing for DoNothing or a value outside the table. False only when
// the write failed.
bool ApplySearchAction(Program& program);
// Writes "Records with matches:" and the listing of every match into the
// log, one insertion per match.
void ListMatchingRecords(Program& program);

// What the search loop does with a candidate that cannot be read.
enum class UnreadCandidate { Skip, EndSearch };

// The loop of every search: PrepareResultList, then each candidate from
// SearchRangeStart to SearchRangeEnd (bounds taken once) read into
// CurrentRecord and given to test; a candidate the test accepts goes to
// AddMatch. The test may also call AddMatch itself and answer false. A
// candidate whose position lies outside the database is passed over; a
// match whose action could not be written (one box) ends the loop.
void RunSearchLoop(Program& program, const std::function<bool()>& test,
                   UnreadCandidate unread = UnreadCandidate::Skip);

}  // namespace vellumo
