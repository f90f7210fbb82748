// The import and export drivers: export file names, which records go out and
// how they are counted, the own record format both ways, the import defaults,
// outside files of any content, and the ten menu items.

#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "exchange/ExchangeFixtures.h"
#include "exchange/ExportImport.h"
#include "exchange/forms/CDFormat.h"
#include "exchange/forms/FrmImportExport.h"
#include "platform/FileSystem.h"
#include "settings/Settings.h"
#include "support/Files.h"
#include "support/TestProgram.h"

namespace vellumo {
namespace {

// These tests run the export and import drivers against a whole TestProgram and check what comes
// out: file bytes, store contents, message boxes and the log line. The format is picked by setting
// program.exchange.CurrentExportImportFormat before the driver runs, directly or through a menu
// item. Records pass through one shared buffer, store.CurrentRecord, which add, records and the
// imports overwrite, so a value needed later has to be copied first. Answers to boxes and dialogs
// are queued on t.platform ahead of the call that asks for them.
struct ExchangeTest : ::testing::Test {
    TestProgram t;
    Program& program = t.program;
    RecordStore& store = t.program.store;

    // Clearing first keeps nothing of the record that was in the buffer. A failed ASSERT_TRUE
    // returns from this helper alone; the test that called it goes on.
    void add(const DatabaseRecord& r) {
        store.ClearCurrentRecord();
        store.CurrentRecord = r;
        ASSERT_TRUE(store.AppendCurrentRecord());
    }
    // Gives the whole main text, not just the last line. Tests that run several exports or imports
    // search it with find or rfind; comparing it whole suits a single run.
    std::string log() const { return program.shell->mainTextContents(); }
    void exportAs(int16_t format) {
        program.exchange.CurrentExportImportFormat = format;
        ExportRecords(program);
    }
    // The path is queued before ImportRecords runs, because the file dialog is answered inside
    // that call. An empty path plays the cancelled dialog.
    void importFrom(int16_t format, const std::string& path) {
        program.exchange.CurrentExportImportFormat = format;
        t.platform.answerFileDialog(path);
        ImportRecords(program);
    }
    // Record numbers start at 1 and the vector at 0, so record 11 is all[10]. The loop leaves the
    // last record in store.CurrentRecord.
    std::vector<DatabaseRecord> records() {
        std::vector<DatabaseRecord> all;
        for (int32_t n = 1; n <= store.RecordCount(); ++n) {
            store.ReadRecord(n);
            all.push_back(store.CurrentRecord);
        }
        return all;
    }
};

// ---- export file names

TEST_F(ExchangeTest, ExportFilesAreNamedAfterTheDatabase) {
    const std::string dir = t.dir.path();
    // Before anything is stored, the untitled database lends its own name; once it has spilled
    // into the temp file, the names below start with VELLUMO instead.
    EXPECT_EQ(ExportFileName(program, NativeFormat), dir + "/UNTITLED.XPT");
    EXPECT_EQ(ExportFileName(program, CustomFormat), dir + "/UNTITLED - Custom.XPT");
    add(StudyArticle());  // an untitled database spills into the temp file
    ASSERT_TRUE(store.TempFileInUse());
    EXPECT_EQ(ExportFileName(program, NativeFormat), dir + "/VELLUMO.XPT");
    EXPECT_EQ(ExportFileName(program, OvidFormat), dir + "/VELLUMO - Ovid format.XPT");

    // The folder is made up front for the last case, whose path has a dot in the folder name as
    // well as in the file name.
    ASSERT_TRUE(std::filesystem::create_directory(dir + "/my.dir"));
    // Only the last extension is replaced: REFS.OLD.VLM in the custom format gives REFS.OLD, then
    // " - Custom", then .XPT. Two cases expect the same REFS.XPT, which also shows that asking for
    // a name creates no file; otherwise the second would be numbered.
    const struct {
        std::string database;
        int16_t format;
        std::string name;
    } cases[] = {
        {"REFS.VLM", UnixSpirsFormat, "REFS - Unix format.XPT"},
        {"REFS.VLM", NativeFormat, "REFS.XPT"},
        {"REFS.VLM", CommaDelimitedFormat, "REFS - Comma-delim.XPT"},
        {"REFS", NativeFormat, "REFS.XPT"},
        {"REFS.OLD.VLM", CustomFormat, "REFS.OLD - Custom.XPT"},
        {"my.dir/REFS.VLM", NativeFormat, "my.dir/REFS.XPT"},
    };
    for (const auto& c : cases) {
        AttachBlankDatabase(t, 0, {}, c.database);
        EXPECT_EQ(ExportFileName(program, c.format), dir + "/" + c.name) << c.database;
    }
}

TEST_F(ExchangeTest, ATakenExportNameIsNumbered) {
    AttachBlankDatabase(t, 0, {}, "REFS.VLM");
    // The stem ends in the dot, so the lines below add just the extension.
    const std::string stem = t.file("REFS.");
    WriteWholeFile(stem + "XPT", "");
    EXPECT_EQ(ExportFileName(program, NativeFormat), stem + "X00");
    // A link to nothing takes its name too.
    std::filesystem::create_symlink(t.file("nowhere/file"), stem + "X00");
    // X00 is now a link whose target does not exist. A check that follows links would find no file
    // there and hand out X00 again.
    EXPECT_EQ(ExportFileName(program, NativeFormat), stem + "X01");
    WriteWholeFile(stem + "X01", "");
    EXPECT_EQ(ExportFileName(program, NativeFormat), stem + "X02");
    // Fills X01 to X99, with a zero before the single digits. X00 stays the dangling link, since
    // writing through it would need the folder "nowhere". With all the two-digit numbers taken,
    // the extension grows to X100.
    for (int n = 1; n <= 99; ++n)
        WriteWholeFile(stem + "X" + (n < 10 ? "0" : "") + std::to_string(n), "");
    EXPECT_EQ(ExportFileName(program, NativeFormat), stem + "X100");
}

// ---- export

TEST_F(ExchangeTest, ExportWritesOnlyMarkedLiveRecordsOfItsKinds) {
    // Six records go in: article, book, unmarked, deleted, incomplete, article. The Unix format
    // writes the first and the last, with an empty line for the incomplete one, and counts 2. The
    // own format asks only for marked and live, so it writes four.
    DatabaseRecord article = StudyArticle();
    DatabaseRecord book = StudyArticle();
    book.CiteType = Book;
    DatabaseRecord unmarked = StudyArticle();
    unmarked.Export = kFalse;
    DatabaseRecord deleted = StudyArticle();
    deleted.Deleted = kTrue;
    DatabaseRecord incomplete = StudyArticle();
    incomplete.Vol = "";
    program.settings.OverWrite = "False";  // the deleted record keeps its place
    for (const DatabaseRecord& r : {article, book, unmarked, deleted, incomplete, article}) add(r);
    // A known caption, so that the checks after the export can tell that it is back in place,
    // along with the menus and the mouse pointer state.
    program.shell->setCaption("Vellumo: Untitled");

    exportAs(UnixSpirsFormat);
    const std::string unix = t.file("VELLUMO - Unix format.XPT");
    // AB and DE have no value here but still get their tag lines. Two empty lines close the
    // record.
    const std::string block =
        "TI:A study\r\nAU:Smith J\r\nSO:J Biol Chem 12(3): 45-67\r\nPY:1995\r\nLA:English\r\n"
        "AB:\r\nDE:\r\n\r\n\r\n";
    // The incomplete article leaves an empty line, and is not counted.
    EXPECT_EQ(ReadWholeFile(unix), block + "\r\n" + block);
    EXPECT_EQ(log(), "2 records exported to file " + unix + "\r\n");
    EXPECT_EQ(program.shell->caption(), "Vellumo: Untitled");
    EXPECT_TRUE(program.shell->menusEnabled());
    EXPECT_FALSE(t.platform.busy);

    exportAs(NativeFormat);
    const std::string native = ReadWholeFile(t.file("VELLUMO.XPT"));
    // The own format is fixed-length records end to end, with no header or separator, so the size
    // alone gives the number of records.
    ASSERT_EQ(native.size(), 4u * kRecordLength);  // the book and the incomplete article too
    std::vector<DatabaseRecord> all = records();
    // The expected bytes come from the records as read back from the store, not from the local
    // variables, because storing may set fields such as the record number.
    EXPECT_EQ(native.substr(0, kRecordLength), EncodeDatabaseRecord(all[0]));
    EXPECT_EQ(native.substr(kRecordLength, kRecordLength), EncodeDatabaseRecord(all[1]));

    exportAs(CommaDelimitedFormat);  // no column chosen: an empty line per record
    EXPECT_EQ(ReadWholeFile(t.file("VELLUMO - Comma-delim.XPT")), "\r\n\r\n\r\n\r\n");
    // An empty line counts as a record here, unlike the incomplete article in the Unix format.
    // Taking the text from the last "4 records" to its end also shows that nothing was logged
    // after it.
    EXPECT_EQ(program.shell->mainTextContents().substr(log().rfind("4 records")),
              "4 records exported to file " + t.file("VELLUMO - Comma-delim.XPT") + "\r\n");
}

// A damaged flag (neither 0 nor -1) is a live record, as everywhere else.
TEST_F(ExchangeTest, OnlyAFlagOfMinusOneLeavesARecordOut) {
    DatabaseRecord damaged = StudyArticle();
    // A test for "not zero" would take 5 for deleted and leave the file empty. The record below
    // carries the real flag and must be missing from the file.
    damaged.Deleted = 5;
    DatabaseRecord deleted = StudyArticle();
    deleted.Deleted = kTrue;
    program.settings.OverWrite = "False";
    add(damaged);
    add(deleted);
    exportAs(UnixSpirsFormat);
    const std::string unix = t.file("VELLUMO - Unix format.XPT");
    EXPECT_EQ(ReadWholeFile(unix),
              "TI:A study\r\nAU:Smith J\r\nSO:J Biol Chem 12(3): 45-67\r\nPY:1995\r\nLA:English\r\n"
              "AB:\r\nDE:\r\n\r\n\r\n");
    EXPECT_EQ(log(), "1 records exported to file " + unix + "\r\n");
}

TEST_F(ExchangeTest, ACustomRecordWithNoLineIsNotCounted) {
    // This is a reference to the live settings, so the export sees the changes. With Include off
    // for all thirteen fields, a record has nothing to put on a line.
    FieldMap& map = program.settings.ExportImportFields;
    for (FieldMapEntry* e :
         {&map.Title, &map.Author1, &map.JTitle, &map.Year, &map.Month, &map.Vol, &map.Number,
          &map.StartP, &map.EndP, &map.KeyWords, &map.Comments, &map.Abstract, &map.Language})
        e->Include = kFalse;
    add(StudyArticle());
    add(StudyArticle());
    exportAs(CustomFormat);
    const std::string custom = t.file("VELLUMO - Custom.XPT");
    // Each of the two records still leaves its line end in the file, though neither is counted.
    EXPECT_EQ(ReadWholeFile(custom), "\r\n\r\n");
    EXPECT_EQ(log(), "0 records exported to file " + custom + "\r\n");
}

// The file is created even though no record goes into it, and the log line is written with a count
// of 0.
TEST_F(ExchangeTest, AnExportWithNothingMarkedWritesAnEmptyFile) {
    AttachBlankDatabase(t, 3, {}, "REFS.VLM");
    exportAs(OvidFormat);
    EXPECT_EQ(ReadWholeFile(t.file("REFS - Ovid format.XPT")), "");
    EXPECT_EQ(log(), "0 records exported to file " + t.file("REFS - Ovid format.XPT") + "\r\n");
}

TEST_F(ExchangeTest, AnExportThatCannotBeWrittenCountsWhatReachedTheFile) {
    const std::string block =
        "TI:A study\r\nAU:Smith J\r\nSO:J Biol Chem 12(3): 45-67\r\nPY:1995\r\nLA:English\r\n"
        "AB:\r\nDE:\r\n\r\n\r\n";
    // One block is 88 bytes, so a thousand of them come to 88,000, far over the limit below. They
    // are stored before the limit is set, so that it cuts the export and not the store's own
    // writing.
    for (int i = 0; i < 1000; ++i) add(StudyArticle());
    t.platform.answerBox(MsgResult::OK);  // the file error
    {
        FileSizeLimit limit(10000);
        exportAs(UnixSpirsFormat);
    }
    // Whole blocks that fit: 10000 / 88 gives 113, which fill 9944 bytes. The 56 bytes left hold
    // the start of a 114th record, which must not be counted.
    const size_t whole = 10000 / block.size();
    EXPECT_EQ(t.platform.boxes.back().title, "File Error");
    EXPECT_EQ(log(), std::to_string(whole) + " records exported to file " +
                         t.file("VELLUMO - Unix format.XPT") + "\r\n");

    // The second export raises a box of its own and needs its own answer.
    t.platform.answerBox(MsgResult::OK);
    {
        // Room for three whole records and 100 bytes of a fourth. The count is 3, yet the part
        // record stays in the file, as the length check at the end shows.
        FileSizeLimit limit(3 * kRecordLength + 100);
        exportAs(NativeFormat);
    }
    EXPECT_NE(log().find("3 records exported to file " + t.file("VELLUMO.XPT")), std::string::npos);
    EXPECT_EQ(PathFileLength(t.file("VELLUMO.XPT")), 3 * kRecordLength + 100);
}

// ---- import

// An import onto a full disk ends at the first record that cannot be
// written: one box, then the log line with the records stored (the last of
// them kept in the database, waiting to be written).
TEST(Import, AFullDiskEndsItAfterOneBox) {
    // The empty line at the end closes the record, so five copies in a row read as five records.
    const std::string unixSpirs =
        "TI:A study\r\nAU:Smith J\r\nSO:J Biol Chem 12(3): 45-67\r\nPY:1995\r\n\r\n";
    std::string native, tagged, comma;
    for (int i = 0; i < 5; ++i) {
        native += EncodeDatabaseRecord(StudyArticle());
        tagged += unixSpirs;
        comma += "\"Smith J\",\"A study\"\r\n";
    }
    const struct {
        int16_t format;
        std::string bytes;
    } cases[] = {{NativeFormat, native}, {UnixSpirsFormat, tagged}, {CommaDelimitedFormat, comma}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // A new program for each format, so that the box list, the log and the record count start
        // afresh; that is why this test does without the fixture.
        TestProgram t;
        const std::string in = t.file("IN.X00");
        WriteWholeFile(in, c.bytes);
        AttachBlankDatabase(t, 2, {}, "REFS.VLM");
        t.program.settings.OverWrite = "False";
        t.program.exchange.CurrentExportImportFormat = c.format;
        t.platform.answerBox(MsgResult::OK);
        {
            // The database already holds two records, so record 3 still fits and record 4 does
            // not. The input file was written before this point and is not touched by the limit.
            FileSizeLimit limit(3 * kRecordLength);  // room for one record more
            ImportRecordsFrom(t.program, in);
        }
        // The whole list is compared, which proves that record 5 brought no second box.
        EXPECT_EQ(t.platform.boxes,
                  (std::vector<RecordedBox>{{"Record 4 could not be written: File too large",
                                             "Vellumo", MsgButtons::OK, MsgIcon::Exclamation}}));
        EXPECT_EQ(t.program.shell->mainTextContents(),
                  "2 records imported from file " + in + "\r\n");
        // The two old records, record 3 on disk and record 4 in the buffer. Record 4 is therefore
        // in the log's count of 2, although its write failed.
        EXPECT_EQ(t.program.store.RecordCount(), 4);
        EXPECT_EQ(t.program.store.BufferedRecordCount(), 1);
    }
}

TEST_F(ExchangeTest, TheOwnFormatImportsRecordsAsTheyAre) {
    AttachBlankDatabase(t, 10, {}, "REFS.VLM");
    DatabaseRecord a = StudyArticle(), b = StudyArticle(), c = StudyArticle();
    // A record number from the file means nothing in this database: it is replaced by the place
    // the record gets, here 11.
    a.RecNum = 500;
    b.Deleted = kTrue;
    b.AddToBib = kTrue;
    c.CiteType = 9;  // no kind: worked out from the titles
    // With no journal title but a book title, the record is taken for an article in a book.
    c.JTitle = "";
    c.BTitle = "Big Book";
    const std::string path = t.file("IN.XPT");
    // The deleted record comes last: the next new record would take its place.
    WriteWholeFile(path,
                   EncodeDatabaseRecord(a) + EncodeDatabaseRecord(c) + EncodeDatabaseRecord(b));
    importFrom(NativeFormat, path);

    ASSERT_EQ(store.RecordCount(), 13);
    std::vector<DatabaseRecord> all = records();
    // The local copies are turned into what should be stored. The file order is a, c, b, after ten
    // old records, hence 11, 12 and 13. All else must match, the deleted flag and the bibliography
    // mark of b included.
    a.RecNum = 11;
    c.RecNum = 12;
    c.CiteType = ArticleInBook;
    b.RecNum = 13;
    EXPECT_EQ(all[10], a);
    EXPECT_EQ(all[11], c);
    EXPECT_EQ(all[12], b);
    EXPECT_EQ(log(), "3 records imported from file " + path + "\r\n");
    EXPECT_TRUE(store.DatabaseModified());
}

TEST_F(ExchangeTest, TheOwnFormatCountsAPartRecordByRounding) {
    const std::string record = EncodeDatabaseRecord(StudyArticle());
    const std::string path = t.file("PART.XPT");
    // Two records and a half: the half is not enough to round up, so 2 come in.
    WriteWholeFile(path, record + record + record.substr(0, kRecordLength / 2));
    importFrom(NativeFormat, path);
    EXPECT_EQ(store.RecordCount(), 2);
    // 2.6 records round up to 3, and they join the two already there, which makes 5. The
    // multiplication has to stand first: 6 / 10 in whole numbers would be 0.
    WriteWholeFile(path, record + record + record.substr(0, kRecordLength * 6 / 10));
    importFrom(NativeFormat, path);
    EXPECT_EQ(store.RecordCount(), 5);
}

TEST_F(ExchangeTest, TheOwnFormatRefusesAFileOfAnotherVersion) {
    for (int16_t version : {int16_t(5), int16_t(7), int16_t(0)}) {
        DatabaseRecord r = StudyArticle();
        r.Version = version;
        const std::string path = t.file("OLD.XPT");
        // A good record follows the bad one, and it is not imported either: the file is refused as
        // a whole.
        WriteWholeFile(path, EncodeDatabaseRecord(r) + EncodeDatabaseRecord(StudyArticle()));
        t.platform.answerBox(MsgResult::OK);
        importFrom(NativeFormat, path);
        EXPECT_EQ(t.platform.boxes.back().text,
                  "Error.  This file is not in the current Vellumo format and cannot be imported.");
        EXPECT_EQ(store.RecordCount(), 0);
    }
    // A refused file still gets its log line, with a count of 0. Comparing with position 0 asks
    // that the log begins with it.
    EXPECT_EQ(log().find("0 records imported from file "), 0u);
    EXPECT_FALSE(store.DatabaseModified());
}

TEST_F(ExchangeTest, TaggedRecordsGetTheDefaultsAndTheLastRecordIsKept) {
    // Year is a default for records without a year of their own, Owner goes into both. BTitle must
    // not turn up in a journal article, and AddToBib set to 1 must arrive as kTrue, which is -1.
    program.CurrentDefaults.Year = "1990";
    program.CurrentDefaults.Owner = "Ann";
    program.CurrentDefaults.BTitle = "Never";
    program.CurrentDefaults.AddToBib = 1;
    // A custom tag that does not occur in the file. The Unix import must go by its own TI: and
    // leave this setting as it was.
    program.settings.ExportImportFields.Title.Tag = "TITLE";
    const std::string path = t.file("IN.X01");
    // Records apart by two empty lines; the last one without an empty line.
    WriteWholeFile(path, "TI:First\r\nPY:1995\r\n\r\n\r\nTI:Second\nAU:Smith J\rTI: part two");
    program.shell->setCaption("Vellumo: Untitled");
    importFrom(UnixSpirsFormat, path);

    std::vector<DatabaseRecord> all = records();
    // Two empty lines between the records make no third, empty record.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].Title.value(), "First");
    EXPECT_EQ(all[0].Year.value(), "1995");
    // The record has two TI lines. Their values are joined with nothing between them, and the
    // blank after the second tag is dropped. The lines of this file end in CR LF, LF or CR alone,
    // and each of these ends a line.
    EXPECT_EQ(all[1].Title.value(), "Secondpart two");
    // No PY line in the second record, so the default fills in; the first kept its 1995.
    EXPECT_EQ(all[1].Year.value(), "1990");
    for (const DatabaseRecord& r : all) {
        EXPECT_EQ(r.CiteType, JournalArticle);
        EXPECT_EQ(r.Version, kRecordVersion);
        EXPECT_EQ(r.Owner.value(), "Ann");
        EXPECT_EQ(r.BTitle.value(), "");
        EXPECT_EQ(r.AddToBib, kTrue);
        EXPECT_EQ(r.Export, kFalse);
    }
    EXPECT_EQ(log(), "2 records imported from file " + path + "\r\n");
    EXPECT_EQ(program.shell->caption(), "Vellumo: Untitled");
    EXPECT_TRUE(program.shell->menusEnabled());
    // The custom format keeps its own tags.
    EXPECT_EQ(program.settings.ExportImportFields.Title.Tag.padded(), "TITLE ");
}

// Each AU line adds one "a" to the author, so the length of the value tells how many lines were
// used. The 50 lines over the limit are dropped and do not start a record: the next one begins
// after the empty line.
TEST_F(ExchangeTest, ARecordKeepsItsFirstHundredLines) {
    std::string text;
    for (int i = 0; i < 150; ++i) text += "AU:a\r\n";
    WriteWholeFile(t.file("LONG.X00"), text + "\r\nTI:Next\r\n");
    importFrom(UnixSpirsFormat, t.file("LONG.X00"));
    std::vector<DatabaseRecord> all = records();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].Author1.value(), std::string(100, 'a'));
    EXPECT_EQ(all[1].Title.value(), "Next");
}

