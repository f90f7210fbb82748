// Remove Duplicates: which records make a pair, the pairs in the order of
// the pairwise scan (checked against that scan itself, also where removals
// made early change later pairs), both methods in file and memory, Cancel.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "SearchFixture.h"
#include "forms/FormLoading.h"
#include "records/RecordListing.h"
#include "search/Duplicates.h"
#include "search/forms/RemoveDup2.h"

namespace vellumo {
namespace {

// Builds a book whose two authors and year, the fields that decide a duplicate, are given by the
// test. The title stays "T" unless a test needs to tell records apart in a listing; it plays no
// part in the comparison.
DatabaseRecord Person(const std::string& a1, const std::string& a2, const std::string& year,
                      const std::string& title = "T") {
    DatabaseRecord r = Entry(Book, a1, year, title);
    r.Author2 = a2;
    return r;
}

// Blanks count inside a field but not at its ends, so "Smith,J." and "Smith, J." differ. Folding
// reaches letters beyond ASCII, here the bytes DC and FC. The authors are compared in their
// places, and the key keeps the fields apart: "ab" with an empty second author is not "a" with
// "b". Records with these fields empty do pair.
TEST(DuplicateKey, TrimmedAndFoldedFieldsMakeAPair) {
    const struct {
        DatabaseRecord a, b;
        bool pair;
    } cases[] = {
        {Person("SMITH, J.", "Jones", "1990"), Person("  Smith, J.  ", "jones ", " 1990"), true},
        {Person("Smith,J.", "", ""), Person("Smith, J.", "", ""), false},
        {Person("Smith", "", ""), Person("smith", "", ""), true},
        {Person("", "", ""), Person("", "", ""), true},
        {Person("Smith", "", "1990"), Person("Smith", "", "1991"), false},
        {Person("Smith", "Jones", ""), Person("Jones", "Smith", ""), false},
        {Person("M\xDCLLER", "", ""), Person("m\xFCller", "", ""), true},
        {Person("ab", "", ""), Person("a", "b", ""), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DuplicateKey(c.a) == DuplicateKey(c.b), c.pair)
            << c.a.Author1.value() << " / " << c.b.Author1.value();
}

// A removal that cannot be written ends the scan: one box, not one per
// pair, then the count of the pairs found so far.
TEST(RemoveDuplicates, ARemovalThatCannotBeWrittenEndsTheScan) {
    TestProgram t;
    Program& p = t.program;
    // Two pairs are waiting, (1, 2) and (3, 4). Removing record 2 fails, so the scan must stop
    // with a count of 1 and not reach the second pair, which would bring up another box.
    AttachUnwritableDatabase(t, {Person("Smith", "", "1990"), Person("Smith", "", "1990"),
                                 Person("Jones", "", "1991"), Person("Jones", "", "1991")});
    t.platform.answerBox(MsgResult::OK);
    ScanForDuplicates(p, [&](int32_t i, int32_t j) { RemoveLaterDuplicate(p, i, j); });
    EXPECT_EQ(t.platform.boxes,
              (std::vector<RecordedBox>{{"Record 2 could not be written: Permission denied",
                                         "Vellumo", MsgButtons::OK, MsgIcon::Exclamation}}));
    EXPECT_EQ(p.shell->mainTextContents(),
              "Searching for duplicate entries... 1 duplicate records found.\r\n");
}

// The order matters: the random test casts the numbers 0, 1 and 2 to this type.
enum class Choice { First, Second, Neither };

// What a scan did, in a form in which the reference and the program can be compared: the pairs in
// the order they were handled, and the Deleted flags left at the end.
struct ScanResult {
    std::vector<std::pair<int, int>> pairs;
    std::vector<int16_t> deleted;  // by position, from 1
    bool operator==(const ScanResult&) const = default;
};

// The pairwise scan as the program describes it: every later record read
// again for every first record, the matches of a first record collected
// before any is handled.
ScanResult ReferenceScan(std::vector<DatabaseRecord> rs,
                         const std::function<Choice(int, int)>& decide) {
    auto same = [](const DatabaseRecord& x, const DatabaseRecord& y) {
        auto eq = [](const std::string& a, const std::string& b) {
            return ToUpperText(TrimBlanks(a)) == ToUpperText(TrimBlanks(b));
        };
        return eq(x.Author1.padded(), y.Author1.padded()) &&
               eq(x.Author2.padded(), y.Author2.padded()) && eq(x.Year.padded(), y.Year.padded());
    };
    ScanResult out;
    const int n = int(rs.size());
    // Positions count from 1 and the vector from 0, hence the subtractions. The last record has no
    // later one to be compared with, so it is never a first record.
    for (int i = 1; i <= n - 1; ++i) {
        const DatabaseRecord first = rs[size_t(i - 1)];
        // Checked once, before the matches are collected. A record removed while an earlier one
        // was being handled is skipped here and starts no pairs of its own.
        if (first.Deleted == kTrue) continue;
        std::vector<int> list;
        for (int j = i + 1; j <= n; ++j) {
            const DatabaseRecord later = rs[size_t(j - 1)];
            if (later.Deleted != kTrue && same(first, later)) list.push_back(j);
        }
        // The list is fixed before any decision. With three equal records, removing the first at
        // (1, 2) still leaves (1, 3) and then (2, 3). Removing the second at (1, 2) still leaves
        // (1, 3), but (2, 3) no longer comes.
        for (int j : list) {
            out.pairs.emplace_back(i, j);
            const Choice c = decide(i, j);
            if (c == Choice::First) rs[size_t(i - 1)].Deleted = kTrue;
            if (c == Choice::Second) rs[size_t(j - 1)].Deleted = kTrue;
        }
    }
    for (const DatabaseRecord& r : rs) out.deleted.push_back(r.Deleted);
    return out;
}

// Holds a program with a recording shell in place of the main window, so that the text written,
// the menus and the busy icon can be checked. The database is stored by each test, in the mode
// given by the parameter or, in a TEST_F, by a literal, because GetParam is available only in a
// TEST_P.
class Duplicates : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { p.shell = &shell; }

    // Runs the program's scan and returns it in the shape ReferenceScan uses. Removals are made
    // inside the callback, while the scan is still going, because their effect on later pairs is
    // what is being compared. The flags are read back from the store afterwards.
    ScanResult Scan(const std::function<Choice(int, int)>& decide) {
        ScanResult out;
        ScanForDuplicates(p, [&](int32_t i, int32_t j) {
            out.pairs.emplace_back(i, j);
            const Choice c = decide(i, j);
            if (c == Choice::First) RemoveRecordAt(p.store, i);
            if (c == Choice::Second) RemoveRecordAt(p.store, j);
        });
        for (int32_t n = 1; n <= p.store.RecordCount(); ++n)
            out.deleted.push_back(Stored(p, n).Deleted);
        return out;
    }

    std::string Log() const { return shell.mainTextContents(); }

    // Must stay above p, which is a reference into it and is bound as the members are initialized
    // in the order declared.
    TestProgram t;
    Program& p = t.program;
    RecordingShell shell;
};

INSTANTIATE_TEST_SUITE_P(StorageModes, Duplicates, ::testing::Values("100", "1"),
                         [](const auto& test) { return StorageName(test.param); });

TEST_P(Duplicates, PairsAndRemovalsAreThoseOfThePairwiseScan) {
    // Few keys in several spellings, some records deleted, and decisions
    // that remove first or later records: each removal changes later pairs.
    const char* const authors[] = {"Smith", " SMITH", "smith ", "Jones", "", "Jones, K."};
    // Two of the four spellings are the same year once trimmed. With the authors this leaves 4 x 3
    // x 3 = 36 different keys for 40 records, and the repeated spellings of Smith and 1990 make
    // some of them far more frequent than others.
    const char* const years[] = {"1990", " 1990", "", "1991"};
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        std::vector<DatabaseRecord> rs;
        for (int n = 1; n <= 40; ++n) {
            DatabaseRecord r = Person(authors[rng() % 6], authors[3 + rng() % 3], years[rng() % 4],
                                      "Record " + std::to_string(n));
            // About one record in eight starts out deleted and must appear in no pair, neither as
            // first nor as later.
            if (rng() % 8 == 0) r.Deleted = kTrue;
            rs.push_back(r);
        }
        // The decision depends on nothing but the pair and the seed, so both scans decide alike
        // for the same pair even if they met it at another point. For seed 1 and pair (1, 2) the
        // sum is 7919 + 209458 + 1 = 217378, which leaves 1 when divided by 3: Second.
        auto decide = [seed](int i, int j) {
            return Choice((uint32_t(i) * 7919u + uint32_t(j) * 104729u + seed) % 3);
        };
        StoreRecords(p, rs, GetParam());
        // One shell serves the twelve rounds, so the log is emptied before the front and back
        // lines are checked.
        shell.inserts.clear();
        const ScanResult want = ReferenceScan(rs, decide);
        const ScanResult got = Scan(decide);
        EXPECT_EQ(got.pairs, want.pairs);
        EXPECT_EQ(got.deleted, want.deleted);
        ASSERT_GE(shell.inserts.size(), 2u);
        EXPECT_EQ(shell.inserts.front(), "Searching for duplicate entries...");
        EXPECT_EQ(shell.inserts.back(),
                  NumberText(int64_t(want.pairs.size())) + " duplicate records found.\r\n");
    }
}

TEST_P(Duplicates, AutomaticRemovesEveryLaterRecordOfAGroup) {
    StoreRecords(p,
                 {Person("Smith", "", "1990"), Person("SMITH ", "", "1990"),
                  Person("Jones", "", ""), Person(" smith", "", "1990"), Person("Jones", "", "")},
                 GetParam());
    t.platform.onModal("RemoveDup2", [](RemoveDup2& f) {
        // Letting the user decide is the preselected method, so the automatic one has to be
        // clicked. Other tests rely on this by pressing OK at once.
        EXPECT_TRUE(f.UserOpt->value());
        f.AutoOpt->click();
        f.OKButton->click();
    });
    RemoveDuplicatesCommand(p);
    EXPECT_EQ(Log(), "Searching for duplicate entries... 3 duplicate records found.\r\n");
    // Records 1, 2 and 4 form one group and 3 and 5 another, giving the pairs (1, 2), (1, 4) and
    // (3, 5). Records 2 and 4 are deleted by the time their turn comes, so (2, 4) is not counted.
    const std::vector<int16_t> want = {0, kTrue, 0, kTrue, kTrue};
    for (int32_t n = 1; n <= 5; ++n) EXPECT_EQ(Stored(p, n).Deleted, want[size_t(n - 1)]) << n;
    EXPECT_EQ(Stored(p, 2).Title.value(), "T") << "nothing but the flag changes";
    EXPECT_EQ(p.store.DatabaseModified(), 0);
    EXPECT_TRUE(shell.menusEnabled());
    EXPECT_EQ(shell.busyIconFrame(), 2) << "a turn per first record compared";
    // Just records 1 and 3 are compared as first records: 2 and 4 are deleted by then, and 5 is
    // the last.
    EXPECT_EQ(t.platform.pumpCount, 2);
}

TEST_P(Duplicates, CancelledMethodWritesNothingAndSmallDatabasesFindNone) {
    StoreRecords(p, {Person("Smith", "", ""), Person("Smith", "", "")}, GetParam());
    t.platform.onModal("RemoveDup2", [&](RemoveDup2& f) {
        // The menus are off while the method is being chosen, and the check after the command
        // shows that Cancel turns them on again.
        EXPECT_FALSE(shell.menusEnabled());
        f.CancelButton->click();
    });
    RemoveDuplicatesCommand(p);
    // An empty log shows that the heading is not written until a method has been chosen.
    EXPECT_EQ(Log(), "");
    EXPECT_TRUE(shell.menusEnabled());
    EXPECT_EQ(Stored(p, 2).Deleted, 0);

    StoreRecords(p, {Person("Smith", "", "")}, GetParam());
    // A single record makes no pair, so the callback must not run, yet the heading and a count of
    // 0 are still written.
    ScanForDuplicates(p, [](int32_t, int32_t) { ADD_FAILURE() << "no pair"; });
    EXPECT_EQ(Log(), "Searching for duplicate entries... 0 duplicate records found.\r\n");
}

// The user decides pair by pair in the window, with the database in a file.
class DuplicatesInFile : public Duplicates {
protected:
    void SetUp() override {
        Duplicates::SetUp();
        StoreRecords(p,
                     {Person("Smith", "", "1990", "First"), Person("SMITH", "", "1990", "Second"),
                      Person("smith", "", "1990", "Third")},
                     "1");
        // OK without picking an option takes the preselected method, in which the user decides.
        // Set here because each test of this class starts the command in that way.
        t.platform.onModal("RemoveDup2", [](RemoveDup2& f) { f.OKButton->click(); });
    }

