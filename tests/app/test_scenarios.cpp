// Whole runs of the program as a user makes them: start-up on an empty
// settings store and program directory, records added through the menus,
// Save As, exit, and a second start with the database on the command line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <QApplication>
#include <QMouseEvent>

#include "app/MainForm.h"
#include "app/StartUp.h"
#include "bibliography/StyleUpgrade.h"
#include "forms/FormLoading.h"
#include "platform/FileSystem.h"
#include "records/RecordListing.h"
#include "records/forms/AddBook.h"
#include "records/forms/AddJournal.h"
#include "records/forms/AddRecord.h"
#include "store/Flags.h"
#include "store/OldDatabase.h"
#include "store/RecordStore.h"
#include "support/Clicks.h"
#include "support/Files.h"
#include "support/ProgramRun.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"

namespace vellumo {
namespace {

// Fills the boxes that ExpectedJournal(k) describes, so the two must change together. TextBox[2]
// is left alone. Keep k to one digit: 3 gives the year "2003", but 10 would give "20010".
void TypeJournal(AddJournal& f, int k) {
    f.TextBox[0]->setText("Author " + std::to_string(k));
    f.TextBox[1]->setText("200" + std::to_string(k));
    f.TextBox[3]->setText("Journal article " + std::to_string(k));
    f.TextBox[4]->setText("Journal " + std::to_string(k));
}

// The record that TypeJournal(f, k) should leave in the database. Its encoded bytes are compared
// with whole files, so a field not set here has to keep its default value in the stored record
// too.
DatabaseRecord ExpectedJournal(int k) {
    DatabaseRecord r;
    r.Version = 6;
    r.CiteType = JournalArticle;
    r.RecNum = k;
    r.Author1 = "Author " + std::to_string(k);
    r.Year = "200" + std::to_string(k);
    r.Title = "Journal article " + std::to_string(k);
    r.JTitle = "Journal " + std::to_string(k);
    return r;
}

TEST(Scenario, FirstStartAddRecordsSaveAsAndReopenFromTheCommandLine) {
    TempDir dir;
    const std::string saved = dir.file("REFS.VLM");
    {
        // This run lives in a block of its own so that it is over before the saved file is
        // compared and the second run starts in the same folder.
        ProgramRun run(dir);
        Program& p = run.program;
        EXPECT_EQ(p.shell, run.window.get());
        EXPECT_EQ(run.window->caption(), "Vellumo: Untitled");
        // A style is three records of 424 bytes, so a complete file has 1272.
        EXPECT_EQ(PathFileLength(dir.file("VELLUMO.STL")), 3 * 424);
        EXPECT_EQ(PathFileLength(dir.file("VELLUMO.DEF")), 3535);
        EXPECT_EQ(p.flags.SettingsChanged, kTrue);  // first run: no marker file
        EXPECT_TRUE(run.window->Out_Screen_Ctl->isChecked());
        EXPECT_GE(run.platform.clock, 1.0);  // the splash stayed a second
        EXPECT_EQ(LoadedForm(p, "Opening"), nullptr);

        // The handlers are set before the menu command is triggered, because the modal forms open
        // and close while trigger() runs. This one picks the kind of record, which leads on to the
        // form handled next.
        run.platform.onModal("AddRecord", [](AddRecord& f) {
            f.JournalOpt->setValue(true);
            f.Command1->click();
        });
        // Three records come from two arrow clicks and one OK: each arrow click has to store the
        // form on screen before the next is typed, and OK stores the last. With the book added
        // below, the count is 3 + 1 = 4.
        run.platform.onModal("AddJournal", [](AddJournal& f) {
            TypeJournal(f, 1);
            ClickPicture(f.Right_Arrow);
            TypeJournal(f, 2);
            ClickPicture(f.Right_Arrow);
            TypeJournal(f, 3);
            f.OK_Button->click();
        });
        run.window->AddRec_Ctl->trigger();

        run.platform.onModal("AddRecord", [](AddRecord& f) {
            f.BookOpt->setValue(true);
            f.Command1->click();
        });
        // The box numbers differ from those of the journal form: the title is box 2 here and box 3
        // there. No year is typed, so the expected book below has none either.
        run.platform.onModal("AddBook", [](AddBook& f) {
            f.TextBox[0]->setText("Book Author");
            f.TextBox[2]->setText("A book");
            f.TextBox[3]->setText("A publisher");
            f.OK_Button->click();
        });
        run.window->AddRec_Ctl->trigger();
        EXPECT_EQ(p.store.RecordCount(), 4);
        EXPECT_EQ(p.store.storageMode(), StorageMode::TempFile);

        // The answer is queued first, since the command asks for the file name while it runs. Up
        // to this point the four records are held in the temporary file, which must be gone once
        // they have a named one.
        run.platform.answerFileDialog(saved);
        run.window->As_Ctl->trigger();
        EXPECT_EQ(p.store.storageMode(), StorageMode::NamedFile);
        EXPECT_FALSE(PathExists(dir.file(kTempFileName)));
        EXPECT_NE(run.window->mainTextContents().find("File Successfully Saved\r\n"),
                  std::string::npos);

        // Nothing unsaved: Exit asks nothing and writes the settings.
        run.window->Exit_Ctl->trigger();
        EXPECT_TRUE(run.platform.boxes.empty());
        EXPECT_GT(PathFileLength(dir.file("config/Vellumo.ini")), 0);
    }

    DatabaseRecord book;
    book.Version = 6;
    book.CiteType = Book;
    // The book was added after the three articles, so it carries the next number.
    book.RecNum = 4;
    book.Author1 = "Book Author";
    book.Title = "A book";
    book.Publish = "A publisher";
    std::string expected;
    for (int k = 1; k <= 3; ++k) expected += EncodeDatabaseRecord(ExpectedJournal(k));
    expected += EncodeDatabaseRecord(book);
    // Comparing all the bytes also proves that the file is nothing but the four records in the
    // order they were added, with no header and nothing after the last.
    EXPECT_EQ(ReadWholeFile(saved), expected);

    ProgramRun again(dir, {saved});
    EXPECT_EQ(again.program.store.RecordCount(), 4);
    EXPECT_EQ(again.program.store.storageMode(), StorageMode::NamedFile);
    EXPECT_EQ(again.window->caption(), "Vellumo: " + ToUpperText(saved));
    EXPECT_EQ(again.window->mainTextContents(), "");  // no log line at start-up
    // The settings came back from the first run's file.
    EXPECT_EQ(again.program.flags.SettingsChanged, kTrue);  // still no marker file
    EXPECT_TRUE(again.window->Out_Screen_Ctl->isChecked());
}

// Folders and files named in any script: held as the system gives them, and
// shown with "?" where the program's text has no such character.
TEST(Scenario, NamesOutsideWindows1252WorkEverywhere) {
    TempDir dir;
    const std::string programDir =
        dir.file("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80");  // "Пример"
    // The literal is split before the "d" because a hexadecimal escape takes in every hex digit
    // that follows: "\xB3d" would be read as one escape that is too large for a char. The "m" in
    // the next name is no hex digit and needs no split.
    const std::string workDir = dir.file(
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA");                                         // "Łódź"
    const std::string omega = workDir + "/\xCE\xA9mega.VLM";  // "Ωmega.VLM"
    ASSERT_TRUE(std::filesystem::create_directory(programDir));
    ASSERT_TRUE(std::filesystem::create_directory(workDir));
    WriteWholeFile(omega, EncodeDatabaseRecord(ExpectedJournal(1)));
    {
        // The program folder and the work folder are different here, so a file made in the wrong
        // one is noticed: the style file has to be in the first, and the second may hold only the
        // database.
        ProgramRun run(dir, ProgramPaths{programDir, "vellumo", workDir}, {omega});
        Program& p = run.program;
        // The style and defaults files were made in the program's folder and are found there.
        EXPECT_EQ(PathFileLength(programDir + "/VELLUMO.STL"), 3 * 424);
        EXPECT_EQ(ListFiles(programDir, "*.STL"), std::vector<std::string>{"VELLUMO.STL"});
        ASSERT_EQ(p.store.storageMode(), StorageMode::NamedFile);
        // The path keeps its original bytes, while the caption goes through PathText and shows the
        // omega as "?". Were the shown form used to open files, the database would not be found.
        EXPECT_EQ(p.store.DatabasePath(), omega);
        EXPECT_EQ(run.window->caption(), "Vellumo: " + ToUpperText(PathText(omega)));
        EXPECT_NE(run.window->caption().find("/?MEGA.VLM"), std::string::npos);
        EXPECT_EQ(FolderEntries(workDir), std::set<std::string>{"\xCE\xA9mega.VLM"});

        // A record stored into the file; a report beside it.
        p.store.CurrentRecord = ExpectedJournal(2);
        ASSERT_TRUE(p.store.AppendCurrentRecord());
        EXPECT_EQ(PathFileLength(omega), 2 * kRecordLength);
        EXPECT_EQ(ReportFileName(p), workDir + "/\xCE\xA9mega.RPT");

        // An untitled database spills into the work folder; Save As names it.
        run.platform.answerBox(MsgResult::No);  // the record is in the file already
        run.window->New_Ctl->trigger();
        p.store.CurrentRecord = ExpectedJournal(1);
        ASSERT_TRUE(p.store.AppendCurrentRecord());
        EXPECT_TRUE(PathExists(workDir + "/" + kTempFileName));
        const std::string turtle = workDir + "/\xC5\xBB\xC3\xB3\xC5\x82w.VLM";  // "Żółw.VLM"
        run.platform.answerFileDialog(turtle);
        run.window->As_Ctl->trigger();
        EXPECT_EQ(ReadWholeFile(turtle), EncodeDatabaseRecord(ExpectedJournal(1)));
        EXPECT_FALSE(PathExists(workDir + "/" + kTempFileName));
        EXPECT_EQ(run.window->caption(), "Vellumo: " + ToUpperText(PathText(turtle)));
        run.window->Exit_Ctl->trigger();
    }
    // The record appended after New went to the untitled database, so this file must still end
    // with its second record.
    EXPECT_EQ(ReadWholeFile(omega),
              EncodeDatabaseRecord(ExpectedJournal(1)) + EncodeDatabaseRecord(ExpectedJournal(2)));
}

TEST(Scenario, ExitWithUnsavedRecordsAskedNoDeletesTheTempFile) {
    TempDir dir;
    ProgramRun run(dir);
    Program& p = run.program;
    // The record goes straight into the store without the menus, which is enough to create the
    // temporary file and to make Exit ask.
    p.store.CurrentRecord = ExpectedJournal(1);
    ASSERT_TRUE(p.store.AppendCurrentRecord());
    ASSERT_TRUE(PathExists(dir.file(kTempFileName)));

    // Exit is tried three times in the same run. Only the last try may remove the temporary file,
    // as until then it holds the only copy of the record.
    run.platform.answerBox(MsgResult::Cancel);
    run.window->Exit_Ctl->trigger();
    EXPECT_EQ(p.store.RecordCount(), 1);  // still running, nothing lost
    EXPECT_TRUE(PathExists(dir.file(kTempFileName)));

    run.platform.answerBox(MsgResult::Yes);  // then Cancel in the Save As dialog
    // An empty name stands for a cancelled dialog. Yes followed by no file name must stop the exit
    // just as Cancel does.
    run.platform.answerFileDialog("");
    run.window->Exit_Ctl->trigger();
    EXPECT_TRUE(PathExists(dir.file(kTempFileName)));

    run.platform.answerBox(MsgResult::No);
    run.window->Exit_Ctl->trigger();
    EXPECT_FALSE(PathExists(dir.file(kTempFileName)));
    // One question for each Exit, so the cancelled dialog added no box of its own. The size is
    // asserted because the next checks index into the list.
    ASSERT_EQ(run.platform.boxes.size(), 3u);
    EXPECT_EQ(run.platform.boxes[0].text,
              "File 'UNTITLED' has been modified.  Do you want to save the changes?");
    EXPECT_EQ(run.platform.boxes[0].icon, MsgIcon::Exclamation);
}

TEST(Scenario, OldFilesOfEachVersionOpenConvertedWithTheirRecordCount) {
    for (int16_t version = 1; version <= 5; ++version) {
        SCOPED_TRACE(version);
        TempDir dir;
        const std::string path = dir.file("OLD.VLM");
        {
            // The block closes the stream, so that all the bytes are in the file before the
            // program opens it.
            std::ofstream out(path, std::ios::binary);
            for (int n = 1; n <= 3; ++n) {
                // A blank record of the old length with only its first eight bytes filled in: the
                // version in bytes 0 and 1, the kind in 2 and 3, and the record number in 4 to 7.
                std::string record(size_t(OldRecordLength(version)), ' ');
                PutInt16(record, 0, version);
                PutInt16(record, 2, JournalArticle);
                PutInt32(record, 4, n);
                out << record;
            }
        }
        ProgramRun run(dir);
        run.platform.answerFileDialog(path);
        run.platform.answerBox(MsgResult::Yes);  // convert it
        run.window->Open_Ctl->trigger();
        EXPECT_EQ(run.program.store.RecordCount(), 3);
        // The converted database takes the place of the old one under the same name, now with
        // records of the current length.
        EXPECT_EQ(PathFileLength(path), 3 * kRecordLength);
        EXPECT_TRUE(PathExists(dir.file("OLD.~DB")));
        // The middle record shows whether the old file was cut at the right places: with a wrong
        // record length, its number would not be read as 2.
        run.program.store.ReadRecord(2);
        EXPECT_EQ(run.program.store.CurrentRecord.Version, 6);
        EXPECT_EQ(run.program.store.CurrentRecord.RecNum, 2);
    }
}

TEST(Scenario, StartUpUpgradesTheFirstThirtyOldStyleFilesAndThenLoadsTheStyle) {
    TempDir dir;
    // Oldest-layout files, the first of them holding the style in use.
    auto oldFile = [](const std::string& name) {
        std::string bytes;
        for (int k = 1; k <= 3; ++k) {
            StyleRecordV1 r;
            r.Name = name;
            r.fields.Author.Include = -1;
            r.fields.Author.Place = 1;
            r.fields.Author.Punct = ".";
            bytes += EncodeStyleRecordV1(r);
        }
        return bytes;
    };
    for (int i = 1; i <= 31; ++i) {
        // The leading zero makes the order of the names that of the numbers, so that "s31.STL" is
        // the last file and the one beyond the limit of thirty.
        const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
        // The stream is a temporary that closes at the end of the statement, so each file is
        // complete before the program starts.
        std::ofstream(dir.file("s" + number + ".STL"), std::ios::binary)
            << oldFile(i == 1 ? "Default" : "Style " + number);
    }
    ProgramRun run(dir);
    Program& p = run.program;
    for (int i = 1; i <= 30; ++i) {
        const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
        EXPECT_EQ(PathFileLength(dir.file("s" + number + ".STL")), 1272) << number;
        // The list counts from 0 and the file names from 1: "s01.STL" is entry 0 and "s30.STL"
        // entry 29.
        EXPECT_EQ(p.startUp.StyleFileList[size_t(i - 1)], dir.file("s" + number + ".STL"));
    }
    // The file past the limit must keep its old bytes exactly, and no "~~1" file may remain from
    // the thirty upgrades.
    EXPECT_EQ(ReadWholeFile(dir.file("s31.STL")), oldFile("Style 31"));
    EXPECT_EQ(ListFiles(dir.path(), "*.~~1"), std::vector<std::string>{});
    EXPECT_TRUE(run.platform.boxes.empty());

    // The upgraded file holds "Default": it is loaded, not replaced by the
    // built-in style.
    EXPECT_FALSE(PathExists(dir.file("VELLUMO.STL")));
    EXPECT_EQ(p.flags.StyleChanged, 0);
    EXPECT_EQ(p.CurrentStyle[0].Name.value(), "Default");
    // oldFile assigns neither this field nor the number prefix checked below, so both values show
    // what the loaded style holds beyond the name and author group written above.
    EXPECT_EQ(p.CurrentStyle[0].ConjAsTyped, 1);
    EXPECT_EQ(p.CurrentStyle[0].Author.Punct.value(), ".");
    EXPECT_EQ(p.CurrentStyle[2].Number.Prefix.value(), "no.");
}

}  // namespace
}  // namespace vellumo