// A file in UTF-8, known by its byte-order mark or by its bytes, imports as
// its letters in every text format; any other file reads as Windows-1252.
TEST_F(ExchangeTest, AUtf8FileImportsAsItsLettersInEveryTextFormat) {
    // The literal is cut before "deg" and before "d" because a hex escape takes in every hex digit
    // that follows it: \x98 and "deg" in one piece would read as a longer escape.
    const std::string utf8 =
        "M\xC3\xBCller, \xC3\x98"
        "deg\xC3\xA5rd \xE2\x80\x93 \xC5\x81\xC3\xB3"
        "d\xC5\xBA";
    // The same text with one byte per letter in Windows-1252. Two of the letters, \xC5\x81 and
    // \xC5\xBA in UTF-8, do not exist in that code page and become question marks.
    const std::string stored =
        "M\xFCller, \xD8"
        "deg\xE5rd \x96 ?\xF3"
        "d?";
    // Lines of ASCII that put the first character of several bytes across the
    // end of the reader's first 64 KiB.
    std::string ascii;
    while (ascii.size() < 65400) ascii += "\"" + std::string(200, 'f') + "\"\r\n";
    // The loop ends with 321 lines of 204 bytes, 65,484 in all. An opening quote and 50 times "x"
    // then fill up to offset 65,534, so \xC3 is the last byte of the first 64 KiB and \xBC the
    // first byte after it. If the ASCII part grows past 65,534 bytes, this subtraction wraps
    // around.
    const std::string across = std::string(65535 - ascii.size() - 1, 'x');
    // In the fourth case a single byte that is not valid UTF-8 makes the whole file read as
    // Windows-1252, so its other letters keep their raw UTF-8 bytes. In the last the mark is
    // dropped and plain text remains.
    const struct {
        std::string what, mark, bytes, title;
    } files[] = {
        {"UTF-8", "", utf8, stored},
        {"UTF-8 after a byte-order mark", "\xEF\xBB\xBF", utf8, stored},
        {"Windows-1252", "", stored, stored},
        {"UTF-8 but for one byte", "", utf8 + " \xFC", utf8 + " \xFC"},
        {"ASCII after a byte-order mark", "\xEF\xBB\xBF", "Smith", "Smith"},
    };
    program.settings.ExportImportFields.Title.Include = kTrue;
    for (const int16_t format : {UnixSpirsFormat, OvidFormat, CommaDelimitedFormat, CustomFormat}) {
        // What stands before the value in each format. For the comma format it is the opening
        // quote, and the line end below brings the closing one.
        const std::string tag = format == UnixSpirsFormat ? "TI:"
                                : format == OvidFormat    ? "TI  - "
                                : format == CustomFormat  ? "TI: "
                                                          : "\"";
        const std::string end = format == CommaDelimitedFormat ? "\"\r\n" : "\r\n";
        for (const auto& f : files) {
            SCOPED_TRACE(std::to_string(format) + ", " + f.what);
            WriteWholeFile(t.file("IN.X00"), f.mark + tag + f.bytes + end);
            importFrom(format, t.file("IN.X00"));
            // The imports of all passes pile up in one store, so the newest record is the one to
            // look at.
            store.ReadRecord(store.RecordCount());
            EXPECT_EQ(store.CurrentRecord.Title.value(), f.title);
        }
    }
    WriteWholeFile(t.file("IN.X00"), ascii + "\"" + across + "\xC3\xBCller\"\r\n");
    importFrom(CommaDelimitedFormat, t.file("IN.X00"));
    store.ReadRecord(store.RecordCount());
    EXPECT_EQ(store.CurrentRecord.Title.value(), across + "\xFCller");
}

