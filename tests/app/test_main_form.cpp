// The main window: its menu map, the log and the commands that work on it,
// the frame of long operations, the busy icon, the resize rules, About.

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/About.h"
#include "app/MainForm.h"
#include "database/DatabaseCommands.h"
#include "forms/Controls.h"
#include "forms/FormLoading.h"
#include "forms/FrmIcon.h"
#include "platform/FileSystem.h"
#include "program/LongOperation.h"
#include "store/Flags.h"
#include "support/TestProgram.h"

namespace vellumo {
namespace {

// The fixture gives a test its own program and a main window built on it. Member order matters:
// form is constructed from t.program, so t must be declared first, and it is then destroyed after
// the window that uses it. platform and program are only shorter names for parts of t, so a change
// made through them is seen by the form.
struct MainFormTest : ::testing::Test {
    TestProgram t;
    MainForm form{t.program};
    ScriptedPlatform& platform = t.platform;
    Program& program = t.program;

    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the test goes on. Binary mode keeps \r\n pairs exactly as given.
    void writeFile(const std::string& name, const std::string& bytes = "x") {
        std::ofstream(t.file(name), std::ios::binary) << bytes;
    }
    // Reads in binary so that line ends can be compared byte for byte. A file that cannot be
    // opened yields an empty string, which fails a comparison with expected text instead of
    // stopping the test.
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Gives one flag per top-level menu, in menu bar order. With the seven menus of the map test,
    // index 0 is File and index 6 is Help.
    std::vector<bool> mainMenusEnabled() const {
        std::vector<bool> enabled;
        for (QAction* a : form.menuBar()->actions()) enabled.push_back(a->isEnabled());
        return enabled;
    }
};

// One row per menu, item or separator, in order: a submenu's items follow it,
// indented.
std::vector<std::string> MenuRows(const QMenu* menu, const std::string& indent) {
    // Walks the menu depth first, so a submenu's rows come right after the row of the item that
    // opens it. That lets one flat list check nesting as well as order.
    std::vector<std::string> rows;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            // A separator has no text, name or shortcut worth checking, so it becomes a bare mark
            // and skips the checks below.
            rows.push_back(indent + "---");
            continue;
        }
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
        EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();
        std::string row = indent + a->text().toStdString() + " | " + a->objectName().toStdString() +
                          " | " + a->shortcut().toString().toStdString();
        // Only checkable items get a fourth part: "checked" when on, "check" when off. An item
        // without a shortcut keeps its empty third part, as in "&Log Screen | LogCheck |  |
        // check".
        if (a->isCheckable()) row += a->isChecked() ? " | checked" : " | check";
        rows.push_back(row);
        if (a->menu()) {
            // A submenu and the action that opens it carry the same object name, so a lookup by
            // name must also consider the type.
            EXPECT_EQ(a->menu()->objectName(), a->objectName());
            for (std::string& r : MenuRows(a->menu(), indent + "  ")) rows.push_back(std::move(r));
        }
    }
    return rows;
}

