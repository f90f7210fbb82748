#pragma once
// The nineteen text fields a search can look into by name: which field or
// fields of a record each one means and the kinds of record it applies to.
// Search One Field and Multiple Field Search share the table.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "search/TextMatch.h"
#include "store/DatabaseRecord.h"

namespace vellumo {

// In the order the dialogs list them and the searches test them.
enum class SearchField : int16_t {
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
    Keywords,
    Comments,
    Abstract,
    Location,
    Owner,
    Language,
};
inline constexpr size_t kSearchFieldCount = 19;

// The kinds of record a field is tested in. "All but" takes in any value a
// damaged record may hold; "only" takes exactly that kind.
struct KindRule {
    enum Rule : uint8_t { AllKinds, OnlyKind, AllButKind };
    Rule rule = AllKinds;
    int16_t kind = 0;

    bool applies(int16_t citeType) const {
        switch (rule) {
            case OnlyKind: return citeType == kind;
            case AllButKind: return citeType != kind;
            default: return true;
        }
    }
};

using FieldView = std::string_view (*)(const DatabaseRecord&);

struct SearchFieldRow {
    SearchField field;
    KindRule kinds;
    // The field searched at its full width; Author has the second author
    // field besides, and Book Title depends on the record's kind.
    FieldView primary;
    FieldView secondary;  // nullptr but for Author
    // Width of the record field of the field's name, where a criterion for
    // it is held (Book Title: BTitle's 120).
    size_t width;
};

std::span<const SearchFieldRow> SearchFieldTable();
const SearchFieldRow& RowOf(SearchField field);

// True when the finder's text occurs in the record's field: for Author, in
// either author field. The kind rule is the caller's.
bool FieldContains(const SearchFieldRow& row, const DatabaseRecord& record,
                   const TextFinder& finder);

}  // namespace vellumo
