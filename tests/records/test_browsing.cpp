// Showing stored records and the walks through them: the dialog filled from
// a record, Show All over live and deleted records in both directions, Goto
// by number, and the walk through a search's matches.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QApplication>
#include <QMouseEvent>

#include "app/MainForm.h"
#include "database/DatabaseCommands.h"
#include "forms/FormLoading.h"
#include "records/forms/AddBook.h"
#include "records/forms/AddInBook.h"
#include "records/forms/AddJournal.h"
#include "records/forms/ShowRecords.h"
#include "store/Flags.h"
#include "store/RecordStore.h"
#include "support/Clicks.h"
#include "support/Files.h"
#include "support/TestProgram.h"

namespace vellumo {
namespace {

// Journal article k: its title and author name it.
DatabaseRecord Rec(int k, int16_t deleted = 0) {
    DatabaseRecord r;
    r.Version = 6;
    r.CiteType = JournalArticle;
    r.RecNum = k;
    r.Author1 = "Author " + std::to_string(k);
    // The two authors differ, so a test can tell which of them a dialog shows.
    r.Author2 = "Second " + std::to_string(k);
    r.Title = "Title " + std::to_string(k);
    r.JTitle = "Journal";
    r.Deleted = deleted;
    return r;
}

// A database file is these encoded records end to end, with nothing between them. Comparing the
// bytes therefore checks record count, order and stored fields in one step.
std::string Encoded(const std::vector<DatabaseRecord>& records) {
    std::string bytes;
    for (const DatabaseRecord& r : records) bytes += EncodeDatabaseRecord(r);
    return bytes;
}

// Records 1..flags.size(), record k with Deleted flags[k - 1].
std::vector<DatabaseRecord> Records(const std::vector<int16_t>& flags) {
    std::vector<DatabaseRecord> records;
    for (size_t k = 0; k < flags.size(); ++k) records.push_back(Rec(int(k + 1), flags[k]));
    return records;
}

// The database as it lies in the store: the file, or the buffer encoded.
std::string StoredBytes(Program& p) {
    const RecordStore& s = p.store;
    // Only the file is read here, so a record still waiting in the buffer of a file-backed
    // database is missing from the result. The test of waiting records relies on that.
    if (s.IsFileBacked()) return ReadWholeFile(p.files.pathOf(s.DatabaseFileNumber()));
    std::string bytes;
    for (int32_t k = 0; k < s.RecordCount(); ++k)
        bytes += EncodeDatabaseRecord(s.RecordBuffer()[size_t(k)]);
    return bytes;
}

// A database of the given records: the untitled one in memory (a buffer big
// enough) or in the temp file (BuffSize 1), or a named file.
void MakeDatabase(TestProgram& t, StorageMode mode, const std::vector<DatabaseRecord>& records) {
    // An ASSERT that fails in this helper ends the helper alone; the calling test goes on.
    // googletest allows ASSERT only in functions returning void, so the database comes back
    // through t.
    Program& p = t.program;
    if (mode == StorageMode::NamedFile) {
        const std::string path = t.file("REFS.VLM");
        // The unnamed stream is closed at the end of this statement, so the whole file is on disk
        // before the next line opens it.
        std::ofstream(path, std::ios::binary) << Encoded(records);
        ASSERT_TRUE(OpenDatabasePath(p, path, false));
    } else {
        // The largest in-memory database built here has 12 records, well within 40. With "1" the
        // records go to the temp file instead; the storageMode check at the end confirms that the
        // mode was reached.
        p.settings.BuffSize = mode == StorageMode::InMemory ? "40" : "1";
        p.store.startEmptyDatabase();
        for (const DatabaseRecord& r : records) {
            // Every record is first appended as a live one. The second loop then sets the flags by
            // overwriting, so deleted records take up their positions like the others.
            DatabaseRecord live = r;
            live.Deleted = 0;
            p.store.CurrentRecord = live;
            ASSERT_TRUE(p.store.AppendCurrentRecord());
        }
        for (const DatabaseRecord& r : records) {
            if (r.Deleted == 0) continue;
            p.store.CurrentRecord = r;
            // WriteCurrentRecord is given no position: the RecNum in CurrentRecord decides which
            // stored record is overwritten. A record with a wrong RecNum would land on another
            // one's place, which the byte comparison below would show.
            ASSERT_TRUE(p.store.WriteCurrentRecord());
        }
    }
    // Ends the setup as a saved database, so that a modified mark found later comes from the
    // command under test.
    p.store.markSaved();
    ASSERT_EQ(p.store.storageMode(), mode);
    ASSERT_EQ(StoredBytes(p), Encoded(records));
}

const char* ModeName(StorageMode mode) {
    switch (mode) {
        case StorageMode::InMemory: return "InMemory";
        case StorageMode::TempFile: return "TempFile";
        case StorageMode::NamedFile: return "NamedFile";
    }
    return "?";
}

// How the user leaves one record's dialog.
enum class Act { OK, Right, Left, Cancel, Delete, Nothing };

// The record number a dialog shows, from its caption; its boxes must hold
// that record.
int ShownNumber(RecordDialog& f) {
    const std::string caption = f.caption();
    const std::string prefix = "Record Number: ";
    EXPECT_EQ(caption.compare(0, prefix.size(), prefix), 0) << caption;
    // The caption "Record Number: 7" gives 7. The EXPECT above does not stop the function, so a
    // caption without a number makes stoi throw here.
    const int n = std::stoi(caption.substr(prefix.size()));
    // Index 3 is the title in AddJournal only; AddBook has the publisher there and AddInBook the
    // book's title. The title must also be unedited, since it is compared with "Title n". A dialog
    // still filled from another record fails here.
    EXPECT_EQ(f.TextBox[3]->text(), "Title " + std::to_string(n)) << caption;
    return n;
}

// Buttons are clicked as widgets, while the arrows are pictures and need ClickPicture. Every act
// but Nothing closes the dialog through one of its own controls.
void Leave(AddJournal& f, Act act) {
    switch (act) {
        case Act::OK: f.OK_Button->click(); break;
        case Act::Right: ClickPicture(f.Right_Arrow); break;
        case Act::Left: ClickPicture(f.Left_Arrow); break;
        case Act::Cancel: f.Cancel_Button->click(); break;
        case Act::Delete: f.Del_Button->click(); break;
        case Act::Nothing: break;  // the dialog closes some other way
    }
}

// One handler per act, each noting the record it was shown.
void Script(TestProgram& t, const std::vector<Act>& acts, std::vector<int>& shown) {
    // The act is captured by value because the loop variable is gone when the handler runs. The
    // vector is captured by reference, so it must still exist when the command shows its dialogs.
    // Handlers run in the order queued: acts {OK, Left} answer the first showing with OK and the
    // second with Left.
    for (Act act : acts)
        t.platform.onModal("AddJournal", [act, &shown](AddJournal& f) {
            shown.push_back(ShownNumber(f));
            Leave(f, act);
        });
}

using A = Act;

// ---- ShowRecordDialog

TEST(ShowRecordDialog, FillsTheDialogOfTheRecordsKindTrimmed) {
    DatabaseRecord r;
    r.Version = 6;
    r.RecNum = 7;
    // Blanks stand in front, behind or on both sides of some fields. The expected boxes below have
    // none of them: "M " must be shown as "M".
    r.Author1 = "  A1  ";
    r.Author2 = " A2";
    r.Year = " Y";
    r.Month = "M ";
    r.Title = "  T";
    r.JTitle = "J";
    r.BTitle = "B";
    r.Vol = "V";
    r.Number = "N";
    r.StartP = "S";
    r.EndP = "E";
    r.Publish = "P";
    r.City = "Ci";
    r.Eds = "Ed";
    r.Location = "L";
    r.Language = "La";
    r.Owner = "O";
    r.KeyWords = " K ";
    // Trimming stops at the ends: the line break inside the text must reach the box unchanged.
    r.Comments = "C\r\nC";
    r.Abstract = "Ab";

    // Expected texts in TextBox order, one list per kind of dialog: 15 boxes for a journal
    // article, 11 for a book, 16 for an article in a book. Entry 0 is the author box and stays
    // empty here, because the author shown depends on the option being tested.
    const std::vector<std::string> journal = {"",  "Y", "M",      "T",  "J", "V", "N", "S",
                                              "E", "K", "C\r\nC", "Ab", "L", "O", "La"};
    const std::vector<std::string> book = {"",       "Y",  "T", "P", "Ci", "K",
                                           "C\r\nC", "Ab", "L", "O", "La"};
    const std::vector<std::string> inBook = {"",   "Y", "T", "B",      "S",  "E", "V", "Ed",
                                             "Ci", "P", "K", "C\r\nC", "Ab", "L", "O", "La"};
    struct Case {
        int16_t kind;
        const char* form;
        const std::vector<std::string>* boxes;
    };
    // Any kind but 1 and 2 is an article in a book.
    for (const Case& c : {Case{JournalArticle, "AddJournal", &journal},
                          Case{Book, "AddBook", &book}, Case{ArticleInBook, "AddInBook", &inBook},
                          Case{0, "AddInBook", &inBook}, Case{9, "AddInBook", &inBook}}) {
        for (bool showAuthor1 : {true, false}) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << " showAuthor1 " << showAuthor1);
            TestProgram t;
            Program& p = t.program;
            p.settings.ShowAuthor1 = AsFlag(showAuthor1);
            p.dialogs.EditingExisting = kTrue;
            r.CiteType = c.kind;
            // The two flags are set opposite to each other in both rounds, so a dialog that mixed
            // up Check1 and Check2 would fail.
            r.AddToBib = showAuthor1 ? kTrue : 0;
            r.Export = showAuthor1 ? 0 : 1;  // any nonzero value checks the box
            p.store.CurrentRecord = r;
            // The checks in the handler prove nothing if it never runs, so the handler notes that
            // it did.
            bool shown = false;
            t.platform.onModal(c.form, [&](RecordDialog& f) {
                shown = true;
                // The filling flag must be down again before the user gets the dialog. While it is
                // up, selecting an author option counts as filling and not as the user's choice.
                EXPECT_EQ(p.dialogs.FillingRecordDialog, 0);
                EXPECT_EQ(f.caption(), "Record Number: 7");
                std::vector<std::string> expected = *c.boxes;
                expected[0] = showAuthor1 ? "A1" : "A2";
                // Leaves only this handler on a mismatch, before the loop can index past the end
                // of either list.
                ASSERT_EQ(f.TextBox.size(), expected.size());
                for (size_t i = 0; i < expected.size(); ++i)
                    EXPECT_EQ(f.TextBox[i]->text(), expected[i]) << "TextBox(" << i << ")";
                EXPECT_EQ(f.FirstAuthorOpt->isChecked(), showAuthor1);
                EXPECT_EQ(f.SecondAuthorOpt->isChecked(), !showAuthor1);
                EXPECT_EQ(f.Check1->isChecked(), showAuthor1);
                EXPECT_EQ(f.Check2->isChecked(), !showAuthor1);
                EXPECT_TRUE(f.OK_Button->isDefault());
                EXPECT_TRUE(f.Del_Button->isEnabled());
                f.Cancel_Button->click();
            });
            ShowRecordDialog(p);
            EXPECT_TRUE(shown);
            // Selecting the option while filling exchanged no author.
            EXPECT_EQ(p.flags.SettingsChanged, 0);
            // The bytes include the blanks that the boxes did not show: after Cancel the record is
            // still exactly as it was, untrimmed.
            EXPECT_EQ(EncodeDatabaseRecord(p.store.CurrentRecord), EncodeDatabaseRecord(r));
            EXPECT_EQ(p.dialogs.DialogCancelled, kTrue);
        }
    }
}