TEST_F(MainFormTest, MenuMapHasEveryMenuAndItemInOrder) {
    // The settings' defaults check "Report on Screen" only.
    const std::vector<std::string> expected = {
        "&File | File_Ctl | ",
        "  &New | New_Ctl | Ctrl+N",
        "  &Open... | Open_Ctl | Ctrl+O",
        "  &Save | Save_Ctl | Ctrl+S",
        "  Save &As... | As_Ctl | F12",
        "  &Export | Export_Ctl | ",
        "    Export Vellumo Format | ExportVellumoCtl | Ctrl+E",
        "    Export Unix-SPIRS Format | ExportUnixCtl | ",
        "    Export OVID Format | ExportOvidCtl | ",
        "    Export Comma Delimited | ExportCommaCtl | ",
        "    Export Custom Format | ExportCustomCtl | ",
        "  &Import | Import_Ctl | ",
        "    Import Vellumo Format | ImportVellumoCtl | Ctrl+I",
        "    Import Unix-SPIRS Format | ImportUnixCtl | ",
        "    Import OVID Format | ImportOvidCtl | ",
        "    Import Comma Delimited | ImportCommaCtl | ",
        "    Import Custom Format | ImportCustomCtl | ",
        "  ---",
        "  &Log Screen | LogCheck |  | check",
        "  &Print | Print_Ctl | Ctrl+P",
        "  ---",
        "  E&xit | Exit_Ctl | Ctrl+Q",
        "&Edit | Edit_Ctl | ",
        "  &Cut | Cut_Ctl | Ctrl+X",
        "  C&opy | Copy_Ctl | Ctrl+C",
        "  &Paste | Paste_Ctl | Ctrl+V",
        "  Clear | Clear_Ctl | ",
        "  Select &All | SelectAll | Ctrl+A",
        "  ---",
        "  &Edit Configuration... | EditConfigCtl | ",
        "  Change Display &Resolution... | ModifyScreenRes_Ctl | ",
        "  Compact &Database | Compact_Ctl | ",
        "&Search | Search_Ctl | ",
        "  Search &All Fields... | All_Search | F5",
        "  Search &One Field... | One_Search | F6",
        "  Search &Multiple Fields... | Multiple_Search | F7",
        "  ---",
        "  &Goto Record | Goto_Ctl | Ctrl+G",
        "  &Remove Duplicates | RemoveDup | ",
        "&Records | Records_Ctl | ",
        "  &Add... | AddRec_Ctl | Ctrl+R",
        "  &Show All | ShowAll_Ctl | ",
        "  &Count | Count_Ctl | ",
        "  &Recover Records | Recover_Ctl | ",
        "  Set &Defaults | Default_Ctl | Ctrl+D",
        "Repor&t | Report_Ctl | ",
        "  Edit &Template... | EditTemp_Ctl | ",
        "  &Make Report | MakeReportCtl | Ctrl+M",
        "  ---",
        "  Report on &Screen | Out_Screen_Ctl |  | checked",
        "  Report to &File | Out_File_Ctl |  | check",
        "  Report to &Printer | OutPrinterCtl |  | check",
        "&Bibliography | Bib_Ctl | ",
        "  Edit &Style... | Edit_Style | ",
        "  Make &Bibliography | Make_Bib | Ctrl+B",
        "&Help | Help_Ctl | ",
        "  &Index | HelpSub_Ctl | F1",
        "  &About Vellumo... | About_Ctl | ",
    };
    // The top-level rows are built here and not by MenuRows, which starts from a menu's contents.
    // Their shortcut part is left empty, so these rows end in " | ".
    std::vector<std::string> rows;
    for (QAction* top : form.menuBar()->actions()) {
        // This has to be an ASSERT: the next lines use the menu pointer, and a bar entry without a
        // menu would crash them.
        ASSERT_NE(top->menu(), nullptr);
        EXPECT_EQ(top->menu()->objectName(), top->objectName());
        rows.push_back(top->text().toStdString() + " | " + top->objectName().toStdString() + " | ");
        for (std::string& r : MenuRows(top->menu(), "  ")) rows.push_back(std::move(r));
    }
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(form.objectName(), "MainForm");
    EXPECT_EQ(form.centralWidget(), form.MainText);
    // Building the window makes it the program's shell. Functions that get only a Program, such as
    // SaveScreenLog, reach the window's log that way.
    EXPECT_EQ(program.shell, &form);
}

TEST_F(MainFormTest, ReportChecksFollowTheSettingsAsReadAndStayInStep) {
    program.settings.OutScreen = kTrue;
    program.settings.OutFile = 1;  // any nonzero value reads as checked
    program.settings.OutPrinter = kFalse;
    // On reading, the three settings are independent: here Screen and File end up checked
    // together. Only a click makes the choice exclusive.
    form.applyOutputSettings();
    EXPECT_TRUE(form.Out_Screen_Ctl->isChecked());
    EXPECT_TRUE(form.Out_File_Ctl->isChecked());
    EXPECT_FALSE(form.OutPrinterCtl->isChecked());
    // Applying the settings only reads them, so the 1 is not rewritten as kTrue.
    EXPECT_EQ(program.settings.OutFile, 1);

    // A click makes its destination the only one; clicking it again keeps it.
    for (int i = 0; i < 2; ++i) {
        // The first pass moves the choice from Screen and File to Printer. The second triggers an
        // item that is already checked; a checkable QAction on its own would switch itself off
        // then, leaving no destination at all.
        form.OutPrinterCtl->trigger();
        EXPECT_TRUE(form.OutPrinterCtl->isChecked());
        EXPECT_FALSE(form.Out_Screen_Ctl->isChecked());
        EXPECT_FALSE(form.Out_File_Ctl->isChecked());
        // The settings must change together with the check marks, and the change must be flagged.
        EXPECT_EQ(program.settings.OutPrinter, kTrue);
        EXPECT_EQ(program.settings.OutScreen, kFalse);
        EXPECT_EQ(program.flags.SettingsChanged, kTrue);
    }
}

