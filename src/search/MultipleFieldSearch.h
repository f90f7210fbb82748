#pragma once
// Multiple Field Search: a criterion in each of several fields, the tests
// combined by AND or OR and the whole optionally negated.

#include <array>
#include <string>

#include "search/SearchFields.h"
#include "search/TextMatch.h"

namespace vellumo {

class Program;

// The dialog's values, as its OK hands them over.
struct MultipleFieldChoice {
    struct Criterion {
        bool checked = false;
        std::string text;  // the criterion box's text
    };
    std::array<Criterion, kSearchFieldCount> fields;  // by SearchField
    bool andSelected = true;
    bool negated = false;  // "Find records that do Not match search"
    bool caseSensitive = false;
};

// The search as OK runs it once its dialog is hidden and the pointer busy:
// DialogCancelled and EditingExisting, the search line, the flush, the
// search, the normal pointer and the "Found" line.
void SearchMultipleFields(Program& program, const MultipleFieldChoice& choice);

}  // namespace vellumo
