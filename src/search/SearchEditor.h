#pragma once
// What the Search Editor's OK sets: the scope, the range and the action of
// the coming searches, from the plain values of its controls.

#include <cstdint>
#include <optional>
#include <string>

#include "program/SearchState.h"

namespace vellumo {

class Program;

// What the Search Editor's OK hands over: the scope option selected (All
// Records for none), the two range boxes' texts, and the first action option
// selected, if any.
struct SearchEditorChoice {
    SearchScope scope = SearchScope::AllRecords;
    std::string startText;
    std::string endText;
    std::optional<MatchAction> action;
};

// The Search Editor's OK: sets scope, range (clamped to 1..RecordCount),
// action and its text. A range whose end lies before its start is accepted.
void ApplySearchEditorChoice(Program& program, const SearchEditorChoice& choice);

}  // namespace vellumo
