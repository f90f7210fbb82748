// The record dialogs driven by name on the scripted platform with real
// widgets: adding through AddRecord, editing in place, leaving by each
// button and arrow, the author options, box limits and entry defaults.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "forms/FormLoading.h"
#include "records/forms/AddBook.h"
#include "records/forms/AddInBook.h"
#include "records/forms/AddJournal.h"
#include "records/forms/AddRecord.h"
#include "store/Flags.h"
#include "store/RecordStore.h"
#include "support/Clicks.h"
#include "support/Files.h"
#include "support/TestProgram.h"

namespace vellumo {
namespace {

// The database as its file holds it.
std::string DatabaseBytes(Program& p) {
    // The flush comes first so that records still held in the store's buffer reach the temp file.
    // Without it the bytes compared could lag behind what a dialog has just stored.
    EXPECT_TRUE(p.store.FlushRecordBuffer());
    return ReadWholeFile(p.store.TempFilePath());
}

// Joins the encodings end to end with nothing between them. One comparison with DatabaseBytes
// therefore checks the number of records, their order and every field the encoding carries.
std::string Encoded(const std::vector<DatabaseRecord>& records) {
    std::string bytes;
    for (const DatabaseRecord& r : records) bytes += EncodeDatabaseRecord(r);
    return bytes;
}

// Sends a key press with no release, straight to the widget whatever has the focus. An arrow has
// to act on the press itself for this to work.
void PressSpace(QWidget* widget) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(widget, &key);
}

// Draws the expected picture afresh and compares it as an image, because QImage compares by
// content while a QPixmap has no such comparison.
bool Shows(PictureBox* arrow, ArrowDirection direction, ArrowState state) {
    return arrow->picture().toImage() == DrawArrowPicture(direction, state).toImage();
}

// Texts go in by box index, so their order must be that of the dialog's TextBox list. A wrong
// count is a fatal failure, but it returns only from this helper and the calling test runs on.
void Type(RecordDialog& f, const std::vector<std::string>& texts) {
    ASSERT_EQ(texts.size(), f.TextBox.size());
    for (size_t i = 0; i < texts.size(); ++i) f.TextBox[i]->setText(texts[i]);
}

// Fifteen texts in the order of AddJournal's boxes, author first and language last. For k = 2 they
// include year "1992", volume "12", number "22" and pages "102" to "202", so swapped boxes or
// mixed-up records show. The blank before "Smith" is there to prove that typed text is not
// trimmed.
std::vector<std::string> JournalTexts(int k) {
    const std::string n = std::to_string(k);
    return {" Smith " + n,  "199" + n,       "May",        "Title " + n, "Journal " + n,
            "1" + n,        "2" + n,         "10" + n,     "20" + n,     "key " + n,
            "comment " + n, "abstract " + n, "shelf " + n, "ann",        "en"};
}

// The record that JournalTexts(k) must become. k serves as the record number too, so this fits
// only when the k-th text set is stored as the k-th record of an empty database. Fields not set
// here keep their DatabaseRecord defaults and must match as well.
DatabaseRecord ExpectedJournal(int k, int16_t addToBib) {
    const std::string n = std::to_string(k);
    DatabaseRecord r;
    r.Version = 6;
    r.CiteType = JournalArticle;
    r.RecNum = k;
    r.Author1 = " Smith " + n;  // as typed, leading blank included
    r.Year = "199" + n;
    r.Month = "May";
    r.Title = "Title " + n;
    r.JTitle = "Journal " + n;
    r.Vol = "1" + n;
    r.Number = "2" + n;
    r.StartP = "10" + n;
    r.EndP = "20" + n;
    r.KeyWords = "key " + n;
    r.Comments = "comment " + n;
    r.Abstract = "abstract " + n;
    r.Location = "shelf " + n;
    r.Owner = "ann";
    r.Language = "en";
    r.AddToBib = addToBib;
    return r;
}

// AddRecord with the given option chosen and OK pressed.
void ChooseKind(ScriptedPlatform& platform, const char* option) {
    // Only registers the answer. It runs when AddRecord opens, so ChooseKind has to be called
    // before ShowAddRecord. The option pointer is captured by value because the handler outlives
    // this call.
    platform.onModal("AddRecord", [option](AddRecord& f) {
        f.findControl<OptionButton>(option)->click();
        f.Command1->click();
    });
}

// Loads the dialog without showing it modally, which is how the editing tests drive it. A kind
// that is neither JournalArticle nor Book ends up in AddInBook.
RecordDialog& LoadRecordDialog(Program& p, int16_t kind) {
    if (kind == JournalArticle) return LoadForm<AddJournal>(p);
    if (kind == Book) return LoadForm<AddBook>(p);
    return LoadForm<AddInBook>(p);
}

// A record with every field filled, stored as record 1, then read for editing.
DatabaseRecord OldRecord() {
    // Each text differs from the others, so a value that lands in the wrong field, or is blanked
    // by mistake, can be told from one that was kept.
    DatabaseRecord r;
    r.Version = 6;
    r.CiteType = JournalArticle;
    r.Author1 = "old A1";
    r.Author2 = "old A2";
    r.Year = "old Y";
    r.Month = "old M";
    r.Title = "old T";
    r.JTitle = "old J";
    r.BTitle = "old B";
    r.Vol = "oV";
    r.Number = "oN";
    r.StartP = "oS";
    r.EndP = "oE";
    r.Publish = "old P";
    r.City = "old C";
    r.Eds = "old E";
    r.Location = "old L";
    r.Language = "old La";
    r.Owner = "old O";
    // The two flags start out opposite to each other. The editing test reverses both check boxes,
    // so a flag that is not written back shows up.
    r.AddToBib = -1;
    r.Export = 0;
    r.KeyWords = "old K";
    r.Comments = "old Co";
    r.Abstract = "old Ab";
    return r;
}

// Leaves the program as if record n, counted from 1, had been opened for editing. Call it before
// loading the dialog, since the dialog then starts in the editing state with CurrentRecord already
// read.
void StoreAndEdit(Program& p, const std::vector<DatabaseRecord>& records, int32_t n) {
    for (const DatabaseRecord& r : records) {
        p.store.CurrentRecord = r;
        ASSERT_TRUE(p.store.AppendCurrentRecord());
    }
    // Resets the modified state after the appends, so that a later DatabaseModified check speaks
    // only for what the dialog did.
    p.store.markSaved();
    p.dialogs.EditingExisting = kTrue;
    // This read comes last because the appends use CurrentRecord too; it now holds record n, the
    // one the dialog will write back.
    ASSERT_TRUE(p.store.ReadRecord(n));
}

// The text carries its box index, so a stored "n4" says it came from box 4. The texts also stay
// short enough for the narrowest boxes, which take six characters.
std::vector<std::string> NewTexts(size_t count) {
    std::vector<std::string> texts;
    for (size_t i = 0; i < count; ++i) texts.push_back("n" + std::to_string(i));
    return texts;
}

// Covers the adding loop: each arrow stores the record and keeps the dialog open with a blank one,
// and OK stores the last and leaves. The mouse and the keyboard are each used for one arrow step.
TEST(RecordDialogs, ThreeJournalArticlesByRightArrowRightArrowOK) {
    TestProgram t;
    Program& p = t.program;
    ChooseKind(t.platform, "JournalOpt");
    // The handler runs inside ShowAddRecord, while the dialog is modal. Capturing the locals by
    // reference works because that call returns before they go out of scope.
    t.platform.onModal("AddJournal", [&](AddJournal& f) {
        EXPECT_EQ(f.caption(), "Record Number:  1");
        EXPECT_FALSE(f.Del_Button->isEnabled());
        Type(f, JournalTexts(1));
        // Only the first record gets the check. The arrow must clear it, which is why records 2
        // and 3 are expected with AddToBib 0.
        f.Check1->setChecked(true);
        ClickPicture(f.Right_Arrow);

        // Stored; a blank record waits in the same dialog.
        EXPECT_EQ(p.store.RecordCount(), 1);
        // The caption shows the number the waiting record will get, one more than the count: one
        // record stored, so 2.
        EXPECT_EQ(f.caption(), "Record Number:  2");
        for (auto* box : f.TextBox) EXPECT_EQ(box->text(), "");
        EXPECT_FALSE(f.Check1->isChecked());
        EXPECT_FALSE(f.Del_Button->isEnabled());
        Type(f, JournalTexts(2));
        PressSpace(f.Right_Arrow);  // the keyboard's way

        EXPECT_EQ(f.caption(), "Record Number:  3");
        Type(f, JournalTexts(3));
        f.OK_Button->click();
        EXPECT_TRUE(f.Del_Button->isEnabled());
    });
    ShowAddRecord(p);

    // Zero pending answers proves that both handlers ran. The expectations inside a handler that
    // is never called would otherwise be skipped without a failure.
    EXPECT_EQ(t.platform.pendingAnswers(), 0u);
    EXPECT_EQ(LoadedForm(p, "AddJournal"), nullptr);  // unloaded: RemForm is on
    EXPECT_EQ(LoadedForm(p, "AddRecord"), nullptr);
    EXPECT_EQ(p.store.RecordCount(), 3);
    EXPECT_EQ(p.store.DatabaseModified(), kTrue);
    EXPECT_EQ(p.dialogs.EditingExisting, 0);
    EXPECT_EQ(p.dialogs.BrowseNext, kTrue);
    EXPECT_EQ(DatabaseBytes(p),
              Encoded({ExpectedJournal(1, kTrue), ExpectedJournal(2, 0), ExpectedJournal(3, 0)}));
}

// Each kind opened from AddRecord stores its own kind from its own boxes.
TEST(RecordDialogs, AddRecordOpensTheDialogOfTheChosenKind) {
    struct Case {
        const char* option;
        const char* form;
        int16_t kind;
    };
    // Each kind gets a program of its own, so its record is number 1 and no choice carries over
    // from the kind before.
    for (const Case& c :
         {Case{"JournalOpt", "AddJournal", JournalArticle}, Case{"BookOpt", "AddBook", Book},
          Case{"InBookOpt", "AddInBook", ArticleInBook}}) {
        SCOPED_TRACE(c.form);
        TestProgram t;
        Program& p = t.program;
        ChooseKind(t.platform, c.option);
        // The handler takes the base class, so one body serves all three dialogs.
        t.platform.onModal(c.form, [&](RecordDialog& f) {
            EXPECT_EQ(f.kind(), c.kind);
            Type(f, NewTexts(f.TextBox.size()));
            f.Check2->setChecked(true);
            f.OK_Button->click();
        });
        ShowAddRecord(p);
        EXPECT_EQ(t.platform.pendingAnswers(), 0u);
        ASSERT_EQ(p.store.RecordCount(), 1);
        // Reads the record back through the store, so the checks see what was stored and not what
        // the dialog may have left in CurrentRecord.
        ASSERT_TRUE(p.store.ReadRecord(1));
        const DatabaseRecord& r = p.store.CurrentRecord;
        EXPECT_EQ(r.CiteType, c.kind);
        EXPECT_EQ(r.Version, 6);
        // Boxes 0 and 1 are author and year in all three kinds. From box 2 on the kinds differ,
        // and the editing test below covers those.
        EXPECT_EQ(r.Author1.value(), "n0");
        EXPECT_EQ(r.Year.value(), "n1");
        // Check1 was left alone and Check2 set, so the pair shows that Check1 feeds AddToBib and
        // Check2 feeds Export.
        EXPECT_EQ(r.AddToBib, 0);
        EXPECT_EQ(r.Export, kTrue);
    }
}

// Storing over a record that holds every field: what each kind writes,
// blanks and keeps, written back in place while editing.
TEST(RecordDialogs, EditingWritesBackInPlaceByTheKindsTable) {
    // Each expected record starts as OldRecord and changes only the fields its kind writes or
    // blanks. A field not mentioned in a block must therefore come through the edit with its old
    // value.
    struct Case {
        int16_t kind;
        bool showAuthor1;
        DatabaseRecord expected;
    };
    std::vector<Case> cases;
    {
        DatabaseRecord j = OldRecord();
        j.Author1 = "n0";
        j.Year = "n1";
        j.Month = "n2";
        j.Title = "n3";
        j.JTitle = "n4";
        j.Vol = "n5";
        j.Number = "n6";
        j.StartP = "n7";
        j.EndP = "n8";
        j.KeyWords = "n9";
        j.Comments = "n10";
        j.Abstract = "n11";
        j.Location = "n12";
        j.Owner = "n13";
        j.Language = "n14";
        // kept: Author2, BTitle, Publish, City, Eds
        cases.push_back({JournalArticle, true, j});
    }
    {
        DatabaseRecord b = OldRecord();
        b.Author1 = "n0";
        b.Year = "n1";
        b.Title = "n2";
        b.Publish = "n3";
        b.City = "n4";
        b.KeyWords = "n5";
        b.Comments = "n6";
        b.Abstract = "n7";
        b.Location = "n8";
        b.Owner = "n9";
        b.Language = "n10";
        // A book empties these eight fields, for which it has no box, although the old record
        // filled them. A journal article leaves the fields without a box as they were.
        b.Month = "";
        b.JTitle = "";
        b.BTitle = "";
        b.Vol = "";
        b.Number = "";
        b.StartP = "";
        b.EndP = "";
        b.Eds = "";
        cases.push_back({Book, true, b});
        // The box edits the second author: the first is kept.
        DatabaseRecord b2 = b;
        // With ShowAuthor1 off, box 0 belongs to Author2. The text "n0" goes there and "old A1"
        // must survive in Author1.
        b2.Author1 = "old A1";
        b2.Author2 = "n0";
        cases.push_back({Book, false, b2});
    }
    {
        DatabaseRecord a = OldRecord();
        a.Author1 = "n0";
        a.Year = "n1";
        a.Title = "n2";
        a.BTitle = "n3";
        // The box order differs from the book's: the pages stand before the volume, and City is
        // box 8 ahead of Publish in box 9, while a book has Publish first.
        a.StartP = "n4";
        a.EndP = "n5";
        a.Vol = "n6";
        a.Eds = "n7";
        a.City = "n8";
        a.Publish = "n9";
        a.KeyWords = "n10";
        a.Comments = "n11";
        a.Abstract = "n12";
        a.Location = "n13";
        a.Owner = "n14";
        a.Language = "n15";
        // The only field this kind blanks; the others without a box are kept.
        a.JTitle = "";
        // kept: Author2, Month, Number
        cases.push_back({ArticleInBook, true, a});
    }
    for (Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " showAuthor1 " << c.showAuthor1);
        TestProgram t;
        Program& p = t.program;
        // Has to be set before the dialog is loaded, which takes its author option from this
        // setting.
        p.settings.ShowAuthor1 = AsFlag(c.showAuthor1);
        // A second record behind the edited one. It catches a write that goes to the wrong place,
        // spills over or appends.
        DatabaseRecord neighbour = OldRecord();
        neighbour.Title = "the next one";
        StoreAndEdit(p, {OldRecord(), neighbour}, 1);
        RecordDialog& f = LoadRecordDialog(p, c.kind);
        Type(f, NewTexts(f.TextBox.size()));
        f.Check1->setChecked(false);
        f.Check2->setChecked(true);
        f.OK_Button->click();

        // The dialog decides the kind. OldRecord is a journal article, yet saving it through
        // AddBook must turn it into a Book.
        c.expected.CiteType = c.kind;
        c.expected.RecNum = 1;
        c.expected.AddToBib = 0;
        c.expected.Export = kTrue;
        neighbour.RecNum = 2;
        EXPECT_EQ(p.store.RecordCount(), 2);
        // Compares the whole file, so the edited record and its untouched neighbour are checked
        // together, and in order.
        EXPECT_EQ(DatabaseBytes(p), Encoded({c.expected, neighbour}));
        EXPECT_EQ(p.store.DatabaseModified(), kTrue);
        EXPECT_EQ(p.dialogs.BrowseNext, kTrue);
        EXPECT_EQ(LoadedForm(p, f.formName()), nullptr);
    }
}