// A dialog kept hidden between records is filled anew: nothing of the
// previous record stays, the flags' boxes included.
TEST(ShowRecordDialog, AKeptDialogIsFilledAnewForEachRecord) {
    TestProgram t;
    Program& p = t.program;
    // With this setting the dialog object outlives its closing. The address comparison in the
    // second handler depends on it.
    SetKeptFlag(p.settings.RemForm, false);
    p.dialogs.EditingExisting = kTrue;
    DatabaseRecord first = Rec(1);
    first.Month = "May";
    first.AddToBib = kTrue;
    first.Export = kTrue;
    RecordDialog* dialog = nullptr;
    p.store.CurrentRecord = first;
    t.platform.onModal("AddJournal", [&](AddJournal& f) {
        dialog = &f;
        f.OK_Button->click();
    });
    ShowRecordDialog(p);
    // Changed between the two showings: the refilled dialog must follow the setting as it is now
    // and show "Second 2", not the option left selected by the first record.
    p.settings.ShowAuthor1 = 0;
    p.store.CurrentRecord = Rec(2);
    t.platform.onModal("AddJournal", [&](AddJournal& f) {
        // The same address shows that the dialog was reused. With a new one, the empty month and
        // the cleared boxes below would prove nothing.
        EXPECT_EQ(&f, dialog);
        EXPECT_EQ(f.caption(), "Record Number: 2");
        EXPECT_EQ(f.TextBox[0]->text(), "Second 2");
        EXPECT_TRUE(f.SecondAuthorOpt->isChecked());
        EXPECT_EQ(f.TextBox[2]->text(), "");
        EXPECT_FALSE(f.Check1->isChecked());
        EXPECT_FALSE(f.Check2->isChecked());
        f.Cancel_Button->click();
    });
    ShowRecordDialog(p);
    EXPECT_EQ(t.platform.pendingAnswers(), 0u);
    EXPECT_EQ(p.flags.SettingsChanged, 0);
}

