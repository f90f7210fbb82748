#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "program/Shell.h"
#include "search/SearchEditor.h"
#include "search/SearchLoop.h"
#include "store/Flags.h"
#include "store/RecordStore.h"
#include "support/TestProgram.h"

namespace vellumo {
namespace {

// RecNum is left alone here; after appending, the records read back as positions 1, 2, 3 and so
// on.
DatabaseRecord SampleRecord(int tag) {
    DatabaseRecord r;
    r.Version = kRecordVersion;
    r.CiteType = JournalArticle;
    r.Author1 = "Author " + std::to_string(tag);
    r.Year = "1990";
    r.Title = "Title " + std::to_string(tag);
    return r;
}

// Keeps every insertion into the log apart.
struct RecordingShell : Shell {
    std::vector<std::string> inserts;
    void WriteMainText(const std::string& text) override {
        inserts.push_back(text);
        // Passes the text on to the base class, so recording adds to its behaviour rather than
        // replacing it.
        Shell::WriteMainText(text);
    }
};

std::vector<int> Results(const Program& p) {
    std::vector<int> out;
    for (int32_t k = 1; k <= p.search.ResultCount; ++k) out.push_back(ResultEntry(p.search, k));
    return out;
}

// A database of `count` records, held in memory or in the temp file by the
// parameter (the BuffSize setting).
class SearchLoop : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { Fill(10); }

    // Replaces the database that is open; a test may call it again after SetUp, as Fill(0) does to
    // get an empty one. A failed ASSERT in here leaves only Fill, not the calling test.
    void Fill(int count) {
        p.settings.BuffSize = GetParam();
        p.files.closeAll();  // a database made anew, as by New
        p.store.startEmptyDatabase();
        for (int i = 1; i <= count; ++i) {
            p.store.CurrentRecord = SampleRecord(i);
            ASSERT_TRUE(p.store.AppendCurrentRecord());
        }
    }

    // Runs a search; returns the positions read, in order.
    std::vector<int> Search(const std::function<bool(const DatabaseRecord&)>& match) {
        std::vector<int> read;
        RunSearchLoop(p, [&] {
            read.push_back(p.store.CurrentRecord.RecNum);
            return match(p.store.CurrentRecord);
        });
        return read;
    }
    static bool All(const DatabaseRecord&) { return true; }

    DatabaseRecord Stored(int32_t n) {
        // EXPECT, since ASSERT needs a function returning void. The read also makes record n the
        // store's CurrentRecord.
        EXPECT_TRUE(p.store.ReadRecord(n));
        return p.store.CurrentRecord;
    }

