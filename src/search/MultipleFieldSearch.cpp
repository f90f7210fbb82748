/*
 * Turns the checked criteria into a list of field tests, writes them as one search line and gives
 * RunSearchLoop a predicate that combines them. The loop loads a candidate into CurrentRecord and
 * the predicate judges it there. Matches are counted in ResultCount, which the closing line
 * reports.
 */
#include "search/MultipleFieldSearch.h"

#include <vector>

#include "program/Program.h"
#include "search/SearchLoop.h"
#include "store/Flags.h"
#include "store/RecordStore.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

struct FieldTest {
    const SearchFieldRow* row;
    TextFinder criterion;

    // A record of a kind the field does not apply to never matches it.
    bool matches(const DatabaseRecord& r) const {
        return row->kinds.applies(r.CiteType) && FieldContains(*row, r, criterion);
    }
};

}  // namespace

void SearchMultipleFields(Program& program, const MultipleFieldChoice& choice) {
    program.dialogs.DialogCancelled = kFalse;
    program.dialogs.EditingExisting = kTrue;
    program.shell->WriteMainText("Searching for: ");

    const CompareMode compareMode = CompareModeFor(choice.caseSensitive);
    const std::string joiner = choice.andSelected ? " AND " : " OR ";
    std::vector<FieldTest> tests;
    std::string line;
    for (const SearchFieldRow& row : SearchFieldTable()) {
        const MultipleFieldChoice::Criterion& c = choice.fields[size_t(row.field)];
        if (!c.checked) continue;
        // Held at the width of its field: a longer criterion loses its tail.
        const std::string criterion = TrimTrailingBlanks(PadToWidth(c.text, row.width));
        if (!tests.empty()) line += joiner;
        line += criterion;
        // The row pointer stays good for the whole search because the table has static storage.
        tests.push_back({&row, TextFinder(criterion, compareMode)});
    }
    program.shell->WriteMainText(line + "\r\n");

    if (program.store.IsFileBacked()) program.store.FlushRecordBuffer();
    // A reference, not a copy: the loop refills CurrentRecord before it calls the predicate.
    const DatabaseRecord& r = program.store.CurrentRecord;
    const bool negated = choice.negated;
    RunSearchLoop(program, [&] {
        if (r.Deleted == kTrue) {
            program.platform.pumpEvents();
            return false;
        }
        // Negation applies to each test, not to the combined result. With Author matching and Year
        // not, negated AND refuses the record, since it wants both to miss, while negated OR
        // accepts it on Year. A field that does not apply to the record's kind counts as a miss,
        // so it satisfies a negated test.
        if (choice.andSelected) {
            for (const FieldTest& test : tests)
                if (test.matches(r) == negated) return false;
            return true;
        }
        for (const FieldTest& test : tests)
            if (test.matches(r) != negated) return true;
        return false;
    });

    program.platform.setBusyPointer(false);
    program.shell->WriteMainText("Found " + NumberText(int64_t(program.search.ResultCount)) +
                                 " records:\r\n");
}

}  // namespace vellumo