TEST(ShowRecordDialog, ADeletedRecordIsAnsweredWithNextAndNotShown) {
    TestProgram t;
    Program& p = t.program;
    p.store.CurrentRecord = Rec(4, kTrue);
    ShowRecordDialog(p);  // no handler queued: showing it would fail the test
    // A deleted record is answered as if the user had pressed Next, so a walk that calls this
    // moves on by itself. The walk through search matches shows what follows from that when the
    // user was going backwards.
    EXPECT_EQ(p.dialogs.BrowseNext, kTrue);
    EXPECT_EQ(p.dialogs.FillingRecordDialog, 0);
    EXPECT_TRUE(t.platform.events.empty());
    EXPECT_EQ(LoadedForm(p, "AddJournal"), nullptr);

    // Only -1 means deleted here.
    p.dialogs.BrowseNext = 0;
    p.store.CurrentRecord = Rec(4, 1);
    t.platform.onModal("AddJournal", [](AddJournal& f) { f.OK_Button->click(); });
    ShowRecordDialog(p);
    EXPECT_EQ(t.platform.pendingAnswers(), 0u);
}

// ---- Show All

struct WalkCase {
    const char* name;
    std::vector<int16_t> deleted;  // Deleted flag of records 1..n
    // One act per showing, so this list and the next have the same length: acts[i] is how record
    // shown[i] is left.
    std::vector<Act> acts;
    std::vector<int> shown;
};