// OK does not compare the boxes with the stored record. It writes in any case and sets the
// modified flag, even though the bytes come out the same.
TEST(RecordDialogs, OKOnAnUnchangedRecordStillWritesItAndMarksTheDatabase) {
    TestProgram t;
    Program& p = t.program;
    StoreAndEdit(p, {OldRecord()}, 1);
    const std::string before = DatabaseBytes(p);
    AddJournal& f = LoadForm<AddJournal>(p);
    // Filled as a walk fills it from the record.
    f.setValues({{"old A1", "old Y", "old M", "old T", "old J", "oV", "oN", "oS", "oE", "old K",
                  "old Co", "old Ab", "old L", "old O", "old La"},
                 true,
                 false});
    f.OK_Button->click();
    EXPECT_EQ(p.store.DatabaseModified(), kTrue);
    EXPECT_EQ(DatabaseBytes(p), before);
}

// Each arrow step is final once taken. Cancel drops only the third record, which was still being
// typed, and the first two stay in the file.
TEST(RecordDialogs, CancelWhileAddingKeepsWhatTheArrowsStored) {
    TestProgram t;
    Program& p = t.program;
    ChooseKind(t.platform, "JournalOpt");
    t.platform.onModal("AddJournal", [&](AddJournal& f) {
        Type(f, JournalTexts(1));
        ClickPicture(f.Right_Arrow);
        Type(f, JournalTexts(2));
        ClickPicture(f.Right_Arrow);
        Type(f, JournalTexts(3));
        f.Cancel_Button->click();
        EXPECT_TRUE(f.Del_Button->isEnabled());
    });
    ShowAddRecord(p);
    EXPECT_EQ(LoadedForm(p, "AddJournal"), nullptr);
    EXPECT_EQ(p.dialogs.DialogCancelled, 0);  // adding: no walk to cancel
    EXPECT_EQ(DatabaseBytes(p), Encoded({ExpectedJournal(1, 0), ExpectedJournal(2, 0)}));
}