    TestProgram t;
    Program& p = t.program;
};

INSTANTIATE_TEST_SUITE_P(StorageModes, SearchLoop, ::testing::Values("100", "1"),
                         [](const auto& test) {
                             return std::string(test.param) == "1" ? "TempFile" : "InMemory";
                         });

// Range ends are inclusive: 3 to 7 reads five records, 10 to 10 reads one, and 7 to 3 reads none
// instead of being swapped.
TEST_P(SearchLoop, ScopeChoosesTheCandidates) {
    const struct {
        SearchScope scope;
        int32_t start, end;
        std::vector<int> read;
    } cases[] = {
        {SearchScope::AllRecords, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {SearchScope::RecordRange, 3, 7, {3, 4, 5, 6, 7}},
        {SearchScope::RecordRange, 7, 3, {}},
        {SearchScope::RecordRange, 10, 10, {10}},
        // A search over all records after a range starts at record 1 again.
        {SearchScope::AllRecords, 4, 6, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const auto& c : cases) {
        p.search.CurrentSearchScope = c.scope;
        p.search.SearchRangeStart = c.start;
        p.search.SearchRangeEnd = c.end;
        EXPECT_EQ(Search(All), c.read) << int(c.scope) << " " << c.start << ".." << c.end;
        EXPECT_EQ(Results(p), c.read);
        EXPECT_EQ(p.search.ResultList.size(), c.read.size()) << "room for each candidate";
    }
}

TEST_P(SearchLoop, EmptyDatabaseHasNoCandidates) {
    Fill(0);
    EXPECT_EQ(Search(All), std::vector<int>{});
    EXPECT_EQ(p.search.ResultCount, 0);
    // An empty database gives the range 1 to 0, whose length 0 - 1 + 1 is 0, so the walk has
    // nothing to read.
    EXPECT_EQ(p.search.SearchRangeStart, 1);
    EXPECT_EQ(p.search.SearchRangeEnd, 0);
}

TEST_P(SearchLoop, PreviousResultsAreTheCandidatesInTheirListOrder) {
    const std::vector<int> first = {2, 5, 9};
    Search(
        [&](const DatabaseRecord& r) { return r.RecNum == 2 || r.RecNum == 5 || r.RecNum == 9; });
    ASSERT_EQ(Results(p), first);

    p.search.CurrentSearchScope = SearchScope::PreviousResults;
    EXPECT_EQ(Search([](const DatabaseRecord& r) { return r.RecNum != 5; }), first);
    EXPECT_EQ(
        std::vector<int>(p.search.PreviousResultList.begin(), p.search.PreviousResultList.end()),
        first);
    EXPECT_EQ(Results(p), (std::vector<int>{2, 9}));
    EXPECT_EQ(p.search.SearchRangeStart, 1);
    EXPECT_EQ(p.search.SearchRangeEnd, 3);

    // The list's own order, not the records' order.
    p.search.ResultList = {9, 2, 5};
    p.search.ResultCount = 3;
    EXPECT_EQ(Search(All), (std::vector<int>{9, 2, 5}));
    EXPECT_EQ(Results(p), (std::vector<int>{9, 2, 5}));

    // Within the results of a search that found nothing: no candidates.
    Search([](const DatabaseRecord&) { return false; });
    EXPECT_EQ(Search(All), std::vector<int>{});
    EXPECT_TRUE(p.search.PreviousResultList.empty());
}

TEST_P(SearchLoop, EachActionSetsItsFlagAndWritesTheMatchBack) {
    const struct {
        int16_t action;
        int16_t addToBib, exportFlag;          // every record's flags before
        int16_t wantAdd, wantExport, wantDel;  // a match's flags after
    } cases[] = {
        {0, 0, 0, 0, 0, 0},              // DoNothing
        {1, 0, kTrue, kTrue, kTrue, 0},  // AddToBibliography
        {2, kTrue, kTrue, 0, kTrue, 0},  // RemoveFromBibliography
        {3, kTrue, 0, kTrue, kTrue, 0},  // MarkForExport
        {4, kTrue, kTrue, kTrue, 0, 0},  // DoNotExport
        {-1, 0, 0, 0, 0, kTrue},         // DeleteMatches
        {5, 0, 0, 0, 0, 0},              // outside the table: nothing at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        for (int32_t n = 1; n <= 4; ++n) {
            p.store.ReadRecord(n);
            p.store.CurrentRecord.AddToBib = c.addToBib;
            p.store.CurrentRecord.Export = c.exportFlag;
            p.store.CurrentRecord.Deleted = 0;
            ASSERT_TRUE(p.store.WriteCurrentRecord());
        }
        std::vector<DatabaseRecord> before;
        for (int32_t n = 1; n <= 4; ++n) before.push_back(Stored(n));
        p.store.markSaved();
        p.search.CurrentMatchAction = MatchAction(c.action);
        p.search.CurrentSearchScope = SearchScope::RecordRange;
        p.search.SearchRangeStart = 1;
        p.search.SearchRangeEnd = 4;

        Search([](const DatabaseRecord& r) { return r.RecNum == 2 || r.RecNum == 3; });

        EXPECT_EQ(Results(p), (std::vector<int>{2, 3}));
        EXPECT_EQ(p.store.DatabaseModified(), 0);
        for (int32_t n = 1; n <= 4; ++n) {
            DatabaseRecord want = before[size_t(n - 1)];
            if (n == 2 || n == 3) {
                want.AddToBib = c.wantAdd;
                want.Export = c.wantExport;
                want.Deleted = c.wantDel;
            }
            EXPECT_EQ(Stored(n), want) << "record " << n;
        }
    }
}

TEST_P(SearchLoop, DoNothingWritesNoRecord) {
    // The test changes each candidate in memory: had the match been written,
    // the change would reach the database.
    for (int16_t action : {int16_t(0), int16_t(9)}) {
        p.search.CurrentMatchAction = MatchAction(action);
        RunSearchLoop(p, [&] {
            p.store.CurrentRecord.Title = "changed";
            return true;
        });
        EXPECT_EQ(p.search.ResultCount, 10);
        for (int32_t n = 1; n <= 10; ++n)
            EXPECT_EQ(Stored(n).Title.value(), "Title " + std::to_string(n)) << action;
    }
}

TEST_P(SearchLoop, ActionTakesEffectBeforeTheNextCandidateIsRead) {
    p.search.CurrentMatchAction = MatchAction::DeleteMatches;
    std::vector<int> previousDeleted;
    RunSearchLoop(p, [&] {
        // Copied because reading the previous record overwrites CurrentRecord, which the loop
        // still needs for this candidate; it is put back before the callback returns.
        const DatabaseRecord candidate = p.store.CurrentRecord;
        if (candidate.RecNum > 1) {
            p.store.ReadRecord(candidate.RecNum - 1);
            if (p.store.CurrentRecord.Deleted) previousDeleted.push_back(candidate.RecNum - 1);
            p.store.CurrentRecord = candidate;
        }
        // Matches 1 to 3, so candidates 2, 3 and 4 each find their predecessor already deleted,
        // while candidate 5 finds record 4 untouched.
        return candidate.RecNum <= 3;
    });
    EXPECT_EQ(previousDeleted, (std::vector<int>{1, 2, 3}));
    // Deleted matches stay counted and in the list.
    EXPECT_EQ(Results(p), (std::vector<int>{1, 2, 3}));
}

TEST_P(SearchLoop, ListingWritesTheHeaderWithTheFirstMatchAndOneInsertionPerMatch) {
    RecordingShell shell;
    p.shell = &shell;
    p.store.ReadRecord(2);
    p.store.CurrentRecord.Deleted = kTrue;
    ASSERT_TRUE(p.store.WriteCurrentRecord());
    p.search.ResultList = {3, 1, 2};
    p.search.ResultCount = 3;
    const int pumpsBefore = t.platform.pumpCount;

    ListMatchingRecords(p);

    const std::vector<std::string> want = {
        "Records with matches:\r\n 3: Author 3. \r\n(1990) \r\nTitle 3. \r\n\r\n",
        " 1: Author 1. \r\n(1990) \r\nTitle 1. \r\n\r\n",
        "",  // a deleted match lists nothing
    };
    EXPECT_EQ(shell.inserts, want);
    EXPECT_EQ(t.platform.pumpCount - pumpsBefore, 3);
    // The shell is local to this test and dies before the fixture's program, so the pointer goes
    // back to the program's own shell.
    p.shell = &p.plainShell;
}

TEST_P(SearchLoop, DeletedMatchesAreListedAsTheHeaderAlone) {
    RecordingShell shell;
    p.shell = &shell;
    p.search.CurrentMatchAction = MatchAction::DeleteMatches;
    Search([](const DatabaseRecord& r) { return r.RecNum == 4 || r.RecNum == 8; });
    EXPECT_EQ(Results(p), (std::vector<int>{4, 8}));
    ListMatchingRecords(p);
    // The first deleted match still brings the header, with no record text behind it; the second
    // inserts an empty text.
    EXPECT_EQ(shell.inserts, (std::vector<std::string>{"Records with matches:\r\n", ""}));
    p.shell = &p.plainShell;
}

TEST_P(SearchLoop, ResultPositionsOutsideTheDatabaseArePassedOver) {
    RecordingShell shell;
    p.shell = &shell;
    // With ten records only 2 and 3 are real positions; 99 is past the end, 0 and -4 are before
    // the start.
    p.search.ResultList = {2, 99, 0, -4, 3};
    p.search.ResultCount = 5;
    ListMatchingRecords(p);
    std::string listed;
    for (const std::string& insert : shell.inserts) listed += insert;
    EXPECT_EQ(listed,
              "Records with matches:\r\n 2: Author 2. \r\n(1990) \r\nTitle 2. \r\n\r\n"
              " 3: Author 3. \r\n(1990) \r\nTitle 3. \r\n\r\n");

    // The same five entries now serve as candidates: three are dropped without reaching the
    // callback, and the new list closes up to 2 and 3.
    p.search.CurrentSearchScope = SearchScope::PreviousResults;
    EXPECT_EQ(Search(All), (std::vector<int>{2, 3}));
    EXPECT_EQ(Results(p), (std::vector<int>{2, 3}));
    p.shell = &p.plainShell;
}

TEST_P(SearchLoop, ResetAfterANewDatabaseLeavesNoStalePosition) {
    p.search.CurrentMatchAction = MatchAction::MarkForExport;
    p.search.MatchActionText = MatchActionTextFor(MatchAction::MarkForExport);
    p.search.CurrentSearchScope = SearchScope::RecordRange;
    p.search.SearchRangeStart = 5;
    p.search.SearchRangeEnd = 10;
    Search(All);
    ASSERT_EQ(p.search.ResultCount, 6);
    // A range chosen, then the database replaced by a smaller one.
    p.search.CurrentSearchScope = SearchScope::RecordRange;
    Fill(3);
    ResetSearchResults(p.search);

    EXPECT_EQ(p.search.ResultCount, 0);
    EXPECT_TRUE(p.search.ResultList.empty());
    EXPECT_TRUE(p.search.PreviousResultList.empty());
    EXPECT_EQ(p.search.SearchRangeStart, 0);
    EXPECT_EQ(p.search.SearchRangeEnd, 0);
    // The chosen range is cleared, so the scope falls back to all records; the action and its text
    // survive the reset.
    EXPECT_EQ(p.search.CurrentSearchScope, SearchScope::AllRecords);
    EXPECT_EQ(p.search.CurrentMatchAction, MatchAction::MarkForExport);
    EXPECT_EQ(p.search.MatchActionText, "Mark matches for export");

    EXPECT_EQ(Search(All), (std::vector<int>{1, 2, 3}));
    // A scope of previous results is not turned into AllRecords by the reset: the search that
    // follows finds an empty list and reads nothing, where AllRecords would read three records.
    p.search.CurrentSearchScope = SearchScope::PreviousResults;
    ResetSearchResults(p.search);
    EXPECT_EQ(Search(All), std::vector<int>{});
    EXPECT_EQ(p.store.RecordCount(), 3) << "no write beyond the database";
}

TEST(SearchState, StartsWithAllRecordsAndNoAction) {
    TestProgram t;
    const SearchState& s = t.program.search;
    EXPECT_EQ(s.CurrentSearchScope, SearchScope::AllRecords);
    EXPECT_EQ(s.CurrentMatchAction, MatchAction::DoNothing);
    EXPECT_EQ(s.MatchActionText, "");
    EXPECT_EQ(s.ResultCount, 0);
}

TEST(SearchState, ActionTexts) {
    const struct {
        int16_t action;
        const char* text;
    } cases[] = {
        {0, ""},
        {1, "Mark matches for adding to the bib."},
        {2, "Remove matches from bibliography"},
        {3, "Mark matches for export"},
        {4, "Do not export matches"},
        {-1, "Delete matches"},
        {5, ""},
        {-2, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchActionTextFor(MatchAction(c.action)), c.text) << c.action;
}

// A match whose action cannot be written ends the search, whatever the search
// does with a candidate it cannot read: one box, not one per match.
TEST(SearchLoop, AnActionThatCannotBeWrittenEndsTheSearch) {
    for (UnreadCandidate unread : {UnreadCandidate::Skip, UnreadCandidate::EndSearch}) {
        TestProgram t;
        Program& p = t.program;
        DatabaseRecord r;
        r.Version = kRecordVersion;
        r.CiteType = JournalArticle;
        AttachUnwritableDatabase(t, {r, r, r});
        p.search.CurrentMatchAction = MatchAction::MarkForExport;
        t.platform.answerBox(MsgResult::OK);
        RunSearchLoop(
            p, [] { return true; }, unread);
        EXPECT_EQ(t.platform.boxes,
                  (std::vector<RecordedBox>{{"Record 1 could not be written: Permission denied",
                                             "Vellumo", MsgButtons::OK, MsgIcon::Exclamation}}));
        EXPECT_EQ(Results(p), std::vector<int>{1});
    }
}

TEST(SearchState, AddMatchAppendsInOrderUpToTheSixteenBitLimit) {
    TestProgram t;
    Program& p = t.program;
    // AddMatch takes the position from CurrentRecord.RecNum and appends it without sorting, so 7,
    // 3, 9 stay in that order.
    for (int32_t n : {7, 3, 9}) {
        p.store.CurrentRecord.RecNum = n;
        AddMatch(p);
    }
    EXPECT_EQ(Results(p), (std::vector<int>{7, 3, 9}));
    // Entries run from 1 to ResultCount; an index on either side, here 0 and 4, gives 0, which is
    // no record's position.
    EXPECT_EQ(ResultEntry(p.search, 0), 0);
    EXPECT_EQ(ResultEntry(p.search, 4), 0);

    // Fills the list to the limit directly; one more match is then dropped, with neither the count
    // nor the list growing.
    p.search.ResultList.assign(size_t(kMaxResults), 1);
    p.search.ResultCount = kMaxResults;
    p.store.CurrentRecord.RecNum = 5;
    AddMatch(p);
    EXPECT_EQ(p.search.ResultCount, kMaxResults);
    EXPECT_EQ(p.search.ResultList.size(), size_t(kMaxResults));
}

TEST(SearchState, AllRecordsStopsAtTheLastSixteenBitPosition) {
    TestProgram t;
    Program& p = t.program;
    AttachBlankDatabase(t, 40000);
    PrepareResultList(p);
    EXPECT_EQ(p.search.SearchRangeStart, 1);
    EXPECT_EQ(p.search.SearchRangeEnd, kMaxResults);
    EXPECT_EQ(p.search.ResultList.size(), size_t(kMaxResults));
}

TEST(SearchEditorChoice, RangeIsClampedToTheDatabase) {
    TestProgram t;
    Program& p = t.program;
    AttachBlankDatabase(t, 10);
    const struct {
        const char* start;
        const char* end;
        int32_t wantStart, wantEnd;
    } cases[] = {
        {"3", "7", 3, 7},
        {"0", "99", 1, 10},
        {"2.5", "4.5", 2, 4},
        {"12abc", "", 12, 0},
        {"8", "3", 8, 3},
        {"-5", "-5", 1, -5},
        {"1e12", "1e12", std::numeric_limits<int32_t>::max(), 10},
    };
    for (const auto& c : cases) {
        ApplySearchEditorChoice(p, {SearchScope::RecordRange, c.start, c.end, std::nullopt});
        EXPECT_EQ(p.search.CurrentSearchScope, SearchScope::RecordRange);
        EXPECT_EQ(p.search.SearchRangeStart, c.wantStart) << c.start;
        EXPECT_EQ(p.search.SearchRangeEnd, c.wantEnd) << c.end;
        PrepareResultList(p);
        EXPECT_EQ(p.search.ResultList.size(), size_t(std::max(0, c.wantEnd - c.wantStart + 1)));
    }
}

TEST(SearchEditorChoice, OtherScopesKeepTheRangeAndNoActionKeepsTheAction) {
    TestProgram t;
    Program& p = t.program;
    AttachBlankDatabase(t, 10);
    ApplySearchEditorChoice(p, {SearchScope::RecordRange, "3", "7", MatchAction::DoNotExport});
    EXPECT_EQ(p.search.CurrentMatchAction, MatchAction::DoNotExport);
    EXPECT_EQ(p.search.MatchActionText, "Do not export matches");

    // The texts "1" and "2" are ignored outside the range scope, so 3 and 7 remain below; nullopt
    // leaves the action as it was.
    ApplySearchEditorChoice(p, {SearchScope::PreviousResults, "1", "2", std::nullopt});
    EXPECT_EQ(p.search.CurrentSearchScope, SearchScope::PreviousResults);
    ApplySearchEditorChoice(p, {SearchScope::AllRecords, "1", "2", std::nullopt});
    EXPECT_EQ(p.search.CurrentSearchScope, SearchScope::AllRecords);
    EXPECT_EQ(p.search.SearchRangeStart, 3);
    EXPECT_EQ(p.search.SearchRangeEnd, 7);
    EXPECT_EQ(p.search.CurrentMatchAction, MatchAction::DoNotExport);
    EXPECT_EQ(p.search.MatchActionText, "Do not export matches");

    // DoNothing is a choice of its own, unlike nullopt: it replaces the action and empties the
    // text.
    ApplySearchEditorChoice(p, {SearchScope::AllRecords, "", "", MatchAction::DoNothing});
    EXPECT_EQ(p.search.CurrentMatchAction, MatchAction::DoNothing);
    EXPECT_EQ(p.search.MatchActionText, "");
}

}  // namespace
}  // namespace vellumo