TEST(ShowAll, WalksLiveRecordsInBothDirections) {
    // OK and Next both move forward. In the second case Next leads from 1 to 4, OK on 4 passes the
    // deleted 5 and shows 6, Previous passes 5 again and shows 4, and another Previous shows 3,
    // where Cancel ends the walk. In the Delete case record 3 is flagged and 4 follows; Previous
    // from 4 then finds 3 deleted and shows 2.
    const WalkCase cases[] = {
        {"first two deleted: starts at 3", {-1, -1, 0, 0}, {A::OK, A::Right}, {3, 4}},
        {"Next over a deleted middle record, Previous back over it",
         {0, 0, 0, 0, -1, 0},
         {A::Right, A::Right, A::Right, A::OK, A::Left, A::Left, A::Cancel},
         {1, 2, 3, 4, 6, 4, 3}},
        {"several deleted in a row", {0, -1, -1, 0}, {A::OK, A::Left, A::OK, A::OK}, {1, 4, 1, 4}},
        {"only -1 marks a record deleted", {0, 1, 5}, {A::OK, A::OK, A::OK}, {1, 2, 3}},
        {"Previous on the first record ends", {0, 0}, {A::Left}, {1}},
        {"Previous over a deleted first record ends",
         {-1, 0, 0},
         {A::OK, A::Left, A::Left},
         {2, 3, 2}},
        {"Next on the last record ends", {0, 0}, {A::OK, A::Right}, {1, 2}},
        {"Next over a deleted last record ends", {0, 0, -1}, {A::OK, A::OK}, {1, 2}},
        {"Cancel ends", {0, 0, 0}, {A::OK, A::Cancel}, {1, 2}},
        {"Delete moves on; back skips the record now deleted",
         {0, 0, 0, 0},
         {A::OK, A::OK, A::Delete, A::Left, A::Cancel},
         {1, 2, 3, 4, 2}},
        {"a dialog left no known way ends the walk", {0, 0}, {A::Nothing}, {1}},
        {"every record deleted: nothing shown", {-1, -1, -1}, {}, {}},
        {"empty database: nothing shown", {}, {}, {}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        Program& p = t.program;
        MakeDatabase(t, StorageMode::InMemory, Records(c.deleted));
        p.dialogs.DialogCancelled = kTrue;  // stale: the walk must still move on Next
        std::vector<int> shown;
        Script(t, c.acts, shown);
        ShowAllCommand(p);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(t.platform.pendingAnswers(), 0u);
        // Only the walk's own end by Cancel clears it.
        const bool cancelled =
            !c.acts.empty() && (c.acts.back() == A::Cancel || c.acts.back() == A::Nothing);
        // Mind the direction: here a cancelled walk ends with 0, and one that runs off either end
        // leaves the stale kTrue. Goto and the walk through matches report a Cancel with kTrue
        // instead.
        EXPECT_EQ(p.dialogs.DialogCancelled, cancelled ? 0 : kTrue);
        EXPECT_EQ(p.dialogs.EditingExisting, kTrue);
        // Holds for the Delete case too: deleting only flags a record, which keeps its place and
        // its number.
        EXPECT_EQ(p.store.RecordCount(), int32_t(c.deleted.size()));
    }
}

// In each storage mode the walk reads every record from where it lives and
// writes an edited one back at its own position, nowhere else.
TEST(ShowAll, EditsAreWrittenBackInPlaceInEveryStorageMode) {
    for (StorageMode mode :
         {StorageMode::InMemory, StorageMode::TempFile, StorageMode::NamedFile}) {
        SCOPED_TRACE(ModeName(mode));
        TestProgram t;
        Program& p = t.program;
        // The deleted record 3 makes position and showing differ: the third dialog holds record 4.
        // An edit written back by the count of dialogs would miss its place.
        MakeDatabase(t, mode, Records({0, 0, -1, 0, 0}));
        std::vector<int> shown;
        t.platform.onModal("AddJournal", [&](AddJournal& f) {
            shown.push_back(ShownNumber(f));
            f.OK_Button->click();
        });
        t.platform.onModal("AddJournal", [&](AddJournal& f) {
            shown.push_back(ShownNumber(f));
            f.TextBox[3]->setText("Edited");
            f.Check1->setChecked(true);
            // Leaving by an arrow stores the edits just as OK does.
            ClickPicture(f.Right_Arrow);
        });
        t.platform.onModal("AddJournal", [&](AddJournal& f) {
            shown.push_back(ShownNumber(f));
            f.TextBox[3]->setText("Dropped");  // Cancel keeps the stored record
            f.Cancel_Button->click();
        });
        ShowAllCommand(p);
        EXPECT_EQ(shown, (std::vector<int>{1, 2, 4}));
        EXPECT_EQ(t.platform.pendingAnswers(), 0u);

        std::vector<DatabaseRecord> expected = Records({0, 0, -1, 0, 0});
        expected[1].Title = "Edited";
        expected[1].AddToBib = kTrue;
        EXPECT_EQ(p.store.RecordCount(), 5);
        EXPECT_EQ(p.store.storageMode(), mode);
        // The untouched records are compared as well, so a write to a wrong place or an extra
        // record fails here in each mode.
        EXPECT_EQ(StoredBytes(p), Encoded(expected));
        EXPECT_EQ(p.store.DatabaseModified(), kTrue);
    }
}

// A record left waiting in the buffer of a file-backed database (an earlier
// write that failed) reaches the file before the walk reads it there.
TEST(ShowAll, WritesWaitingRecordsToTheFileFirst) {
    for (StorageMode mode : {StorageMode::TempFile, StorageMode::NamedFile}) {
        SCOPED_TRACE(ModeName(mode));
        TestProgram t;
        Program& p = t.program;
        // Nothing stored before it in the walk, whose stores would flush it.
        MakeDatabase(t, mode, Records({-1, -1}));
        RecordStore& s = p.store;
        // Leaves record 3 counted by the store but only in its buffer, while the file still holds
        // two records.
        StoreWhileDiskIsFull(t, Rec(3));
        ASSERT_EQ(s.BufferedRecordCount(), 1);
        ASSERT_EQ(s.RecordCount(), 3);
        std::vector<int> shown;
        // Cancel stores nothing, so the waiting record can reach the file only through the walk's
        // own start.
        Script(t, {A::Cancel}, shown);
        ShowAllCommand(p);
        EXPECT_EQ(shown, (std::vector<int>{3}));
        EXPECT_EQ(s.BufferedRecordCount(), 0);
        EXPECT_EQ(StoredBytes(p), Encoded(Records({-1, -1, 0})));
    }
}

// The record dialogs stand in for the main window while the walk runs.
TEST(ShowAll, HidesTheMainWindowDuringTheWalk) {
    TestProgram t;
    Program& p = t.program;
    // Declared after t and so destroyed before it: the window refers to the program that t owns.
    MainForm main(p);
    main.show();
    MakeDatabase(t, StorageMode::InMemory, Records({0, 0}));
    t.platform.onModal("AddJournal", [&](AddJournal& f) {
        EXPECT_FALSE(main.isVisible());
        f.OK_Button->click();
    });
    t.platform.onModal("AddJournal", [&](AddJournal& f) {
        EXPECT_FALSE(main.isVisible());
        f.Cancel_Button->click();
    });
    main.ShowAll_Ctl->trigger();
    EXPECT_EQ(t.platform.pendingAnswers(), 0u);
    EXPECT_TRUE(main.isVisible());

    // Nothing to show: the window comes back all the same.
    p.store.ReadRecord(1);
    // The record was read first, so CurrentRecord is complete and writing it back changes the flag
    // alone.
    p.store.CurrentRecord.Deleted = kTrue;
    p.store.WriteCurrentRecord();
    p.store.ReadRecord(2);
    p.store.CurrentRecord.Deleted = kTrue;
    p.store.WriteCurrentRecord();
    // No handler is queued, so a dialog shown for either of the deleted records would fail the
    // test.
    main.ShowAll_Ctl->trigger();
    EXPECT_TRUE(main.isVisible());
}

// The author option chosen in one record's dialog holds for the next ones.
TEST(ShowAll, TheAuthorOptionChosenHoldsForTheFollowingRecords) {
    TestProgram t;
    Program& p = t.program;
    MakeDatabase(t, StorageMode::InMemory, Records({0, 0}));
    t.platform.onModal("AddJournal", [&](AddJournal& f) {
        EXPECT_EQ(f.TextBox[0]->text(), "Author 1");
        f.SecondAuthorOpt->click();
        EXPECT_EQ(f.TextBox[0]->text(), "Second 1");
        // With the second author selected, the box stands for Author2. The typed text must be
        // stored there and leave Author1 alone, as the end of the test checks.
        f.TextBox[0]->setText("Typed Second");
        f.OK_Button->click();
    });
    t.platform.onModal("AddJournal", [&](AddJournal& f) {
        // The option comes from the settings and not from the record, so the choice made in the
        // first dialog is still in force.
        EXPECT_TRUE(f.SecondAuthorOpt->isChecked());
        EXPECT_EQ(f.TextBox[0]->text(), "Second 2");
        f.Cancel_Button->click();
    });
    ShowAllCommand(p);
    EXPECT_EQ(t.platform.pendingAnswers(), 0u);
    EXPECT_EQ(p.settings.ShowAuthor1, 0);
    // A click by the user marks the settings changed, unlike the selection made while a dialog is
    // filled. Cancel in the second dialog does not take the choice back.
    EXPECT_EQ(p.flags.SettingsChanged, kTrue);
    p.store.ReadRecord(1);
    EXPECT_EQ(p.store.CurrentRecord.Author1.value(), "Author 1");
    EXPECT_EQ(p.store.CurrentRecord.Author2.value(), "Typed Second");
}

// ---- Goto Record

TEST(GotoRecord, ShowsTheRecordTheAnswerNumbersOrSaysThereIsNone) {
    struct Case {
        const char* answer;
        int shown;  // 0: the "no record" message; -1: nothing at all
    };
    // The answer is read as a number from its start: "12abc" gives 12 and " 7" gives 7. Halves go
    // to the even neighbour, so "2.5" gives 2 but "3.5" gives 4. Text without a number, numbers
    // outside 1 to 12 and numbers too large to hold all end in the message, and so does the
    // deleted record 5. An empty answer ends the command quietly.
    const Case cases[] = {
        {"3", 3},
        {"12abc", 12},
        {"2.5", 2},
        {"3.5", 4},
        {" 7", 7},
        {"12", 12},
        {"0", 0},
        {"abc", 0},
        {"13", 0},
        {"-1", 0},
        {"99999999999999999999", 0},
        {"5", 0},
        {"1e400", 0},
        {"", -1},
    };
    std::vector<int16_t> flags(12, 0);
    flags[4] = kTrue;  // record 5 is deleted
    flags[6] = 1;      // record 7's flag is damaged: it is a live record
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "answer \"" << c.answer << "\"");
        TestProgram t;
        Program& p = t.program;
        MakeDatabase(t, StorageMode::InMemory, Records(flags));
        p.dialogs.EditingExisting = 0;
        p.dialogs.DialogCancelled = kTrue;
        // Number 99 is not in the database, so finding it in CurrentRecord afterwards proves that
        // no record was read.
        DatabaseRecord sentinel = Rec(99);
        p.store.CurrentRecord = sentinel;
        t.platform.answerInput(c.answer);
        int shown = -1;
        if (c.shown > 0) {
            t.platform.onModal("AddJournal", [&](AddJournal& f) {
                shown = ShownNumber(f);
                EXPECT_EQ(p.dialogs.EditingExisting, kTrue);
                // The stale kTrue set above must be cleared before the dialog opens, or leaving
                // with OK would look like a Cancel to the caller.
                EXPECT_EQ(p.dialogs.DialogCancelled, 0);
                f.OK_Button->click();
            });
        }
        if (c.shown == 0) t.platform.answerBox(MsgResult::OK);
        GotoRecordCommand(p);

        EXPECT_EQ(t.platform.pendingAnswers(), 0u);
        ASSERT_FALSE(t.platform.events.empty());
        EXPECT_EQ(t.platform.events[0], "input: Goto Record: Record Number:");
        EXPECT_EQ(t.platform.inputDefaults[0], "");
        if (c.shown > 0) {
            EXPECT_EQ(shown, c.shown);
            EXPECT_TRUE(t.platform.boxes.empty());
        } else if (c.shown == 0) {
            // The message repeats the answer as it was typed, not the number made of it: "abc" and
            // "1e400" appear unchanged.
            const std::vector<std::string> events = {
                "input: Goto Record: Record Number:", "beep",
                std::string("box: Vellumo: Sorry, there is no record number ") + c.answer +
                    " in this file. Please try again."};
            EXPECT_EQ(t.platform.events, events);
            ASSERT_EQ(t.platform.boxes.size(), 1u);
            EXPECT_EQ(t.platform.boxes[0].buttons, MsgButtons::OK);
            EXPECT_EQ(t.platform.boxes[0].icon, MsgIcon::Stop);
        } else {
            // The input box is the only event: no beep, no message and no dialog.
            EXPECT_EQ(t.platform.events.size(), 1u);
        }
        if (c.shown <= 0) {
            EXPECT_EQ(p.dialogs.EditingExisting, 0);
            EXPECT_EQ(p.dialogs.DialogCancelled, kTrue);
        }
        // A number outside the database is never read.
        if (c.shown < 0 || (c.shown == 0 && std::string(c.answer) != "5")) {
            // Answer 5 is left out because its record has to be read before its flag can show that
            // it is deleted.
            EXPECT_EQ(EncodeDatabaseRecord(p.store.CurrentRecord), EncodeDatabaseRecord(sentinel));
        }
    }
}