// Esc and the window manager's close act as Cancel.
TEST(RecordDialogs, EscapeActsAsCancel) {
    TestProgram t;
    Program& p = t.program;
    StoreAndEdit(p, {OldRecord()}, 1);
    AddInBook& f = LoadForm<AddInBook>(p);
    // QDialog turns both the Esc key and a close request into reject(), so this one call stands
    // for either.
    f.reject();
    EXPECT_EQ(p.dialogs.DialogCancelled, kTrue);
    EXPECT_EQ(LoadedForm(p, "AddInBook"), nullptr);
}

// Deleting marks the record and leaves it in the file, where it can still be read by its number.
// Record 2 is the one edited, so record 1 can show that the mark went to the right place.
TEST(RecordDialogs, DeleteWritesTheRecordDeletedAndMovesOn) {
    TestProgram t;
    Program& p = t.program;
    DatabaseRecord second = OldRecord();
    second.Title = "second";
    StoreAndEdit(p, {OldRecord(), second}, 2);
    AddJournal& f = LoadForm<AddJournal>(p);
    f.setValues({{"old A1", "old Y", "old M", "second", "old J", "oV", "oN", "oS", "oE", "old K",
                  "old Co", "old Ab", "old L", "old O", "old La"},
                 true,
                 false});
    ASSERT_TRUE(f.Del_Button->isEnabled());
    f.Del_Button->click();
    EXPECT_EQ(p.dialogs.BrowseNext, kTrue);
    EXPECT_EQ(p.store.DatabaseModified(), kTrue);
    EXPECT_EQ(LoadedForm(p, "AddJournal"), nullptr);
    ASSERT_TRUE(p.store.ReadRecord(2));
    EXPECT_EQ(p.store.CurrentRecord.Deleted, kTrue);
    // The other contents stay with the deleted record; only its mark tells it from a live one.
    EXPECT_EQ(p.store.CurrentRecord.Title.value(), "second");
    ASSERT_TRUE(p.store.ReadRecord(1));
    EXPECT_EQ(p.store.CurrentRecord.Deleted, 0);
}

