/*
 * Drives the New, Open, Save and Save As commands and checks the storage mode, file bytes,
 * caption, main text and message boxes they leave. Numbered and DatabaseBytes build database
 * files, and Store adds a record through the program itself. With default settings the first
 * stored record already sends an untitled database to the temp file, while a larger BuffSize keeps
 * records in memory; the tests choose their starting state that way. Box answers and dialog paths
 * are handed over before a command runs, since it asks for them on its way. Locks, modes and file
 * size limits bring about the failures.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "database/DatabaseCommands.h"
#include "platform/FileSystem.h"
#include "store/Flags.h"
#include "store/RecordStore.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "support/IoCounts.h"
#include "support/OldLayouts.h"
#include "support/TestProgram.h"

namespace vellumo {
namespace {

// Builds a record that can be told apart by its number and title, such as Record 3. Equal
// arguments give equal bytes once encoded, which lets a test rebuild a file's content for
// comparison instead of keeping it.
DatabaseRecord Numbered(int32_t n, int16_t deleted = 0) {
    DatabaseRecord r;
    r.Version = kRecordVersion;
    r.CiteType = Book;
    r.RecNum = n;
    r.Title = "Record " + std::to_string(n);
    r.Deleted = deleted;
    return r;
}

// Record numbers start at 1, so the default 0 for deletedRecord matches none. DatabaseBytes(12, 1)
// gives 12 * 4930 = 59160 bytes in which only record 1 is marked deleted.
std::string DatabaseBytes(int count, int deletedRecord = 0) {
    std::string bytes;
    for (int n = 1; n <= count; ++n)
        bytes += EncodeDatabaseRecord(Numbered(n, n == deletedRecord ? kTrue : kFalse));
    return bytes;
}

// The store picks the place of the record; the number 0 set here is no place in the file.
// ASSERT_TRUE needs a function returning void, and when it fails it leaves only Store: the calling
// test goes on.
void Store(Program& p, const std::string& title) {
    p.store.CurrentRecord = Numbered(0);
    p.store.CurrentRecord.Title = title;
    ASSERT_TRUE(p.store.AppendCurrentRecord());
}

const std::string kSaved = "File Successfully Saved\r\n";

TEST(OpenCommand, OpensAFileLogsItsCountAndAppendsAtTheEnd) {
    TestProgram t;
    Program& p = t.program;
    const std::string path = t.file("refs.vlm");
    WriteWholeFile(path, DatabaseBytes(12, 1));
    t.platform.answerFileDialog(path);
    FileOpenCommand(p);

    EXPECT_EQ(p.store.storageMode(), StorageMode::NamedFile);
    EXPECT_EQ(p.store.RecordCount(), 12);
    EXPECT_EQ(p.store.DatabasePath(), path);
    EXPECT_EQ(p.shell->mainTextContents(),
              path + " successfully opened.  File contains  12 records.\r\n");
    EXPECT_EQ(p.shell->caption(), "Vellumo: " + ToUpperText(path));
    EXPECT_EQ(p.shell->SavedCaption, p.shell->caption());
    ASSERT_EQ(t.platform.fileDialogs.size(), 1u);
    EXPECT_EQ(t.platform.fileDialogs[0].filter, "Vellumo Files (*.VLM)|*.VLM");
    EXPECT_FALSE(t.platform.fileDialogs[0].save);

    // The first record after Open goes to the end although record 1 is deleted;
    // the next one reuses record 1.
    Store(p, "Thirteen");
    EXPECT_EQ(p.store.RecordCount(), 13);
    EXPECT_EQ(p.store.NextRecordNumber(), 1);
    EXPECT_EQ(PathFileLength(path), 13 * kRecordLength);
}

TEST(OpenCommand, CancelledDialogChangesNothing) {
    TestProgram t;
    Program& p = t.program;
    SetMainCaption(p, "Vellumo: Untitled");
    Store(p, "kept");
    // The temp file holds the record and DatabaseModified is set: the question comes.
    t.platform.answerBox(MsgResult::No);
    // An empty path stands for a cancelled dialog. The dialog comes after the question has been
    // answered No, so the untitled database may be given up only once a path has been chosen.
    t.platform.answerFileDialog("");
    FileOpenCommand(p);
    EXPECT_EQ(p.store.storageMode(), StorageMode::TempFile);
    EXPECT_EQ(p.store.RecordCount(), 1);
    EXPECT_EQ(p.shell->caption(), "Vellumo: Untitled");
    ASSERT_EQ(t.platform.boxes.size(), 1u);
    EXPECT_EQ(t.platform.boxes[0].text,
              "File 'UNTITLED' has been modified.  Do you want to save the changes?");
    EXPECT_EQ(t.platform.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(t.platform.boxes[0].buttons, MsgButtons::YesNoCancel);
}

struct VersionCase {
    std::string bytes;  // the file's first bytes
    bool asked;         // the older-version question comes
    MsgResult answer;   // its answer
    VersionCheck outcome;
};

TEST(VersionCheck, FirstWordDecides) {
    // The word is stored low byte first, and the explicit length 2 keeps its zero byte, at which a
    // plain C string would end. An empty file has no version and still brings the question, but
    // Yes gives OpenAsIs, as there are no records to convert.
    const VersionCase cases[] = {
        {std::string("\x06\x00", 2), false, MsgResult::OK, VersionCheck::Current},
        {std::string("\x03\x00", 2), true, MsgResult::Yes, VersionCheck::Convert},
        {std::string("\x03\x00", 2), true, MsgResult::No, VersionCheck::Refused},
        {"", true, MsgResult::Yes, VersionCheck::OpenAsIs},
        {"", true, MsgResult::No, VersionCheck::Refused},
    };
    for (const VersionCase& c : cases) {
        TestProgram t;
        const std::string path = t.file("A.VLM");
        WriteWholeFile(path, c.bytes);
        if (c.asked) t.platform.answerBox(c.answer);
        const VersionCheckResult r = CheckDatabaseVersion(t.program, path);
        EXPECT_EQ(r.outcome, c.outcome);
        ASSERT_EQ(t.platform.boxes.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(
                t.platform.boxes[0].text,
                "This file is from an older version of Vellumo\r\nDo you want to convert it?");
            EXPECT_EQ(t.platform.boxes[0].icon, MsgIcon::Exclamation);
            EXPECT_EQ(t.platform.boxes[0].title, "Vellumo");
        }
    }
}

// No layout has a version of 0 or below: a file that holds anything with
// such a first word is refused without the question and left as it is, and
// no record stored afterwards reaches it.
TEST(VersionCheck, AFileOfNoVersionIsNoDatabaseAndIsLeftAlone) {
    // In UTF-8 the first letter is the bytes C3 9C, read low byte first as 0x9CC3, which is -25405
    // in a signed 16-bit word; FF FF is -1. The third case has 2 + 4928 = 4930 bytes, so a length
    // that fits a record must not be enough. The single byte shows that a file too short for the
    // word is not treated like an empty one.
    const std::string cases[] = {
        "\u00DCber meine Notizen\r\n",     // a UTF-8 text whose first word reads below 0
        std::string("\0\0 and more", 11),  // a first word of 0
        std::string("\xFF\xFF", 2) + std::string(4928, ' '),  // one record's length
        "x",                                                  // not even a whole word
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        TestProgram t;
        Program& p = t.program;
        const std::string path = t.file("notes.vlm");
        WriteWholeFile(path, bytes);
        t.platform.answerFileDialog(path);
        t.platform.answerBox(MsgResult::OK);
        FileOpenCommand(p);
        // Comparing the whole list checks text, title, buttons and icon at once, and also that the
        // older-version question did not come before.
        EXPECT_EQ(t.platform.boxes,
                  (std::vector<RecordedBox>{{path + " is not a Vellumo database.", "Vellumo",
                                             MsgButtons::OK, MsgIcon::Exclamation}}));
        EXPECT_EQ(p.store.storageMode(), StorageMode::InMemory);
        EXPECT_EQ(p.shell->caption(), "Vellumo: Untitled");
        // An append after the refusal must go to the untitled database; a path or handle left over
        // from the failed opening would show up as changed bytes in the file.
        Store(p, "new");
        EXPECT_EQ(ReadWholeFile(path), bytes);
    }
}

TEST(VersionCheck, NewerFileIsRefusedAndLeftAlone) {
    TestProgram t;
    Program& p = t.program;
    const std::string path = t.file("NEW.VLM");
    // Version 7 is one above the current 6, and the length is exactly one record, so only the
    // version word can cause the refusal.
    const std::string bytes = std::string("\x07\x00", 2) + std::string(4928, 'x');
    WriteWholeFile(path, bytes);
    t.platform.answerBox(MsgResult::OK);
    t.platform.answerFileDialog(path);
    FileOpenCommand(p);
    ASSERT_EQ(t.platform.boxes.size(), 1u);
    EXPECT_EQ(t.platform.boxes[0].text,
              "This file is from a newer version of Vellumo\r\n"
              "and cannot be converted.  You will have to upgrade");
    EXPECT_EQ(t.platform.boxes[0].icon, MsgIcon::None);
    EXPECT_EQ(ReadWholeFile(path), bytes);
    EXPECT_EQ(p.store.storageMode(), StorageMode::InMemory);
    EXPECT_EQ(p.store.DatabasePath(), "");
    EXPECT_EQ(p.shell->caption(), "Vellumo: Untitled");
}

TEST(OpenCommand, MissingFileIsCreatedEmptyAndOpensWithNoRecordsOnYes) {
    TestProgram t;
    Program& p = t.program;
    const std::string path = t.file("NEW.VLM");
    // Opening creates the missing file with length 0. An empty file brings the older-version
    // question, as in FirstWordDecides, and Yes opens it as it is.
    t.platform.answerFileDialog(path);
    t.platform.answerBox(MsgResult::Yes);
    FileOpenCommand(p);
    EXPECT_EQ(p.store.storageMode(), StorageMode::NamedFile);
    EXPECT_EQ(p.store.RecordCount(), 0);
    EXPECT_EQ(PathFileLength(path), 0);
}

TEST(OpenCommand, AFolderGivesTheFileBoxesAndAnUntitledDatabase) {
    TestProgram t;
    Program& p = t.program;
    std::filesystem::create_directory(t.file("DIR.VLM"));
    t.platform.answerFileDialog(t.file("DIR.VLM"));
    t.platform.answerBox(MsgResult::OK);  // "File Error" (a folder is no disk error)
    FileOpenCommand(p);
    ASSERT_GE(t.platform.boxes.size(), 1u);
    EXPECT_EQ(t.platform.boxes.back().title, "File Error");
    EXPECT_EQ(p.store.storageMode(), StorageMode::InMemory);
    EXPECT_EQ(p.shell->caption(), "Vellumo: Untitled");
}

TEST(SaveAs, UntitledTempFileIsCopiedThenDeleted) {
    TestProgram t;
    Program& p = t.program;
    Store(p, "one");
    Store(p, "two");
    // Read before saving, because SaveDatabase deletes the temp file once its records are in the
    // target.
    const std::string temp = t.file(kTempFileName);
    const std::string tempBytes = ReadWholeFile(temp);
    const std::string target = t.file("Saved.vlm");
    t.platform.answerFileDialog(target);
    // An out parameter: it stays 0 when the database was saved and becomes kTrue when the user
    // cancelled or the save failed. A test that saves twice sets it back to 0, since a kTrue left
    // from the earlier call would hide a wrong result.
    int16_t cancelled = 0;
    SaveDatabase(p, cancelled);

    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(p.store.storageMode(), StorageMode::NamedFile);
    EXPECT_FALSE(PathExists(temp));
    EXPECT_EQ(ReadWholeFile(target), tempBytes);
    EXPECT_EQ(p.shell->mainTextContents(), kSaved);
    EXPECT_EQ(p.shell->caption(), "Vellumo: " + ToUpperText(target));
    EXPECT_EQ(p.store.DatabaseModified(), 0);
    EXPECT_EQ(p.store.RecordCount(), 2);
    EXPECT_TRUE(t.platform.fileDialogs[0].save);
    EXPECT_TRUE(t.platform.fileDialogs[0].overwritePrompt);

    // Records stored now go to the new file.
    Store(p, "three");
    EXPECT_EQ(PathFileLength(target), 3 * kRecordLength);
}

TEST(SaveAs, InMemoryRecordsAreWrittenAndAnOldFileReplacedWhole) {
    TestProgram t;
    Program& p = t.program;
    // Room for 10 records keeps both in memory, so they are written from the buffer and not copied
    // from a temp file.
    p.settings.BuffSize = "10";
    p.store.startEmptyDatabase();
    Store(p, "a");
    Store(p, "b");
    const std::string target = t.file("OLD.VLM");
    WriteWholeFile(target, DatabaseBytes(5));  // the user agreed to replace it
    t.platform.answerFileDialog(target);
    int16_t cancelled = 0;
    SaveDatabaseAs(p, cancelled);
    const std::string bytes = ReadWholeFile(target);
    // The old file had 5 * 4930 = 24650 bytes and the new one has 9860. Writing over the start of
    // it without cutting it off would leave three old records behind the new ones.
    ASSERT_EQ(bytes.size(), 2u * kRecordLength);
    EXPECT_EQ(DecodeDatabaseRecord(bytes.substr(kRecordLength)).Title.value(), "b");
    EXPECT_EQ(p.store.storageMode(), StorageMode::NamedFile);
}

// Over a link the file it names gets the records and the link stays; a
// private file stays private. Both from memory and from the temp file.
TEST(SaveAs, ALinkStaysALinkAndPermissionsAreKept) {
    for (const char* buffSize : {"10", "1"}) {
        SCOPED_TRACE(buffSize);
        TestProgram t;
        Program& p = t.program;
        p.settings.BuffSize = buffSize;
        p.store.startEmptyDatabase();
        Store(p, "a");
        const std::string real = t.file("real.vlm");
        const std::string link = t.file("REFS.VLM");
        WriteWholeFile(real, DatabaseBytes(3));
        ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
        ASSERT_EQ(::symlink("real.vlm", link.c_str()), 0);
        t.platform.answerFileDialog(link);
        int16_t cancelled = 0;
        SaveDatabaseAs(p, cancelled);
        ASSERT_EQ(cancelled, 0);
        // lstat describes the link itself and stat the file it leads to. A rename onto REFS.VLM
        // would turn the link into a plain file and leave real.vlm with its three old records.
        struct stat st {};
        ASSERT_EQ(::lstat(link.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        ASSERT_EQ(::stat(real.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode_t(0600));
        EXPECT_EQ(ReadWholeFile(real).size(), size_t(kRecordLength));
        EXPECT_EQ(DecodeDatabaseRecord(ReadWholeFile(real)).Title.value(), "a");
        // Records stored now reach the file the link names.
        Store(p, "b");
        EXPECT_EQ(PathFileLength(real), 2 * kRecordLength);
    }
}

TEST(SaveAs, TheOpenFileUnderAnotherNameActsAsSave) {
    TestProgram t;
    Program& p = t.program;
    const std::string path = t.file("REFS.VLM");
    WriteWholeFile(path, DatabaseBytes(3));
    t.platform.answerFileDialog(path);
    FileOpenCommand(p);
    Store(p, "four");
    // The names differ but the file is the same, so it has to be recognised by following the link.
    // Treated as a new target, it would be replaced by a copy while the store still has it open.
    const std::string link = t.file("ALIAS.VLM");
    std::filesystem::create_symlink(path, link);
    t.platform.answerFileDialog(link);
    int16_t cancelled = 0;
    SaveDatabaseAs(p, cancelled);
    EXPECT_TRUE(std::filesystem::is_symlink(link));  // not replaced by a copy
    EXPECT_EQ(PathFileLength(path), 4 * kRecordLength);
    EXPECT_EQ(p.store.DatabaseModified(), 0);
    EXPECT_NE(p.shell->mainTextContents().find(kSaved), std::string::npos);
}

TEST(SaveAs, FailureKeepsTheDatabaseOpenAsItWas) {
    TestProgram t;
    Program& p = t.program;
    Store(p, "precious");
    // The folder named missing does not exist, so the target cannot be created. The old state has
    // to remain complete: mode, path, modified mark and readable records.
    t.platform.answerFileDialog(t.file("missing/OUT.VLM"));
    t.platform.answerBox(MsgResult::OK);
    int16_t cancelled = 0;
    SaveDatabaseAs(p, cancelled);
    EXPECT_EQ(cancelled, kTrue);
    ASSERT_EQ(t.platform.boxes.size(), 1u);
    EXPECT_NE(t.platform.boxes[0].text.find("could not be saved"), std::string::npos);
    EXPECT_EQ(p.store.storageMode(), StorageMode::TempFile);
    EXPECT_EQ(p.store.DatabasePath(), "");
    EXPECT_EQ(p.store.DatabaseModified(), kTrue);
    EXPECT_EQ(p.shell->mainTextContents(), "");
    // Reads the record back through the store, which shows that the temp file is still in use
    // behind it and not just present on disk.
    p.store.ReadRecord(1);
    EXPECT_EQ(p.store.CurrentRecord.Title.value(), "precious");
    EXPECT_TRUE(PathExists(t.file(kTempFileName)));

    // In memory too.
    TestProgram m;
    m.program.settings.BuffSize = "10";
    m.program.store.startEmptyDatabase();
    Store(m.program, "kept");
    m.platform.answerFileDialog(m.file("missing/OUT.VLM"));
    m.platform.answerBox(MsgResult::OK);
    cancelled = 0;
    SaveDatabaseAs(m.program, cancelled);
    EXPECT_EQ(cancelled, kTrue);
    EXPECT_EQ(m.program.store.storageMode(), StorageMode::InMemory);
    EXPECT_EQ(m.program.store.BufferedRecordCount(), 1);
}

// The folder would allow a rename over it, but the file itself denies
// writing: it keeps its records, and the database stays as it was.
TEST(SaveAs, AFileThatDeniesWritingIsRefusedUntouched) {
    TestProgram t;
    Program& p = t.program;
    Store(p, "mine");
    const std::string target = t.file("REFS.VLM");
    WriteWholeFile(target, DatabaseBytes(3));
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    t.platform.answerFileDialog(target);
    t.platform.answerBox(MsgResult::OK);
    int16_t cancelled = 0;
    SaveDatabaseAs(p, cancelled);
    EXPECT_EQ(cancelled, kTrue);
    EXPECT_EQ(t.platform.boxes,
              (std::vector<RecordedBox>{{"The database could not be saved as " + target +
                                             ": Permission denied.\r\nIt is still open as it was.",
                                         "Vellumo", MsgButtons::OK, MsgIcon::Exclamation}}));
    EXPECT_EQ(ReadWholeFile(target), DatabaseBytes(3));
    EXPECT_EQ(p.store.storageMode(), StorageMode::TempFile);
    EXPECT_EQ(p.store.DatabaseModified(), kTrue);
    EXPECT_EQ(p.shell->mainTextContents(), "");
}

TEST(SaveAs, ANamedDatabaseIsCopiedNeverTheTempFile) {
    TestProgram t;
    Program& p = t.program;
    Store(p, "untitled record");  // spills into the temp file
    const std::string named = t.file("NAMED.VLM");
    WriteWholeFile(named, DatabaseBytes(2));
    // Answering No leaves the temp file with its record on disk, so it is still there when the
    // named database is copied. The source must be chosen by the storage mode, not by whether a
    // temp file exists.
    t.platform.answerBox(MsgResult::No);
    t.platform.answerFileDialog(named);
    FileOpenCommand(p);
    t.platform.answerFileDialog(t.file("COPY.VLM"));
    int16_t cancelled = 0;
    SaveDatabaseAs(p, cancelled);
    EXPECT_EQ(ReadWholeFile(t.file("COPY.VLM")), DatabaseBytes(2));
    EXPECT_EQ(ReadWholeFile(named), DatabaseBytes(2));
}

TEST(Save, NamedDatabaseLogsOnceAndUntitledCancelLogsNothing) {
    TestProgram t;
    Program& p = t.program;
    const std::string path = t.file("REFS.VLM");
    WriteWholeFile(path, DatabaseBytes(1));
    t.platform.answerFileDialog(path);
    FileOpenCommand(p);
    const std::string before = p.shell->mainTextContents();
    int16_t cancelled = 0;
    SaveDatabase(p, cancelled);
    EXPECT_EQ(p.shell->mainTextContents(), before + kSaved);

    TestProgram u;
    Store(u.program, "x");
    u.platform.answerFileDialog("");
    cancelled = 0;
    SaveDatabase(u.program, cancelled);
    EXPECT_EQ(cancelled, kTrue);
    EXPECT_EQ(u.program.shell->mainTextContents(), "");
}

RecordedBox OpenInAnotherCopy(const std::string& path) {
    return {path + " is open in another copy of Vellumo.", "Vellumo", MsgButtons::OK,
            MsgIcon::Exclamation};
}

// Two copies of the program on one database: the second cannot open it nor
// save its own database over it, so the first copy's records all reach the
// file under its name; once the first lets it go, the second may open it.
TEST(TwoCopies, TheCopyThatHoldsADatabaseIsTheOnlyOneToWriteIt) {
    // Both programs run in one process and must still shut each other out. A lock taken with flock
    // belongs to the open file description, so two separate opens conflict even here; fcntl record
    // locks belong to the process and would not.
    TestProgram first, second;
    const std::string path = first.file("C.VLM");
    WriteWholeFile(path, DatabaseBytes(3));
    first.platform.answerFileDialog(path);
    FileOpenCommand(first.program);
    ASSERT_EQ(first.program.store.storageMode(), StorageMode::NamedFile);

    second.platform.answerFileDialog(path);
    second.platform.answerBox(MsgResult::OK);
    FileOpenCommand(second.program);
    EXPECT_EQ(second.platform.boxes, std::vector<RecordedBox>{OpenInAnotherCopy(path)});
    EXPECT_EQ(second.program.store.storageMode(), StorageMode::InMemory);
    EXPECT_EQ(second.program.shell->caption(), "Vellumo: Untitled");

    Store(second.program, "the second copy's");
    second.platform.answerFileDialog(path);
    second.platform.answerBox(MsgResult::OK);
    int16_t cancelled = 0;
    SaveDatabaseAs(second.program, cancelled);
    EXPECT_EQ(cancelled, kTrue);
    EXPECT_EQ(second.platform.boxes.back(), OpenInAnotherCopy(path));
    EXPECT_EQ(second.program.store.storageMode(), StorageMode::TempFile);
    EXPECT_EQ(ReadWholeFile(path), DatabaseBytes(3));

    Store(first.program, "the first copy's");
    cancelled = 0;
    SaveDatabase(first.program, cancelled);
    EXPECT_EQ(cancelled, 0);
    ASSERT_EQ(PathFileLength(path), 4 * kRecordLength);
    EXPECT_EQ(DecodeDatabaseRecord(ReadWholeFile(path).substr(3 * kRecordLength)).Title.value(),
              "the first copy's");

    // No answer is needed: the save has just cleared the modified mark, so New asks nothing. It
    // lets go of the file, and only then can the second program open it.
    FileNewCommand(first.program);
    second.platform.answerBox(MsgResult::No);  // the second copy's record is given up
    second.platform.answerFileDialog(path);
    FileOpenCommand(second.program);
    EXPECT_EQ(second.program.store.storageMode(), StorageMode::NamedFile);
    EXPECT_EQ(second.program.store.RecordCount(), 4);
}

// An old file that another copy holds, as it does while it converts it, is
// neither asked about nor converted here: every name stays as it was.
TEST(TwoCopies, AnOldFileHeldByAnotherCopyIsNotConverted) {
    TestProgram t;
    const std::string path = t.file("OLD.VLM");
    const std::string old = old_layouts::OldRecord(old_layouts::LayoutOf(2), 1, 0, 5);
    WriteWholeFile(path, old);
    // flock on a descriptor of the test's own plays the other copy. It must stay open until the
    // command has returned, because closing it drops the lock.
    const int other = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    t.platform.answerFileDialog(path);
    t.platform.answerBox(MsgResult::OK);
    FileOpenCommand(t.program);
    ::close(other);
    EXPECT_EQ(t.platform.boxes, std::vector<RecordedBox>{OpenInAnotherCopy(path)});
    EXPECT_EQ(ReadWholeFile(path), old);
    EXPECT_EQ(FolderEntries(t.dir.path()), std::set<std::string>{"OLD.VLM"});
    EXPECT_EQ(t.program.store.storageMode(), StorageMode::InMemory);
}

// Opening a database removes the work files beside it that runs now gone
// left: converted copies that no process holds, and the safe save's work
// files of its names whose process has ended. Those of a live run stay, and
// so does everything else.
TEST(OpenCommand, RemovesTheWorkFilesOfRunsThatAreGone) {
    TestProgram t;
    const std::string path = t.file("REFS.VLM");
    WriteWholeFile(path, DatabaseBytes(2));
    // Gives the number of a process that is certain to have ended. The waitpid matters: until it
    // is called the child remains as a zombie, and its number still counts as an existing process.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const std::string gone = std::to_string(ended), live = std::to_string(::getppid());
    // These should go. A safe save's work file carries the target's name and a process number, and
    // the .RTF beside the database is covered as well as the .VLM. A converted copy has no process
    // number, so its lock has to tell whether a run still holds it.
    const std::set<std::string> left = {".REFS.VLM." + gone + ".save",
                                        ".REFS.RTF." + gone + ".save", "REFS.VLM.~CV",
                                        "REFS.VLM.~CV7"};
    // These should stay, each for its own reason: the database itself, a live process number, a
    // locked copy, a work file of another base name, and an ending after ~CV that is not a number.
    const std::set<std::string> kept = {"REFS.VLM", ".REFS.VLM." + live + ".save", "REFS.VLM.~CV1",
                                        ".OTHER.VLM." + gone + ".save", "REFS.VLM.~CVX"};
    for (const std::string& name : left) WriteWholeFile(t.file(name), "left");
    for (const std::string& name : kept)
        if (name != "REFS.VLM") WriteWholeFile(t.file(name), "kept");
    // Being written by a live copy, which holds it.
    const int held = ::open(t.file("REFS.VLM.~CV1").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    t.platform.answerFileDialog(path);
    FileOpenCommand(t.program);
    ::close(held);
    EXPECT_EQ(t.program.store.RecordCount(), 2);
    EXPECT_EQ(FolderEntries(t.dir.path()), kept);
}

TEST(NewCommand, NoKeepsTheTempFileOnDiskAndEmptiesTheDatabase) {
    TestProgram t;
    Program& p = t.program;
    Store(p, "x");
    t.platform.answerBox(MsgResult::No);
    FileNewCommand(p);
    EXPECT_EQ(t.platform.boxes[0].icon, MsgIcon::Question);
    EXPECT_EQ(p.store.storageMode(), StorageMode::InMemory);
    EXPECT_EQ(p.store.RecordCount(), 0);
    // New leaves the temp file with its one record of 4930 bytes behind, although the store no
    // longer uses it.
    EXPECT_EQ(PathFileLength(t.file(kTempFileName)), kRecordLength);
    EXPECT_EQ(p.shell->caption(), "Vellumo: Untitled");
}

TEST(NewCommand, YesThenCancelledSaveAsChangesNothing) {
    TestProgram t;
    Program& p = t.program;
    SetMainCaption(p, "Vellumo: Untitled");
    Store(p, "x");
    t.platform.answerBox(MsgResult::Yes);
    t.platform.answerFileDialog("");
    // The true result tells the caller that the command was given up, not that there is a new
    // database; the mode and the count show that the old one is intact.
    EXPECT_TRUE(NewDatabase(p));
    EXPECT_EQ(p.store.storageMode(), StorageMode::TempFile);
    EXPECT_EQ(p.store.RecordCount(), 1);
    EXPECT_EQ(p.shell->caption(), "Vellumo: Untitled");
}

TEST(OpenCommand, AFileThatCanOnlyBeReadIsRefused) {
    TestProgram t;
    const std::string path = t.file("LOCKED.VLM");
    WriteWholeFile(path, DatabaseBytes(2));
    // Root may write any file but an immutable one.
    if (std::system(("chattr +i '" + path + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no immutable files here";
    // Declared after t, so it is destroyed first: the immutable flag is gone before t is, also
    // when an ASSERT ends the test early. It comes after the skip, so it only undoes a flag that
    // was set.
    struct Unlock {
        std::string path;
        ~Unlock() { std::system(("chattr -i '" + path + "'").c_str()); }
    } unlock{path};
    t.platform.answerFileDialog(path);
    t.platform.answerBox(MsgResult::OK);
    FileOpenCommand(t.program);
    ASSERT_EQ(t.platform.boxes.size(), 1u);
    EXPECT_EQ(t.platform.boxes[0].title, "File Error");
    EXPECT_EQ(t.platform.boxes[0].text, "Permission denied");
    EXPECT_EQ(t.program.store.storageMode(), StorageMode::InMemory);
    EXPECT_EQ(t.program.shell->caption(), "Vellumo: Untitled");
}

TEST(SaveAs, TheWorkFileNameIsRefused) {
    // Also the names another copy of the program takes beside it.
    for (const std::string name : {kTempFileName, "VELLUMO2.TMP"}) {
        SCOPED_TRACE(name);
        TestProgram t;
        Program& p = t.program;
        Store(p, "x");
        t.platform.answerFileDialog(t.file(name));
        t.platform.answerBox(MsgResult::OK);
        int16_t cancelled = 0;
        SaveDatabaseAs(p, cancelled);
        EXPECT_EQ(cancelled, kTrue);
        ASSERT_EQ(t.platform.boxes.size(), 1u);
        EXPECT_EQ(t.platform.boxes[0].text,
                  name + " is the program's work file.  Choose another name for the database.");
        EXPECT_EQ(p.store.storageMode(), StorageMode::TempFile);
        EXPECT_EQ(p.store.DatabasePath(), "");
    }
}

TEST(SaveAs, RecordsAFailedWriteKeptGoIntoTheCopy) {
    TestProgram t;
    Program& p = t.program;
    const std::string path = t.file("FULL.VLM");
    WriteWholeFile(path, DatabaseBytes(2));
    t.platform.answerFileDialog(path);
    FileOpenCommand(p);
    int16_t cancelled = 0;
    {
        // The file is already 2 * 4930 = 9860 bytes long, so not one more byte fits. The append
        // still returns true: the record is accepted into the buffer, and the box tells the user
        // about the failed write.
        FileSizeLimit limit(2 * kRecordLength);  // the disk is full
        t.platform.answerBox(MsgResult::OK);
        p.store.CurrentRecord = Numbered(0);
        p.store.CurrentRecord.Title = "kept";
        ASSERT_TRUE(p.store.AppendCurrentRecord());
        ASSERT_EQ(p.store.BufferedRecordCount(), 1);
        // Save cannot write it and does not finish.
        t.platform.answerBox(MsgResult::OK);
        SaveDatabase(p, cancelled);
        EXPECT_EQ(cancelled, kTrue);
        EXPECT_EQ(p.shell->mainTextContents().find("File Successfully Saved"), std::string::npos);
    }
    // Under another name, the record goes into the copy.
    cancelled = 0;
    // The limit's block has ended here; the limit would otherwise cap the copy at two records as
    // well.
    const std::string copy = t.file("COPY.VLM");
    t.platform.answerFileDialog(copy);
    SaveDatabaseAs(p, cancelled);
    EXPECT_EQ(cancelled, 0);
    const std::string bytes = ReadWholeFile(copy);
    // Two records come from the file and the third from the buffer, which is empty afterwards
    // because the copy has become the open database.
    ASSERT_EQ(bytes.size(), 3u * kRecordLength);
    EXPECT_EQ(DecodeDatabaseRecord(bytes.substr(2 * kRecordLength)).Title.value(), "kept");
    EXPECT_EQ(p.store.BufferedRecordCount(), 0);
    EXPECT_EQ(p.store.DatabasePath(), copy);
}

// The reason for a failed Save As: the disk-error table's text where it has
// one, else the system's description, each a sentence of its own.
TEST(SaveAs, TheFailureBoxGivesTheReasonAsASentence) {
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"missing/OUT.VLM", "That path doesn't exist."},
        {"DIR.VLM", "Path/File access error."},  // a folder: no disk error
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        Store(t.program, "x");
        std::filesystem::create_directory(t.file("DIR.VLM"));
        t.platform.answerFileDialog(t.file(c.name));
        t.platform.answerBox(MsgResult::OK);
        int16_t cancelled = 0;
        SaveDatabaseAs(t.program, cancelled);
        EXPECT_EQ(cancelled, kTrue);
        ASSERT_EQ(t.platform.boxes.size(), 1u);
        EXPECT_EQ(t.platform.boxes[0].text, "The database could not be saved as " + t.file(c.name) +
                                                ": " + c.reason +
                                                "\r\nIt is still open as it was.");
    }
}

TEST(SaveAs, RecordsHeldInMemoryAreWrittenInLargeWrites) {
    TestProgram t;
    Program& p = t.program;
    // The buffer has room for more than the 1000 records, so none reaches a file before the save.
    p.settings.BuffSize = "2000";
    p.store.startEmptyDatabase();
    for (int k = 1; k <= 1000; ++k) Store(p, "Record " + std::to_string(k));
    t.platform.answerFileDialog(t.file("BIG.VLM"));
    // Counted for the whole process, so the snapshot is taken after the records have been stored
    // and the difference before the file is read back.
    const IoCounts before = ProcessIo();
    int16_t cancelled = 0;
    SaveDatabaseAs(p, cancelled);
    const IoCounts used = ProcessIo() - before;
    ASSERT_EQ(cancelled, 0);
    const std::string bytes = ReadWholeFile(t.file("BIG.VLM"));
    ASSERT_EQ(bytes.size(), 1000u * kRecordLength);
    EXPECT_EQ(DecodeDatabaseRecord(bytes.substr(999u * kRecordLength)).Title.value(),
              "Record 1000");
    // The content has been checked by now, so a system without these counts skips only the limit
    // on writes. 4930000 bytes in at most 19 calls means about 259000 bytes a call on average,
    // where one call a record would take 1000.
    if (!used.known) GTEST_SKIP() << "no /proc/self/io";
    EXPECT_LT(used.writeCalls, 20);
}

// A record a full disk kept in the buffer lies past the partial last record:
// the copy fills the gap with what a blank record holds, never with zeros.
TEST(SaveAs, AGapBeforeAKeptRecordIsFilledWithTheBlankRecord) {
    TestProgram t;
    Program& p = t.program;
    p.settings.OverWrite = "False";
    const std::string path = t.file("HALF.VLM");
    // 4930 + 2465 = 7395 bytes are one and a half records. A half rounds to the even number, so
    // the store counts 2 and the next record is the third, starting at byte 9860.
    WriteWholeFile(path, DatabaseBytes(2).substr(0, kRecordLength + 2465));
    t.platform.answerFileDialog(path);
    FileOpenCommand(p);
    ASSERT_EQ(p.store.RecordCount(), 2);
    {
        // The limit equals the present length, so the third record cannot be written and stays in
        // the buffer.
        FileSizeLimit limit(rlim_t(kRecordLength + 2465));
        t.platform.answerBox(MsgResult::OK);
        Store(p, "kept");
    }
    ASSERT_EQ(p.store.BufferedRecordCount(), 1);
    t.platform.answerFileDialog(t.file("COPY.VLM"));
    int16_t cancelled = 0;
    SaveDatabaseAs(p, cancelled);
    ASSERT_EQ(cancelled, 0);
    const std::string bytes = ReadWholeFile(t.file("COPY.VLM"));
    ASSERT_EQ(bytes.size(), 3u * kRecordLength);
    // Bytes 7395 to 9859 were never in the file. They must match the second half of an encoded
    // blank record; seeking past them before writing would leave zeros there.
    EXPECT_EQ(bytes.substr(kRecordLength + 2465, kRecordLength - 2465),
              EncodeDatabaseRecord(DatabaseRecord{}).substr(2465));
    EXPECT_EQ(DecodeDatabaseRecord(bytes.substr(2u * kRecordLength)).Title.value(), "kept");
}

// Only a regular file is a database: a device is refused by Open (so at the
// start too) and by Save As, and nothing is read from it or written to it.
TEST(OpenCommand, ADeviceIsNoDatabase) {
    TestProgram t;
    Program& p = t.program;
    // A device node of the test's own, so that no failure can touch /dev.
    const std::string device = t.file("NULL.VLM");
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "no device nodes can be made here";
    t.platform.answerFileDialog(device);
    t.platform.answerBox(MsgResult::OK);
    FileOpenCommand(p);
    ASSERT_EQ(t.platform.boxes.size(), 1u);
    EXPECT_EQ(t.platform.boxes[0].text,
              device + " cannot be opened as a database: it is not a regular file.");
    EXPECT_EQ(p.store.storageMode(), StorageMode::InMemory);
    EXPECT_EQ(p.store.DatabasePath(), "");
    EXPECT_EQ(p.shell->caption(), "Vellumo: Untitled");

    Store(p, "x");
    t.platform.answerFileDialog(device);
    t.platform.answerBox(MsgResult::OK);
    int16_t cancelled = 0;
    SaveDatabaseAs(p, cancelled);
    EXPECT_EQ(cancelled, kTrue);
    ASSERT_EQ(t.platform.boxes.size(), 2u);
    EXPECT_EQ(t.platform.boxes[1].text,
              device + " cannot be saved as a database: it is not a regular file.");
    EXPECT_EQ(p.store.storageMode(), StorageMode::TempFile);
    EXPECT_EQ(p.shell->mainTextContents(), "");
    struct stat st {};
    ASSERT_EQ(::stat(device.c_str(), &st), 0);
    // Saving by renaming a work file onto the name would have put a regular file in the device's
    // place.
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST(OpenCommand, AFileOfMoreThan32767RecordsIsRefusedAndLeftUntouched) {
    // The count is the length divided by 4930, rounded with halves to even. 2464 bytes beyond the
    // limit are just under a half and round down to 32767; 2465 are exactly a half, and of 32767
    // and 32768 the even one is 32768, one too many.
    const struct {
        int64_t length;
        bool opens;
    } cases[] = {
        {int64_t(kMaxRecords) * kRecordLength, true},
        {int64_t(kMaxRecords) * kRecordLength + 2464, true},  // rounds down to 32767
        {int64_t(kMaxRecords) * kRecordLength + 2465, false},
        {int64_t(100000) * kRecordLength, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        TestProgram t;
        Program& p = t.program;
        const std::string path = t.file("HUGE.VLM");
        WriteWholeFile(path, EncodeDatabaseRecord(Numbered(1)));
        // Extends the file to the wanted length without writing it: the added part reads as zeros.
        // The first record stays real, so the version word is the current one and no version
        // question comes.
        ASSERT_EQ(::truncate(path.c_str(), off_t(c.length)), 0);
        // Taken after truncate, which changes the modification time itself. The nanoseconds are
        // compared too, as a write within the same second would otherwise go unseen.
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        if (!c.opens) t.platform.answerBox(MsgResult::OK);
        EXPECT_EQ(OpenDatabasePath(p, path, false), c.opens);
        if (c.opens) {
            EXPECT_EQ(p.store.RecordCount(), kMaxRecords);
            continue;
        }
        ASSERT_EQ(t.platform.boxes.size(), 1u);
        EXPECT_EQ(t.platform.boxes[0].text,
                  path + " cannot be opened as a database: it holds " +
                      std::to_string(RecordCountForLength(c.length)) +
                      " records, more than the 32767 a database can hold.");
        EXPECT_EQ(p.store.storageMode(), StorageMode::InMemory);
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    }
}

}  // namespace
}  // namespace vellumo
