#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/FormLoading.h"
#include "search/SearchEditor.h"
#include "search/SearchLoop.h"
#include "search/forms/frmSearchEdit.h"
#include "store/Flags.h"
#include "store/RecordStore.h"
#include "support/TestProgram.h"

namespace vellumo {
namespace {

// Stands in for a search dialog kept loaded between uses.
class StubSearchDialog : public Form {
public:
    // Carries just the one text box, under the control name SearchActText, in which the action's
    // wording is expected.
    StubSearchDialog(Program& program, const char* name) : Form(program, name) {
        SearchActText = addControl<TextBox>("SearchActText", 0, 0, 3000, 315);
    }
    TextBox* SearchActText;
};

// Holds a program with ten journal articles. A handler must be queued before the editor is shown,
// and it has to close the window itself.
class SearchEditor : public ::testing::Test {
protected:
    void SetUp() override { StoreRecords(10); }

    void StoreRecords(int count) {
        for (int i = 1; i <= count; ++i) {
            // Starts every record from empty fields, so nothing carries over from the one before.
            p.store.ClearCurrentRecord();
            p.store.CurrentRecord.CiteType = JournalArticle;
            p.store.CurrentRecord.Title = "Title " + std::to_string(i);
            ASSERT_TRUE(p.store.AppendCurrentRecord());
        }
    }

    // Shows the editor and runs handler in it.
    template <class H>
    void Run(H handler) {
        t.platform.onModal("frmSearchEdit", std::function<void(frmSearchEdit&)>(handler));
        ShowSearchEditor(p);
        EXPECT_EQ(LoadedForm(p, "frmSearchEdit"), nullptr) << "unloaded by both buttons";
    }