// From the menu, on a named file: OK writes the edited record back at its
// place; Cancel drops the edits and says so in DialogCancelled; nothing follows.
TEST(GotoRecord, EditsAreWrittenInPlaceAndCancelDropsThem) {
    TestProgram t;
    Program& p = t.program;
    MainForm main(p);
    MakeDatabase(t, StorageMode::NamedFile, Records({0, 0, 0}));
    t.platform.answerInput("2");
    t.platform.onModal("AddJournal", [&](AddJournal& f) {
        f.TextBox[3]->setText("Edited");
        ClickPicture(f.Right_Arrow);  // while editing: OK, and no further record
    });
    // Only one handler is queued, so going on to record 3 after the arrow would fail the test.
    main.Goto_Ctl->trigger();
    t.platform.answerInput("3");
    t.platform.onModal("AddJournal", [&](AddJournal& f) {
        f.TextBox[3]->setText("Dropped");
        f.Cancel_Button->click();
    });
    main.Goto_Ctl->trigger();

    EXPECT_EQ(t.platform.pendingAnswers(), 0u);
    EXPECT_EQ(p.dialogs.DialogCancelled, kTrue);
    std::vector<DatabaseRecord> expected = Records({0, 0, 0});
    expected[1].Title = "Edited";
    // Record 2 has the new title, and "Dropped" appears nowhere.
    EXPECT_EQ(StoredBytes(p), Encoded(expected));
    EXPECT_EQ(p.store.RecordCount(), 3);
}