TEST_F(ExchangeTest, AMissingFileOrACancelledDialogImportsNothing) {
    t.platform.answerBox(MsgResult::OK);
    importFrom(OvidFormat, t.file("NONE.X00"));
    // Checked before the second import, so that this one box belongs to the missing file.
    ASSERT_EQ(t.platform.boxes.size(), 1u);
    EXPECT_EQ(t.platform.boxes[0], (RecordedBox{"Error.  Import file not found!", "File Not Found",
                                                MsgButtons::OK, MsgIcon::Exclamation}));
    // Cancelling brings no box; neither import leaves a log line, unlike a file refused for its
    // version.
    importFrom(OvidFormat, "");
    EXPECT_EQ(log(), "");
    EXPECT_FALSE(store.DatabaseModified());
    const FileDialogRequest& dialog = t.platform.fileDialogs.back();
    EXPECT_FALSE(dialog.save);
    EXPECT_EQ(dialog.filter, "Import Files (*.X\?\?)|*.x??|All Files (*.*)|*.*");
    EXPECT_EQ(dialog.filterIndex, 1);
    EXPECT_EQ(dialog.fileName, "*.x??");
}

TEST_F(ExchangeTest, AnImportIntoAFullDatabaseStopsAndSaysHowManyCameIn) {
    // Leaves room for exactly one record: "a" goes in, "b" is refused with a box, and "c" is not
    // tried, or there would be a second box.
    AttachBlankDatabase(t, kMaxRecords - 1, {}, "FULL.VLM");
    const std::string path = t.file("IN.XPT");
    WriteWholeFile(path, "\"a\"\r\n\"b\"\r\n\"c\"\r\n");
    t.platform.answerBox(MsgResult::OK);  // the store's refusal
    importFrom(CommaDelimitedFormat, path);
    EXPECT_EQ(store.RecordCount(), kMaxRecords);
    EXPECT_EQ(t.platform.boxes.size(), 1u);
    EXPECT_EQ(log(), "1 records imported from file " + path + "\r\n");
}

