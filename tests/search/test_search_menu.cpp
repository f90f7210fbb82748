// The Search menu's commands from the main window, and the search dialogs
// kept loaded from start-up to shut-down when dialogs stay in memory.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QMenuBar>

#include "SearchFixture.h"
#include "app/MainForm.h"
#include "app/StartUp.h"
#include "forms/FormLoading.h"
#include "records/forms/RecordDialog.h"
#include "search/forms/RemoveDup2.h"
#include "search/forms/SearchAll.h"
#include "search/forms/Search_Multiple.h"
#include "search/forms/Search_One.h"
#include "search/forms/frmSearchEdit.h"

namespace vellumo {
namespace {

// A main window over a test program. Members are built in this order and destroyed in reverse, so
// t must stay above window: the window takes t.program on construction and has to be gone before
// that program is.
struct SearchMenu : ::testing::Test {
    TestProgram t;
    MainForm window{t.program};
    Program& p = t.program;

    std::vector<std::string> modalForms() const {
        std::vector<std::string> out;
        // Filters the event log by the prefix at position 0 and cuts its 7 characters, so "modal:
        // SearchAll" gives "SearchAll"; the names keep the order of the log.
        for (const std::string& e : t.platform.events)
            if (e.rfind("modal: ", 0) == 0) out.push_back(e.substr(7));
        return out;
    }
};

TEST_F(SearchMenu, EachItemShowsItsDialog) {
    // Each handler is registered before its trigger, because its Cancel click is what ends the
    // modal dialog and lets trigger() return.
    t.platform.onModal("SearchAll", [](SearchAll& f) { f.CancelButton->click(); });
    window.All_Search->trigger();
    t.platform.onModal("Search_One", [](Search_One& f) { f.Cancel_Button->click(); });
    window.One_Search->trigger();
    t.platform.onModal("Search_Multiple", [](Search_Multiple& f) { f.Cancel_Button->click(); });
    window.Multiple_Search->trigger();
    t.platform.onModal("RemoveDup2", [&](RemoveDup2& f) {
        EXPECT_FALSE(window.RemoveDup->isEnabled());
        for (QAction* menu : window.menuBar()->actions()) {
            // The Help menu is exempt: nothing is asserted about its state while the dialog is up.
            if (menu != window.Help_Ctl->menuAction()) {
                EXPECT_FALSE(menu->isEnabled()) << menu->objectName().toStdString();
            }
        }
        f.CancelButton->click();
    });
    window.RemoveDup->trigger();
    EXPECT_TRUE(window.RemoveDup->isEnabled());
    EXPECT_EQ(modalForms(), (std::vector<std::string>{"SearchAll", "Search_One", "Search_Multiple",
                                                      "RemoveDup2"}));
}

TEST_F(SearchMenu, EachSearchDialogOpensTheSearchEditor) {
    const struct {
        QAction* item;
        const char* dialog;
    } cases[] = {{window.All_Search, "SearchAll"},
                 {window.One_Search, "Search_One"},
                 {window.Multiple_Search, "Search_Multiple"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        p.search.CurrentMatchAction = MatchAction::DoNothing;
        t.platform.onModal(c.dialog, [&](Form& f) {
            t.platform.onModal("frmSearchEdit", [](frmSearchEdit& e) {
                e.ExportOpt->click();
                e.OKButton->click();
            });
            f.findControl<CommandButton>("EditorButton")->click();
            EXPECT_EQ(f.findControl<TextBox>("SearchActText")->text(), "Mark matches for export");
            f.reject();
        });
        c.item->trigger();
        EXPECT_EQ(p.search.CurrentMatchAction, MatchAction::MarkForExport);
    }
}

TEST_F(SearchMenu, ClosingTheWindowDuringASearchIsIgnored) {
    StoreRecords(p, SearchFixtureRecords(), "1");
    p.settings.Display = "True";
    window.show();
    // The walk runs inside the search: a close then must not shut down.
    t.platform.onModal("AddJournal", [&](RecordDialog& d) {
        // close() returns false when the window refuses the close event, which is how the refusal
        // shows here and in the Search_One handler below.
        EXPECT_FALSE(window.close());
        d.Cancel_Button->click();
    });
    t.platform.onModal("Search_One", [&](Search_One& f) {
        EXPECT_FALSE(window.close());
        f.SearchText->setText("Okafor");
        f.OK_Button->click();
    });
    window.One_Search->trigger();
    EXPECT_TRUE(t.platform.boxes.empty()) << "no save question";
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.close()) << "closes once the search has ended";
}

TEST_F(SearchMenu, ClosingTheWindowDuringTheDuplicateScanIsIgnored) {
    std::vector<DatabaseRecord> records = SearchFixtureRecords();
    records.push_back(records[0]);  // a duplicate of record 1
    StoreRecords(p, records, "1");
    window.show();
    int refused = 0, tried = 0;
    t.platform.onPump = [&] {
        ++tried;
        if (!window.close()) ++refused;
    };
    t.platform.onModal("RemoveDup2", [](RemoveDup2& f) {
        f.AutoOpt->click();
        f.OKButton->click();
    });
    window.RemoveDup->trigger();
    t.platform.onPump = nullptr;
    EXPECT_GT(tried, 0);
    EXPECT_EQ(refused, tried);
    EXPECT_EQ(Stored(p, 7).Deleted, kTrue) << "the scan ran to its end";
    EXPECT_TRUE(window.isVisible());
}

TEST(SearchDialogsKeptLoaded, FromStartUpToShutDown) {
    TestProgram t;
    Program& p = t.program;
    // Set before StartApplication so that it is in place at start-up; the second program below
    // leaves it alone and ends up without a loaded Search_One.
    t.settingsStore.set("CONFIG", "RemForm", "False");
    std::unique_ptr<MainForm> window = StartApplication(p);
    for (const char* name : {"Search_One", "Search_Multiple", "SearchAll"}) {
        Form* dialog = LoadedForm(p, name);
        // Stops the test on null, since the next check dereferences the pointer.
        ASSERT_NE(dialog, nullptr) << name;
        EXPECT_FALSE(dialog->isVisible()) << name;
    }
    ShutDownProgram(p);
    for (const char* name : {"Search_One", "Search_Multiple", "SearchAll"})
        EXPECT_EQ(LoadedForm(p, name), nullptr) << name;

    TestProgram unloading;
    std::unique_ptr<MainForm> other = StartApplication(unloading.program);
    EXPECT_EQ(LoadedForm(unloading.program, "Search_One"), nullptr);
}

}  // namespace
}  // namespace vellumo
