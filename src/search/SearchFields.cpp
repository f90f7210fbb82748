/*
 * Maps each searchable field name to functions that view the matching bytes of a record, together
 * with the kinds it applies to and the width of its criterion. Callers get a row from
 * SearchFieldTable or RowOf, check its kind rule themselves, then pass it to FieldContains with a
 * finder. The table is constant and has static storage, so pointers to its rows may be kept.
 */
#include "search/SearchFields.h"

#include <array>

namespace vellumo {

namespace {

template <size_t N>
std::string_view View(const FixedText<N>& field) {
    // The view points into the record itself, so its contents change when another record is read
    // into the same object.
    return {field.bytes.data(), N};
}

constexpr KindRule kAll{KindRule::AllKinds, 0};
constexpr KindRule kJournalOnly{KindRule::OnlyKind, JournalArticle};
constexpr KindRule kInBookOnly{KindRule::OnlyKind, ArticleInBook};
// The "all but" rules also accept an unknown kind: such a record is tested for Publisher and
// Volume, but not for Month.
constexpr KindRule kNotJournal{KindRule::AllButKind, JournalArticle};
constexpr KindRule kNotBook{KindRule::AllButKind, Book};

using R = const DatabaseRecord&;

// Rows must stand in SearchField order, because RowOf uses the enum value as the index. A missing
// row would still compile and leave a null primary at the end of the array.
const std::array<SearchFieldRow, kSearchFieldCount> kTable = {{
    {SearchField::Author, kAll, [](R r) { return View(r.Author1); },
     [](R r) { return View(r.Author2); }, 150},
    {SearchField::Year, kAll, [](R r) { return View(r.Year); }, nullptr, 15},
    {SearchField::Month, kJournalOnly, [](R r) { return View(r.Month); }, nullptr, 10},
    {SearchField::Title, kAll, [](R r) { return View(r.Title); }, nullptr, 255},
    {SearchField::JournalTitle, kJournalOnly, [](R r) { return View(r.JTitle); }, nullptr, 100},
    // A book has its title in Title.
    {SearchField::BookTitle, kNotJournal,
     [](R r) { return r.CiteType == ArticleInBook ? View(r.BTitle) : View(r.Title); }, nullptr,
     120},
    {SearchField::Publisher, kNotJournal, [](R r) { return View(r.Publish); }, nullptr, 100},
    {SearchField::City, kNotJournal, [](R r) { return View(r.City); }, nullptr, 40},
    {SearchField::Editors, kInBookOnly, [](R r) { return View(r.Eds); }, nullptr, 80},
    {SearchField::Volume, kNotBook, [](R r) { return View(r.Vol); }, nullptr, 6},
    {SearchField::Number, kJournalOnly, [](R r) { return View(r.Number); }, nullptr, 6},
    {SearchField::StartPage, kNotBook, [](R r) { return View(r.StartP); }, nullptr, 6},
    {SearchField::EndPage, kNotBook, [](R r) { return View(r.EndP); }, nullptr, 6},
    {SearchField::Keywords, kAll, [](R r) { return View(r.KeyWords); }, nullptr, 255},
    {SearchField::Comments, kAll, [](R r) { return View(r.Comments); }, nullptr, 1000},
    {SearchField::Abstract, kAll, [](R r) { return View(r.Abstract); }, nullptr, 2500},
    {SearchField::Location, kAll, [](R r) { return View(r.Location); }, nullptr, 80},
    {SearchField::Owner, kAll, [](R r) { return View(r.Owner); }, nullptr, 20},
    {SearchField::Language, kAll, [](R r) { return View(r.Language); }, nullptr, 15},
}};

}  // namespace

std::span<const SearchFieldRow> SearchFieldTable() { return kTable; }

// There is no range check; the value must be one of the enumerators.
const SearchFieldRow& RowOf(SearchField field) { return kTable[size_t(field)]; }

bool FieldContains(const SearchFieldRow& row, const DatabaseRecord& record,
                   const TextFinder& finder) {
    // Author1 and Author2 are searched separately, so a text cannot match across the two.
    if (finder.foundIn(row.primary(record))) return true;
    return row.secondary && finder.foundIn(row.secondary(record));
}

}  // namespace vellumo