// Every way out of a record dialog, while adding and while editing: which
// way the dialog was left, whether it is gone, and what was stored.
TEST(RecordDialogs, EachWayOutWhileAddingAndWhileEditing) {
    enum class Way { OK, Cancel, Left, Right, Delete };
    struct Case {
        const char* name;
        bool editing;
        int16_t kind;
        Way way;
        // The three flags as they must stand right after the exit, before anything else runs.
        int16_t browseNext, browsePrevious, cancelled;
        bool closed;
        int32_t stored;  // records the database holds afterwards
        bool changed;    // the record typed (new or the edited one) was written
    };
    // An editing case starts with two records and must end with two, since it writes in place. An
    // adding case starts from none and ends with one record if the way out stores, or none if it
    // does not.
    const Case cases[] = {
        {"editing OK", true, JournalArticle, Way::OK, kTrue, 0, 0, true, 2, true},
        {"editing Cancel", true, Book, Way::Cancel, 0, 0, kTrue, true, 2, false},
        {"editing left arrow", true, ArticleInBook, Way::Left, 0, kTrue, 0, true, 2, true},
        {"editing right arrow", true, Book, Way::Right, kTrue, 0, 0, true, 2, true},
        {"editing Delete", true, JournalArticle, Way::Delete, kTrue, 0, 0, true, 2, true},
        {"adding OK", false, JournalArticle, Way::OK, kTrue, 0, 0, true, 1, true},
        {"adding Cancel", false, Book, Way::Cancel, 0, 0, 0, true, 0, false},
        {"adding left arrow", false, JournalArticle, Way::Left, 0, kTrue, 0, true, 1, true},
        // Adding, the right arrow stores and offers a blank record in the same dialog.
        {"adding right arrow", false, ArticleInBook, Way::Right, kTrue, 0, 0, false, 1, true},
        // Delete cannot be pressed while adding.
        {"adding Delete", false, Book, Way::Delete, 0, 0, 0, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        Program& p = t.program;
        if (c.editing) StoreAndEdit(p, {OldRecord(), OldRecord()}, 2);
        const std::string before = DatabaseBytes(p);
        // A snapshot taken inside the dialog's handler. The clean-up Cancel and the return through
        // ShowAddRecord come later and could change the flags before the checks at the end.
        struct Seen {
            int16_t browseNext = 0, browsePrevious = 0, cancelled = 0;
            bool open = false;
        } seen;
        auto leave = [&](RecordDialog& f) {
            // Delete is offered only for a record that already exists, so its state must equal
            // c.editing.
            EXPECT_EQ(f.Del_Button->isEnabled(), c.editing);
            Type(f, NewTexts(f.TextBox.size()));
            const bool journal = c.kind == JournalArticle;
            // AddJournal names its arrows differently from the other two dialogs, so they are
            // looked up by the name that fits the kind.
            auto* left = f.findControl<PictureBox>(journal ? "Left_Arrow" : "Left_Arrow_Button");
            auto* right = f.findControl<PictureBox>(journal ? "Right_Arrow" : "Right_Arrow_Button");
            ASSERT_TRUE(left && right);
            switch (c.way) {
                case Way::OK: f.OK_Button->click(); break;
                case Way::Cancel: f.Cancel_Button->click(); break;
                case Way::Left: ClickPicture(left); break;
                case Way::Right: ClickPicture(right); break;
                case Way::Delete: f.Del_Button->click(); break;
            }
            seen = {p.dialogs.BrowseNext, p.dialogs.BrowsePrevious, p.dialogs.DialogCancelled,
                    LoadedForm(p, f.formName()) != nullptr};
            EXPECT_EQ(f.AddAnother, 0);
            // Once a new record is stored and the dialog left, Delete is back.
            if (!seen.open && !c.editing && c.changed) {
                EXPECT_TRUE(f.Del_Button->isEnabled());
            }
            if (!seen.open) return;
            if (c.way == Way::Right) {
                EXPECT_EQ(f.caption(), "Record Number:  2");
                for (auto* box : f.TextBox) EXPECT_EQ(box->text(), "");
            }
            // Ends the two adding cases that are still open, the right arrow and the disabled
            // Delete. The snapshot is already taken, so this Cancel does not enter into the flags
            // compared below.
            f.Cancel_Button->click();
        };
        // Editing works on a loaded dialog directly. Adding goes through AddRecord and the modal
        // handler, so that the kind is chosen the way a user does it.
        if (c.editing) {
            leave(LoadRecordDialog(p, c.kind));
        } else {
            const char* option = c.kind == JournalArticle ? "JournalOpt"
                                 : c.kind == Book         ? "BookOpt"
                                                          : "InBookOpt";
            ChooseKind(t.platform, option);
            t.platform.onModal(c.kind == JournalArticle ? "AddJournal"
                               : c.kind == Book         ? "AddBook"
                                                        : "AddInBook",
                               [&](Form& f) { leave(dynamic_cast<RecordDialog&>(f)); });
            ShowAddRecord(p);
        }
        EXPECT_EQ(seen.browseNext, c.browseNext);
        EXPECT_EQ(seen.browsePrevious, c.browsePrevious);
        EXPECT_EQ(seen.cancelled, c.cancelled);
        EXPECT_EQ(!seen.open, c.closed);
        EXPECT_EQ(p.store.RecordCount(), c.stored);
        EXPECT_EQ(p.store.DatabaseModified(), c.changed ? kTrue : 0);
        if (!c.changed) {
            // For Cancel while editing this proves that the typed texts never reached the file. In
            // the adding cases the bytes are those of the database before any record.
            EXPECT_EQ(DatabaseBytes(p), before);
        } else {
            // The record concerned is number 2 when editing, as passed to StoreAndEdit, and number
            // 1 when adding to the empty database.
            ASSERT_TRUE(p.store.ReadRecord(c.editing ? 2 : 1));
            EXPECT_EQ(p.store.CurrentRecord.CiteType, c.kind);
            EXPECT_EQ(p.store.CurrentRecord.Author1.value(), "n0");
            // Delete writes the typed texts as well: in that case Author1 must read "n0" while
            // Deleted is kTrue.
            EXPECT_EQ(p.store.CurrentRecord.Deleted, c.way == Way::Delete ? kTrue : 0);
            if (c.editing) {
                ASSERT_TRUE(p.store.ReadRecord(1));
                EXPECT_EQ(p.store.CurrentRecord.Title.value(), "old T");  // the other is untouched
            }
        }
    }
}

// One box serves two authors. Changing the option puts the box's text into the author shown so far
// and fetches the other one, while clicking the option already chosen must move nothing.
TEST(RecordDialogs, AuthorOptionsExchangeTheAuthorsOnlyWhenTheChoiceChanges) {
    TestProgram t;
    Program& p = t.program;
    // The steps below count on the first author being shown at the start.
    ASSERT_EQ(p.settings.ShowAuthor1, kTrue);
    ChooseKind(t.platform, "JournalOpt");
    t.platform.onModal("AddJournal", [&](AddJournal& f) {
        EXPECT_TRUE(f.FirstAuthorOpt->isChecked());
        f.TextBox[0]->setText("First Person");
        f.FirstAuthorOpt->click();  // already chosen: nothing moves
        EXPECT_EQ(p.flags.SettingsChanged, 0);
        EXPECT_EQ(p.store.CurrentRecord.Author2.value(), "");

        // "First Person" moves from the box to Author1, and the box shows Author2, which is still
        // empty.
        f.SecondAuthorOpt->click();
        EXPECT_EQ(p.settings.ShowAuthor1, 0);
        EXPECT_EQ(p.flags.SettingsChanged, kTrue);
        EXPECT_EQ(p.store.CurrentRecord.Author1.value(), "First Person");
        EXPECT_EQ(f.TextBox[0]->text(), "");

        f.TextBox[0]->setText("Second Person");
        f.SecondAuthorOpt->click();  // re-click: the second author must not land in Author1
        EXPECT_EQ(p.store.CurrentRecord.Author1.value(), "First Person");
        EXPECT_EQ(f.TextBox[0]->text(), "Second Person");

        // The exchange runs the other way: "Second Person" is put away in Author2 and the first
        // author comes back from Author1.
        f.FirstAuthorOpt->click();
        EXPECT_EQ(p.settings.ShowAuthor1, kTrue);
        EXPECT_EQ(f.TextBox[0]->text(), "First Person");
        EXPECT_EQ(p.store.CurrentRecord.Author2.value(), "Second Person");

        f.SecondAuthorOpt->click();  // and back: the box edits the second author at the end
        f.OK_Button->click();
    });
    ShowAddRecord(p);
    ASSERT_TRUE(p.store.ReadRecord(1));
    EXPECT_EQ(p.store.CurrentRecord.Author1.value(), "First Person");
    EXPECT_EQ(p.store.CurrentRecord.Author2.value(), "Second Person");

    // The choice holds for the dialogs loaded later, also of another kind.
    EXPECT_EQ(p.settings.ShowAuthor1, 0);
    AddBook& book = LoadForm<AddBook>(p);
    EXPECT_TRUE(book.SecondAuthorOpt->isChecked());
    // Loading sets the options from the setting. The filling flag must be down again afterwards,
    // or later clicks on the options would be ignored.
    EXPECT_EQ(p.dialogs.FillingRecordDialog, 0);
}

// While a walk fills the dialog its option changes do nothing.
TEST(RecordDialogs, AuthorOptionsIgnoredWhileTheDialogIsFilled) {
    TestProgram t;
    Program& p = t.program;
    AddJournal& f = LoadForm<AddJournal>(p);
    p.store.CurrentRecord.Author1 = "kept";
    f.TextBox[0]->setText("typed");
    // The flag is raised only around the option change. The four checks below show that the
    // setting, the record and the box all stay as they were.
    p.dialogs.FillingRecordDialog = kTrue;
    f.SecondAuthorOpt->setValue(true);
    p.dialogs.FillingRecordDialog = 0;
    EXPECT_EQ(p.settings.ShowAuthor1, kTrue);
    EXPECT_EQ(p.flags.SettingsChanged, 0);
    EXPECT_EQ(p.store.CurrentRecord.Author1.value(), "kept");
    EXPECT_EQ(f.TextBox[0]->text(), "typed");
}

// Every box holds at most its field's width, under the caption of its index.
TEST(RecordDialogs, BoxesAreLimitedToTheirFieldsAndLabelled) {
    struct Case {
        int16_t kind;
        std::vector<std::pair<const char*, int>> boxes;  // label caption, maximum length
    };
    // The position in each list is the box index. A box added to or moved in a dialog has to be
    // changed here at the same place.
    const Case cases[] = {
        {JournalArticle,
         {{"&Author(s):", 150},
          {"&Year:", 15},
          {"&Month", 10},
          {"&Title", 255},
          {"&Journal Title", 100},
          {"&Vol:", 6},
          {"&Number:", 6},
          {"&Start Page", 6},
          {"&End Page", 6},
          {"&Keywords", 255},
          {"C&omments", 1000},
          {"A&bstract", 2500},
          {"&Location", 80},
          {"O&wner", 20},
          {"Lan&guage", 15}}},
        {Book,
         {{"&Author(s):", 150},
          {"&Year:", 15},
          {"&Title", 255},
          {"&Publisher", 100},
          {"&City", 40},
          {"&Keywords", 255},
          {"C&omments", 1000},
          {"A&bstract", 2500},
          {"&Location", 80},
          {"O&wner", 20},
          {"Lan&guage", 15}}},
        {ArticleInBook,
         {{"&Author(s):", 150},
          {"&Year:", 15},
          {"&Title", 255},
          {"&Book Title", 120},
          {"&Start Page", 6},
          {"E&nd Page", 6},
          {"&Volume", 6},
          {"&Eds.", 80},
          {"&City", 40},
          {"&Publisher", 100},
          {"&Keywords", 255},
          {"C&omments", 1000},
          {"A&bstract", 2500},
          {"&Location", 80},
          {"O&wner", 20},
          {"Lan&guage", 15}}},
    };
    for (const Case& c : cases) {
        TestProgram t;
        RecordDialog& f = LoadRecordDialog(t.program, c.kind);
        ASSERT_EQ(f.TextBox.size(), c.boxes.size());
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            SCOPED_TRACE(testing::Message() << f.formName() << " TextBox(" << i << ")");
            // The control found by its indexed name must be the very object at that position in
            // TextBox, since the tests use both ways to reach a box.
            const std::string name = "TextBox(" + std::to_string(i) + ")";
            vellumo::TextBox* box = f.findControl<vellumo::TextBox>(name);
            ASSERT_EQ(box, f.TextBox[i]);
            EXPECT_EQ(f.FieldLabel[i]->caption(), c.boxes[i].first);
            EXPECT_EQ(box->maxLength(), c.boxes[i].second);
            // 3000 characters are more than the widest box takes, which is 2500, so every box has
            // to cut the text. A year box, for example, keeps 15.
            box->setText(std::string(3000, 'x'));
            EXPECT_EQ(box->text().size(), size_t(c.boxes[i].second));
            const std::string label = f.FieldLabel[i]->caption();
            // Told by caption because the index varies with the kind: the title is box 3 in a
            // journal article and box 2 in the other two.
            const bool longText = label == "&Title" || label == "&Keywords" ||
                                  label == "C&omments" || label == "A&bstract";
            EXPECT_EQ(box->multiLine(), longText);
        }
    }
}