TEST_F(MainFormTest, GeometryComesFromTwipsAndGoesBackToThem) {
    // 15 twips per pixel on the scripted screen.
    program.settings.XPos = 1500;
    // Worked through at 15 twips per pixel: position 1500, 750 becomes 100, 50 and size 9000 by
    // 6000 becomes 600 by 400.
    program.settings.YPos = 750;
    program.settings.Width = 9000;
    program.settings.Height = 6000;
    form.applyGeometry();
    form.show();
    // Showing the window only queues part of its layout work. Handling the events here makes
    // position and size final before they are read.
    QApplication::processEvents();
    EXPECT_EQ(form.pos(), QPoint(100, 50));
    EXPECT_EQ(form.size(), QSize(600, 400));

    // Blanking the settings first makes sure that the values checked below were taken from the
    // window and are not the ones set above.
    program.settings = Settings{};
    form.syncSettingsFromWindow();
    const Settings& s = program.settings;
    EXPECT_EQ(s.XPos, 1500);
    EXPECT_EQ(s.YPos, 750);
    EXPECT_EQ(s.Width, 9000);
    EXPECT_EQ(s.Height, 6000);
    // The log fills the client area, below the menu bar.
    const QRect text = form.MainText->geometry();
    EXPECT_EQ(text.width(), 600);
    // The window height of 400 counts the menu bar, so the log gets what is left. The bar's height
    // depends on the style and font, hence it is asked for and not written as a number.
    EXPECT_EQ(text.height(), 400 - form.menuBar()->height());
    EXPECT_EQ(s.TextX, 15 * text.x());
    EXPECT_EQ(s.TextY, 15 * text.y());
    EXPECT_EQ(s.TextWidth, 15 * text.width());
    EXPECT_EQ(s.TextHeight, 15 * text.height());
}

TEST_F(MainFormTest, WriteMainTextInsertsAtTheCaretReplacingTheSelection) {
    form.WriteMainText("First line\r\n");
    form.WriteMainText("Second");
    form.WriteMainText(" line\r\n");
    // The contents are given with \r\n line ends, while the editor itself holds a single \n per
    // line. Offsets into the log follow the first form.
    EXPECT_EQ(form.mainTextContents(), "First line\r\nSecond line\r\n");
    // Shown as two lines of the editor.
    auto* editor = qobject_cast<QPlainTextEdit*>(form.MainText->editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->toPlainText(), QString("First line\nSecond line\n"));

    // The user selects "line" of the first line: the next output replaces it.
    form.MainText->setSelStart(6);
    // In "First line\r\n" the word "line" takes offsets 6 to 9, so start 6 and length 4 cover it
    // and leave the line end alone.
    form.MainText->setSelLength(4);
    form.WriteMainText("row\r\nmore \xe9");
    EXPECT_EQ(form.mainTextContents(), "First row\r\nmore \xe9\r\nSecond line\r\n");
    // The caret lands behind the inserted text: "row" is 3, \r\n is 2, "more " is 5 and \xe9 is 1,
    // which makes 11. The line end counts as two although the editor stores one character.
    EXPECT_EQ(form.MainText->selStart(), 6 + 11);
    EXPECT_EQ(form.MainText->selLength(), 0);
    EXPECT_EQ(program.shell->mainTextContents(), form.mainTextContents());
}

// Lines written in quick succession reach the editor together, a few tens of
// milliseconds apart; whatever reads the log sees them all, in order.
TEST_F(MainFormTest, TheLogTakesLinesInBatchesAndLosesNoneOfThem) {
    auto* editor = qobject_cast<QPlainTextEdit*>(form.MainText->editor());
    ASSERT_NE(editor, nullptr);
    form.WriteMainText("one\r\n");  // the first goes in at once
    // The scripted clock stands still during this loop, so however slowly the test runs, the
    // thousand writes all fall within the same interval.
    for (int i = 0; i < 1000; ++i) form.WriteMainText("x");
    EXPECT_EQ(editor->toPlainText(), QString("one\n"));  // the rest waits
    platform.advanceClock(0.05);
    // The clock alone moves nothing into the editor; it is the next write after the interval that
    // delivers the waiting text along with its own.
    form.WriteMainText("\r\n");  // the batch is due
    EXPECT_EQ(editor->toPlainText(), QString("one\n") + QString(1000, 'x') + "\n");
    form.WriteMainText("two");
    // "two" was written without any clock advance after the last batch. Reading through
    // mainTextContents includes it all the same, so callers need not wait for a batch.
    EXPECT_EQ(form.mainTextContents(), "one\r\n" + std::string(1000, 'x') + "\r\ntwo");
    // Left waiting by a command, it is in the editor once the command is over.
    form.WriteMainText("three");
    form.Count_Ctl->trigger();
    // The waiting text must come before the command's own output, or the log would be out of
    // order. The count is 0 because the store holds no records.
    EXPECT_TRUE(editor->toPlainText().endsWith("twothreeNumber of records =  0\n"));
}

