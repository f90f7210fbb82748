// Search All Records: one text within any field, two texts in the joined
// fields, and the dialog with its Cancel that lists the last matches again.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SearchFixture.h"
#include "records/forms/RecordDialog.h"
#include "search/SearchAllRecords.h"
#include "search/SearchEditor.h"
#include "search/SearchLoop.h"
#include "search/forms/SearchAll.h"

namespace vellumo {
namespace {

// Runs each test with the records in memory and in a file. Display starts as "False", so matches
// are listed and no record dialog opens unless a test turns it on.
class SearchAllTest : public SearchFixtureTest {
protected:
    void SetUp() override {
        SearchFixtureTest::SetUp();
        p.settings.Display = "False";
    }

    void Run(std::function<void(SearchAll&)> handler) {
        RunCommand("SearchAll", std::move(handler), &SearchAllRecordsCommand);
    }
};

INSTANTIATE_TEST_SUITE_P(StorageModes, SearchAllTest, ::testing::Values("100", "1"),
                         [](const auto& test) { return StorageName(test.param); });

// Every field fills its full width even when short or empty, so a field's offset does not depend
// on the texts before it. Language starts at 4899 and leaves 15 characters to the end. The size is
// asserted first because the offsets index into the text.
TEST(JoinRecordFields, TwentyFieldsAtTheirWidthsInTheirOrder) {
    DatabaseRecord r;
    r.Author1 = "a";
    r.Vol = "v";
    r.Eds = "e";
    r.Language = "l";
    const std::string joined = JoinRecordFields(r);
    ASSERT_EQ(joined.size(), 4914u);
    EXPECT_EQ(joined[0], 'a');
    EXPECT_EQ(joined[940], 'v') << "Volume follows City";
    EXPECT_EQ(joined[964], 'e') << "Editors follow the pages";
    EXPECT_EQ(joined[4899], 'l');
}

TEST_P(SearchAllTest, TextsAreFoundAnywhereWhateverTheKind) {
    // The numbers in found are record positions from 1. Matching case drops record 5 from the
    // first result. The blank in "1990 " is searched for as typed, not trimmed away. The same text
    // across two fields fails alone but succeeds once a second text is given, because only then
    // are the fields joined.
    const struct {
        const char* first;
        const char* second;
        bool andSelected, caseSensitive;
        const char* line;
        std::vector<int> found;
    } cases[] = {
        // Counted once however many fields hold it; Author2 and the fields
        // of another kind count too; a deleted record never.
        {"smith", "", true, false, "Searching for: 'smith'\r\n", {1, 3, 5, 6}},
        {"Smith", "", true, true, "Searching for: 'Smith'\r\n", {1, 3, 6}},
        {"Deleted", "", true, false, "Searching for: 'Deleted'\r\n", {}},
        {"1990 ", "", true, false, "Searching for: '1990 '\r\n", {2}},
        {"marine", "1994", true, false, "Searching for: 'marine' and '1994'\r\n", {1}},
        {"oxford", "nature", false, false, "Searching for: 'oxford' or 'nature'\r\n", {2, 6}},
        {"oxford", "nobody", false, false, "Searching for: 'oxford' or 'nobody'\r\n", {2}},
        // With one text a match lies within one field; joined, the Year's
        // padding runs on into Month.
        {"1994           May", "", true, false, "Searching for: '1994           May'\r\n", {}},
        {"1994           May",
         "smith",
         true,
         false,
         "Searching for: '1994           May' and 'smith'\r\n",
         {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Without this, the texts of earlier cases would stay in the list compared below.
        shell.inserts.clear();
        SearchAllRecords(p, c.first, c.second, c.andSelected, CompareModeFor(c.caseSensitive));
        EXPECT_EQ(Results(p), c.found);
        EXPECT_EQ(shell.inserts,
                  (std::vector<std::string>{
                      c.line, NumberText(int64_t(c.found.size())) + " matching records.\r\n"}));
    }
    // Called directly, the search handles no pending events while it runs.
    EXPECT_EQ(t.platform.pumpCount, 0);
}

TEST_P(SearchAllTest, DialogSearchesAndCancelListsTheLastMatchesAgain) {
    Run([&](SearchAll& f) {
        EXPECT_EQ(f.caption(), "Search All Records");
        // OK with only a second text is refused with a beep. The dialog stays open, and the same
        // handler goes on to fill it in properly.
        f.SText2->setText("smith");
        f.OKButton->click();  // no first text
        EXPECT_EQ(t.platform.events.back(), "busy off");
        EXPECT_EQ(t.platform.events[t.platform.events.size() - 2], "beep");
        f.SText->setText("oxford");
        f.OrOpt->click();
        f.SText2->setText("nature");
        f.OKButton->click();
    });
    EXPECT_EQ(Results(p), (std::vector<int>{2, 6}));
    // The search line, the count line and one listing for each of the two matches.
    ASSERT_EQ(shell.inserts.size(), 4u);
    EXPECT_EQ(shell.inserts[0], "Searching for: 'oxford' or 'nature'\r\n");
    EXPECT_EQ(shell.inserts[1], " 2 matching records.\r\n");
    const std::vector<std::string> listed(shell.inserts.begin() + 2, shell.inserts.end());

    shell.inserts.clear();
    // Cancel repeats only the listings, without a search or count line, and keeps the results for
    // the next use.
    Run([](SearchAll& f) { f.CancelButton->click(); });
    EXPECT_EQ(shell.inserts, listed);
    EXPECT_EQ(Results(p), (std::vector<int>{2, 6}));
}

TEST_P(SearchAllTest, CancelWalksTheLastMatchesEditingThemInPlace) {
    RunSearchLoop(p, [&] { return p.store.CurrentRecord.RecNum == 2; });
    p.dialogs.EditingExisting = kFalse;  // a record added since
    p.settings.Display = "True";
    t.platform.onModal("AddBook", [&](RecordDialog& d) {
        EXPECT_EQ(p.dialogs.EditingExisting, kTrue);
        d.TextBox[0]->setText("Jones, K. A.");
        d.OK_Button->click();
    });
    Run([](SearchAll& f) { f.CancelButton->click(); });
    EXPECT_EQ(p.store.RecordCount(), 6) << "no record added";
    EXPECT_EQ(Stored(p, 2).Author1.value(), "Jones, K. A.");
    EXPECT_EQ(shell.window, (std::vector<std::string>{"hide", "show"}));
}

TEST_P(SearchAllTest, ScopesGovernOneSearchAndAndIsSelectedAgain) {
    // Keeps the dialog loaded after it closes, so the next use finds its earlier texts.
    p.settings.RemForm = "False";
    // Limits the next search to records 2 and 3 and leaves the action on matches unset.
    ApplySearchEditorChoice(p, {SearchScope::RecordRange, "2", "3", std::nullopt});
    Run([](SearchAll& f) {
        f.SText->setText("o");
        f.SText2->setText("zzz");
        f.OrOpt->click();
        f.OKButton->click();
    });
    EXPECT_EQ(Results(p), (std::vector<int>{2, 3}));
    // The range served one search only; the scope falls back by itself.
    EXPECT_EQ(p.search.CurrentSearchScope, SearchScope::AllRecords);

    // Within those results only; the kept dialog keeps its texts, not OR.
    ApplySearchEditorChoice(p, {SearchScope::PreviousResults, "", "", std::nullopt});
    Run([](SearchAll& f) {
        EXPECT_EQ(f.SText->text(), "o");
        // OR was chosen last time, yet AND is selected again while the texts stay.
        EXPECT_TRUE(f.AndOpt->value());
        f.SText->setText("london");
        f.SText2->setText("");
        f.OKButton->click();
    });
    EXPECT_EQ(Results(p), std::vector<int>{3});

    // OR over all records right after a range starts at record 1.
    Run([](SearchAll& f) {
        f.SText->setText("smith");
        f.SText2->setText("jones");
        f.OrOpt->click();
        f.OKButton->click();
    });
    // Record 1 is among the results, so the start of the earlier range, 2, no longer applies.
    // "jones" adds record 2 to the four that hold "smith".
    EXPECT_EQ(Results(p), (std::vector<int>{1, 2, 3, 5, 6}));
}

}  // namespace
}  // namespace vellumo