// A multi-line box keeps its line breaks as CR LF into the record.
TEST(RecordDialogs, LineBreaksOfAMultiLineBoxAreStoredAsCRLF) {
    TestProgram t;
    Program& p = t.program;
    ChooseKind(t.platform, "BookOpt");
    t.platform.onModal("AddBook", [&](AddBook& f) {
        // Box 6 is the comments box of a book. In AddJournal the same index is the number, a
        // single line of six characters.
        f.TextBox[6]->setText("line one\r\nline two");
        f.OK_Button->click();
    });
    ShowAddRecord(p);
    ASSERT_TRUE(p.store.ReadRecord(1));
    EXPECT_EQ(p.store.CurrentRecord.Comments.value(), "line one\r\nline two");
}

// Defaults fill the boxes of each new record, trimmed at both ends, and only where the dialog has
// a box for the field. They are starting values: what the user changes is stored instead, and what
// is left alone is stored as it came.
TEST(RecordDialogs, EveryNewRecordStartsFromTheDefaultsWhenTheyAreOn) {
    TestProgram t;
    Program& p = t.program;
    DefaultsRecord& d = p.CurrentDefaults;
    d.Author = "  Default Author  ";
    d.Title = "    ";  // blanks only: not applied
    d.Comments = std::string(255, 'c');
    d.Publish = "Def Pub";  // no journal box for it
    d.Month = "June";
    // A plain 1 must check the box.
    d.AddToBib = 1;
    d.Export = 0;
    // The defaults are applied only while this setting is on, which the first two parts of the
    // test rely on.
    ASSERT_TRUE(KeptFlag(p.settings.UseDefaults));

    ChooseKind(t.platform, "JournalOpt");
    t.platform.onModal("AddJournal", [&](AddJournal& f) {
        // The second round looks at the blank record the arrow offers. It must show the defaults
        // again and not "Someone Else" or the reversed check boxes from round 0.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            EXPECT_EQ(f.TextBox[0]->text(), "Default Author");
            EXPECT_EQ(f.TextBox[2]->text(), "June");
            EXPECT_EQ(f.TextBox[3]->text(), "");
            EXPECT_EQ(f.TextBox[10]->text(), std::string(255, 'c'));
            EXPECT_TRUE(f.Check1->isChecked());
            EXPECT_FALSE(f.Check2->isChecked());
            f.TextBox[0]->setText("Someone Else");
            f.Check1->setChecked(false);
            f.Check2->setChecked(true);
            ClickPicture(f.Right_Arrow);
        }
        f.Cancel_Button->click();
    });
    ShowAddRecord(p);
    ASSERT_TRUE(p.store.ReadRecord(1));
    EXPECT_EQ(p.store.CurrentRecord.Author1.value(), "Someone Else");
    // The month was never touched in the dialog, so the default itself has to reach the record.
    EXPECT_EQ(p.store.CurrentRecord.Month.value(), "June");
    EXPECT_EQ(p.store.CurrentRecord.AddToBib, 0);
    EXPECT_EQ(p.store.CurrentRecord.Export, kTrue);

    // The book's dialog takes the publisher.
    ChooseKind(t.platform, "BookOpt");
    t.platform.onModal("AddBook", [&](AddBook& f) {
        EXPECT_EQ(f.TextBox[3]->text(), "Def Pub");
        f.Cancel_Button->click();
    });
    ShowAddRecord(p);

    // Off: the new record starts empty.
    SetKeptFlag(p.settings.UseDefaults, false);
    // The same defaults are still set, but now no box and no check may show them.
    ChooseKind(t.platform, "JournalOpt");
    t.platform.onModal("AddJournal", [&](AddJournal& f) {
        for (auto* box : f.TextBox) EXPECT_EQ(box->text(), "");
        EXPECT_FALSE(f.Check1->isChecked());
        f.Cancel_Button->click();
    });
    ShowAddRecord(p);
    EXPECT_EQ(t.platform.pendingAnswers(), 0u);
}