TEST_F(ExchangeTest, OutsideFilesGiveRecordsNeverACrash) {
    std::string binary;
    // 37 is odd, so the products run through all 256 byte values every 256 steps. Zero bytes,
    // quotes and line ends all occur among them.
    for (int i = 0; i < 5000; ++i) binary += char(i * 37 % 256);
    const std::string files[] = {
        std::string(4096, '\0'),
        binary,
        std::string(200000, 'A'),      // one line far longer than any record
        "\"open quote, never closed",  // a comma file that ends inside quotes
        std::string(300, '\n'),        // empty lines only
        "TI:x\r\n" + std::string(500, 'y') + "\r\n" + std::string(150, '\r'),
    };
    program.settings.ExportImportFields.Title.Include = kTrue;
    program.settings.ExportImportFields.Abstract.Include = kTrue;
    // Counts through the format constants, so they have to stay consecutive from UnixSpirsFormat
    // to CustomFormat.
    for (int16_t format = UnixSpirsFormat; format <= CustomFormat; ++format) {
        for (const std::string& bytes : files) {
            const std::string path = t.file("OUTSIDE.X00");
            WriteWholeFile(path, bytes);
            const int32_t before = store.RecordCount();
            importFrom(format, path);
            // How many records such a file yields is left open. What has to hold is that none are
            // lost and that the count stays within the store's limit.
            EXPECT_GE(store.RecordCount(), before);
            EXPECT_LE(store.RecordCount(), kMaxRecords);
            EXPECT_NE(log().find("records imported from file " + path), std::string::npos);
        }
    }
    // Whatever the bytes were, each stored record must have a valid kind and the current version.
    for (const DatabaseRecord& r : records()) {
        EXPECT_GE(r.CiteType, JournalArticle);
        EXPECT_LE(r.CiteType, ArticleInBook);
        EXPECT_EQ(r.Version, kRecordVersion);
    }
    // A byte-order mark at the start is no part of the first line.
    WriteWholeFile(t.file("BOM.X00"), "\xEF\xBB\xBFTI:After a mark");
    importFrom(UnixSpirsFormat, t.file("BOM.X00"));
    store.ReadRecord(store.RecordCount());
    EXPECT_EQ(store.CurrentRecord.Title.value(), "After a mark");
}