    TestProgram t;
    Program& p = t.program;
};

TEST_F(SearchEditor, ControlsAndTheirCaptions) {
    Run([](frmSearchEdit& f) {
        EXPECT_EQ(f.caption(), "Search Editor");
        const struct {
            const char* name;
            const char* caption;
        } options[] = {
            {"AllRecordOpt", "All Records"},
            {"InSearchOpt", "Results of Previous Search"},
            {"RangeOpt", "Range"},
            {"NothingOpt", "Do Nothing"},
            {"AddBibOpt", "Add Matches to Bibliography"},
            {"NotAddBibOpt", "Remove Matches from Bibliography"},
            {"ExportOpt", "Mark Matches for Export"},
            {"NotExportOpt", "Do Not Export Matches"},
            {"DeleteOpt", "Delete Matches"},
        };
        for (const auto& o : options) {
            OptionButton* b = f.findControl<OptionButton>(o.name);
            ASSERT_NE(b, nullptr) << o.name;
            EXPECT_EQ(b->caption(), o.caption);
        }
        EXPECT_EQ(f.HeadingLabel->caption(), "Select Search Parameters");
        EXPECT_EQ(f.LocationFrame->caption(), "&Location to Search");
        EXPECT_EQ(f.ActionFrame->caption(), "&Action to take on Matches");
        EXPECT_EQ(f.ToLabel->caption(), "to");
        EXPECT_EQ(f.StartText->maxLength(), 0);
        EXPECT_EQ(f.EndText->maxLength(), 0);
        EXPECT_EQ(f.OKButton->caption(), "&OK");
        EXPECT_TRUE(f.OKButton->isDefault());
        EXPECT_EQ(f.CancelButton->caption(), "Cancel");
        EXPECT_TRUE(f.CancelButton->isCancel());
        EXPECT_EQ(f.findControl<TextBox>("StartText"), f.StartText);
        f.CancelButton->click();
    });
}

TEST_F(SearchEditor, LoadShowsTheCurrentScopeAndAction) {
    // A stored range is shown as All Records, so the range option never comes up selected. Action
    // 5 lies outside the known values and selects no action at all.
    const struct {
        SearchScope scope;
        int16_t action;
        const char* scopeOption;
        const char* actionOption;  // nullptr: none selected
    } cases[] = {
        {SearchScope::AllRecords, 0, "AllRecordOpt", "NothingOpt"},
        {SearchScope::PreviousResults, 1, "InSearchOpt", "AddBibOpt"},
        {SearchScope::RecordRange, 2, "AllRecordOpt", "NotAddBibOpt"},
        {SearchScope::AllRecords, 3, "AllRecordOpt", "ExportOpt"},
        {SearchScope::AllRecords, 4, "AllRecordOpt", "NotExportOpt"},
        {SearchScope::AllRecords, -1, "AllRecordOpt", "DeleteOpt"},
        {SearchScope::AllRecords, 5, "AllRecordOpt", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        p.search.CurrentSearchScope = c.scope;
        p.search.CurrentMatchAction = MatchAction(c.action);
        // Set to real values so that the empty boxes below prove the stored range is not shown.
        p.search.SearchRangeStart = 3;
        p.search.SearchRangeEnd = 7;
        Run([&](frmSearchEdit& f) {
            // Every option is compared with the expected name, which also proves that the other
            // options are off.
            for (const char* name : {"AllRecordOpt", "InSearchOpt", "RangeOpt"})
                EXPECT_EQ(f.findControl<OptionButton>(name)->value(),
                          std::string(name) == c.scopeOption)
                    << name;
            // When no action is expected, the null test comes first and keeps the comparison from
            // reading a null pointer. All six options must then be off.
            for (const char* name : {"NothingOpt", "AddBibOpt", "NotAddBibOpt", "ExportOpt",
                                     "NotExportOpt", "DeleteOpt"})
                EXPECT_EQ(f.findControl<OptionButton>(name)->value(),
                          c.actionOption && std::string(name) == c.actionOption)
                    << name;
            EXPECT_EQ(f.StartText->text(), "");
            EXPECT_EQ(f.EndText->text(), "");
            f.CancelButton->click();
        });
    }
}

// The limits are cut to the stored records: 0 becomes 1 and 99 becomes 10.
TEST_F(SearchEditor, OkSetsRangeAndAction) {
    Run([](frmSearchEdit& f) {
        f.RangeOpt->click();
        f.StartText->setText("0");
        f.EndText->setText("99");
        f.DeleteOpt->click();
        f.OKButton->click();
    });
    EXPECT_EQ(p.search.CurrentSearchScope, SearchScope::RecordRange);
    EXPECT_EQ(p.search.SearchRangeStart, 1);
    EXPECT_EQ(p.search.SearchRangeEnd, 10);
    EXPECT_EQ(p.search.CurrentMatchAction, MatchAction::DeleteMatches);
    // Deleting is the one action with a negative number; the others run from 0 to 4.
    EXPECT_EQ(int16_t(p.search.CurrentMatchAction), -1);
    // The wording is stored along with the action, so the two must change together.
    EXPECT_EQ(p.search.MatchActionText, "Delete matches");
}

TEST_F(SearchEditor, CancelChangesNothing) {
    // Starts from values that differ from everything chosen in the window, so any write by Cancel
    // would show.
    p.search.CurrentSearchScope = SearchScope::PreviousResults;
    p.search.CurrentMatchAction = MatchAction::MarkForExport;
    p.search.MatchActionText = "Mark matches for export";
    p.search.SearchRangeStart = 2;
    p.search.SearchRangeEnd = 4;
    Run([](frmSearchEdit& f) {
        f.RangeOpt->click();
        f.StartText->setText("5");
        f.EndText->setText("6");
        f.NothingOpt->click();
        f.CancelButton->click();
    });
    EXPECT_EQ(p.search.CurrentSearchScope, SearchScope::PreviousResults);
    EXPECT_EQ(p.search.CurrentMatchAction, MatchAction::MarkForExport);
    EXPECT_EQ(p.search.MatchActionText, "Mark matches for export");
    EXPECT_EQ(p.search.SearchRangeStart, 2);
    EXPECT_EQ(p.search.SearchRangeEnd, 4);

    // Closing from the window manager, or Escape, is Cancel too.
    Run([](frmSearchEdit& f) {
        f.DeleteOpt->click();
        // Closes the window without clicking either button.
        f.reject();
    });
    EXPECT_EQ(p.search.CurrentMatchAction, MatchAction::MarkForExport);
}

TEST_F(SearchEditor, ReopenedAfterARangeShowsAllRecords) {
    Run([](frmSearchEdit& f) {
        f.RangeOpt->click();
        f.StartText->setText("3");
        f.EndText->setText("7");
        f.OKButton->click();
    });
    ASSERT_EQ(p.search.CurrentSearchScope, SearchScope::RecordRange);

    // Cancel keeps the range chosen.
    Run([](frmSearchEdit& f) {
        EXPECT_TRUE(f.AllRecordOpt->value());
        f.CancelButton->click();
    });
    EXPECT_EQ(p.search.CurrentSearchScope, SearchScope::RecordRange);

    // OK as shown: all records, the range values left as they were.
    Run([](frmSearchEdit& f) { f.OKButton->click(); });
    EXPECT_EQ(p.search.CurrentSearchScope, SearchScope::AllRecords);
    EXPECT_EQ(p.search.SearchRangeStart, 3);
    EXPECT_EQ(p.search.SearchRangeEnd, 7);
}

// The limits 2.5 and 4.5 act as 2 and 4: records 2 and 4 are both found and 5 is not. Rounding
// halves upward would have given 3 to 5.
TEST_F(SearchEditor, ChoiceGovernsTheSearchThatFollows) {
    Run([](frmSearchEdit& f) {
        f.RangeOpt->click();
        f.StartText->setText("2.5");
        f.EndText->setText("4.5");
        f.ExportOpt->click();
        f.OKButton->click();
    });
    // Accepts every record it is given, so the range alone decides the matches.
    RunSearchLoop(p, [] { return true; });
    std::vector<int> found;
    // Result entries are numbered from 1 up to and including ResultCount.
    for (int32_t k = 1; k <= p.search.ResultCount; ++k) found.push_back(ResultEntry(p.search, k));
    EXPECT_EQ(found, (std::vector<int>{2, 3, 4}));
    for (int32_t n = 1; n <= 10; ++n) {
        p.store.ReadRecord(n);
        // The export action must reach exactly the matches; the records outside the range keep a
        // false flag.
        EXPECT_EQ(p.store.CurrentRecord.Export, (n >= 2 && n <= 4) ? kTrue : kFalse) << n;
    }

    // An end box without a number: a range without candidates.
    Run([](frmSearchEdit& f) {
        f.RangeOpt->click();
        f.StartText->setText("12abc");
        f.OKButton->click();
    });
    EXPECT_EQ(p.search.SearchRangeStart, 12);
    EXPECT_EQ(p.search.SearchRangeEnd, 0);
    // Counts calls of the test itself, which shows that no record was even looked at, not merely
    // that none matched.
    int tested = 0;
    RunSearchLoop(p, [&] { return ++tested > 0; });
    EXPECT_EQ(tested, 0);
    EXPECT_EQ(p.search.ResultCount, 0);
}

// The dialogs are updated only when the setting keeps them loaded. Both must be registered first.
TEST_F(SearchEditor, OkShowsTheActionInSearchDialogsKeptLoaded) {
    auto* one = new StubSearchDialog(p, "Search_One");
    auto* all = new StubSearchDialog(p, "SearchAll");
    RegisterLoadedForm(p, *one);
    RegisterLoadedForm(p, *all);

    // Unloaded dialogs are made afresh from the state: nothing to update.
    Run([](frmSearchEdit& f) {
        f.AddBibOpt->click();
        f.OKButton->click();
    });
    // With the setting at its starting value, OK leaves even a registered dialog untouched.
    EXPECT_EQ(one->SearchActText->text(), "");

    // From here on the dialogs count as kept, and one OK must update both of them.
    p.settings.RemForm = "False";
    Run([](frmSearchEdit& f) {
        f.NotAddBibOpt->click();
        f.OKButton->click();
    });
    EXPECT_EQ(one->SearchActText->text(), "Remove matches from bibliography");
    EXPECT_EQ(all->SearchActText->text(), "Remove matches from bibliography");

    // Cancel must not let the picked action reach the dialogs, so the earlier wording stays.
    Run([](frmSearchEdit& f) {
        f.DeleteOpt->click();
        f.CancelButton->click();
    });
    EXPECT_EQ(one->SearchActText->text(), "Remove matches from bibliography");
}

}  // namespace
}  // namespace vellumo