// A store the record store refuses loses nothing: the dialog stays with what
// was typed, and no flag says it was left.
TEST(RecordDialogs, ARefusedStoreKeepsTheDialogAndItsContents) {
    TestProgram t;
    Program& p = t.program;
    // The database starts with the most records it can hold, so every attempt to store a new one
    // is refused.
    AttachBlankDatabase(t, kMaxRecords);
    ChooseKind(t.platform, "JournalOpt");
    // One answer for each refused store, first the arrow's and then OK's. Both must be queued
    // before the dialog opens.
    t.platform.answerBox(MsgResult::OK);
    t.platform.answerBox(MsgResult::OK);
    t.platform.onModal("AddJournal", [&](AddJournal& f) {
        Type(f, JournalTexts(1));
        f.Check2->setChecked(true);
        ClickPicture(f.Right_Arrow);
        EXPECT_NE(LoadedForm(p, "AddJournal"), nullptr);
        // The number offered is the count plus one, 32767 + 1. It no longer fits in a signed
        // 16-bit integer, so the caption has to be built from a wider one.
        EXPECT_EQ(f.caption(), "Record Number:  32768");
        EXPECT_EQ(f.TextBox[3]->text(), "Title 1");
        EXPECT_TRUE(f.Check2->isChecked());
        EXPECT_EQ(f.AddAnother, 0);
        f.OK_Button->click();
        EXPECT_NE(LoadedForm(p, "AddJournal"), nullptr);
        EXPECT_EQ(f.TextBox[0]->text(), " Smith 1");
        // BrowseNext reports that the dialog was left forward. After two refusals it must still be
        // 0, or a caller would move on while the dialog is open.
        EXPECT_EQ(p.dialogs.BrowseNext, 0);
        f.Cancel_Button->click();
    });
    ShowAddRecord(p);
    EXPECT_EQ(LoadedForm(p, "AddJournal"), nullptr);
    ASSERT_EQ(t.platform.boxes.size(), 2u);
    EXPECT_EQ(t.platform.boxes[0].text,
              "The database holds 32767 records, the most it can hold. The record was not stored.");
    EXPECT_EQ(p.store.RecordCount(), kMaxRecords);
}

