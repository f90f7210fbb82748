// The frame of each long command as the window and the platform see it, in
// order: what a command takes over at its start is given back on every way
// out, before the line it ends with in the log, and nothing it never took.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bibliography/Generator.h"
#include "database/Maintenance.h"
#include "exchange/ExportImport.h"
#include "records/RecordListing.h"
#include "search/SearchFixture.h"
#include "search/forms/RemoveDup2.h"
#include "store/TextHelpers.h"
#include "support/Files.h"

namespace vellumo {
namespace {

// Writes its calls into the platform's events, so that both come in one order.
struct TracingShell : Shell {
    explicit TracingShell(std::vector<std::string>& out) : events(out) {}
    void WriteMainText(const std::string& text) override {
        events.push_back("log: " + text);
        Shell::WriteMainText(text);
    }
    void setCaption(const std::string& caption) override {
        events.push_back("caption: " + caption);
        Shell::setCaption(caption);
    }
    void DisableMainMenus() override {
        events.push_back("menus off");
        Shell::DisableMainMenus();
    }
    void EnableMainMenus() override {
        events.push_back("menus on");
        Shell::EnableMainMenus();
    }
    void RestoreMainIcon() override { events.push_back("icon restored"); }
    std::vector<std::string>& events;
};

struct Traced {
    TestProgram t;
    Program& p = t.program;
    TracingShell shell{t.platform.events};

    Traced() {
        shell.Shell::setCaption("Vellumo: Untitled");
        p.shell = &shell;
    }
    ~Traced() { p.shell = &p.plainShell; }

    // Where the program writes its files: missing, every file there fails to
    // open, which two boxes say.
    void loseWorkingDirectory() {
        p.paths.WorkingDirectory = t.file("gone");
        t.platform.answerBox(MsgResult::OK);
        t.platform.answerBox(MsgResult::OK);
    }
    void storeTwoOfAKind(const char* buffSize) {
        StoreRecords(p, {Entry(Book, "Smith", "1990", "A"), Entry(Book, "SMITH", "1990", "B")},
                     buffSize);
    }

    // The events with the test's folder as DIR and a box by its title alone.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (std::string e : t.platform.events) {
            if (e.rfind("box: ", 0) == 0) e = e.substr(0, e.find(": ", 5));
            for (const std::string& dir : {t.dir.path(), ToUpperText(t.dir.path())})
                for (size_t at; (at = e.find(dir)) != std::string::npos;)
                    e.replace(at, dir.size(), "DIR");
            out.push_back(e);
        }
        return out;
    }
};

using Trace = std::vector<std::string>;

// A command under a caption of its own: the caption, menus and pointer taken,
// what it does meanwhile, all given back, then what it does after.
Trace CaptionFrame(const std::string& caption, const Trace& meanwhile, const Trace& after = {}) {
    Trace out = {"caption: " + caption, "menus off", "busy on"};
    out.insert(out.end(), meanwhile.begin(), meanwhile.end());
    out.insert(out.end(), {"busy off", "caption: Vellumo: Untitled", "menus on"});
    out.insert(out.end(), after.begin(), after.end());
    return out;
}

TEST(LongOperation, EachCommandGivesBackWhatItTookOnEveryWayOut) {
    const struct {
        const char* name;
        std::function<void(Traced&)> run;
        Trace trace;
    } cases[] = {
        {"Compact",
         [](Traced& x) {
             x.p.store.keepRecordsInMemory({Entry(Book, "A", "1990", "T")});
             CompactDatabaseCommand(x.p);
         },
         CaptionFrame("Compacting Database...", {})},
        {"Make Report to the screen", [](Traced& x) { MakeReportCommand(x.p); },
         CaptionFrame("Creating Report...", {"log: Record Listing:\r\n"})},
        {"Export",
         [](Traced& x) {
             x.p.exchange.CurrentExportImportFormat = NativeFormat;
             ExportRecords(x.p);
         },
         CaptionFrame("Exporting Records...", {},
                      {"log: 0 records exported to file DIR/UNTITLED.XPT\r\n"})},
        {"Export to a file that cannot be opened",
         [](Traced& x) {
             x.loseWorkingDirectory();
             x.p.exchange.CurrentExportImportFormat = NativeFormat;
             ExportRecords(x.p);
         },
         CaptionFrame("Exporting Records...", {"box: Disk Error", "box: File Error"})},
        {"Import",
         [](Traced& x) {
             WriteWholeFile(x.t.file("EMPTY.XPT"), "");
             x.p.exchange.CurrentExportImportFormat = NativeFormat;
             ImportRecordsFrom(x.p, x.t.file("EMPTY.XPT"));
         },
         CaptionFrame("Importing Records...", {},
                      {"log: 0 records imported from file DIR/EMPTY.XPT\r\n"})},
        // The bibliography keeps the window's caption and the pointer.
        {"Make Bibliography",
         [](Traced& x) { MakeBibliographyCommand(x.p, {}); },
         {"log: Making Bibliography...", "menus off", "menus on", "icon restored",
          "log: \r\n0 records put in file named: DIR/UNTITLED.RTF\r\n"}},
        {"Make Bibliography to a file that cannot be opened",
         [](Traced& x) {
             x.loseWorkingDirectory();
             MakeBibliographyCommand(x.p, {});
         },
         {"log: Making Bibliography...", "menus off", "box: Disk Error", "box: File Error",
          "menus on", "icon restored"}},
        {"Remove Duplicates, the method cancelled",
         [](Traced& x) {
             x.storeTwoOfAKind("100");
             x.t.platform.onModal("RemoveDup2", [](RemoveDup2& f) { f.CancelButton->click(); });
             RemoveDuplicatesCommand(x.p);
         },
         {"menus off", "modal: RemoveDup2", "menus on"}},
        {"Remove Duplicates, automatic",
         [](Traced& x) {
             x.storeTwoOfAKind("100");
             x.t.platform.onModal("RemoveDup2", [](RemoveDup2& f) {
                 f.AutoOpt->click();
                 f.OKButton->click();
             });
             RemoveDuplicatesCommand(x.p);
         },
         {"menus off", "modal: RemoveDup2", "log: Searching for duplicate entries...",
          "icon restored", "log:  1 duplicate records found.\r\n", "menus on"}},
        {"Remove Duplicates, cancelled at a pair",
         [](Traced& x) {
             x.storeTwoOfAKind("1");
             x.t.platform.onModal("RemoveDup2", [](RemoveDup2& f) { f.OKButton->click(); });
             x.t.platform.onModal("DuplicateForm",
                                  [](DuplicateForm& f) { f.CancelButton->click(); });
             RemoveDuplicatesCommand(x.p);
         },
         {"menus off", "modal: RemoveDup2", "log: Searching for duplicate entries...",
          "modal: DuplicateForm", "icon restored", "log: Operation Cancelled By User!\r\n",
          "menus on"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Traced x;
        c.run(x);
        EXPECT_EQ(x.events(), c.trace);
        EXPECT_TRUE(x.shell.menusEnabled());
        EXPECT_FALSE(x.t.platform.busy);
    }
}

}  // namespace
}  // namespace vellumo
