// Multiple Field Search: criteria in several fields by AND, OR and NOT, cut
// to their fields, the kinds each field applies to, and the dialog.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SearchFixture.h"
#include "forms/FormLoading.h"
#include "records/forms/RecordDialog.h"
#include "search/MultipleFieldSearch.h"
#include "search/SearchEditor.h"
#include "search/SearchLoop.h"
#include "search/forms/Search_Multiple.h"

namespace vellumo {
namespace {

// Tests the search directly, through SearchMultipleFields with a choice built by ChoiceOf, and
// through the command, with a handler that works the dialog's controls. The direct tests pin down
// the matching and the lines written to the main window. The dialog tests pin down what the
// command adds: the listing, the walk through the matches and whether the form stays loaded.
// Unless a test stores its own records, the expected numbers refer to the fixture's six, of which
// record 4 is deleted.
class MultipleSearch : public SearchFixtureTest {
protected:
    void SetUp() override {
        SearchFixtureTest::SetUp();
        // Display "True" makes the command open the matches one by one in record dialogs. The
        // tests here start from the plain listing, and the last one turns the walk on for itself.
        p.settings.Display = "False";
    }

    void Run(std::function<void(Search_Multiple&)> handler) {
        RunCommand("Search_Multiple", std::move(handler), &MultipleFieldSearchCommand);
    }
};

// Runs each TEST_P twice, with the database held in memory for "100" and in a file for "1"; the
// results must not depend on which.
INSTANTIATE_TEST_SUITE_P(StorageModes, MultipleSearch, ::testing::Values("100", "1"),
                         [](const auto& test) { return StorageName(test.param); });

using Criteria = std::vector<std::pair<SearchField, const char*>>;

// A field's enum value is its index in fields, so the order of the criteria does not matter and a
// field named twice keeps its last text. Naming a field checks it even when the text is empty,
// which the Month cases need.
MultipleFieldChoice ChoiceOf(const Criteria& criteria, bool andSelected, bool negated,
                             bool caseSensitive = false) {
    MultipleFieldChoice c;
    for (const auto& [field, text] : criteria) c.fields[size_t(field)] = {true, text};
    c.andSelected = andSelected;
    c.negated = negated;
    c.caseSensitive = caseSensitive;
    return c;
}

TEST_P(MultipleSearch, CriteriaCombineByAndOrAndNot) {
    using F = SearchField;
    // "smith" is in records 1, 3 and 5, "press" in 2 and 5. NOT turns each criterion round before
    // AND or OR joins them: not smith leaves 2 and 6, not press leaves 1, 3 and 6, so AND gives 6
    // and OR gives 1, 2, 3 and 6. Negating the joined result instead would swap these two lists.
    const Criteria smithPress = {{F::Author, "smith"}, {F::Publisher, "press"}};
    const struct {
        Criteria criteria;
        bool andSelected, negated, caseSensitive;
        const char* line;  // after "Searching for: "
        std::vector<int> found;
    } cases[] = {
        // No field checked: AND takes every live record, OR none, negated or not.
        {{}, true, false, false, "", {1, 2, 3, 5, 6}},
        {{}, false, false, false, "", {}},
        {{}, true, true, false, "", {1, 2, 3, 5, 6}},
        {{}, false, true, false, "", {}},
        // Author in either author field; case by the box.
        {{{F::Author, "smith"}}, true, false, false, "smith", {1, 3, 5}},
        {{{F::Author, "smith"}}, true, false, true, "smith", {}},
        {{{F::Author, "Smith"}}, true, false, true, "Smith", {1, 3}},
        // Publisher applies to books and articles in books only.
        {smithPress, true, false, false, "smith AND press", {5}},
        {smithPress, false, false, false, "smith OR press", {1, 2, 3, 5}},
        {smithPress, true, true, false, "smith AND press", {6}},
        {smithPress, false, true, false, "smith OR press", {1, 2, 3, 6}},
        // A field of another kind never matches, so NOT finds it.
        {{{F::Month, ""}}, true, true, false, "", {2, 3, 5}},
        {{{F::Month, ""}}, true, false, false, "", {1, 6}},
        // Cut to the field's width, trailing blanks dropped, leading kept.
        {{{F::Volume, "12345678"}}, true, false, false, "123456", {6}},
        {{{F::Year, "1994   "}}, true, false, false, "1994", {1, 5, 6}},
        {{{F::Year, " 1994"}}, true, false, false, " 1994", {}},
        {{{F::BookTitle, "reading"}}, true, false, false, "reading", {2}},
        {{{F::BookTitle, "essays"}, {F::Editors, "garcia"}},
         true,
         false,
         false,
         "essays AND garcia",
         {3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        shell.inserts.clear();
        SearchMultipleFields(p, ChoiceOf(c.criteria, c.andSelected, c.negated, c.caseSensitive));
        EXPECT_EQ(Results(p), c.found);
        // NumberText puts a blank before the number, so the count line has two blanks after
        // "Found". The search itself writes no listing, which is why the whole log can be
        // compared.
        const std::vector<std::string> log = {
            "Searching for: ", std::string(c.line) + "\r\n",
            "Found " + NumberText(int64_t(c.found.size())) + " records:\r\n"};
        EXPECT_EQ(shell.inserts, log);
    }
}

TEST_P(MultipleSearch, DeletedRecordsNeverMatchAndPumpTheEvents) {
    p.search.CurrentMatchAction = MatchAction::DeleteMatches;
    SearchMultipleFields(p, ChoiceOf({{SearchField::Year, "1994"}}, true, false));
    EXPECT_EQ(Results(p), (std::vector<int>{1, 5, 6}));
    EXPECT_EQ(t.platform.pumpCount, 1) << "record 4 passed over";
    // Left at DeleteMatches, the next search would delete records 2 and 3 as well.
    p.search.CurrentMatchAction = MatchAction::DoNothing;
    SearchMultipleFields(p, ChoiceOf({}, true, true));
    EXPECT_EQ(Results(p), (std::vector<int>{2, 3}));
    // Records 1, 4, 5 and 6 are deleted by now and cost one pump each, on top of the one from the
    // first search.
    EXPECT_EQ(t.platform.pumpCount, 1 + 4);
}

TEST_P(MultipleSearch, DialogChecksEnableTheirBoxesAndOkSearches) {
    Run([](Search_Multiple& f) {
        EXPECT_EQ(f.caption(), "Mutiple Field Search");
        EXPECT_FALSE(f.AuthorText->isEnabled());
        EXPECT_TRUE(f.AndOpt->value());
        f.AuthorCheck->click();
        EXPECT_TRUE(f.AuthorText->isEnabled());
        f.AuthorText->setText("Smith");
        f.YearCheck->click();
        f.YearText->setText("1994");
        f.TitleCheck->click();
        f.TitleCheck->click();  // clear again: the box is disabled, its text kept
        EXPECT_FALSE(f.TitleText->isEnabled());
        f.OK_Button->click();
    });
    // "Smith" gives 1, 3 and 5, and 1994 gives 1, 5 and 6, so AND leaves 1 and 5. Title was
    // cleared again and takes no part in the search or in the description.
    EXPECT_EQ(Results(p), (std::vector<int>{1, 5}));
    ASSERT_GE(shell.inserts.size(), 4u);
    EXPECT_EQ(shell.inserts[1], "Smith AND 1994\r\n");
    EXPECT_EQ(shell.inserts[2], "Found  2 records:\r\n");
    // rfind from position 0 can match only at the very start, so this checks the heading and
    // leaves the listing after it open.
    EXPECT_EQ(shell.inserts[3].rfind("Records with matches:\r\n", 0), 0u)
        << "listed by the command";
    EXPECT_EQ(p.dialogs.EditingExisting, kTrue);
    EXPECT_EQ(LoadedForm(p, "Search_Multiple"), nullptr);
}

TEST_P(MultipleSearch, EachRowSearchesItsOwnField) {
    StoreRecords(p, FieldRecords(), GetParam());
    p.settings.Display = "False";
    // Row i belongs to record i + 1, whose number is the whole expected result, so a check box
    // tied to another field would show up here.
    for (size_t i = 0; i < std::size(kFieldRecordRows); ++i) {
        SCOPED_TRACE(kFieldRecordRows[i].check);
        Run([&](Search_Multiple& f) {
            f.findControl<CheckBox>(kFieldRecordRows[i].check)->click();
            f.findControl<TextBox>(kFieldRecordRows[i].box)->setText(FieldRowText(i));
            f.OK_Button->click();
        });
        EXPECT_EQ(Results(p), std::vector<int>{int(i) + 1});
    }
}

TEST_P(MultipleSearch, CancelEmptiesTheResultsAndAScopeGovernsOneSearch) {
    // Results of an earlier search, planted so that the zero after Cancel is a change and not the
    // starting state.
    p.search.ResultList = {1, 2};
    p.search.ResultCount = 2;
    Run([](Search_Multiple& f) { f.Cancel_Button->click(); });
    EXPECT_EQ(p.search.ResultCount, 0);
    EXPECT_TRUE(shell.inserts.empty());

    // Within the previous results, now none: nothing to find.
    ApplySearchEditorChoice(p, {SearchScope::PreviousResults, "", "", std::nullopt});
    // No field is checked and AND is preselected, which over the whole database would take the
    // five live records. The count of 0 therefore comes from the scope.
    Run([](Search_Multiple& f) { f.OK_Button->click(); });
    EXPECT_EQ(p.search.ResultCount, 0);
    EXPECT_EQ(p.search.CurrentSearchScope, SearchScope::AllRecords);
    EXPECT_EQ(shell.inserts.back(), "Found  0 records:\r\n");
}

TEST_P(MultipleSearch, KeptLoadedTheDialogKeepsItsChecksAndWalksWithDisplay) {
    // RemForm "False" leaves the dialog loaded after the command, so the second Run meets the same
    // controls with their contents.
    p.settings.RemForm = "False";
    p.settings.Display = "True";
    std::vector<std::string> shown;
    // Record 5 is a book and therefore opens in AddBook. The caption is noted before Cancel closes
    // the dialog.
    t.platform.onModal("AddBook", [&](RecordDialog& d) {
        shown.push_back(d.caption());
        d.Cancel_Button->click();
    });
    Run([](Search_Multiple& f) {
        f.PublishCheck->click();
        f.PublishText->setText("MIT");
        f.OK_Button->click();
    });
    EXPECT_EQ(shown, std::vector<std::string>{"Record Number: 5"});
    EXPECT_EQ(shell.window, (std::vector<std::string>{"hide", "show"}));
    Run([](Search_Multiple& f) {
        EXPECT_EQ(f.PublishCheck->value(), 1);
        EXPECT_TRUE(f.PublishText->isEnabled());
        EXPECT_EQ(f.PublishText->text(), "MIT");
        f.Cancel_Button->click();
    });
    ASSERT_NE(LoadedForm(p, "Search_Multiple"), nullptr);
}

}  // namespace
}  // namespace vellumo