// When the delete cannot be written, the record in memory must not stay marked as deleted, the
// database must not count as changed, and the dialog stays open.
TEST(RecordDialogs, ARefusedDeleteLeavesTheRecordLive) {
    TestProgram t;
    Program& p = t.program;
    StoreAndEdit(p, {OldRecord()}, 1);
    p.store.CurrentRecord.RecNum = 5;  // beyond the database: the write is refused
    t.platform.answerBox(MsgResult::OK);
    AddJournal& f = LoadForm<AddJournal>(p);
    f.Del_Button->click();
    EXPECT_NE(LoadedForm(p, "AddJournal"), nullptr);
    EXPECT_EQ(p.store.CurrentRecord.Deleted, 0);
    EXPECT_EQ(p.store.DatabaseModified(), 0);
    EXPECT_EQ(p.dialogs.BrowseNext, 0);
}

// Dialogs kept in memory: AddRecord keeps the kind chosen last, the record
// dialog is the same one, emptied for the next record.
TEST(RecordDialogs, HiddenDialogsAreShownAgainWithTheirChoices) {
    TestProgram t;
    Program& p = t.program;
    // With RemForm off, a dialog that is left is hidden and stays loaded, instead of being
    // unloaded as in the other tests.
    SetKeptFlag(p.settings.RemForm, false);
    // Kept to compare addresses later, which proves that the second showing uses the same object
    // and not a new dialog that looks alike.
    RecordDialog* first = nullptr;
    ChooseKind(t.platform, "BookOpt");
    t.platform.onModal("AddBook", [&](AddBook& f) {
        first = &f;
        f.TextBox[0]->setText("Kept Author");
        f.SecondAuthorOpt->click();
        f.OK_Button->click();
    });
    ShowAddRecord(p);
    ASSERT_NE(LoadedForm(p, "AddRecord"), nullptr);
    ASSERT_EQ(LoadedForm(p, "AddBook"), first);

    // This handler clicks no option, so the book dialog opens only if AddRecord still remembers
    // the choice made the first time.
    t.platform.onModal("AddRecord", [](AddRecord& f) {
        EXPECT_TRUE(f.BookOpt->isChecked());
        f.Command1->click();
    });
    t.platform.onModal("AddBook", [&](AddBook& f) {
        EXPECT_EQ(&f, first);
        EXPECT_EQ(f.caption(), "Record Number:  2");
        EXPECT_EQ(f.TextBox[0]->text(), "");
        // The author choice outlasts the record, while the box's text and the Delete button are
        // reset for the new one.
        EXPECT_TRUE(f.SecondAuthorOpt->isChecked());
        EXPECT_FALSE(f.Del_Button->isEnabled());
        f.Cancel_Button->click();
    });
    ShowAddRecord(p);
    EXPECT_EQ(t.platform.pendingAnswers(), 0u);
    EXPECT_TRUE(LoadedForm(p, "AddBook")->isHidden());
}

