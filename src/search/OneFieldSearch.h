#pragma once
// Search One Field: one text field in one of six match modes, or a record
// flag; and what the dialog's OK does around the search, from the plain
// values of its controls.

#include <cstdint>
#include <optional>
#include <string>

#include "search/SearchFields.h"
#include "search/TextMatch.h"

namespace vellumo {

class Program;

// found: the first text is in the field; the others combine both texts.
enum class MatchMode { Found, NotFound, Both, Either, Neither, NotBoth };

enum class FlagSearch { MarkedForExport, NotMarkedForExport, MarkedForBib, NotMarkedForBib };

// One search in a text field: records of a kind the field does not apply to
// are passed over (never a match, in no mode), deleted ones never match. The
// second text is used by the two-text modes only.
void RunOneFieldSearch(Program& program, SearchField field, MatchMode mode,
                       const std::string& first, const std::string& second,
                       CompareMode compareMode);

// One search by a flag, in records of every kind; only MarkedForBib leaves
// deleted records out.
void RunFlagSearch(Program& program, FlagSearch search);

// The 23 field options of the dialog, in the order they are tested.
enum class FieldOption : int16_t {
    Author,
    Year,
    Month,
    Title,
    JournalTitle,
    BookTitle,
    Publisher,
    City,
    Editors,
    Volume,
    Number,
    StartPage,
    EndPage,
    MarkedForExport,
    NotExported,
    AddToBibliography,
    NotAddToBibliography,
    Keywords,
    Comments,
    Abstract,
    Location,
    Owner,
    Language,
};
inline constexpr size_t kFieldOptionCount = 23;

bool IsFlagOption(FieldOption option);

// What the dialog's OK hands over.
struct OneFieldSearchChoice {
    std::string first;  // as typed, blanks included
    std::string second;
    std::optional<FieldOption> option;  // the option selected; none when none is
    bool notMatching = false;           // "Find records that do Not match search"
    bool orSelected = false;            // OR, else AND
    bool caseSensitive = false;
};

// Runs the one search procedure the options choose.
void DispatchOneFieldSearch(Program& program, const OneFieldSearchChoice& choice,
                            const std::string& first, const std::string& second,
                            CompareMode compareMode);

// The description written after "Searching for: '": the flag option's text, or
// the texts joined by " and " / " or ".
std::string OneFieldSearchDescription(const OneFieldSearchChoice& choice);

// False when there is nothing to look for: an empty first text and no flag
// option (the second text alone does not count).
bool HasSearchInput(const OneFieldSearchChoice& choice);

// The search as OK runs it once its dialog is hidden and the pointer busy:
// the search line, the flush, the search, EditingExisting, the normal
// pointer, the count line and, when there are matches, their listing.
void SearchOneField(Program& program, const OneFieldSearchChoice& choice);

}  // namespace vellumo
