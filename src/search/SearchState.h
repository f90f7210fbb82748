#pragma once
// What the three searches share: where the next search looks, what it does
// to each match, the matches of the last search, and the steps every search
// loop is built from.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vellumo {

class Program;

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
};

// The text shown for an action: empty for DoNothing and any value outside
// the table.
std::string MatchActionTextFor(MatchAction action);

// Entry k (1-based) of the result list; 0 when k is not a valid entry.
int16_t ResultEntry(const SearchState& state, int32_t k);

// Sets the candidate indices of the coming search by CurrentSearchScope,
// empties and sizes ResultList, ResultCount := 0.
void PrepareResultList(Program& program);
// Copies ResultList entries 1..ResultCount into PreviousResultList.
void SavePreviousResults(Program& program);
// Loads candidate i into CurrentRecord: the record at PreviousResultList(i)
// in PreviousResults, else at position i. False when it could not be read.
bool ReadSearchCandidate(Program& program, int32_t i);
// Appends CurrentRecord's number to the result list and applies the current
// action to the record.
void AddMatch(Program& program);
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
// AddMatch. The test may also call AddMatch itself and answer false.
void RunSearchLoop(Program& program, const std::function<bool()>& test,
                   UnreadCandidate unread = UnreadCandidate::Skip);

// New, Open and Compact: the old result list and range name positions that
// may no longer exist. Empties both lists (ResultCount 0), resets the range
// to its start-up values and a scope of RecordRange to AllRecords; the match
// action stays.
void ResetSearchResults(Program& program);

// What the Search Editor's OK hands over: the scope option selected (All
// Records for none), the two range boxes' texts, and the first action option
// selected, if any.
struct SearchEditorChoice {
    SearchScope scope = SearchScope::AllRecords;
    std::string startText;
    std::string endText;
    std::optional<MatchAction> action;
};

// A range box's number: its leading number (0 without one), rounded to the
// nearest whole number with halves to even, held within 32 bits.
int32_t RangeBoxNumber(const std::string& text);

// The Search Editor's OK: sets scope, range (clamped to 1..RecordCount),
// action and its text. A range whose end lies before its start is accepted.
void ApplySearchEditorChoice(Program& program, const SearchEditorChoice& choice);

}  // namespace vellumo