// Cancel must leave the program's state alone, including the editing flag that a completed choice
// would change.
TEST(RecordDialogs, AddRecordCancelChangesNothing) {
    TestProgram t;
    Program& p = t.program;
    // Set beforehand so that a clearing shows, since adding a record leaves this flag at 0.
    p.dialogs.EditingExisting = kTrue;
    t.platform.onModal("AddRecord", [](AddRecord& f) {
        EXPECT_EQ(f.caption(), "Add Record");
        EXPECT_TRUE(f.JournalOpt->isChecked());
        // Picks a kind other than the one preset, so that Cancel has a choice to discard.
        f.InBookOpt->click();
        f.Command2->click();
    });
    ShowAddRecord(p);
    EXPECT_EQ(p.dialogs.EditingExisting, kTrue);
    EXPECT_EQ(p.store.RecordCount(), 0);
    EXPECT_EQ(LoadedForm(p, "AddRecord"), nullptr);
}

// The arrows' pictures follow the focus and the mouse; AddBook's arrows keep
// the normal picture after a mouse release, AddInBook's right arrow too.
TEST(RecordDialogs, ArrowPicturesFollowFocusAndMouse) {
    using D = ArrowDirection;
    using S = ArrowState;
    // Shows proves something only if the pictures differ. These checks make sure that the two
    // directions, and the normal state against focus and pressed, can be told apart.
    EXPECT_NE(DrawArrowPicture(D::Left, S::Normal).toImage(),
              DrawArrowPicture(D::Right, S::Normal).toImage());
    EXPECT_NE(DrawArrowPicture(D::Left, S::Normal).toImage(),
              DrawArrowPicture(D::Left, S::Focus).toImage());
    EXPECT_NE(DrawArrowPicture(D::Left, S::Normal).toImage(),
              DrawArrowPicture(D::Left, S::Pressed).toImage());

    struct Case {
        int16_t kind;
        const char* left;
        const char* right;
        bool leftFocusAfterMouseUp, rightFocusAfterMouseUp;
    };
    for (const Case& c :
         {Case{JournalArticle, "Left_Arrow", "Right_Arrow", true, true},
          Case{Book, "Left_Arrow_Button", "Right_Arrow_Button", false, false},
          Case{ArticleInBook, "Left_Arrow_Button", "Right_Arrow_Button", true, false}}) {
        TestProgram t;
        RecordDialog& f = LoadRecordDialog(t.program, c.kind);
        SCOPED_TRACE(f.formName());
        auto* left = f.findControl<PictureBox>(c.left);
        auto* right = f.findControl<PictureBox>(c.right);
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        EXPECT_TRUE(Shows(left, D::Left, S::Normal));
        EXPECT_TRUE(Shows(right, D::Right, S::Normal));
        // The signals are emitted directly, so the test needs no window with real focus and no
        // mouse position.
        emit left->gotFocus();
        EXPECT_TRUE(Shows(left, D::Left, S::Focus));
        emit left->lostFocus();
        EXPECT_TRUE(Shows(left, D::Left, S::Normal));
        // Comes after the focus was lost, so the arrow shows the normal picture at this point. A
        // focus picture afterwards can only come from the mouse release.
        emit left->mouseUp();
        EXPECT_TRUE(Shows(left, D::Left, c.leftFocusAfterMouseUp ? S::Focus : S::Normal));
        emit right->mouseUp();
        EXPECT_TRUE(Shows(right, D::Right, c.rightFocusAfterMouseUp ? S::Focus : S::Normal));
    }
}

// On focus the selection starts at 0 and stops before the trailing blanks: of "12" followed by
// three blanks only two characters are selected, so typing replaces the visible text.
TEST(RecordDialogs, AFocusedBoxSelectsItsTextWithoutTrailingBlanks) {
    TestProgram t;
    AddInBook& f = LoadForm<AddInBook>(t.program);
    f.TextBox[5]->setText("12   ");
    emit f.TextBox[5]->gotFocus();
    EXPECT_EQ(f.TextBox[5]->selStart(), 0);
    EXPECT_EQ(f.TextBox[5]->selText(), "12");
}

// The fixed design sizes, and every control inside its dialog.
TEST(RecordDialogs, DialogsHaveTheirSizesAndKeepTheirControlsInside) {
    struct Case {
        int16_t kind;
        int width, height;
    };
    for (const Case& c : {Case{JournalArticle, 8916, 7104}, Case{Book, 9060, 7092},
                          Case{ArticleInBook, 9660, 7332}}) {
        TestProgram t;
        RecordDialog& f = LoadRecordDialog(t.program, c.kind);
        SCOPED_TRACE(f.formName());
        EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
        // Scaled at load on the 15-twips screen: the fixed size rows apply.
        const FormGeometry& g = f.layoutTable();
        EXPECT_EQ(g.height, c.kind == ArticleInBook ? 6200 : 6000);
        // Positions are relative to the dialog. A control may touch the right or bottom edge but
        // not pass it.
        for (const ControlGeometry& control : g.controls) {
            SCOPED_TRACE(control.name);
            EXPECT_GE(control.left, 0);
            EXPECT_GE(control.top, 0);
            EXPECT_LE(control.left + control.width, g.width);
            EXPECT_LE(control.top + control.height, g.height);
        }
    }
    TestProgram t;
    AddRecord& a = LoadForm<AddRecord>(t.program);
    // 4392 times 0.8 is 3513.6, which is rounded to the nearest whole number and not cut off.
    EXPECT_EQ(a.layoutTable().width, 3514);  // 4392 at 0.8
}

}  // namespace
}  // namespace vellumo
