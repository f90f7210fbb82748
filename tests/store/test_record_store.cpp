/*
 * Exercises the record store from its byte layout up to its files: how a record is encoded, how
 * records move from the buffer into a temp file or a named file, how deleted records are reused,
 * and what remains after a write fails. The tests work through CurrentRecord: they fill it,
 * AppendCurrentRecord stores it under the next record number, and ReadRecord brings a position
 * back. Choosing a slot scans records through CurrentRecord as well, so it has to be filled after
 * the choice and before the store. Message boxes are answered in advance, and a FileSizeLimit
 * makes growing writes fail until its scope ends.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/FileSystem.h"
#include "store/FileAccess.h"
#include "store/Flags.h"
#include "store/RecordStore.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "support/IoCounts.h"
#include "support/TestProgram.h"

namespace vellumo {
namespace {

// The tag is part of two texts, so a read that returns the wrong record shows in its title. RecNum
// keeps its default; the store fills it in on append, which is why the expected copies set it by
// hand.
DatabaseRecord SampleRecord(int tag, int16_t kind = JournalArticle) {
    DatabaseRecord r;
    r.Version = kRecordVersion;
    r.CiteType = kind;
    r.Author1 = "Author " + std::to_string(tag);
    r.Title = "Title " + std::to_string(tag);
    return r;
}

// Stores records tagged 1..count through the record store.
void StoreRecords(Program& p, int count, int firstTag = 1) {
    // CurrentRecord is filled anew for each store because an append can leave a scanned record in
    // it. A failing ASSERT in a helper ends the helper alone, so the test that called it runs on.
    for (int i = 0; i < count; ++i) {
        p.store.CurrentRecord = SampleRecord(firstTag + i);
        ASSERT_TRUE(p.store.AppendCurrentRecord());
    }
}

void MarkDeleted(Program& p, int32_t n) {
    // Reading first sets RecNum to n and brings in the other fields, so the write goes back to the
    // same position with just the flag changed. CurrentRecord holds the deleted record afterwards
    // and must be replaced before a store.
    p.store.ReadRecord(n);
    p.store.CurrentRecord.Deleted = kTrue;
    ASSERT_TRUE(p.store.WriteCurrentRecord());
}

TEST(DatabaseRecordLayout, EncodesEveryFieldAtItsOffset) {
    DatabaseRecord r;
    r.Version = 6;
    r.CiteType = ArticleInBook;
    r.RecNum = 0x01020304;
    r.Author1 = "A1";
    r.Author2 = "A2";
    r.Year = "1999";
    r.Month = "May";
    r.Title = "T";
    r.JTitle = "J";
    r.BTitle = "B";
    r.Vol = "12";
    r.Number = "3";
    r.StartP = "10";
    r.EndP = "20";
    r.Publish = "P";
    r.City = "C";
    r.Eds = "E";
    r.Location = "L";
    r.Language = "La";
    r.Owner = "O";
    r.AddToBib = -1;
    r.Export = 0;
    r.Deleted = -1;
    r.KeyWords = "K";
    r.Comments = "Co";
    r.Abstract = std::string(2600, 'x');  // cut to its width
    r.Reserved = 0x1234;

    // The expected image starts as blanks, the padding of the text fields, and put lays the
    // contents over it. A field encoded one byte off therefore breaks the comparison.
    std::string expected(kRecordLength, ' ');
    auto put = [&](size_t offset, const std::string& text) {
        expected.replace(offset, text.size(), text);
    };
    // Integers are stored low byte first: 0x01020304 becomes 04 03 02 01, after the two 16-bit
    // values 6 and 3. The length 8 is given because the zero bytes would otherwise end the
    // literal.
    put(0, std::string("\x06\x00\x03\x00\x04\x03\x02\x01", 8));
    put(8, "A1");
    put(158, "A2");
    put(308, "1999");
    put(323, "May");
    put(333, "T");
    put(588, "J");
    put(688, "B");
    put(808, "12");
    put(814, "3");
    put(820, "10");
    put(826, "20");
    put(832, "P");
    put(932, "C");
    put(972, "E");
    put(1052, "L");
    put(1132, "La");
    put(1147, "O");
    // Three 16-bit flags stand side by side, with -1 stored as FF FF. Their six bytes run from
    // 1167 up to 1173, where KeyWords begins.
    put(1167, std::string("\xFF\xFF\x00\x00\xFF\xFF", 6));
    put(1173, "K");
    put(1428, "Co");
    put(2428, std::string(2500, 'x'));
    put(4928, "\x34\x12");

    const std::string bytes = EncodeDatabaseRecord(r);
    ASSERT_EQ(bytes.size(), size_t(kRecordLength));
    EXPECT_EQ(bytes, expected);
    DatabaseRecord back = DecodeDatabaseRecord(bytes);
    // Decoding cannot bring back the 100 characters that were cut off, so the original is
    // shortened to the field's 2500 before the two are compared.
    r.Abstract = std::string(2500, 'x');
    EXPECT_EQ(back, r);
    EXPECT_EQ(back.Title.value(), "T");
    // value() leaves the padding out while padded() keeps the full width, here 588 - 333 = 255.
    EXPECT_EQ(back.Title.padded().size(), 255u);
}

TEST(DatabaseRecordLayout, MissingBytesReadAsBlanksAndZeros) {
    DatabaseRecord r = SampleRecord(1);
    r.Deleted = -1;
    r.Abstract = std::string(2500, 'z');
    r.Reserved = 7;
    // The part held ends inside Abstract, cutting it at 100 characters.
    const DatabaseRecord partial = DecodeDatabaseRecord(EncodeDatabaseRecord(r).substr(0, 2528));
    // Abstract starts at 2428, so 2528 bytes hold 100 of its characters. Reserved lies beyond the
    // cut, at 4928, and reads as 0 although 7 was encoded.
    EXPECT_EQ(partial.Deleted, -1);
    EXPECT_EQ(partial.Title.value(), "Title 1");
    EXPECT_EQ(partial.Abstract.value(), std::string(100, 'z'));
    EXPECT_EQ(partial.Abstract.padded().size(), 2500u);
    EXPECT_EQ(partial.Reserved, 0);
    // Nothing at all: a blank record.
    const DatabaseRecord none = DecodeDatabaseRecord("");
    EXPECT_EQ(none.Version, 0);
    EXPECT_TRUE(none.Author1.isBlank());
}

TEST(RecordCount, FileLengthRoundsHalfToEven) {
    const struct {
        int64_t length;
        int32_t count;
    } cases[] = {
        {0, 0},    {4930, 1},  {7000, 1},
        {7395, 2}, {12325, 2}, {2465, 0},
        {2466, 1}, {17255, 4}, {4930 * 32767LL, 32767},
    };
    // The length is divided by the 4930 bytes of a record. 7395 is 1.5 records and gives 2, 12325
    // is 2.5 and also gives 2, and 2465 is exactly one half and gives 0, while a single byte more
    // gives 1.
    for (const auto& c : cases) EXPECT_EQ(RecordCountForLength(c.length), c.count) << c.length;
}

TEST(RecordCount, BufferSizeSettingBelowOneOrNotANumberIsOne) {
    const struct {
        const char* text;
        int32_t size;
    } cases[] = {
        {"1", 1}, {"10", 10}, {"0", 1}, {"-3", 1}, {"abc", 1}, {"", 1}, {"2.7", 2}, {"1e9", 32767},
    };
    // A fraction is cut off, so 2.7 gives 2, and 1e9 is held to 32767, the largest number a record
    // can have.
    for (const auto& c : cases) EXPECT_EQ(BufferCapacityFromSetting(c.text), c.size) << c.text;
}

TEST(RecordStore, FirstRecordOfAnUntitledDatabaseSpillsIntoTheTempFile) {
    TestProgram t;
    Program& p = t.program;
    EXPECT_EQ(p.store.storageMode(), StorageMode::InMemory);
    EXPECT_FALSE(PathExists(t.file(kTempFileName)));

    DatabaseRecord stored = SampleRecord(1);
    p.store.CurrentRecord = stored;
    ASSERT_TRUE(p.store.AppendCurrentRecord());

    EXPECT_EQ(p.store.storageMode(), StorageMode::TempFile);
    // One record is enough to spill here, so the buffer is empty again and its next slot is back
    // at 1. The database still counts as modified: being in the temp file does not make it saved.
    EXPECT_EQ(p.store.RecordCount(), 1);
    EXPECT_EQ(p.store.NextRecordNumber(), 2);
    EXPECT_EQ(p.store.BufferedRecordCount(), 0);
    EXPECT_EQ(p.store.NextBufferSlot(), 1);
    EXPECT_EQ(p.store.DatabaseModified(), kTrue);
    // The copy was taken before the record had a number. The store gave it 1, and the bytes in the
    // file have to show that.
    stored.RecNum = 1;
    EXPECT_EQ(ReadWholeFile(t.file(kTempFileName)), EncodeDatabaseRecord(stored));
}

TEST(RecordStore, LargeBufferKeepsTheDatabaseInMemoryUntilFlushed) {
    TestProgram t;
    Program& p = t.program;
    // The setting is changed before startEmptyDatabase, so the new database begins with the new
    // size. With five elements, four records stay in memory and the fifth sends them all to the
    // file.
    p.settings.BuffSize = "5";
    p.store.startEmptyDatabase();
    StoreRecords(p, 4);
    EXPECT_EQ(p.store.storageMode(), StorageMode::InMemory);
    EXPECT_EQ(p.store.BufferedRecordCount(), 4);
    p.store.ReadRecord(3);
    EXPECT_EQ(p.store.CurrentRecord.Title.value(), "Title 3");
    EXPECT_FALSE(PathExists(t.file(kTempFileName)));

    // The fifth record would need the sixth element: the store spills.
    StoreRecords(p, 1, 5);
    EXPECT_EQ(p.store.storageMode(), StorageMode::TempFile);
    // The spill writes the four records held so far together with the new one, which makes five
    // lengths.
    EXPECT_EQ(PathFileLength(t.file(kTempFileName)), 5 * kRecordLength);
    EXPECT_EQ(p.store.BufferedRecordCount(), 0);

    // A flush with nothing buffered writes nothing and creates no file.
    TestProgram empty;
    EXPECT_TRUE(empty.program.store.FlushRecordBuffer());
    EXPECT_FALSE(PathExists(empty.file(kTempFileName)));
}

TEST(RecordStore, ExplicitFlushMovesAnInMemoryDatabaseIntoTheTempFile) {
    TestProgram t;
    Program& p = t.program;
    p.settings.BuffSize = "50";
    p.store.startEmptyDatabase();
    StoreRecords(p, 3);
    ASSERT_TRUE(p.store.FlushRecordBuffer());
    EXPECT_EQ(p.store.storageMode(), StorageMode::TempFile);
    EXPECT_EQ(p.store.BufferedRecordCount(), 0);
    // The flush empties the buffer but keeps its 50 elements, so BufferedRecordCount tells how
    // many are in use and the size of RecordBuffer does not.
    EXPECT_EQ(p.store.RecordBuffer().size(), 50u);
    for (int n = 1; n <= 3; ++n) {
        p.store.ReadRecord(n);
        EXPECT_EQ(p.store.CurrentRecord.Title.value(), "Title " + std::to_string(n));
        EXPECT_EQ(p.store.CurrentRecord.RecNum, n);
    }
}

// Reuse of deleted records, in memory and in the temp file.
class DeletedReuse : public ::testing::TestWithParam<const char*> {};

TEST_P(DeletedReuse, NextRecordReplacesTheLowestDeletedRecordInTheScan) {
    TestProgram t;
    Program& p = t.program;
    p.settings.BuffSize = GetParam();
    p.store.startEmptyDatabase();
    StoreRecords(p, 10);
    // The slot was last chosen before this deletion, so it has to be chosen again before number 3
    // can be offered.
    MarkDeleted(p, 3);
    // Any store chooses the next slot; so does the record dialogs' call.
    p.store.ChooseNextRecordSlot();
    EXPECT_EQ(p.store.NextRecordNumber(), 3);
    // CurrentRecord holds the last record examined by the scan.
    EXPECT_EQ(p.store.CurrentRecord.Title.value(), "Title 3");

    // The scan has overwritten CurrentRecord, so the new record is set after the slot is chosen.
    // It takes number 3 from the deleted one, which leaves the count at 10, and with nothing more
    // to reuse the next number is 11.
    p.store.CurrentRecord = SampleRecord(99);
    ASSERT_TRUE(p.store.AppendCurrentRecord());
    EXPECT_EQ(p.store.RecordCount(), 10);
    EXPECT_EQ(p.store.NextRecordNumber(), 11);
    // The scan examined positions 1..10 and ended on the last.
    EXPECT_EQ(p.store.CurrentRecord.Title.value(), "Title 10");
    p.store.ReadRecord(3);
    EXPECT_EQ(p.store.CurrentRecord.Title.value(), "Title 99");
    EXPECT_EQ(p.store.CurrentRecord.Deleted, 0);
}

TEST_P(DeletedReuse, ScanCoversAQuarterOfALargeDatabase) {
    TestProgram t;
    Program& p = t.program;
    p.settings.BuffSize = GetParam();
    p.store.startEmptyDatabase();
    // A quarter of 1200 is 300, so the deletion at 400 lies outside the scan and the next number
    // stays one past the end. Position 300 is the last one scanned and has to be found, which
    // fixes the bound as inclusive.
    StoreRecords(p, 1200);
    MarkDeleted(p, 400);
    p.store.ChooseNextRecordSlot();
    EXPECT_EQ(p.store.NextRecordNumber(), 1201);  // positions 1..300 only
    MarkDeleted(p, 300);
    p.store.ChooseNextRecordSlot();
    EXPECT_EQ(p.store.NextRecordNumber(), 300);
}

TEST_P(DeletedReuse, OverWriteFalseNeverReuses) {
    TestProgram t;
    Program& p = t.program;
    p.settings.BuffSize = GetParam();
    // With OverWrite off the deletion of record 1 is passed over: the next number is 6, the store
    // adds a sixth record, and record 1 keeps its contents and its flag.
    p.settings.OverWrite = "False";
    p.store.startEmptyDatabase();
    StoreRecords(p, 5);
    MarkDeleted(p, 1);
    p.store.ChooseNextRecordSlot();
    EXPECT_EQ(p.store.NextRecordNumber(), 6);
    StoreRecords(p, 1, 6);
    EXPECT_EQ(p.store.RecordCount(), 6);
    p.store.ReadRecord(1);
    EXPECT_EQ(p.store.CurrentRecord.Deleted, kTrue);
}

TEST_P(DeletedReuse, OnlyTheTrueFlagMarksARecordDeleted) {
    // A damaged or foreign flag is a live record: writing over it would lose it.
    TestProgram t;
    Program& p = t.program;
    p.settings.BuffSize = GetParam();
    p.store.startEmptyDatabase();
    StoreRecords(p, 3);
    p.store.ReadRecord(2);
    // 1 is nonzero but is not kTrue, so the scan has to pass over record 2 and settle on record 3.
    p.store.CurrentRecord.Deleted = 1;
    ASSERT_TRUE(p.store.WriteCurrentRecord());
    MarkDeleted(p, 3);
    p.store.ChooseNextRecordSlot();
    EXPECT_EQ(p.store.NextRecordNumber(), 3);
}

// A size of 1 sends the first record to the temp file, while 2000 keeps even the 1200 records of
// the scan test in memory. The same reuse rules are thus checked against the file and against the
// buffer.
INSTANTIATE_TEST_SUITE_P(Modes, DeletedReuse, ::testing::Values("1", "2000"));

TEST(RecordStore, EmptyDatabaseGivesRecordOne) {
    TestProgram t;
    // With no records there is nothing to scan, so the choice falls on the first number and the
    // first buffer slot.
    t.program.store.ChooseNextRecordSlot();
    EXPECT_EQ(t.program.store.NextRecordNumber(), 1);
    EXPECT_EQ(t.program.store.NextBufferSlot(), 1);
}

TEST(RecordStore, ClearCurrentRecordKeepsKindAndVersion) {
    TestProgram t;
    Program& p = t.program;
    p.store.CurrentRecord = SampleRecord(1, Book);
    // AddToBib and Reserved get nonzero values so that the difference shows: the flag is cleared,
    // while Reserved survives with the kind and the version. RecNum is not blanked either; it
    // becomes the next number, 2 after one store.
    p.store.CurrentRecord.AddToBib = kTrue;
    p.store.CurrentRecord.Reserved = 5;
    ASSERT_TRUE(p.store.AppendCurrentRecord());
    p.store.ClearCurrentRecord();
    const DatabaseRecord& r = p.store.CurrentRecord;
    EXPECT_EQ(r.CiteType, Book);
    EXPECT_EQ(r.Version, 6);
    EXPECT_EQ(r.Reserved, 5);
    EXPECT_EQ(r.RecNum, 2);
    EXPECT_TRUE(r.Author1.isBlank());
    EXPECT_TRUE(r.Title.isBlank());
    EXPECT_EQ(r.AddToBib, 0);
}

// A temp file with records that a run which ended without saving left
// behind: they are kept under a free name beside it, which the log gives,
// and never appear in the new untitled database.
TEST(RecordStore, LeftoverTempFileIsKeptAsideAndDoesNotReappear) {
    TestProgram t;
    Program& p = t.program;
    std::string old;
    // Tags 51 to 53 keep the old titles apart from that of the new database, which starts at 1.
    for (int i = 1; i <= 3; ++i) old += EncodeDatabaseRecord(SampleRecord(50 + i));
    WriteWholeFile(t.file(kTempFileName), old);
    // The first recovery name is already taken, so the leftover has to go under the one numbered
    // 2, and the earlier file must keep its contents.
    WriteWholeFile(t.file("VELLUMO-RECOVERED.VLM"), "kept by an earlier run");

    StoreRecords(p, 1);
    // A single record length shows that the new temp file began empty. Adding to the leftover
    // would have given four.
    EXPECT_EQ(PathFileLength(t.file(kTempFileName)), kRecordLength);
    EXPECT_EQ(p.store.RecordCount(), 1);
    p.store.ReadRecord(1);
    EXPECT_EQ(p.store.CurrentRecord.Title.value(), "Title 1");
    EXPECT_EQ(ReadWholeFile(t.file("VELLUMO-RECOVERED-2.VLM")), old);
    EXPECT_EQ(ReadWholeFile(t.file("VELLUMO-RECOVERED.VLM")), "kept by an earlier run");
    EXPECT_EQ(p.shell->mainTextContents(),
              "Records left by a run that ended without saving are kept in " +
                  t.file("VELLUMO-RECOVERED-2.VLM") + ".\r\n");
}

// The temp file this run made, whose records the user gave up (New answered
// No), is emptied when the next untitled database spills, as is an empty one
// a run left; neither is kept nor logged.
TEST(RecordStore, ATempFileThisRunMadeOrAnEmptyOneIsReplaced) {
    TestProgram t;
    Program& p = t.program;
    // An empty file holds no records to recover, so the first spill takes over its name without
    // setting it aside.
    WriteWholeFile(t.file(kTempFileName), "");
    StoreRecords(p, 2);
    p.store.startEmptyDatabase();  // New, answered No: the file stays on disk
    ASSERT_EQ(PathFileLength(t.file(kTempFileName)), 2 * kRecordLength);
    // The second untitled database spills while two given-up records are still on disk. The length
    // of one record shows that the file was emptied, and the folder listing shows that no recovery
    // file was made.
    StoreRecords(p, 1, 7);
    EXPECT_EQ(PathFileLength(t.file(kTempFileName)), kRecordLength);
    p.store.ReadRecord(1);
    EXPECT_EQ(p.store.CurrentRecord.Title.value(), "Title 7");
    EXPECT_EQ(FolderEntries(t.dir.path()), std::set<std::string>{kTempFileName});
    EXPECT_EQ(p.shell->mainTextContents(), "");
}

TEST(RecordStore, TempFileThatCannotBeCreatedKeepsEveryRecordInMemory) {
    TestProgram t;
    Program& p = t.program;
    p.paths.WorkingDirectory = t.file("gone");  // a folder that does not exist
    t.platform.answerBox(MsgResult::OK);        // "That path doesn't exist."
    t.platform.answerBox(MsgResult::OK);        // the system's description
    // The first store tries to spill and fails, and the later ones stay in memory without trying
    // again. The buffer therefore has to take records beyond the size at which it would normally
    // spill.
    StoreRecords(p, 4);

    ASSERT_EQ(t.platform.boxes.size(), 2u);  // reported once, not per record
    EXPECT_EQ(t.platform.boxes[0].title, "Disk Error");
    EXPECT_EQ(t.platform.boxes[1].title, "File Error");
    EXPECT_EQ(p.store.storageMode(), StorageMode::InMemory);
    EXPECT_EQ(p.store.TempFileInUse(), 0);
    EXPECT_EQ(p.store.RecordCount(), 4);
    for (int n = 1; n <= 4; ++n) {
        p.store.ReadRecord(n);
        EXPECT_EQ(p.store.CurrentRecord.Title.value(), "Title " + std::to_string(n)) << n;
    }
}

TEST(RecordStore, StoreOfRecord32768IsRefused) {
    TestProgram t;
    Program& p = t.program;
    // Attaching does not choose a slot, so the next number is still 32768 although record 7 is
    // deleted, and the append is refused.
    AttachBlankDatabase(t, kMaxRecords, {7});
    p.store.CurrentRecord = SampleRecord(1);
    t.platform.answerBox(MsgResult::OK);
    EXPECT_FALSE(p.store.AppendCurrentRecord());
    ASSERT_EQ(t.platform.boxes.size(), 1u);
    EXPECT_NE(t.platform.boxes[0].text.find("32767"), std::string::npos);
    // A refusal has to leave no trace: the count, the buffer, the modified flag and the folder are
    // as they were before the call.
    EXPECT_EQ(p.store.RecordCount(), kMaxRecords);
    EXPECT_EQ(p.store.BufferedRecordCount(), 0);
    EXPECT_EQ(p.store.DatabaseModified(), 0);
    EXPECT_FALSE(PathExists(t.file(kTempFileName)));

    // A deleted record's number can still be reused at the limit.
    p.store.ChooseNextRecordSlot();
    ASSERT_EQ(p.store.NextRecordNumber(), 7);
    p.store.CurrentRecord = SampleRecord(1);
    EXPECT_TRUE(p.store.AppendCurrentRecord());
    // Reuse replaces a record and adds none, so the count stays at the limit.
    EXPECT_EQ(p.store.RecordCount(), kMaxRecords);
}

// A named file attached as the database, as File Open leaves it.
void AttachNamed(Program& p, const std::string& path) {
    // OpenDatabaseFile gives 0 when the open fails. The store is attached by path and file number
    // together, so the file has to be open first.
    const int16_t fn = OpenDatabaseFile(p.platform, p.files, path);
    ASSERT_NE(fn, 0);
    p.store.attachDatabaseFile(path, fn);
}

TEST(RecordStore, PositionReadFromIsAuthoritativeForWritingBack) {
    TestProgram t;
    Program& p = t.program;
    DatabaseRecord a = SampleRecord(1), b = SampleRecord(2), c = SampleRecord(3);
    a.RecNum = 1;
    b.RecNum = 3;  // damaged: claims the third position
    c.RecNum = 3;
    const std::string path = t.file("DB.VLM");
    WriteWholeFile(path,
                   EncodeDatabaseRecord(a) + EncodeDatabaseRecord(b) + EncodeDatabaseRecord(c));
    AttachNamed(p, path);
    ASSERT_EQ(p.store.RecordCount(), 3);

    // ReadRecord sets RecNum to the position asked for, 2, over the 3 found in the file.
    // WriteCurrentRecord goes by RecNum, so without this the edit would land on record 3 and
    // destroy it.
    p.store.ReadRecord(2);
    EXPECT_EQ(p.store.CurrentRecord.RecNum, 2);
    p.store.CurrentRecord.Title = "Edited";
    ASSERT_TRUE(p.store.WriteCurrentRecord());
    p.store.ReadRecord(3);
    EXPECT_EQ(p.store.CurrentRecord.Title.value(), "Title 3");
    p.store.ReadRecord(2);
    EXPECT_EQ(p.store.CurrentRecord.Title.value(), "Edited");

    // Writing far past the end is refused and changes nothing.
    p.store.CurrentRecord.RecNum = 9;
    t.platform.answerBox(MsgResult::OK);
    EXPECT_FALSE(p.store.WriteCurrentRecord());
    EXPECT_EQ(PathFileLength(path), 3 * kRecordLength);
    p.store.CurrentRecord.RecNum = 0;
    t.platform.answerBox(MsgResult::OK);
    EXPECT_FALSE(p.store.WriteCurrentRecord());
    EXPECT_EQ(t.platform.boxes.size(), 2u);
}

TEST(RecordStore, NamedFileWithAPartialLastRecord) {
    TestProgram t;
    Program& p = t.program;
    DatabaseRecord a = SampleRecord(1), b = SampleRecord(2);
    a.RecNum = 1;
    b.RecNum = 2;
    b.Deleted = kTrue;
    const std::string path = t.file("HALF.VLM");
    // One and a half records: counts 2; the second reads as far as it goes.
    WriteWholeFile(path, EncodeDatabaseRecord(a) + EncodeDatabaseRecord(b).substr(0, 2465));
    AttachNamed(p, path);
    EXPECT_EQ(p.store.RecordCount(), 2);
    p.store.ReadRecord(2);
    EXPECT_EQ(p.store.CurrentRecord.Title.value(), "Title 2");
    EXPECT_EQ(p.store.CurrentRecord.Deleted, kTrue);
    EXPECT_TRUE(p.store.CurrentRecord.Abstract.isBlank());
    EXPECT_EQ(p.store.CurrentRecord.Reserved, 0);

    // The deleted partial record is reused and written whole.
    p.store.ChooseNextRecordSlot();
    EXPECT_EQ(p.store.NextRecordNumber(), 2);
    p.store.CurrentRecord = SampleRecord(7);
    ASSERT_TRUE(p.store.AppendCurrentRecord());
    // The replacement is written to its full width, so the file grows from 7395 to 9860 bytes
    // while the count stays at 2.
    EXPECT_EQ(PathFileLength(path), 2 * kRecordLength);
    EXPECT_EQ(p.store.RecordCount(), 2);
}

TEST(RecordStore, NamedFileRecordsAreWrittenAtOnce) {
    TestProgram t;
    Program& p = t.program;
    const std::string path = t.file("NAMED.VLM");
    WriteWholeFile(path, "");
    AttachNamed(p, path);
    p.store.ChooseNextRecordSlot();
    StoreRecords(p, 3);
    EXPECT_EQ(p.store.storageMode(), StorageMode::NamedFile);
    EXPECT_EQ(p.store.BufferedRecordCount(), 0);
    // The file is read without a flush, which shows that the stores reached it directly. The
    // second record starts at byte 4930 and carries the number 2 it was given on append.
    const std::string bytes = ReadWholeFile(path);
    ASSERT_EQ(bytes.size(), 3u * kRecordLength);
    DatabaseRecord second = SampleRecord(2);
    second.RecNum = 2;
    EXPECT_EQ(bytes.substr(kRecordLength, kRecordLength), EncodeDatabaseRecord(second));
    EXPECT_FALSE(PathExists(t.file(kTempFileName)));
}

TEST(RecordStore, NewDatabaseResetsToAnEmptyInMemoryStore) {
    TestProgram t;
    Program& p = t.program;
    StoreRecords(p, 3);
    ASSERT_EQ(p.store.storageMode(), StorageMode::TempFile);
    p.files.close(p.store.DatabaseFileNumber());
    p.store.startEmptyDatabase();
    EXPECT_EQ(p.store.storageMode(), StorageMode::InMemory);
    EXPECT_EQ(p.store.RecordCount(), 0);
    EXPECT_EQ(p.store.NextRecordNumber(), 1);
    EXPECT_EQ(p.store.NextBufferSlot(), 1);
    EXPECT_EQ(p.store.DatabaseModified(), 0);
    // The closed temp file stays on disk; the next spill empties it first.
    EXPECT_EQ(PathFileLength(t.file(kTempFileName)), 3 * kRecordLength);
    StoreRecords(p, 1, 10);
    // Three old records shrink to one, so the file was emptied and not just written over from the
    // start, which would have left two old records behind the new one.
    EXPECT_EQ(PathFileLength(t.file(kTempFileName)), kRecordLength);
}

TEST(RecordStore, FailingWritesNeverGiveTwoBufferedRecordsOneNumber) {
    TestProgram t;
    Program& p = t.program;
    DatabaseRecord deleted = SampleRecord(1);
    deleted.RecNum = 1;
    deleted.Deleted = kTrue;
    // A deleted record the file holds only in part: writing it back grows the file.
    const std::string path = t.file("PART.VLM");
    // These 2958 bytes are 0.6 of a record and count as one. They include the Deleted flag, which
    // ends at 1173, so position 1 is offered for reuse.
    WriteWholeFile(path, EncodeDatabaseRecord(deleted).substr(0, 2958));
    AttachNamed(p, path);
    p.store.ChooseNextRecordSlot();
    ASSERT_EQ(p.store.NextRecordNumber(), 1);
    {
        // The limit equals the present length, so a write that would extend the file fails. Two
        // boxes are answered in advance, one for each store.
        FileSizeLimit limit(2958);
        t.platform.answerBox(MsgResult::OK);
        t.platform.answerBox(MsgResult::OK);
        // The appends still return true, because a record that cannot be written is kept in the
        // buffer. The one tagged 10 takes number 1, and the next must get 2 even if the file still
        // shows position 1 as deleted.
        StoreRecords(p, 2, 10);
    }
    ASSERT_EQ(t.platform.boxes.size(), 2u);  // one report per store
    ASSERT_EQ(p.store.BufferedRecordCount(), 2);
    EXPECT_EQ(p.store.RecordBuffer()[0].RecNum, 1);
    EXPECT_EQ(p.store.RecordBuffer()[1].RecNum, 2);
    // The limit ended with its scope, so the flush can now write both records, and the reads below
    // find each under its own number.
    ASSERT_TRUE(p.store.FlushRecordBuffer());
    p.store.ReadRecord(1);
    EXPECT_EQ(p.store.CurrentRecord.Title.value(), "Title 10");
    p.store.ReadRecord(2);
    EXPECT_EQ(p.store.CurrentRecord.Title.value(), "Title 11");
}

// Records a failed write (a full disk) left in the buffer are the newest
// copies of their positions: reads and edits use them, and the retry writes
// them whole over what the failed write tore.
TEST(RecordStore, RecordsLeftInTheBufferAreReadFromIt) {
    TestProgram t;
    Program& p = t.program;
    const std::string path = AttachBlankDatabase(t, 4);
    p.store.ChooseNextRecordSlot();
    {
        // The first write tears record 5 after 100 bytes; 6 and 7 find no room.
        FileSizeLimit limit(4 * kRecordLength + 100);
        for (int i = 0; i < 3; ++i) t.platform.answerBox(MsgResult::OK);
        StoreRecords(p, 3, 5);
        ASSERT_EQ(p.store.BufferedRecordCount(), 3);
        // The file has 100 bytes of record 5 and nothing of 6 and 7, so ReadRecord has to look in
        // the buffer before the file.
        for (int n = 5; n <= 7; ++n) {
            EXPECT_TRUE(p.store.ReadRecord(n));
            EXPECT_EQ(p.store.CurrentRecord.Title.value(), "Title " + std::to_string(n)) << n;
        }
        p.store.ReadRecord(6);
        p.store.CurrentRecord.Title = "Edited";
        // The edit reaches the buffered copy but not the file, so the call returns false and yet
        // the next read has to give the new title. A false result here does not mean that the edit
        // is lost.
        t.platform.answerBox(MsgResult::OK);
        EXPECT_FALSE(p.store.WriteCurrentRecord());
        p.store.ReadRecord(6);
        EXPECT_EQ(p.store.CurrentRecord.Title.value(), "Edited");
    }
    ASSERT_TRUE(p.store.FlushRecordBuffer());
    const std::string bytes = ReadWholeFile(path);
    // Seven whole records show that the retry wrote record 5 over its torn 100 bytes and did not
    // add it after them.
    ASSERT_EQ(bytes.size(), 7u * kRecordLength);
    for (int n = 5; n <= 7; ++n) {
        DatabaseRecord expected = SampleRecord(n);
        expected.RecNum = n;
        if (n == 6) expected.Title = "Edited";
        // Record n starts at (n - 1) * 4930, so record 5 is compared from byte 19720 on.
        EXPECT_EQ(bytes.substr(size_t(n - 1) * kRecordLength, kRecordLength),
                  EncodeDatabaseRecord(expected))
            << n;
    }
}

TEST(RecordStore, AGapBeforeAWriteIsFilledWithTheBlankRecord) {
    TestProgram t;
    Program& p = t.program;
    p.settings.OverWrite = "False";
    DatabaseRecord a = SampleRecord(1), b = SampleRecord(2);
    a.RecNum = 1;
    b.RecNum = 2;
    b.Abstract = std::string(2500, 'a');  // the file holds its first 37 characters
    const std::string path = t.file("HALF.VLM");
    WriteWholeFile(path, EncodeDatabaseRecord(a) + EncodeDatabaseRecord(b).substr(0, 2465));
    AttachNamed(p, path);
    p.store.ReadRecord(2);
    const DatabaseRecord before = p.store.CurrentRecord;

    p.store.ChooseNextRecordSlot();
    // Record 3 begins at 9860 but the file ends at 7395, so the missing 2465 bytes of record 2
    // have to be filled first. A hole left by the file system reads as zero bytes, which are not
    // the blanks that pad a text field, and Abstract would change.
    StoreRecords(p, 1, 3);
    const std::string bytes = ReadWholeFile(path);
    ASSERT_EQ(bytes.size(), 3u * kRecordLength);
    // The missing tail of record 2 holds what a blank record holds there.
    EXPECT_EQ(bytes.substr(kRecordLength + 2465, kRecordLength - 2465),
              EncodeDatabaseRecord(DatabaseRecord{}).substr(2465));
    p.store.ReadRecord(2);
    // The comparison is with the record as it read before the store: completing it on disk must
    // not change what a reader gets.
    EXPECT_EQ(p.store.CurrentRecord, before);
    EXPECT_EQ(p.store.CurrentRecord.Abstract.value(), std::string(37, 'a'));
}

TEST(RecordStore, ChoosingASlotReadsOnlyTheFlagsTheScanNeedsInLargeReads) {
    TestProgram t;
    Program& p = t.program;
    // The scan covers a quarter of the largest database: positions 1..8191.
    AttachBlankDatabase(t, kMaxRecords, {9000, 8191});
    // The first count is taken after attaching, so the work of the attach is left out. One read
    // per record would take 8191 calls, against a bound of 100.
    const IoCounts before = ProcessIo();
    p.store.ChooseNextRecordSlot();
    const IoCounts used = ProcessIo() - before;
    // 32767 / 4 is 8191.75, which is cut to 8191. The deletion at 9000 is therefore out of reach,
    // and the one at the last scanned position has to be found.
    EXPECT_EQ(p.store.NextRecordNumber(), 8191);
    // The chosen number is checked first, so that part also runs on systems without the counters.
    // The skip leaves the test, so the counts below are used only where they are known.
    if (!used.known) GTEST_SKIP() << "no /proc/self/io";
    EXPECT_LT(used.readCalls, 100);
    EXPECT_LE(used.bytesRead, int64_t(8191) * kRecordLength);

    // The next store reads no more than the positions new to the scan.
    p.store.CurrentRecord = SampleRecord(1);
    const IoCounts again = ProcessIo();
    // Storing into 8191 uses up the last deleted record within the scan, and the choice that
    // follows must not read the flags all over again. It gives 32768, one past the end, since 9000
    // stays out of reach.
    ASSERT_TRUE(p.store.AppendCurrentRecord());
    EXPECT_LT((ProcessIo() - again).readCalls, 10);
    EXPECT_EQ(p.store.NextRecordNumber(), kMaxRecords + 1);
}

TEST(RecordStore, AFlushWritesContiguousRecordsInLargeWrites) {
    TestProgram t;
    Program& p = t.program;
    // 2000 elements hold the 1000 records, so none is written before the flush and its writes can
    // be counted by themselves.
    p.settings.BuffSize = "2000";
    p.store.startEmptyDatabase();
    StoreRecords(p, 1000);
    const IoCounts before = ProcessIo();
    ASSERT_TRUE(p.store.FlushRecordBuffer());
    const IoCounts used = ProcessIo() - before;
    EXPECT_EQ(PathFileLength(p.store.TempFilePath()), 1000 * kRecordLength);
    // A wrong offset inside a joined write would show at record 500 or 1000 even where the first
    // record came out right.
    for (int n : {1, 500, 1000}) {
        p.store.ReadRecord(n);
        EXPECT_EQ(p.store.CurrentRecord.Title.value(), "Title " + std::to_string(n));
    }
    if (!used.known) GTEST_SKIP() << "no /proc/self/io";
    // Writing record by record would take at least 1000 calls.
    EXPECT_LT(used.writeCalls, 20);
}

// Two copies of the program in one working directory: each keeps its records
// in a work file of its own, and neither empties or deletes the other's.
TEST(RecordStore, TwoProgramsInOneFolderKeepTheirOwnTempFiles) {
    TestProgram a;
    ScriptedPlatform platformB;
    SettingsStore settingsB;
    // The second program has its own platform and settings and shares just the folder, where the
    // usual temp name is taken once the first has spilled. It has to choose another name and not
    // treat that file as a leftover.
    Program b(platformB, settingsB, ProgramPaths{a.dir.path(), "vellumo", a.dir.path()});
    StoreRecords(a.program, 2, 1);
    StoreRecords(b, 1, 50);
    ASSERT_EQ(a.program.store.TempFilePath(), a.file(kTempFileName));
    ASSERT_EQ(b.store.storageMode(), StorageMode::TempFile);
    EXPECT_NE(b.store.TempFilePath(), a.program.store.TempFilePath());
    EXPECT_EQ(PathFileLength(a.file(kTempFileName)), 2 * kRecordLength);
    a.program.store.ReadRecord(1);
    EXPECT_EQ(a.program.store.CurrentRecord.Title.value(), "Title 1");

    // A discards its records: its own work file goes, B's stays.
    a.program.store.discardTempFile();
    EXPECT_FALSE(PathExists(a.file(kTempFileName)));
    ASSERT_TRUE(PathExists(b.store.TempFilePath()));
    b.store.ReadRecord(1);
    EXPECT_EQ(b.store.CurrentRecord.Title.value(), "Title 50");

    // A new untitled database of A takes the free name again.
    a.program.store.startEmptyDatabase();
    StoreRecords(a.program, 1, 7);
    EXPECT_EQ(a.program.store.TempFilePath(), a.file(kTempFileName));
    b.store.ReadRecord(1);
    EXPECT_EQ(b.store.CurrentRecord.Title.value(), "Title 50");
    b.files.closeAll();
}

TEST(RecordStore, ATempFileAnotherProcessHoldsIsNeverEmptied) {
    TestProgram t;
    int ready[2], done[2];
    // One pipe tells the parent that the child has stored its record, the other tells the child
    // that the parent is done. Without the first wait the parent might spill first and take the
    // name itself.
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Failed expectations in a forked child do not reach the parent, so the child gathers its
    // checks in ok and reports them as its exit status. Leaving through _exit skips the
    // destructors of the objects copied from the parent and keeps the child from running further
    // tests.
    if (child == 0) {
        // The other copy: stores a record, waits, and checks it is still there.
        ScriptedPlatform platform;
        SettingsStore settings;
        Program other(platform, settings, ProgramPaths{t.dir.path(), "vellumo", t.dir.path()});
        other.store.CurrentRecord = SampleRecord(42);
        bool ok = other.store.AppendCurrentRecord() &&
                  other.store.TempFilePath() == t.file(kTempFileName);
        char c = 'r';
        // The pipe call stands before ok in the condition, so the byte is sent even after a failed
        // store. The parent keeps its own copy of the write end open and would otherwise wait in
        // read without end.
        ok = ::write(ready[1], &c, 1) == 1 && ok;
        ok = ::read(done[0], &c, 1) == 1 && ok;
        ok = ok && other.store.ReadRecord(1) &&
             other.store.CurrentRecord.Title.value() == "Title 42" &&
             PathFileLength(t.file(kTempFileName)) == kRecordLength;
        ::_exit(ok ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    // The child is still alive and holds its file at this point, so the parent's records have to
    // go into a file of another name.
    StoreRecords(t.program, 2, 1);
    EXPECT_NE(t.program.store.TempFilePath(), t.file(kTempFileName));
    EXPECT_EQ(PathFileLength(t.program.store.TempFilePath()), 2 * kRecordLength);
    ASSERT_EQ(::write(done[1], &c, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

}  // namespace
}  // namespace vellumo