TEST_F(MainFormTest, EditCommandsWorkOnTheLogThroughTheClipboard) {
    form.WriteMainText("alpha beta\r\ngamma");

    form.MainText->setSelStart(6);
    // Offset 6 with length 6 covers "beta" and both characters of the line end, so cutting it
    // joins the two lines into "alpha gamma".
    form.MainText->setSelLength(6);
    form.Copy_Ctl->trigger();
    EXPECT_EQ(platform.clipboard, "beta\r\n");
    EXPECT_EQ(form.mainTextContents(), "alpha beta\r\ngamma");

    form.Cut_Ctl->trigger();
    EXPECT_EQ(platform.clipboard, "beta\r\n");
    EXPECT_EQ(form.mainTextContents(), "alpha gamma");

    form.MainText->setSelStart(0);
    form.MainText->setSelLength(5);
    // Pasting replaces the selected "alpha" with eight characters, which gives a log of 3 + 2 + 3
    // + 6 = 14, the length Select All reports below.
    platform.clipboard = "one\r\ntwo";
    form.Paste_Ctl->trigger();
    EXPECT_EQ(form.mainTextContents(), "one\r\ntwo gamma");

    form.SelectAll->trigger();
    EXPECT_EQ(form.MainText->selStart(), 0);
    EXPECT_EQ(form.MainText->selLength(), 14);

    // Clear empties only the clipboard: the text and its selection stay.
    form.MainText->setSelStart(5);
    // Offset 5 is the first character after "one\r\n", so the selection is exactly "two".
    form.MainText->setSelLength(3);
    form.Clear_Ctl->trigger();
    EXPECT_EQ(platform.clipboard, "");
    EXPECT_EQ(platform.events.back(), "clipboard cleared");
    EXPECT_EQ(form.mainTextContents(), "one\r\ntwo gamma");
    EXPECT_EQ(form.MainText->selStart(), 5);
    EXPECT_EQ(form.MainText->selText(), "two");

    // Pasting an empty clipboard deletes the selection.
    form.Paste_Ctl->trigger();
    // Only "two" is gone; the space that followed it now starts the second line.
    EXPECT_EQ(form.mainTextContents(), "one\r\n gamma");
}

TEST_F(MainFormTest, ScreenLogNamesAreNumberedFromTheDatabasePath) {
    struct Case {
        std::string database;  // "" for untitled
        std::vector<std::string> present;
        std::string expected;
    };
    std::vector<std::string> upToL09 = {"A.LOG"};
    // Occupies A.LOG and A.L01 to A.L09, so the next free name has to step from one digit to two,
    // giving A.L10 and not A.L010.
    for (int i = 1; i <= 9; ++i) upToL09.push_back("A.L0" + std::to_string(i));
    const std::vector<Case> cases = {
        {"A.VLM", {}, "A.LOG"},
        {"A.VLM", {"A.LOG", "A.L01"}, "A.L02"},
        {"A.VLM", upToL09, "A.L10"},
        {"", {}, "Untitled.LOG"},
        {"", {"Untitled.LOG"}, "Untitled.L01"},
    };
    for (const Case& c : cases) {
        // A new program per case keeps the log files placed for one case from taking names in the
        // next.
        TestProgram p;
        for (const std::string& name : c.present) std::ofstream(p.file(name)) << "old";
        // Only the path is set. The database file itself is not created, since the log name is
        // worked out from the path and from which logs exist.
        p.program.store.beginOpening(c.database.empty() ? "" : p.file(c.database));
        EXPECT_EQ(ScreenLogFileName(p.program), p.file(c.expected))
            << c.database << " with " << c.present.size() << " present";
    }

    // A path too short to have an extension is the base as it stands.
    program.store.beginOpening("/x.v");
    // The path has exactly four characters, so removing an extension of that length would leave
    // nothing. It is kept whole and .LOG is added.
    EXPECT_EQ(ScreenLogFileName(program), "/x.v.LOG");
    program.store.beginOpening("A");
    EXPECT_EQ(ScreenLogFileName(program), "A.LOG");
    // Four characters, not four bytes, whatever script the name is in.
    program.store.beginOpening("/x/\xCE\xA9mega\xCE\xA9.\xCE\xA9\xCE\xA9");  // "ΩmegaΩ.ΩΩ"
    EXPECT_EQ(ScreenLogFileName(program), "/x/\xCE\xA9mega.LOG");
}

TEST_F(MainFormTest, SaveScreenLogWritesTheWholeLogToTheFirstFreeName) {
    program.store.beginOpening(t.file("REFS.VLM"));
    writeFile("REFS.LOG", "earlier log");
    form.WriteMainText("Line one\r\nCaf\xe9\r\n");
    form.MainText->setSelStart(3);  // the caret does not matter
    SaveScreenLog(program);
    EXPECT_EQ(readFile(t.file("REFS.LOG")), "earlier log");
    // The file holds the log followed by one more \r\n, even when the log already ends in a line
    // break.
    EXPECT_EQ(readFile(t.file("REFS.L01")), "Line one\r\nCaf\xe9\r\n\r\n");
    EXPECT_TRUE(platform.boxes.empty());
    // File number 1 must be closed again after saving, so that it is free for the next user.
    EXPECT_FALSE(program.files.isOpen(1));
}