// ---- each format both ways, from the menus

TEST_F(ExchangeTest, EveryMenuItemExportsAndImportsItsFormat) {
    MainForm form(program);
    DatabaseRecord r = StudyArticle();
    r.Title = Words({30, 30, 30, 30});
    // The line break inside the abstract is what separates the formats later: the own format gives
    // it back, the others turn it into a blank.
    r.Abstract = "One paragraph.\r\nAnother, longer paragraph. " + Words({40, 40, 40, 40, 40});
    r.Month = "Mar";
    add(r);
    std::vector<DatabaseRecord> all = records();
    // A copy taken from the store before the loop, as the imports below overwrite the current
    // record.
    const DatabaseRecord original = all[0];

    // The file names have to match what the export picks by itself: it asks for no name, and only
    // the import opens a file dialog.
    const struct {
        QAction* exportItem;
        QAction* importItem;
        std::string file;
    } items[] = {
        {form.ExportVellumoCtl, form.ImportVellumoCtl, "VELLUMO.XPT"},
        {form.ExportUnixCtl, form.ImportUnixCtl, "VELLUMO - Unix format.XPT"},
        {form.ExportOvidCtl, form.ImportOvidCtl, "VELLUMO - Ovid format.XPT"},
        {form.ExportCommaCtl, form.ImportCommaCtl, "VELLUMO - Comma-delim.XPT"},
        {form.ExportCustomCtl, form.ImportCustomCtl, "VELLUMO - Custom.XPT"},
    };
    auto allColumns = [](FrmImportExport& f) {
        EXPECT_EQ(f.caption(), "Select Fields to Export");
        f.ExportAllCheck->setChecked(true);
        f.OKButton->click();
    };
    auto presentColumns = [](FrmImportExport& f) {
        EXPECT_EQ(f.caption(), "Select Fields Present in File");
        f.OKButton->click();
    };
    auto allCustomFields = [](CDFormat& f) {
        for (CheckBox* box :
             {f.TitleCheck, f.Author1Check, f.JTitleCheck, f.YearCheck, f.MonthCheck, f.VolCheck,
              f.NumberCheck, f.StartPCheck, f.EndPCheck, f.AbstractCheck, f.LanguageCheck})
            box->setChecked(true);
        f.OKButton->click();
    };
    for (const auto& item : items) {
        if (item.exportItem == form.ExportCommaCtl) {
            // Dialog handlers are used in the order they were queued: the first answers the
            // export, the second the import. Both must be in place before trigger, which does not
            // return until the dialog is closed.
            t.platform.onModal("FrmImportExport", allColumns);
            t.platform.onModal("FrmImportExport", presentColumns);
        }
        if (item.exportItem == form.ExportCustomCtl) {
            t.platform.onModal("CDFormat", allCustomFields);
            // The import just confirms: the boxes ticked for the export are still set.
            t.platform.onModal("CDFormat", [](CDFormat& f) { f.OKButton->click(); });
        }
        const int32_t before = store.RecordCount();
        item.exportItem->trigger();
        t.platform.answerFileDialog(t.file(item.file));
        item.importItem->trigger();
        ASSERT_EQ(store.RecordCount(), before + 1) << item.file;
        store.ReadRecord(store.RecordCount());
        // A reference to the shared buffer, so it changes with the next read or write of a record.
        // All comparisons come before the flag is cleared below.
        const DatabaseRecord& back = store.CurrentRecord;
        EXPECT_EQ(back.Title, original.Title) << item.file;
        EXPECT_EQ(back.Author1, original.Author1) << item.file;
        EXPECT_EQ(back.JTitle, original.JTitle) << item.file;
        EXPECT_EQ(back.Vol, original.Vol) << item.file;
        EXPECT_EQ(back.EndP, original.EndP) << item.file;
        EXPECT_EQ(back.Year, original.Year) << item.file;
        EXPECT_EQ(back.Language, original.Language) << item.file;
        EXPECT_EQ(back.CiteType, JournalArticle) << item.file;
        const std::string oneLine =
            "One paragraph. Another, longer paragraph. " + Words({40, 40, 40, 40, 40});
        if (item.exportItem == form.ExportVellumoCtl) {
            EXPECT_EQ(back.Abstract, original.Abstract);
        } else {
            EXPECT_EQ(back.Abstract.value(), oneLine) << item.file;
        }
        // Only the first record goes out with the next export.
        store.CurrentRecord.Export = kFalse;
        // The own format brings its record back with the export mark still on. Without storing the
        // cleared mark, the next export would write two records and the check for one more record
        // would fail.
        ASSERT_TRUE(store.WriteCurrentRecord());
    }
    // The original and one record from each of the five formats.
    EXPECT_EQ(store.RecordCount(), 6);
    EXPECT_EQ(t.platform.pendingAnswers(), 0u);
}

