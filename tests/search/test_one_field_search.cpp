// Search One Field: the search in a field by mode and case, the kinds each
// field applies to, the flag searches, and the dialog driven by its controls.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SearchFixture.h"
#include "forms/FormLoading.h"
#include "records/RecordListing.h"
#include "records/forms/AddBook.h"
#include "records/forms/AddInBook.h"
#include "records/forms/AddJournal.h"
#include "search/OneFieldSearch.h"
#include "search/SearchEditor.h"
#include "search/forms/Search_One.h"
#include "search/forms/frmSearchEdit.h"

namespace vellumo {
namespace {

// Tests the search at three levels: RunOneFieldSearch and RunFlagSearch with the search named
// outright, DispatchOneFieldSearch with the dialog's options as plain values, and the whole
// command with a handler working the controls. The expected numbers refer to the fixture's six
// records, with record 4 deleted, unless a test stores its own. The base fixture leaves Display
// walking through the matches, so a test that wants just the listing has to set it to "False"
// before Run.
class OneFieldSearch : public SearchFixtureTest {
protected:
    void Run(std::function<void(Search_One&)> handler) {
        RunCommand("Search_One", std::move(handler), &SearchOneFieldCommand);
    }
};

INSTANTIATE_TEST_SUITE_P(StorageModes, OneFieldSearch, ::testing::Values("100", "1"),
                         [](const auto& test) { return StorageName(test.param); });

// For the modes with two texts, "smith" is in records 1, 3 and 5 and "jones" in 1 and 2. Both
// therefore gives 1, Neither gives 6, and NotBoth gives 2, 3, 5 and 6, the live records that lack
// at least one of the texts.
TEST_P(OneFieldSearch, FieldModeTextAndCaseGiveTheMatches) {
    using F = SearchField;
    using M = MatchMode;
    const struct {
        F field;
        M mode;
        const char* first;
        const char* second;
        bool caseSensitive;
        std::vector<int> found;
        // Record 4 shows the two ways of being left out. Publisher applies to 2, 3 and 5, so 1, 4
        // and 6 pump, three in all. Month applies to 1, 4 and 6, so 2, 3 and 5 pump, while 4 is
        // dropped as deleted without a pump.
        int pumps;  // one per record passed over for its kind
    } cases[] = {
        {F::Title, M::Found, "SMITH", "", false, {6}, 0},
        {F::Title, M::Found, "SMITH", "", true, {}, 0},
        {F::Title, M::Found, "Smith", "", true, {6}, 0},
        // Both author fields; a deleted record is never found.
        {F::Author, M::Found, "smith", "", false, {1, 3, 5}, 0},
        {F::Author, M::Found, "Smith", "", true, {1, 3}, 0},
        {F::Author, M::NotFound, "smith", "", false, {2, 6}, 0},
        {F::Author, M::Both, "smith", "jones", false, {1}, 0},
        {F::Author, M::Either, "jones", "okafor", false, {1, 2, 6}, 0},
        {F::Author, M::Neither, "smith", "jones", false, {6}, 0},
        {F::Author, M::NotBoth, "smith", "jones", false, {2, 3, 5, 6}, 0},
        // The field at its full width: a trailing blank matches its padding,
        // a text wider than the field is never found.
        {F::Year, M::Found, "1994 ", "", false, {1, 5, 6}, 0},
        {F::Language, M::Found, " ", "", false, {1, 2, 3, 5, 6}, 0},
        {F::Volume, M::Found, "1234567", "", false, {}, 2},
        {F::Volume, M::Found, "123456", "", false, {6}, 2},
        // A kind the field does not apply to is passed over, also in the NOT modes.
        {F::Publisher, M::Found, "o", "", false, {2, 3}, 3},
        {F::Publisher, M::NotFound, "oxford", "", false, {3, 5}, 3},
        {F::City, M::Neither, "zzz", "yyy", false, {2, 3, 5}, 3},
        {F::Editors, M::NotFound, "zzz", "", false, {3}, 5},
        {F::Month, M::NotFound, "may", "", false, {6}, 3},
        {F::Number, M::Found, "3", "", false, {1}, 3},
        {F::Volume, M::NotFound, "zzz", "", false, {1, 3, 6}, 2},
        {F::StartPage, M::NotBoth, "1", "0", false, {3, 6}, 2},
        {F::JournalTitle, M::Found, "nature", "", false, {6}, 3},
        // Book Title: an article in a book by BTitle, a book by its Title.
        {F::BookTitle, M::Found, "smith", "", false, {3}, 3},
        {F::BookTitle, M::Either, "reading", "essays", false, {2, 3}, 3},
        {F::Abstract, M::Found, "smith net", "", false, {5}, 0},
        {F::Keywords, M::Found, "ECOLOGY", "", false, {1}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second + " field " +
                     std::to_string(int(c.field)) + " mode " + std::to_string(int(c.mode)));
        // The platform's counter runs on from case to case, so each case is judged by the
        // difference.
        const int pumps = t.platform.pumpCount;
        RunOneFieldSearch(p, c.field, c.mode, c.first, c.second, CompareModeFor(c.caseSensitive));
        EXPECT_EQ(Results(p), c.found);
        EXPECT_EQ(t.platform.pumpCount - pumps, c.pumps);
    }
}

TEST_P(OneFieldSearch, EachFieldOptionSearchesItsOwnField) {
    StoreRecords(p, FieldRecords(), GetParam());
    p.settings.Display = "False";
    // The same SearchText box takes the text for each row, so the option clicked is what decides
    // the field. Row i's text must find record i + 1 and no other.
    for (size_t i = 0; i < std::size(kFieldRecordRows); ++i) {
        SCOPED_TRACE(kFieldRecordRows[i].option);
        Run([&](Search_One& f) {
            f.findControl<OptionButton>(kFieldRecordRows[i].option)->click();
            f.SearchText->setText(FieldRowText(i));
            f.OK_Button->click();
        });
        EXPECT_EQ(Results(p), std::vector<int>{int(i) + 1});
    }
}

// Deleted record 4 is marked for export and is found by that search, so the two export results add
// up to six records. It is in neither bibliography result, so those two add up to five.
TEST_P(OneFieldSearch, FlagSearchesLookAtEveryKindAndMostAtDeletedRecords) {
    const struct {
        FlagSearch search;
        std::vector<int> found;
    } cases[] = {
        {FlagSearch::MarkedForExport, {4, 5}},
        {FlagSearch::NotMarkedForExport, {1, 2, 3, 6}},
        {FlagSearch::MarkedForBib, {6}},
        {FlagSearch::NotMarkedForBib, {1, 2, 3, 5}},
    };
    for (const auto& c : cases) {
        RunFlagSearch(p, c.search);
        EXPECT_EQ(Results(p), c.found) << int(c.search);
    }
    // Flags do not depend on a record's kind, so no record is passed over for it and nothing
    // pumps.
    EXPECT_EQ(t.platform.pumpCount, 0);
}

TEST_P(OneFieldSearch, DeleteActionTakesMatchesOutOfLaterSearches) {
    p.search.CurrentMatchAction = MatchAction::DeleteMatches;
    RunOneFieldSearch(p, SearchField::Year, MatchMode::Found, "1994", "", CompareMode::Exact);
    EXPECT_EQ(Results(p), (std::vector<int>{1, 5, 6}));
    for (int n : {1, 5, 6}) EXPECT_EQ(Stored(p, n).Deleted, kTrue) << n;
    // The action has to be reset, or the next search would delete the records it finds.
    p.search.CurrentMatchAction = MatchAction::DoNothing;
    // "zzz" is in no Year, so NotFound lists whatever is still live: 2 and 3, after the first
    // search took 1, 5 and 6 and record 4 was deleted from the start.
    RunOneFieldSearch(p, SearchField::Year, MatchMode::NotFound, "zzz", "", CompareMode::Exact);
    EXPECT_EQ(Results(p), (std::vector<int>{2, 3}));
}

// With one text, NOT gives the records without it even when OR is selected. With two texts, NOT
// applies to each of them: NOT with AND asks for neither text and gives 6, NOT with OR asks for a
// record lacking at least one and gives 2, 3, 5 and 6.
TEST_P(OneFieldSearch, OptionsChooseTheProcedure) {
    using O = FieldOption;
    const struct {
        std::optional<O> option;
        const char* first;
        const char* second;
        bool notMatching, orSelected;
        // Owner with an empty text and NOT expects nothing, because an empty text is contained in
        // any field and so no record lacks it.
        std::vector<int> found;
    } cases[] = {
        {O::Author, "smith", "", false, false, {1, 3, 5}},
        {O::Author, "smith", "", true, true, {2, 6}},
        {O::Author, "smith", "jones", false, false, {1}},
        {O::Author, "smith", "jones", false, true, {1, 2, 3, 5}},
        {O::Author, "smith", "jones", true, false, {6}},
        {O::Author, "smith", "jones", true, true, {2, 3, 5, 6}},
        // The options after the four flags.
        {O::Owner, "", "", true, false, {}},
        // Flag options whatever the texts; their NOT forms run the opposite.
        {O::MarkedForExport, "", "", false, false, {4, 5}},
        {O::MarkedForExport, "x", "y", true, true, {1, 2, 3, 6}},
        {O::NotExported, "", "", true, false, {4, 5}},
        {O::AddToBibliography, "", "", false, true, {6}},
        {O::AddToBibliography, "", "x", true, false, {1, 2, 3, 5}},
        {O::NotAddToBibliography, "", "", true, false, {6}},
        // None selected: Language with one text, Abstract with two.
        {std::nullopt, "german", "", false, false, {2}},
        {std::nullopt, "study", "smith", false, false, {5}},
    };
    for (const auto& c : cases) {
        OneFieldSearchChoice choice;
        // An empty option stands for a dialog with no field button selected; the number of texts
        // then decides the field searched.
        choice.option = c.option;
        choice.first = c.first;
        choice.second = c.second;
        choice.notMatching = c.notMatching;
        choice.orSelected = c.orSelected;
        DispatchOneFieldSearch(p, choice, c.first, c.second, CompareMode::IgnoreCase);
        EXPECT_EQ(Results(p), c.found)
            << (c.option ? int(*c.option) : -1) << " " << c.first << "/" << c.second;
    }
}

TEST_P(OneFieldSearch, OkWritesTheSearchTheCountAndTheMatches) {
    p.settings.Display = "False";
    Run([](Search_One& f) {
        f.TitleOpt->click();
        f.SearchText->setText("smith");
        f.OK_Button->click();
    });
    // FormatRecordListing works on the record last read and appends to the text given. Record 6,
    // the one match, is therefore read again before the expected listing is built.
    p.store.ReadRecord(6);
    const std::string listing = FormatRecordListing(p, "");
    EXPECT_EQ(shell.inserts,
              (std::vector<std::string>{"Searching for: 'smith'.\r\n", " 1 records found.\r\n",
                                        "Records with matches:\r\n" + listing}));
    EXPECT_EQ(p.dialogs.EditingExisting, kTrue);
    EXPECT_EQ(shell.window, std::vector<std::string>{"show"}) << "not browsed, never hidden";
    EXPECT_EQ(LoadedForm(p, "Search_One"), nullptr) << "unloaded by RemForm";

    // No match: the count alone.
    shell.inserts.clear();
    // The dialog was unloaded, so this is a fresh one with AND preselected. OR has to be clicked,
    // and its word then joins the two texts in the description.
    Run([](Search_One& f) {
        f.SearchText->setText("nobody");
        f.SearchText2->setText("else");
        f.OrOpt->click();
        f.OK_Button->click();
    });
    EXPECT_EQ(shell.inserts, (std::vector<std::string>{"Searching for: 'nobody or else'.\r\n",
                                                       " 0 records found.\r\n"}));
}

TEST_P(OneFieldSearch, FlagOptionsDescribeTheFlagNotTheNegation) {
    const struct {
        const char* option;
        const char* line;
    } cases[] = {
        {"ExportOpt", "Searching for: 'Records marked for export'.\r\n"},
        {"NotExportOpt", "Searching for: 'Records not marked for export'.\r\n"},
        {"BibOpt", "Searching for: 'Records marked for adding to the bibliography'.\r\n"},
        {"NotBibOpt", "Searching for: 'Records not marked for the bibliography'.\r\n"},
    };
    p.settings.Display = "False";
    for (const auto& c : cases) {
        shell.inserts.clear();
        Run([&](Search_One& f) {
            f.findControl<OptionButton>(c.option)->click();
            // A text and NOT are both set to show that neither of them reaches the line written
            // for a flag option.
            f.SearchText->setText("ignored");
            f.NotCheck->setValue(1);
            f.OK_Button->click();
        });
        // Ends the test when nothing was written, since the next line reads the first element.
        ASSERT_FALSE(shell.inserts.empty());
        EXPECT_EQ(shell.inserts[0], c.line);
    }
    // "Marked for Export" with NOT found the records not marked.
    Run([](Search_One& f) {
        f.ExportOpt->click();
        f.NotCheck->setValue(1);
        f.OK_Button->click();
    });
    // The same records as NotMarkedForExport gives. Record 4 is missing because it is marked, not
    // because it is deleted.
    EXPECT_EQ(Results(p), (std::vector<int>{1, 2, 3, 6}));
}

TEST_P(OneFieldSearch, NothingToSearchBeepsAndKeepsTheDialog) {
    // Planted results: both the refused OK and the Cancel after it must leave them as they are.
    // Cancel in the multiple field dialog empties them instead.
    p.search.ResultList = {2};
    p.search.ResultCount = 1;
    Run([&](Search_One& f) {
        f.SearchText2->setText("smith");  // the second text alone does not count
        f.OK_Button->click();
        EXPECT_EQ(t.platform.events.back(), "beep");
        // The form is still the loaded one, so OK returned without ending the dialog; the Cancel
        // below ends it.
        EXPECT_EQ(LoadedForm(p, "Search_One"), &f);
        f.Cancel_Button->click();
    });
    EXPECT_TRUE(shell.inserts.empty());
    EXPECT_EQ(Results(p), std::vector<int>{2});

    // A blank is a text: found in every field shorter than its width.
    p.settings.Display = "False";
    Run([](Search_One& f) {
        f.SearchText->setText(" ");
        f.OwnerOpt->click();
        f.OK_Button->click();
    });
    EXPECT_EQ(Results(p), (std::vector<int>{1, 2, 3, 5, 6}));
}

TEST_P(OneFieldSearch, DisplayWalksTheMatchesWithTheMainWindowHidden) {
    std::vector<std::string> shown;
    // Shared by the three dialogs. EditingExisting must already be set when a record dialog comes
    // up, not just after the command, and OK moves the walk on to the next match.
    auto walk = [&](RecordDialog& d) {
        EXPECT_EQ(p.dialogs.EditingExisting, kTrue);
        shown.push_back(d.caption());
        d.OK_Button->click();
    };
    // Records 1, 3 and 5 are of three kinds, each with its own dialog, so a handler is registered
    // under each form name. They fill one list, which shows the order across the kinds.
    t.platform.onModal("AddJournal", [&](AddJournal& d) { walk(d); });
    t.platform.onModal("AddInBook", [&](AddInBook& d) { walk(d); });
    t.platform.onModal("AddBook", [&](AddBook& d) { walk(d); });
    Run([](Search_One& f) {
        f.SearchText->setText("smith");
        f.OK_Button->click();
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"Record Number: 1", "Record Number: 3",
                                               "Record Number: 5"}));
    // The main window goes away once for the whole walk, not once per record, and comes back at
    // the end.
    EXPECT_EQ(shell.window, (std::vector<std::string>{"hide", "show"}));
}

TEST_P(OneFieldSearch, ScopeGovernsOneSearchAndTheEditorShowsTheAction) {
    p.settings.Display = "False";
    // Sets the range directly and chooses no action, so the action text is still empty after the
    // editor's Cancel below.
    ApplySearchEditorChoice(p, {SearchScope::RecordRange, "2", "5", std::nullopt});
    Run([&](Search_One& f) {
        // The editor's Cancel changes nothing; its OK sets the action shown.
        t.platform.onModal("frmSearchEdit", [](frmSearchEdit& e) { e.CancelButton->click(); });
        f.EditorButton->click();
        EXPECT_EQ(f.SearchActText->text(), "");
        // Registered after the first click has been served, so this handler answers the second
        // opening of the editor.
        t.platform.onModal("frmSearchEdit", [](frmSearchEdit& e) {
            e.RangeOpt->click();
            e.StartText->setText("2");
            e.EndText->setText("5");
            e.ExportOpt->click();
            e.OKButton->click();
        });
        f.EditorButton->click();
        EXPECT_EQ(f.SearchActText->text(), "Mark matches for export");
        f.Cancel_Button->click();
    });
    EXPECT_EQ(p.search.CurrentSearchScope, SearchScope::RecordRange) << "Cancel keeps the scope";

    Run([](Search_One& f) {
        f.SearchText->setText("smith");
        f.OK_Button->click();
    });
    // "smith" is in 1, 3 and 5, and the range 2 to 5 keeps 3 and 5.
    EXPECT_EQ(Results(p), (std::vector<int>{3, 5}));
    // Record 5 was marked for export from the start, so record 3 is the one that shows the action
    // at work, and record 1 shows that it stops at the range.
    EXPECT_EQ(Stored(p, 3).Export, kTrue);
    EXPECT_EQ(Stored(p, 1).Export, 0);
    // A search that has run puts the scope back to the whole database, while the action stays in
    // force for the next one.
    EXPECT_EQ(p.search.CurrentSearchScope, SearchScope::AllRecords);
    EXPECT_EQ(p.search.CurrentMatchAction, MatchAction::MarkForExport);
}

TEST_P(OneFieldSearch, KeptLoadedTheDialogKeepsItsContents) {
    p.settings.RemForm = "False";
    p.settings.Display = "False";
    Run([](Search_One& f) {
        // The starting choices of a newly loaded dialog, checked before the handler changes them.
        EXPECT_TRUE(f.AuthorOpt->value());
        EXPECT_TRUE(f.AndOpt->value());
        f.SearchText->setText("Smith");
        f.YearOpt->click();
        f.SensitiveCheck->setValue(1);
        f.OK_Button->click();
    });
    // The pointer is kept so that the last line can show that the second Run used this same form
    // and did not load another. The form is hidden in between.
    Form* kept = LoadedForm(p, "Search_One");
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->isHidden());
    Run([](Search_One& f) {
        EXPECT_EQ(f.SearchText->text(), "Smith");
        EXPECT_TRUE(f.YearOpt->value());
        EXPECT_EQ(f.SensitiveCheck->value(), 1);
        f.Cancel_Button->click();
    });
    EXPECT_EQ(LoadedForm(p, "Search_One"), kept);
}

}  // namespace
}  // namespace vellumo