    // Each listing is handed on as the start of the next, so the result holds the records in the
    // order given, as the window shows a pair.
    std::string ListingOf(std::initializer_list<int32_t> positions) {
        std::string text;
        for (int32_t n : positions) {
            p.store.ReadRecord(n);
            text = FormatRecordListing(p, text);
        }
        return text;
    }

    // Queues the window's handler for one pair: checks what it shows, then
    // picks the option and presses OK (or Cancel).
    void Expect(const std::string& listing, OptionButton* DuplicateForm::*pick,
                bool cancel = false) {
        // The listing is captured by copy, since the handler runs long after Expect has returned.
        // Handlers queued for the same window are used in the order of the calls, so a test must
        // list its pairs in scan order.
        t.platform.onModal("DuplicateForm", [=, this](DuplicateForm& f) {
            EXPECT_EQ(f.caption(), "Possible Duplicates");
            EXPECT_EQ(f.DuplicateText->text(), listing);
            (f.*pick)->click();
            if (cancel)
                f.CancelButton->click();
            else
                f.OKButton->click();
        });
    }
};

TEST_F(DuplicatesInFile, RemoveNeitherShowsEveryPair) {
    // Listings are taken before anything changes.
    Expect(ListingOf({1, 2}), &DuplicateForm::RemNeither);
    Expect(ListingOf({1, 3}), &DuplicateForm::RemNeither);
    Expect(ListingOf({2, 3}), &DuplicateForm::RemNeither);
    RemoveDuplicatesCommand(p);
    EXPECT_EQ(Log(), "Searching for duplicate entries... 3 duplicate records found.\r\n");
    // A pair for which neither is removed leaves both records live, so record 2 still comes up as
    // a first record and the third pair appears.
    for (int32_t n = 1; n <= 3; ++n) EXPECT_EQ(Stored(p, n).Deleted, 0);
}

TEST_F(DuplicatesInFile, RemoveFirstKeepsTheOtherPairsOfThatRecord) {
    Expect(ListingOf({1, 2}), &DuplicateForm::RemFirst);
    // Record 1 is deleted now: its pair with 3 still comes, listing 3 alone.
    const std::string thirdAlone = ListingOf({3});
    // Written out because Expect would click an option, while here the option left from the pair
    // before must still be set. OK then removes record 1, which is already deleted, and records 2
    // and 3 stay for the last pair.
    t.platform.onModal("DuplicateForm", [&](DuplicateForm& f) {
        EXPECT_TRUE(f.RemFirst->value()) << "the option chosen stays";
        EXPECT_EQ(f.DuplicateText->text(), thirdAlone);
        f.OKButton->click();
    });
    // Record 2 is still live and so becomes a first record. Removing the second here deletes 3,
    // which leaves 2 as the one record remaining.
    Expect(ListingOf({2, 3}), &DuplicateForm::RemSecond);
    RemoveDuplicatesCommand(p);
    EXPECT_EQ(Log(), "Searching for duplicate entries... 3 duplicate records found.\r\n");
    EXPECT_EQ(Stored(p, 1).Deleted, kTrue);
    EXPECT_EQ(Stored(p, 2).Deleted, 0);
    EXPECT_EQ(Stored(p, 3).Deleted, kTrue);
    EXPECT_EQ(Stored(p, 1).Title.value(), "First");
}

TEST_F(DuplicatesInFile, CancelStopsTheScanKeepingEarlierRemovals) {
    Expect(ListingOf({1, 2}), &DuplicateForm::RemSecond);
    // The option is picked and then Cancel pressed, which shows that a choice takes effect through
    // OK and not by the click.
    Expect(ListingOf({1, 3}), &DuplicateForm::RemSecond, true);
    RemoveDuplicatesCommand(p);
    // The cancel message takes the place of the count, although a pair had been handled before it.
    EXPECT_EQ(Log(), "Searching for duplicate entries...Operation Cancelled By User!\r\n");
    EXPECT_EQ(Stored(p, 2).Deleted, kTrue);
    EXPECT_EQ(Stored(p, 3).Deleted, 0) << "nothing written for the pair cancelled";
    EXPECT_TRUE(shell.menusEnabled());
}

TEST_F(Duplicates, InMemoryEachPairIsAQuestionAboutTheLaterRecord) {
    StoreRecords(p, {Person("Smith", "", ""), Person("Smith", "", ""), Person("Smith", "", "")},
                 "100");
    // The yes or no question belongs to the database in memory, so the test stops here if the
    // records ended up in a file.
    ASSERT_FALSE(p.store.IsFileBacked());
    t.platform.onModal("RemoveDup2", [](RemoveDup2& f) { f.OKButton->click(); });
    // The answers are used in the order queued. No to the first two keeps records 2 and 3 live, so
    // the pair (2, 3) still comes up, and its Yes deletes 3, the later record.
    t.platform.answerBox(MsgResult::No);   // (1, 2)
    t.platform.answerBox(MsgResult::No);   // (1, 3)
    t.platform.answerBox(MsgResult::Yes);  // (2, 3)
    RemoveDuplicatesCommand(p);
    ASSERT_EQ(t.platform.boxes.size(), 3u);
    EXPECT_EQ(t.platform.boxes[0],
              (RecordedBox{"Remove the duplicate entry?", "Duplicate Records Found",
                           MsgButtons::YesNo, MsgIcon::Question}));
    // The form is opened modeless once per pair, beside the question, and takes no choice itself;
    // the answer to the box decides.
    EXPECT_EQ(
        std::count(t.platform.events.begin(), t.platform.events.end(), "modeless: DuplicateForm"),
        3);
    EXPECT_EQ(LoadedForm(p, "DuplicateForm"), nullptr) << "unloaded after each pair";
    EXPECT_EQ(Stored(p, 1).Deleted, 0);
    EXPECT_EQ(Stored(p, 2).Deleted, 0);
    EXPECT_EQ(Stored(p, 3).Deleted, kTrue);
    EXPECT_EQ(Log(), "Searching for duplicate entries... 3 duplicate records found.\r\n");
}

}  // namespace
}  // namespace vellumo