// The program's own export, imported again, gives back every value it
// carries, whatever it begins with: an accented letter, a digit, a quote or
// a bracket, with quotes inside (an odd number of them too).
TEST_F(ExchangeTest, EachTextFormatGivesBackValuesThatBeginWithAnyCharacter) {
    // Each row puts a different awkward character first: accented letters, then digits and quotes,
    // then quotes and a bracket. Some values hold an odd number of quotes, which would upset a
    // reader that merely pairs them.
    const struct {
        const char *title, *author, *abstract, *language, *keywords, *month;
    } values[] = {
        {"\xC5str\xF6m's \"3-D\" view", "\xC5str\xF6m, K.", "3 \"quoted\" words", "Portugu\xEAs",
         "\xE9t\xE9 \"one\"", "\xC9t\xE9"},
        {"3-D images of \"things\"", "'t Hooft, G.", "\"Odd\" quote \" here", "\xC9spa\xF1ol",
         "2 \"odd\" \"", "3rd"},
        {"\"Quoted\" title, with a comma", "\"Anon\"", "(Bracketed) start", "\"Other\"",
         "(DNA) repair", "\"May\""},
    };
    std::vector<DatabaseRecord> originals;
    for (const auto& v : values) {
        DatabaseRecord r = StudyArticle();
        r.Title = v.title;
        r.Author1 = v.author;
        r.Abstract = v.abstract;
        r.Language = v.language;
        r.KeyWords = v.keywords;
        r.Comments = v.abstract;
        r.Month = v.month;
        originals.push_back(r);
        add(r);
    }
    // The custom layout puts each field on a line of its own under a tag of
    // its own.
    FieldMap& map = program.settings.ExportImportFields;
    // Pairs a pointer to a FieldMap member with its tag, so one loop can set up all the fields.
    // The tags differ in shape on purpose: "JT" has no colon, "MO -" has a blank and a dash.
    const std::pair<FieldMapEntry FieldMap::*, const char*> layout[] = {
        {&FieldMap::Title, "TI:"},    {&FieldMap::Author1, "AU:"},  {&FieldMap::JTitle, "JT"},
        {&FieldMap::Year, "PY:"},     {&FieldMap::Month, "MO -"},   {&FieldMap::Vol, "VL:"},
        {&FieldMap::Number, "IS:"},   {&FieldMap::StartP, "SP:"},   {&FieldMap::EndP, "EP:"},
        {&FieldMap::KeyWords, "KW:"}, {&FieldMap::Comments, "CM:"}, {&FieldMap::Abstract, "AB:"},
        {&FieldMap::Language, "LA:"}};
    // Runs from 1 to 13, one output line per field.
    int16_t line = 1;
    for (const auto& [entry, tag] : layout) {
        (map.*entry).Include = kTrue;
        (map.*entry).Loc = line++;
        (map.*entry).Tag = tag;
    }
    program.exchange.ExportAllFields = kTrue;  // every column of the comma format
    for (const int16_t format : {UnixSpirsFormat, OvidFormat, CommaDelimitedFormat, CustomFormat}) {
        SCOPED_TRACE(format);
        // Must be asked before the export: afterwards the name is taken, and the answer would be
        // the next numbered one.
        const std::string name = ExportFileName(program, format);
        exportAs(format);
        const int32_t before = store.RecordCount();
        importFrom(format, name);
        // Three each time: the records brought in by an earlier format must not go out again with
        // the next.
        ASSERT_EQ(store.RecordCount(), before + 3);
        for (int32_t i = 0; i < 3; ++i) {
            store.ReadRecord(before + 1 + i);
            const DatabaseRecord& back = store.CurrentRecord;
            const DatabaseRecord& sent = originals[size_t(i)];
            EXPECT_EQ(back.Title, sent.Title);
            EXPECT_EQ(back.Author1, sent.Author1);
            EXPECT_EQ(back.Abstract, sent.Abstract);
            EXPECT_EQ(back.Language, sent.Language);
            EXPECT_EQ(back.JTitle, sent.JTitle);
            EXPECT_EQ(back.Year, sent.Year);
            EXPECT_EQ(back.StartP, sent.StartP);
            // Keywords, comments and month are compared just for the two formats that were set up
            // above to carry every field.
            if (format == CustomFormat || format == CommaDelimitedFormat) {
                EXPECT_EQ(back.KeyWords, sent.KeyWords);
                EXPECT_EQ(back.Comments, sent.Comments);
                EXPECT_EQ(back.Month, sent.Month);
            }
        }
    }
}

TEST_F(ExchangeTest, ACancelledFieldDialogRunsNothing) {
    MainForm form(program);
    // One handler for each of the two menu items below; each closes its dialog by Cancel.
    t.platform.onModal("FrmImportExport", [](FrmImportExport& f) { f.CancelButton->click(); });
    t.platform.onModal("CDFormat", [](CDFormat& f) { f.CancelButton->click(); });
    form.ExportCommaCtl->trigger();
    form.ImportCustomCtl->trigger();
    EXPECT_EQ(form.MainText->text(), "");
    // The fields are asked for before the file, so a cancel there means that no file dialog opens.
    EXPECT_TRUE(t.platform.fileDialogs.empty());
    // The menu item sets the format before its dialog is shown, and cancelling does not put the
    // old one back.
    EXPECT_EQ(program.exchange.CurrentExportImportFormat, CustomFormat);
}

}  // namespace
}  // namespace vellumo