// ---- BrowseSearchMatches

struct MatchWalkCase {
    const char* name;
    // Record numbers in the order the walk takes them, which need not ascend; 0 is an empty entry.
    std::vector<int16_t> results;
    std::vector<int> deleted;  // record numbers flagged deleted
    std::vector<Act> acts;
    std::vector<int> shown;
    int16_t cancelled;   // DialogCancelled afterwards
    int staleBoxes = 0;  // "no record number" boxes for entries beyond the database
};

TEST(BrowseSearchMatches, WalksTheMatchesInTheirOrder) {
    // Previous onto a deleted match differs from Show All. With 3 deleted in {7, 3, 9}, OK on 7
    // passes 3 and shows 9. Previous from 9 lands on 3, which is answered with Next, so 9 is shown
    // again and not 7. A match deleted during the walk behaves the same way.
    const MatchWalkCase cases[] = {
        {"Next through to the end", {7, 3, 9}, {}, {A::OK, A::Right, A::OK}, {7, 3, 9}, 0},
        {"Previous on the first match ends", {7, 3, 9}, {}, {A::Left}, {7}, 0},
        {"back and forth",
         {7, 3, 9},
         {},
         {A::OK, A::Left, A::OK, A::OK, A::OK},
         {7, 3, 7, 3, 9},
         0},
        {"Cancel ends and says so", {7, 3, 9}, {}, {A::OK, A::Cancel}, {7, 3}, kTrue},
        {"a deleted match is passed over forwards", {7, 3, 9}, {3}, {A::OK, A::OK}, {7, 9}, 0},
        {"Previous onto a deleted match shows the one left again",
         {7, 3, 9},
         {3},
         {A::OK, A::Left, A::Cancel},
         {7, 9, 9},
         kTrue},
        {"a match deleted in the walk is passed over afterwards",
         {7, 3, 9},
         {},
         {A::OK, A::Delete, A::Left, A::Cancel},
         {7, 3, 9, 9},
         kTrue},
        {"only deleted matches: nothing shown", {3, 4}, {3, 4}, {}, {}, 0},
        {"an empty entry ends the walk", {7, 0, 9}, {}, {A::OK}, {7}, 0},
        {"a match beyond the database is said and passed over",
         {7, 40, 9},
         {},
         {A::OK, A::OK},
         {7, 9},
         0,
         1},
        {"a dialog left no known way ends the walk", {7, 3}, {}, {A::Nothing}, {7}, 0},
    };
    for (const MatchWalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        Program& p = t.program;
        // Ten records make 9 a valid match and 40 one beyond the database.
        std::vector<int16_t> flags(10, 0);
        for (int d : c.deleted) flags[size_t(d - 1)] = kTrue;
        MakeDatabase(t, StorageMode::TempFile, Records(flags));
        p.search.ResultList = c.results;
        // The count is kept apart from the list, and it alone says how many entries are valid.
        p.search.ResultCount = int32_t(c.results.size());
        p.dialogs.EditingExisting = kTrue;
        p.dialogs.DialogCancelled = kTrue;  // from an earlier walk: cleared at the start
        for (int k = 0; k < c.staleBoxes; ++k) t.platform.answerBox(MsgResult::OK);
        std::vector<int> shown;
        Script(t, c.acts, shown);
        BrowseSearchMatches(p);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(t.platform.pendingAnswers(), 0u);
        EXPECT_EQ(p.dialogs.DialogCancelled, c.cancelled);
        // Both direction flags must be down at the end, or the next walk could start with a
        // leftover move.
        EXPECT_EQ(p.dialogs.BrowseNext, 0);
        EXPECT_EQ(p.dialogs.BrowsePrevious, 0);
        if (c.staleBoxes > 0) {
            ASSERT_EQ(t.platform.boxes.size(), size_t(c.staleBoxes));
            EXPECT_EQ(t.platform.boxes[0].text,
                      "Sorry, there is no record number 40 in this file.");
            EXPECT_EQ(t.platform.boxes[0].icon, MsgIcon::Stop);
        }
    }
}