TEST_F(MainFormTest, SaveScreenLogReportsAFileThatCannotBeOpened) {
    // The folder "missing" does not exist, so opening the log for writing fails.
    program.store.beginOpening(t.file("missing/REFS.VLM"));
    form.WriteMainText("text\r\n");
    // One failure shows two boxes in a row, and each needs its own queued answer.
    platform.answerBox(MsgResult::OK);
    platform.answerBox(MsgResult::OK);
    SaveScreenLog(program);
    ASSERT_EQ(platform.boxes.size(), 2u);
    EXPECT_EQ(platform.boxes[0].title, "Disk Error");
    EXPECT_EQ(platform.boxes[1].title, "File Error");
    // A failed save must not create the missing folder as a side effect.
    EXPECT_FALSE(PathExists(t.file("missing")));
}

TEST_F(MainFormTest, PrintSendsTheWholeLogAsOneItem) {
    form.WriteMainText("Found  2\r\nrecords\r\n");
    form.Print_Ctl->trigger();
    // The line breaks stay inside the single printed item; the log is not split into one item per
    // line.
    EXPECT_EQ(platform.printedLines, std::vector<std::string>{"Found  2\r\nrecords\r\n"});
    EXPECT_EQ(platform.events,
              (std::vector<std::string>{"print: Found  2\r\nrecords\r\n", "enddoc"}));
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(MainFormTest, PrintFailuresBeepAndShowTheirText) {
    const std::string printerText =
        "Printer Error: Either your printer is not available or it is out of paper.  Check your "
        "printer and try the printer control panel to make certain that everything is properly "
        "setup";
    const std::vector<std::pair<int, std::string>> cases = {
        {kPrinterError, printerText},
        {57, "ERROR 57 occurred."},
    };
    for (const auto& [error, text] : cases) {
        // Each case has its own program and window, so the recorded boxes and events start empty
        // and the counts below belong to one failure.
        TestProgram p;
        MainForm f(p.program);
        f.WriteMainText("log\r\n");
        // This makes the scripted printer fail with the given number. kPrinterError has a text of
        // its own, while 57 stands for other errors and gets the general wording with its number.
        p.platform.printerErrorNumber = error;
        p.platform.answerBox(MsgResult::OK);
        f.Print_Ctl->trigger();
        ASSERT_EQ(p.platform.boxes.size(), 1u);
        EXPECT_EQ(p.platform.boxes[0], (RecordedBox{text, "Vellumo Printer Error", MsgButtons::OK,
                                                    MsgIcon::Exclamation}));
        const auto& ev = p.platform.events;
        ASSERT_GE(ev.size(), 2u);
        // Showing the box is the last event recorded, so the one before it must be the beep: the
        // sound comes first, then the message.
        EXPECT_EQ(ev[ev.size() - 2], "beep");
        EXPECT_TRUE(p.platform.printedLines.empty());
        EXPECT_EQ(f.mainTextContents(), "log\r\n");
    }
}

TEST_F(MainFormTest, HelpIndexOpensTheHelpFileWhateverItsLetterCase) {
    writeFile("VELLUMO.HLP");
    form.HelpSub_Ctl->trigger();
    // The name passed to the viewer is the one found on disk, in capitals. On a file system that
    // tells case apart, any other spelling would not open.
    EXPECT_EQ(platform.events, std::vector<std::string>{"help: " + t.file("VELLUMO.HLP")});
    EXPECT_TRUE(platform.boxes.empty());

    // The viewer cannot show it.
    platform.helpAvailable = false;
    platform.answerBox(MsgResult::OK);
    form.HelpSub_Ctl->trigger();
    ASSERT_EQ(platform.boxes.size(), 1u);
    // Only the path is looked for, so the rest of the message may be reworded freely.
    EXPECT_NE(platform.boxes[0].text.find(t.file("VELLUMO.HLP")), std::string::npos);
}

TEST_F(MainFormTest, HelpIndexWithoutAHelpFileSaysSo) {
    platform.answerBox(MsgResult::OK);
    form.HelpSub_Ctl->trigger();
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, "The help file " + t.file("Vellumo.hlp") + " was not found.");
    EXPECT_EQ(platform.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(platform.events.size(), 1u);  // the box only: no viewer
}

// The items of the File, Edit, Records and Report menus not tried with their
// dialogs elsewhere each run their command.
TEST_F(MainFormTest, FileEditRecordsAndReportItemsRunTheirCommands) {
    // Builds one live and one deleted record. It is a function because the commands below change
    // the store, and a later step needs the same pair again.
    auto records = [] {
        DatabaseRecord live, deleted;
        live.Version = deleted.Version = kRecordVersion;
        live.CiteType = deleted.CiteType = 1;
        live.Title = "Live";
        deleted.Title = "Gone";
        deleted.Deleted = kTrue;
        live.RecNum = 1;
        deleted.RecNum = 2;
        return std::vector<DatabaseRecord>{live, deleted};
    };
    program.store.keepRecordsInMemory(records());
    form.Count_Ctl->trigger();
    // The deleted record is still in the store but is not counted, hence 1 and not 2.
    EXPECT_EQ(form.mainTextContents(), "Number of records =  1\r\n");
    form.Compact_Ctl->trigger();
    EXPECT_EQ(program.store.RecordCount(), 1);

    // Compacting has just removed the deleted record, so the pair is put back to give Recover
    // something to find.
    program.store.keepRecordsInMemory(records());
    form.Recover_Ctl->trigger();
    // The log still holds the output of the earlier commands, so the text is searched for instead
    // of compared whole.
    EXPECT_NE(form.mainTextContents().find("1 records recovered.\r\n"), std::string::npos);

    // The handler runs while the dialog is up and closes it at once, which lets the trigger below
    // return.
    platform.onModal("Edit_Template", [](Form& f) { f.reject(); });
    form.EditTemp_Ctl->trigger();
    EXPECT_EQ(platform.events.back(), "modal: Edit_Template");

    form.Out_File_Ctl->trigger();
    EXPECT_TRUE(form.Out_File_Ctl->isChecked());
    EXPECT_FALSE(form.Out_Screen_Ctl->isChecked());
    form.MakeReportCtl->trigger();
    // With no database name the report is written under the base name Untitled.
    EXPECT_TRUE(PathExists(t.file("Untitled.RPT")));
    form.Out_Screen_Ctl->trigger();
    EXPECT_TRUE(form.Out_Screen_Ctl->isChecked());
    EXPECT_FALSE(form.Out_File_Ctl->isChecked());

    const bool logged = form.LogCheck->isChecked();
    form.LogCheck->trigger();
    EXPECT_NE(form.logScreenChecked(), logged);

    platform.answerFileDialog("");  // an untitled database is saved under a name
    form.Save_Ctl->trigger();
    // rfind with position 0 matches only at the start, so this is a test for the prefix.
    EXPECT_EQ(platform.events.back().rfind("file dialog: ", 0), 0u);
}

TEST_F(MainFormTest, DisableMainMenusLeavesHelpEnabled) {
    form.DisableMainMenus();
    EXPECT_EQ(mainMenusEnabled(),
              (std::vector<bool>{false, false, false, false, false, false, true}));
    // The window counts as having its menus disabled even though Help remains usable.
    EXPECT_FALSE(form.menusEnabled());
    form.EnableMainMenus();
    EXPECT_EQ(mainMenusEnabled(), std::vector<bool>(7, true));
    EXPECT_TRUE(form.menusEnabled());
}

TEST_F(MainFormTest, LongOperationShowsItsCaptionAndPutsEverythingBack) {
    SetMainCaption(program, "Vellumo: Untitled");
    BeginLongOperation(program, "Compacting Database...");
    EXPECT_EQ(form.caption(), "Compacting Database...");
    EXPECT_EQ(form.windowTitle(), QString("Compacting Database..."));
    EXPECT_EQ(mainMenusEnabled(),
              (std::vector<bool>{false, false, false, false, false, false, true}));
    EXPECT_TRUE(platform.busy);

    // Closing the window meanwhile is ignored.
    form.show();
    form.Exit_Ctl->trigger();
    EXPECT_TRUE(form.isVisible());

    // No caption is passed: the one in force at BeginLongOperation was kept and is put back here.
    EndLongOperation(program);
    EXPECT_EQ(form.caption(), "Vellumo: Untitled");
    EXPECT_EQ(mainMenusEnabled(), std::vector<bool>(7, true));
    // The exact list also shows that the ignored Exit brought up no question, since a box would
    // have left an event between the two.
    EXPECT_EQ(platform.events, (std::vector<std::string>{"busy on", "busy off"}));
}

TEST_F(MainFormTest, LongOperationWorksWithoutAWindow) {
    // No MainForm is built on this program, so its shell is the one it starts with. Long
    // operations must therefore go through the shell and not assume a window.
    TestProgram p;
    p.program.shell->setCaption("Vellumo: Untitled");
    BeginLongOperation(p.program, "Exporting...");
    EXPECT_FALSE(p.program.shell->menusEnabled());
    EXPECT_EQ(p.program.shell->caption(), "Exporting...");
    EndLongOperation(p.program);
    EXPECT_TRUE(p.program.shell->menusEnabled());
    EXPECT_EQ(p.program.shell->caption(), "Vellumo: Untitled");
}

TEST_F(MainFormTest, BusyIconRunsThroughEightFramesThenRestores) {
    FrmIcon& icons = PictureStore(program);
    // QIcon has no comparison of its own, so the icon is drawn at 32 by 32 and the images are
    // compared.
    auto shown = [&] { return form.windowIcon().pixmap(32, 32).toImage(); };
    auto picture = [](Image* image) { return image->picture().toImage(); };
    EXPECT_EQ(shown(), picture(icons.FinalImage));

    std::vector<int> frames;
    for (int i = 0; i < 10; ++i) {
        platform.advanceClock(0.05);
        form.AnimateBusyIcon();
        frames.push_back(form.busyIconFrame());
        EXPECT_EQ(shown(), picture(icons.IconPicture[form.busyIconFrame()])) << i;
    }
    // The frame number moves on before the picture is shown, so the first call gives 1. After 7 it
    // wraps to 0, and ten calls end at 2.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1, 2}));
    // Calls closer together than the eye can follow still count their frames;
    // the window shows the next one when it is due.
    form.AnimateBusyIcon();
    EXPECT_EQ(form.busyIconFrame(), 3);
    // The clock has not moved since the last call, so the count goes to 3 while the window still
    // shows picture 2. Once the time is up the next call shows 4, and picture 3 is skipped.
    EXPECT_EQ(shown(), picture(icons.IconPicture[2]));
    platform.advanceClock(0.05);
    form.AnimateBusyIcon();
    EXPECT_EQ(shown(), picture(icons.IconPicture[4]));
    form.RestoreMainIcon();
    EXPECT_EQ(shown(), picture(icons.FinalImage));

    // Every frame differs from the others and from the normal icon.
    for (int i = 0; i < FrmIcon::kBusyFrames; ++i) {
        EXPECT_NE(picture(icons.IconPicture[i]), picture(icons.FinalImage)) << i;
        for (int j = i + 1; j < FrmIcon::kBusyFrames; ++j)
            EXPECT_NE(picture(icons.IconPicture[i]), picture(icons.IconPicture[j]))
                << i << "," << j;
    }
    // Members of a control array are found by name and index in this form.
    EXPECT_EQ(icons.findControl<Image>("IconPicture(7)"), icons.IconPicture[7]);
}

TEST_F(MainFormTest, PictureStoreHoldsTheArrowPicturesByName) {
    FrmIcon& icons = PictureStore(program);
    EXPECT_EQ(&PictureStore(program), &icons);  // loaded once
    const std::vector<std::pair<Image*, const char*>> arrows = {
        {icons.LeftArrowNormal, "LeftArrowNormal"}, {icons.RightArrowNormal, "RightArrowNormal"},
        {icons.LeftPressPic, "LeftPressPic"},       {icons.RightPressPic, "RightPressPic"},
        {icons.LeftFocusPic, "LeftFocusPic"},       {icons.RightFocusPic, "RightFocusPic"},
    };
    for (const auto& [image, name] : arrows) {
        EXPECT_EQ(icons.findControl<Image>(name), image) << name;
        // Without this check a missing control would pass the line above, as null equals null, and
        // then crash the next one.
        ASSERT_NE(image, nullptr) << name;
        EXPECT_FALSE(image->picture().isNull()) << name;
    }
    EXPECT_NE(icons.LeftArrowNormal->picture().toImage(),
              icons.RightArrowNormal->picture().toImage());
}

TEST_F(MainFormTest, MinimizeShowsTheShortCaptionAndRestoreBringsTheSavedOneBack) {
    form.show();
    SetMainCaption(program, "Vellumo: /DATA/REFS.VLM");
    // Showing the window may already have set the flag, so it is cleared to watch only the
    // minimizing and restoring.
    program.flags.SettingsChanged = 0;

    form.showMinimized();
    EXPECT_EQ(form.caption(), "Vellumo v2.0");
    EXPECT_EQ(form.SavedCaption, "Vellumo: /DATA/REFS.VLM");
    EXPECT_EQ(program.flags.SettingsChanged, 0);

    form.showNormal();
    EXPECT_EQ(form.caption(), "Vellumo: /DATA/REFS.VLM");
    // Restoring counts as a change to the window's settings, whereas minimizing above does not.
    EXPECT_EQ(program.flags.SettingsChanged, kTrue);
}

TEST_F(MainFormTest, MinimizeDuringALongOperationKeepsItsCaptionForLaterResizes) {
    form.show();
    SetMainCaption(program, "Vellumo: Untitled");
    BeginLongOperation(program, "Making Report...");
    form.showMinimized();
    form.showNormal();
    EXPECT_EQ(form.caption(), "Making Report...");
    EndLongOperation(program);
    EXPECT_EQ(form.caption(), "Vellumo: Untitled");
    // Two captions are remembered separately. The long operation keeps its own and
    // EndLongOperation puts that back; SavedCaption is taken on minimizing and is not touched by
    // the end of the operation.
    EXPECT_EQ(form.SavedCaption, "Making Report...");

    form.resize(form.width() + 40, form.height() + 30);
    QApplication::processEvents();
    EXPECT_EQ(form.caption(), "Making Report...");
}

TEST_F(MainFormTest, ResizeMarksTheSettingsChangedOnlyAfterStartUp) {
    program.startUp.StartingUp = kTrue;
    form.show();
    form.resize(form.width() + 40, form.height() + 30);
    QApplication::processEvents();
    EXPECT_EQ(program.flags.SettingsChanged, 0);
    // The log follows the window's width during start-up too; only the flag is held back.
    EXPECT_EQ(form.MainText->width(), form.width());

    program.startUp.StartingUp = 0;
    form.resize(form.width() + 40, form.height() + 30);
    QApplication::processEvents();
    EXPECT_EQ(program.flags.SettingsChanged, kTrue);
    EXPECT_EQ(form.MainText->width(), form.width());
}

TEST_F(MainFormTest, ExitAsksBeforeClosingAndACancelKeepsTheWindow) {
    form.show();
    program.store.markModified();
    platform.answerBox(MsgResult::Cancel);
    form.Exit_Ctl->trigger();
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text,
              "File 'UNTITLED' has been modified.  Do you want to save the changes?");
    EXPECT_TRUE(form.isVisible());
}

