/*
 * Checks compacting, recovering and counting of a record database by comparing stored bytes with
 * bytes built independently from tagged records. A tag decides a record's contents, while its
 * number says where it lies, so a record that moved can still be told from its neighbours. Tests
 * build a database from a list of deletion flags, run one command or a short sequence, then look
 * at the stored bytes, the store's counters, the log text and the message boxes. Parameterized
 * suites repeat the same checks for the storage modes and for several kinds of failure. Answers to
 * expected boxes are queued before the step that raises them.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "database/DatabaseCommands.h"
#include "database/Maintenance.h"
#include "platform/FileSystem.h"
#include "store/Flags.h"
#include "store/RecordStore.h"
#include "support/Files.h"
#include "support/TestProgram.h"

namespace vellumo {
namespace {

namespace fs = std::filesystem;

// Record `tag` at position `tag`, with every part of the layout filled so
// that a byte lost or moved shows.
DatabaseRecord Rec(int tag, int16_t deleted = 0) {
    DatabaseRecord r;
    r.Version = kRecordVersion;
    // The small fields vary with the tag on different cycles, so neighbours differ in more than
    // their text. Tag 6 gives CiteType 1, AddToBib false, Export true, an abstract of 2500 letters
    // "g" and Reserved 106.
    r.CiteType = int16_t(1 + tag % 3);
    r.RecNum = tag;
    r.Author1 = "Author " + std::to_string(tag);
    r.Title = "Title " + std::to_string(tag);
    r.AddToBib = tag % 2 ? kTrue : kFalse;
    r.Export = tag % 3 ? kFalse : kTrue;
    r.Deleted = deleted;
    r.Abstract = std::string(2500, char('a' + tag % 26));
    r.Reserved = int16_t(100 + tag);
    return r;
}

// Takes the record by value, so the caller's copy keeps its number. Only RecNum changes; title,
// author and the rest still show the tag the record was made from.
DatabaseRecord Numbered(DatabaseRecord r, int32_t n) {
    r.RecNum = n;
    return r;
}

// Bytes of the records tagged in `tags`, renumbered 1, 2, ... in that order.
std::string CompactedBytes(const std::vector<int>& tags) {
    std::string bytes;
    // For {1, 3, 5} the record tagged 5 is encoded with number 3 but still has the title "Title
    // 5". The Deleted field is 0 throughout, because Rec is called without a flag.
    for (size_t k = 0; k < tags.size(); ++k)
        bytes += EncodeDatabaseRecord(Numbered(Rec(tags[k]), int32_t(k + 1)));
    return bytes;
}

// Records 1..flags.size(), record k with Deleted flags[k - 1].
std::string FileBytes(const std::vector<int16_t>& flags) {
    std::string bytes;
    // Tag and record number are the same here, as in a database that was never compacted. Flags
    // are written as given, so values other than 0 and kTrue can be put in a file too.
    for (size_t k = 0; k < flags.size(); ++k)
        bytes += EncodeDatabaseRecord(Rec(int(k + 1), flags[k]));
    return bytes;
}

// The database as it lies in the store: the file, or the buffer encoded.
std::string StoredBytes(Program& p) {
    const RecordStore& s = p.store;
    // For a file-backed store the bytes are read back from disk by path, not through the store, so
    // a change that had not reached the file would show as a difference.
    if (s.IsFileBacked()) return ReadWholeFile(p.files.pathOf(s.DatabaseFileNumber()));
    std::string bytes;
    // The buffer counts from 0 and records from 1: element k holds record k + 1.
    for (int32_t k = 0; k < s.RecordCount(); ++k)
        bytes += EncodeDatabaseRecord(s.RecordBuffer()[size_t(k)]);
    return bytes;
}

// Writes the file first and then opens it as the database. An ASSERT that fails in here leaves
// only this helper, not the test that called it; the same holds for MakeDatabase.
void OpenNamed(TestProgram& t, const std::string& path, const std::vector<int16_t>& flags) {
    WriteWholeFile(path, FileBytes(flags));
    ASSERT_TRUE(OpenDatabasePath(t.program, path, false));
}

// A database of flags.size() records in the given mode: the untitled one in
// memory (a buffer big enough) or in the temp file (BuffSize 1), or a named file.
void MakeDatabase(TestProgram& t, StorageMode mode, const std::vector<int16_t>& flags) {
    Program& p = t.program;
    if (mode == StorageMode::NamedFile) return OpenNamed(t, t.file("REFS.VLM"), flags);
    // BuffSize is set before the empty database is started and the first record added. With "20"
    // the largest list used here, ten records, stays in memory; with "1" the records go to the
    // temp file.
    p.settings.BuffSize = mode == StorageMode::InMemory ? "20" : "1";
    p.store.startEmptyDatabase();
    // All records are appended while none is marked deleted, because a deleted record's slot can
    // be reused for a new one. Marks are set in a second pass, so record k + 1 surely stays at its
    // own position.
    for (size_t k = 0; k < flags.size(); ++k) {
        p.store.CurrentRecord = Rec(int(k + 1));
        ASSERT_TRUE(p.store.AppendCurrentRecord());
    }
    for (size_t k = 0; k < flags.size(); ++k) {
        if (flags[k] == 0) continue;
        // The whole record is read back before its flag is changed, since WriteCurrentRecord
        // stores all of CurrentRecord and not just the flag.
        p.store.ReadRecord(int32_t(k + 1));
        p.store.CurrentRecord.Deleted = flags[k];
        ASSERT_TRUE(p.store.WriteCurrentRecord());
    }
    // Guards the setup: if the store ended up in another mode or with other bytes, the test's
    // later results would say nothing about the mode it is named after.
    ASSERT_EQ(p.store.storageMode(), mode);
    ASSERT_EQ(StoredBytes(p), FileBytes(flags));
}

std::string Log(TestProgram& t) { return t.program.shell->mainTextContents(); }

// The text becomes the suffix of a test name, where GoogleTest accepts letters, digits and
// underscores, so a new mode needs its own case here rather than the "?" fallback.
const char* ModeName(StorageMode mode) {
    switch (mode) {
        case StorageMode::InMemory: return "InMemory";
        case StorageMode::TempFile: return "TempFile";
        case StorageMode::NamedFile: return "NamedFile";
    }
    return "?";
}

// Carries just the storage mode; tests fetch it with GetParam() and pass it to MakeDatabase.
class EveryMode : public ::testing::TestWithParam<StorageMode> {};
INSTANTIATE_TEST_SUITE_P(Modes, EveryMode,
                         ::testing::Values(StorageMode::InMemory, StorageMode::TempFile,
                                           StorageMode::NamedFile),
                         [](const auto& test) { return std::string(ModeName(test.param)); });

TEST_P(EveryMode, CompactRemovesDeletedRecordsAndRenumbersTheRestInOrder) {
    TestProgram t;
    Program& p = t.program;
    MakeDatabase(t, GetParam(), {0, kTrue, 0, kTrue, 0});
    // Kept to show that compacting leaves the modified mark as it found it, whatever building the
    // database did to it.
    const int16_t modified = p.store.DatabaseModified();

    ASSERT_TRUE(CompactDatabase(p));

    EXPECT_EQ(StoredBytes(p), CompactedBytes({1, 3, 5}));
    EXPECT_EQ(p.store.RecordCount(), 3);
    // With nothing left to reuse, the next record goes right after the last: three records, so
    // number 4.
    EXPECT_EQ(p.store.NextRecordNumber(), 4);
    EXPECT_EQ(p.store.storageMode(), GetParam());
    EXPECT_EQ(p.store.DatabaseModified(), modified);
    EXPECT_EQ(t.platform.pumpCount, 2);  // once per skipped record
    EXPECT_TRUE(t.platform.boxes.empty());
    EXPECT_EQ(Log(t), "");
    EXPECT_FALSE(PathExists(t.file(kCompactFileName)));

    // The store works on the compacted database: reads, new records and
    // deletions all land in it.
    p.store.ReadRecord(3);
    // Tags 1, 3 and 5 now have numbers 1, 2 and 3, so reading record 3 must give the contents of
    // tag 5.
    EXPECT_EQ(p.store.CurrentRecord.Title.value(), "Title 5");
    p.store.CurrentRecord = Rec(9);
    ASSERT_TRUE(p.store.AppendCurrentRecord());
    EXPECT_EQ(p.store.RecordCount(), 4);
    EXPECT_EQ(StoredBytes(p), CompactedBytes({1, 3, 5, 9}));
    p.store.ReadRecord(2);
    p.store.CurrentRecord.Deleted = kTrue;
    ASSERT_TRUE(p.store.WriteCurrentRecord());
    // Record 2 has just been marked deleted, so the slot chosen is 2, ahead of the end of the
    // database at 5.
    p.store.ChooseNextRecordSlot();
    EXPECT_EQ(p.store.NextRecordNumber(), 2);
}

TEST(Compact, TempFileIsCompactedInPlaceAndStaysTheDatabaseFile) {
    TestProgram t;
    Program& p = t.program;
    MakeDatabase(t, StorageMode::TempFile, {kTrue, 0, 0});
    ASSERT_TRUE(CompactDatabase(p));
    // The database is still the untitled one after compacting: the temp file is in use, no named
    // file counts as open, and the store's file number still leads to the temp file's path.
    EXPECT_EQ(p.store.TempFileInUse(), kTrue);
    EXPECT_EQ(p.store.DatabaseFileOpen(), 0);
    EXPECT_EQ(p.files.pathOf(p.store.DatabaseFileNumber()), t.file(kTempFileName));
    EXPECT_EQ(ReadWholeFile(t.file(kTempFileName)), CompactedBytes({2, 3}));
    EXPECT_EQ(p.store.NextRecordNumber(), 3);
}

TEST(Compact, InMemoryKeepsEveryRecordWhateverTheBufferSize) {
    // The temp file cannot be made, so five records sit in a buffer of one.
    TestProgram t;
    Program& p = t.program;
    // Set before the first append, which is when the store would need the temp file. The two
    // answers queued below are for the boxes raised when that fails.
    p.paths.WorkingDirectory = t.file("gone");
    t.platform.answerBox(MsgResult::OK);  // "That path doesn't exist."
    t.platform.answerBox(MsgResult::OK);  // the system's description
    for (int k = 1; k <= 5; ++k) {
        p.store.CurrentRecord = Rec(k);
        ASSERT_TRUE(p.store.AppendCurrentRecord());
    }
    p.store.ReadRecord(1);
    p.store.CurrentRecord.Deleted = kTrue;
    ASSERT_TRUE(p.store.WriteCurrentRecord());
    ASSERT_EQ(p.store.storageMode(), StorageMode::InMemory);
    // Five records with a nominal buffer size of 1 is the point of the test: Compact must go by
    // the records actually held. Trusting the size would keep one record at most.
    ASSERT_EQ(p.store.BuffSize(), 1);

    ASSERT_TRUE(CompactDatabase(p));
    EXPECT_EQ(StoredBytes(p), CompactedBytes({2, 3, 4, 5}));
    EXPECT_EQ(p.store.BufferedRecordCount(), 4);
    EXPECT_EQ(p.store.NextRecordNumber(), 5);
    // The two boxes are those from the failed temp file, so compacting in memory added none.
    EXPECT_EQ(t.platform.boxes.size(), 2u);
}

TEST(Compact, NoDeletedRecordsLeavesTheFileBytesUnchanged) {
    TestProgram t;
    Program& p = t.program;
    // A leftover work file longer than the result must not add to it.
    WriteWholeFile(t.file(kCompactFileName), std::string(10 * kRecordLength, 'x'));
    const std::string path = t.file("REFS.VLM");
    OpenNamed(t, path, {0, 0, 0, 0});
    const std::string before = ReadWholeFile(path);

    ASSERT_TRUE(CompactDatabase(p));
    // The leftover was ten record lengths long and the result is four, so writing over it without
    // emptying it first would leave six lengths of "x" at the end.
    EXPECT_EQ(ReadWholeFile(path), before);
    EXPECT_EQ(p.store.RecordCount(), 4);
    EXPECT_EQ(p.store.NextRecordNumber(), 5);
    EXPECT_FALSE(PathExists(t.file(kCompactFileName)));
}

TEST(Compact, EveryRecordDeletedLeavesAnEmptyDatabase) {
    TestProgram t;
    Program& p = t.program;
    OpenNamed(t, t.file("REFS.VLM"), {kTrue, kTrue});
    ASSERT_TRUE(CompactDatabase(p));
    // The file is still there but has no bytes, and numbering starts again at 1.
    EXPECT_EQ(PathFileLength(t.file("REFS.VLM")), 0);
    EXPECT_EQ(p.store.RecordCount(), 0);
    EXPECT_EQ(p.store.NextRecordNumber(), 1);
}

// Failures: the database stays as it was, open and readable, and boxes say why.
struct CompactFailure {
    const char* name;
    const char* databaseName;                          // in the test folder
    std::function<void(TestProgram&)> breakSomething;  // after the database is open
    std::vector<RecordedBox> boxes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. It makes a failing case print its name instead of its raw bytes.
void PrintTo(const CompactFailure& c, std::ostream* os) { *os << c.name; }

// The last box in both cases where the work file cannot be opened, after the boxes that give the
// reason.
const RecordedBox kFileOpenError{"Error opening temporary file.  Exiting", "File Open Error",
                                 MsgButtons::OK, MsgIcon::Exclamation};

class CompactFails : public ::testing::TestWithParam<CompactFailure> {};

TEST_P(CompactFails, DatabaseStaysAsItWas) {
    const CompactFailure& c = GetParam();
    TestProgram t;
    Program& p = t.program;
    // Made for each case, though only the one whose database lies in "sub" needs it.
    fs::create_directory(t.file("sub"));
    const std::string path = t.file(c.databaseName);
    OpenNamed(t, path, {0, kTrue, 0, kTrue, 0});
    const int32_t next = p.store.NextRecordNumber();
    // Comes after the database is open and its next number noted, so the failure hits Compact and
    // not the opening.
    c.breakSomething(t);
    for (size_t k = 0; k < c.boxes.size(); ++k) t.platform.answerBox(MsgResult::OK);

    EXPECT_FALSE(CompactDatabase(p));

    EXPECT_EQ(t.platform.boxes, c.boxes);
    EXPECT_EQ(p.store.RecordCount(), 5);
    EXPECT_EQ(p.store.NextRecordNumber(), next);
    EXPECT_EQ(p.store.storageMode(), StorageMode::NamedFile);
    // When the folder was removed the path no longer exists and there is nothing to compare. The
    // reads below still work then, because an open file outlives its name on POSIX systems.
    if (PathExists(path)) {
        EXPECT_EQ(ReadWholeFile(path), FileBytes({0, kTrue, 0, kTrue, 0}));
    }
    for (int n = 1; n <= 5; ++n) {
        ASSERT_TRUE(p.store.ReadRecord(n));
        // Odd records were live and even ones deleted, matching the flags the file was written
        // with; the number n is printed if one differs.
        EXPECT_EQ(p.store.CurrentRecord, Rec(n, n % 2 ? 0 : kTrue)) << n;
    }
    // No work file is left behind, unless the name was taken before.
    if (path != t.file(kCompactFileName) && !IsDirectory(t.file(kCompactFileName))) {
        EXPECT_FALSE(PathExists(t.file(kCompactFileName)));
    }
}

// The first two cases stop Compact before it has a work file; the third lets the copy finish and
// fails when it should take the database's place.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompactFails,
    ::testing::Values(
        CompactFailure{"WorkFileIsAFolder",
                       "REFS.VLM",
                       [](TestProgram& tp) { fs::create_directory(tp.file(kCompactFileName)); },
                       {{"Path/File access error", "File Error"}, kFileOpenError}},
        CompactFailure{
            "WorkingDirectoryMissing",
            "REFS.VLM",
            [](TestProgram& tp) { tp.program.paths.WorkingDirectory = tp.file("gone"); },
            {{"That path doesn't exist.", "Disk Error", MsgButtons::OK, MsgIcon::Exclamation},
             {"Path not found", "File Error"},
             kFileOpenError}},
        // The copy is complete but has nowhere to go.
        CompactFailure{"DatabaseFolderGone",
                       "sub/REFS.VLM",
                       [](TestProgram& tp) { fs::remove_all(tp.file("sub")); },
                       {{"The database could not be compacted: That path doesn't exist.\r\n"
                         "It is still as it was.",
                         kDefaultBoxTitle, MsgButtons::OK, MsgIcon::Exclamation}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Compact, ADatabaseNamedAsTheWorkFileIsCompactedThroughAnother) {
    // The name is held (by this program): it is never emptied, a free one is used.
    TestProgram t;
    Program& p = t.program;
    OpenNamed(t, t.file(kCompactFileName), {0, kTrue, 0});
    ASSERT_TRUE(CompactDatabase(p));
    EXPECT_EQ(ReadWholeFile(t.file(kCompactFileName)), CompactedBytes({1, 3}));
    // The database is the only entry left in the folder, so the substitute work file is gone as
    // well.
    EXPECT_EQ(FolderEntries(t.dir.path()), std::set<std::string>{kCompactFileName});
    p.store.ReadRecord(2);
    EXPECT_EQ(p.store.CurrentRecord.Title.value(), "Title 3");
}

TEST(Compact, WorksWhenTheWorkingDirectoryIsOnAnotherFileSystem) {
    struct stat shm, tmp;
    TestProgram t;
    // Needs two different devices, because a rename cannot cross file systems and the result has
    // to reach the database's folder another way. Where /dev/shm is absent or on the same device,
    // the test is skipped.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(t.dir.path().c_str(), &tmp) != 0 ||
        shm.st_dev == tmp.st_dev)
        GTEST_SKIP() << "no second file system to work in";
    // A writable array, not a string literal: mkdtemp replaces the six X characters in place with
    // the name it made.
    char pattern[] = "/dev/shm/vellumo-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string work = pattern;
    Program& p = t.program;
    p.paths.WorkingDirectory = work;
    OpenNamed(t, t.file("REFS.VLM"), {kTrue, 0, kTrue});

    // Results are only noted here, and the folder is removed before the first ASSERT on them. A
    // failing ASSERT returns at once and would leave the folder behind in /dev/shm.
    const bool compacted = CompactDatabase(p);
    const bool workLeft = fs::exists(work + "/" + kCompactFileName);
    fs::remove_all(work);
    ASSERT_TRUE(compacted);
    EXPECT_EQ(ReadWholeFile(t.file("REFS.VLM")), CompactedBytes({2}));
    EXPECT_FALSE(workLeft);
    p.store.ReadRecord(1);
    EXPECT_EQ(p.store.CurrentRecord.Title.value(), "Title 2");
}

TEST(Compact, ReplacesTheFileALinkNamesAndKeepsItsPermissions) {
    TestProgram t;
    Program& p = t.program;
    const std::string real = t.file("real.vlm"), link = t.file("link.vlm");
    WriteWholeFile(real, FileBytes({0, kTrue}));
    ::chmod(real.c_str(), 0600);
    fs::create_symlink(real, link);
    ASSERT_TRUE(OpenDatabasePath(p, link, false));

    ASSERT_TRUE(CompactDatabase(p));
    // Replacing the path as given would turn the link into an ordinary file and leave real.vlm
    // uncompacted. The link must survive and the file it points to must change.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadWholeFile(real), CompactedBytes({1}));
    struct stat st;
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    // The mask drops the file type bits. A new file usually gets wider permissions than 0600, so a
    // replacement that did not copy them would show.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Compact, CommandShowsItsCaptionWhileItRunsAndPutsEverythingBack) {
    TestProgram t;
    Program& p = t.program;
    p.shell->setCaption("Vellumo: Untitled");
    // The deleted record is needed: Compact pumps once per skipped record, and the hook below sees
    // the running state only from a pump.
    MakeDatabase(t, StorageMode::TempFile, {0, kTrue});
    std::string captionWhileRunning;
    // Both start at the opposite of what is expected, so the checks fail if the hook never runs.
    bool menusWhileRunning = true, busyWhileRunning = false;
    t.platform.onPump = [&] {
        captionWhileRunning = p.shell->caption();
        menusWhileRunning = p.shell->menusEnabled();
        busyWhileRunning = t.platform.busy;
    };

    CompactDatabaseCommand(p);
    EXPECT_EQ(captionWhileRunning, "Compacting Database...");
    EXPECT_FALSE(menusWhileRunning);
    EXPECT_TRUE(busyWhileRunning);
    EXPECT_EQ(p.shell->caption(), "Vellumo: Untitled");
    EXPECT_TRUE(p.shell->menusEnabled());
    EXPECT_FALSE(t.platform.busy);
    EXPECT_EQ(p.store.RecordCount(), 1);
}

TEST_P(EveryMode, RecoverWithNothingDeletedChangesNothing) {
    TestProgram t;
    Program& p = t.program;
    MakeDatabase(t, GetParam(), {0, 0, 0});
    // Clears the modified mark left by building the database, so a 0 afterwards means that Recover
    // did not set it.
    p.store.markSaved();
    RecoverRecords(p);
    EXPECT_EQ(Log(t), "");
    EXPECT_EQ(p.store.DatabaseModified(), 0);
    EXPECT_EQ(StoredBytes(p), FileBytes({0, 0, 0}));
    EXPECT_EQ(p.store.storageMode(), GetParam());
}

TEST_P(EveryMode, RecoverClearsEveryDeletionMarkAndSaysHowMany) {
    const struct {
        std::vector<int16_t> flags;
        const char* log;
    } cases[] = {
        {{0, kTrue, 0, kTrue, 0}, "2 records recovered.\r\n"},
        {{0, 0, kTrue}, "1 records recovered.\r\n"},
    };
    for (const auto& c : cases) {
        TestProgram t;
        Program& p = t.program;
        MakeDatabase(t, GetParam(), c.flags);
        // Points the next slot at a deleted record, as the check below confirms. For five records
        // it is then at most 5, and Recover must move it to 6, or the next append would overwrite
        // a record just recovered.
        p.store.ChooseNextRecordSlot();
        ASSERT_LE(p.store.NextRecordNumber(), int32_t(c.flags.size()));
        p.store.markSaved();
        RecoverRecords(p);
        EXPECT_EQ(Log(t), c.log);
        EXPECT_EQ(p.store.DatabaseModified(), kTrue);
        EXPECT_EQ(StoredBytes(p), FileBytes(std::vector<int16_t>(c.flags.size(), 0)));
        EXPECT_EQ(p.store.RecordCount(), int32_t(c.flags.size()));
        // No deleted record is left to reuse.
        EXPECT_EQ(p.store.NextRecordNumber(), int32_t(c.flags.size()) + 1);
        EXPECT_EQ(p.store.storageMode(), GetParam());
    }
}

// The first record that cannot be written back ends Recover: its box, then
// the log line with the records that were recovered. Here the last record is
// held in part, and the disk will not let the file grow to hold it whole.
TEST(Recover, AWriteThatFailsEndsItWithOneBoxAndTheCountOnDisk) {
    TestProgram t;
    Program& p = t.program;
    const std::string path = t.file("REFS.VLM");
    const int64_t length = 2 * kRecordLength + 3000;
    OpenNamed(t, path, {kTrue, 0, kTrue});
    // Cuts the file while the store has it open, leaving 3000 bytes of record 3. The store still
    // counts three records, so Recover goes on to that one.
    ASSERT_EQ(::truncate(path.c_str(), off_t(length)), 0);
    t.platform.answerBox(MsgResult::OK);
    {
        // The limit equals the current length, so record 1 can be rewritten in place while writing
        // record 3 whole would pass the end. The inner block confines the limit to Recover.
        FileSizeLimit limit{rlim_t(length)};
        RecoverRecords(p);
    }
    EXPECT_EQ(t.platform.boxes,
              (std::vector<RecordedBox>{{"Record 3 could not be written: File too large", "Vellumo",
                                         MsgButtons::OK, MsgIcon::Exclamation}}));
    EXPECT_EQ(Log(t), "1 records recovered.\r\n");
    // Record 1 is on disk without its mark, and it is the one record in the count. Record 2 was
    // never deleted, and record 3 failed.
    EXPECT_EQ(ReadWholeFile(path).substr(0, kRecordLength), EncodeDatabaseRecord(Rec(1)));
    EXPECT_EQ(PathFileLength(path), length);
}

TEST_P(EveryMode, CountCountsRecordsNotMarkedDeleted) {
    TestProgram t;
    Program& p = t.program;
    MakeDatabase(t, GetParam(), {0, kTrue, 0, 0, kTrue, 0, 0, kTrue, 0, 0});
    const int16_t modified = p.store.DatabaseModified();
    CountRecords(p);
    // Ten records, of which 2, 5 and 8 are marked, leave 7.
    EXPECT_EQ(Log(t), "Number of records =  7\r\n");
    EXPECT_EQ(p.store.DatabaseModified(), modified);
    EXPECT_EQ(p.store.RecordCount(), 10);
    EXPECT_EQ(p.store.storageMode(), GetParam());  // nothing flushed
}

// A flag that is neither 0 nor -1 (a damaged or foreign file) marks a live
// record in every command: counted, kept by Compact, left alone by Recover.
TEST_P(EveryMode, OnlyTheTrueFlagMarksARecordDeleted) {
    TestProgram t;
    Program& p = t.program;
    MakeDatabase(t, GetParam(), {0, 1, kTrue, 5});
    CountRecords(p);
    EXPECT_EQ(Log(t), "Number of records =  3\r\n");
    RecoverRecords(p);
    // The log adds up over commands, so the count line is still there. Only record 3 held kTrue,
    // hence one record recovered, while the flags 1 and 5 stay as they are.
    EXPECT_EQ(Log(t), "Number of records =  3\r\n1 records recovered.\r\n");
    EXPECT_EQ(StoredBytes(p), FileBytes({0, 1, 0, 5}));

    p.store.ReadRecord(3);
    // Recover has just cleared this mark, so it is set again to give Compact a record to drop.
    p.store.CurrentRecord.Deleted = kTrue;
    ASSERT_TRUE(p.store.WriteCurrentRecord());
    ASSERT_TRUE(CompactDatabase(p));
    // Built by hand because CompactedBytes writes flag 0. Records 1, 2 and 4 become 1, 2 and 3 and
    // keep their flags 0, 1 and 5.
    std::string kept = EncodeDatabaseRecord(Numbered(Rec(1), 1)) +
                       EncodeDatabaseRecord(Numbered(Rec(2, 1), 2)) +
                       EncodeDatabaseRecord(Numbered(Rec(4, 5), 3));
    EXPECT_EQ(StoredBytes(p), kept);

    // A program in which no database was built still logs a count, of 0.
    TestProgram empty;
    CountRecords(empty.program);
    EXPECT_EQ(Log(empty), "Number of records =  0\r\n");
}

// Two copies of the program compacting at once in one working directory:
// each compacts through a work file of its own into its own database.
TEST(Compact, TwoAtOnceInOneFolderEachKeepTheirOwnRecords) {
    TestProgram a;
    ScriptedPlatform platformB;
    SettingsStore settingsB;
    // Built by hand rather than as a second TestProgram, so that it shares a's folder while having
    // its own platform and settings. Those are declared first and so outlive it.
    Program b(platformB, settingsB, ProgramPaths{a.dir.path(), "vellumo", a.dir.path()});
    OpenNamed(a, a.file("A.VLM"), {0, kTrue, 0});
    std::string bBytes;
    // Tags 11 to 13 become records 1 to 3, with the first deleted. They differ from A's tags 1 to
    // 3, so a record that strayed into the other database would show.
    for (int tag : {11, 12, 13})
        bBytes += EncodeDatabaseRecord(Numbered(Rec(tag, tag == 11 ? kTrue : 0), tag - 10));
    WriteWholeFile(a.file("B.VLM"), bBytes);
    ASSERT_TRUE(OpenDatabasePath(b, a.file("B.VLM"), false));

    // B's Compact runs while A's is half done (A pumps at its deleted record).
    bool bCompacted = false;
    a.platform.onPump = [&] {
        // The guard keeps B from being compacted again if A pumps more than once. B has a platform
        // of its own, so its pumps do not come back into this hook.
        if (!bCompacted) bCompacted = CompactDatabase(b);
    };
    ASSERT_TRUE(CompactDatabase(a.program));
    ASSERT_TRUE(bCompacted);
    EXPECT_EQ(ReadWholeFile(a.file("A.VLM")), CompactedBytes({1, 3}));
    EXPECT_EQ(ReadWholeFile(a.file("B.VLM")), EncodeDatabaseRecord(Numbered(Rec(12), 1)) +
                                                  EncodeDatabaseRecord(Numbered(Rec(13), 2)));
    EXPECT_TRUE(a.platform.boxes.empty());
    EXPECT_TRUE(platformB.boxes.empty());
    // Looks for the shared part of the name, not one exact file, because the two programs cannot
    // both have used the same work file.
    for (const std::string& name : FolderEntries(a.dir.path()))
        EXPECT_EQ(name.find("COMPACT"), std::string::npos) << name;
    b.files.closeAll();
}

}  // namespace
}  // namespace vellumo