TEST(BrowseSearchMatches, NoMatchesDoNothing) {
    TestProgram t;
    Program& p = t.program;
    MakeDatabase(t, StorageMode::InMemory, Records({0, 0}));
    p.search.ResultList = {1, 2};
    p.search.ResultCount = 0;  // the entries are left over; none is valid
    p.dialogs.DialogCancelled = kTrue;
    BrowseSearchMatches(p);
    EXPECT_TRUE(t.platform.events.empty());
    // With no matches the stale flag is not even cleared. That differs from a list of deleted
    // matches only, where the walk starts and leaves 0.
    EXPECT_EQ(p.dialogs.DialogCancelled, kTrue);
}

// An edit in a walk through matches lands on the matched record.
TEST(BrowseSearchMatches, EditsAreWrittenBackToTheMatchedRecord) {
    TestProgram t;
    Program& p = t.program;
    MakeDatabase(t, StorageMode::NamedFile, Records({0, 0, 0, 0}));
    // The order 4, 2 keeps match position and record number apart: an edit in the first dialog
    // belongs to record 4, not to record 1.
    p.search.ResultList = {4, 2};
    p.search.ResultCount = 2;
    p.dialogs.EditingExisting = kTrue;
    t.platform.onModal("AddJournal", [&](AddJournal& f) {
        EXPECT_EQ(ShownNumber(f), 4);
        f.Check2->setChecked(true);
        f.OK_Button->click();
    });
    t.platform.onModal("AddJournal", [&](AddJournal& f) {
        EXPECT_EQ(ShownNumber(f), 2);
        // Box 4 is the journal's name. The title stays as it is because ShownNumber compares it
        // with the caption.
        f.TextBox[4]->setText("Other Journal");
        ClickPicture(f.Left_Arrow);  // stored, then back to 4
    });
    t.platform.onModal("AddJournal", [&](AddJournal& f) {
        EXPECT_EQ(ShownNumber(f), 4);
        // The dialog was filled again from the stored record, so the checked box shows that the
        // first edit had been written before the walk moved on.
        EXPECT_TRUE(f.Check2->isChecked());
        f.Cancel_Button->click();
    });
    BrowseSearchMatches(p);
    EXPECT_EQ(t.platform.pendingAnswers(), 0u);
    std::vector<DatabaseRecord> expected = Records({0, 0, 0, 0});
    // Index 3 is record 4 and index 1 is record 2. Each edit must be found on its own record, with
    // the other two unchanged.
    expected[3].Export = kTrue;
    expected[1].JTitle = "Other Journal";
    EXPECT_EQ(StoredBytes(p), Encoded(expected));
}

}  // namespace
}  // namespace vellumo