TEST_F(MainFormTest, ExitWithNothingToSaveShutsDownAndClosesTheWindow) {
    // The window must be visible first, or finding it hidden after Exit would prove nothing.
    form.show();
    form.Exit_Ctl->trigger();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(MainFormTest, FileCommandsRunFromTheMenu) {
    platform.answerFileDialog("");  // Open, cancelled
    form.Open_Ctl->trigger();
    platform.answerFileDialog("");  // Save As, cancelled
    form.As_Ctl->trigger();
    // Checked with ASSERT because the two entries are indexed next. Their save flag tells the Open
    // dialog from the Save As dialog.
    ASSERT_EQ(platform.fileDialogs.size(), 2u);
    EXPECT_FALSE(platform.fileDialogs[0].save);
    EXPECT_TRUE(platform.fileDialogs[1].save);
}

TEST_F(MainFormTest, RecordsMenuShowsItsDialogs) {
    platform.onModal("AddRecord", [](Form& f) { f.reject(); });
    form.AddRec_Ctl->trigger();
    platform.onModal("FrmDefaults", [](Form& f) { f.reject(); });
    form.Default_Ctl->trigger();
    // Other events may be recorded as well, so only the modal ones are kept, in the order they
    // happened.
    std::vector<std::string> modal;
    for (const std::string& e : platform.events)
        if (e.rfind("modal: ", 0) == 0) modal.push_back(e);
    EXPECT_EQ(modal, (std::vector<std::string>{"modal: AddRecord", "modal: FrmDefaults"}));
}

TEST_F(MainFormTest, AboutShowsItsTextsAndItsButtonUnloadsIt) {
    // The checks sit in a handler that would simply not run if the dialog failed to open; this
    // flag turns that into a failure.
    bool shown = false;
    platform.onModal("About", [&](About& about) {
        shown = true;
        EXPECT_EQ(about.caption(), "About Vellumo");
        EXPECT_EQ(about.Label1->caption(), "VELLUMO");
        EXPECT_EQ(about.Label4->caption(), "Version  2");
        EXPECT_TRUE(about.Label2->isHidden());
        EXPECT_TRUE(about.Label3->isHidden());
        EXPECT_EQ(about.Label2->caption(), "Free Memory");
        EXPECT_EQ(about.Label3->caption(), "Free Resources");
        EXPECT_EQ(about.Command1->caption(), "&OK");
        EXPECT_TRUE(about.Command1->isDefault());
        EXPECT_TRUE(about.Command1->isCancel());
        EXPECT_FALSE(about.Image1->picture().isNull());
        // Scaled at load: a factor of 0.8 on 15 twips per pixel.
        EXPECT_EQ(about.layoutTable().width, 4320);
        EXPECT_FALSE(about.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(about.windowFlags() & Qt::WindowMaximizeButtonHint);
        // The click ends the modal dialog from inside the handler, so the trigger below can
        // return.
        about.Command1->click();
    });
    form.About_Ctl->trigger();
    EXPECT_TRUE(shown);
    // The form must be gone from the loaded ones and not just hidden.
    EXPECT_EQ(LoadedForm(program, "About"), nullptr);
}

}  // namespace
}  // namespace vellumo
