/*
 * Checks how a bibliographic record becomes report text, how the report reaches the screen log, a
 * file or the printer, and how its template and destination are chosen. The formatting tests put a
 * record and a set of switches into a program and compare the exact string, line ends included.
 * The report tests build a database, set one destination and then call Run, which watches the
 * shell through the platform's pump hook while the command works. Expected text depends on the
 * template in force, so a changed default switch alters many of the strings here. The last tests
 * drive the Edit_Template dialog through queued modal handlers, which have to be in place before
 * the dialog is shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <tuple>
#include <vector>

#include "database/DatabaseCommands.h"
#include "forms/FormLoading.h"
#include "platform/FileSystem.h"
#include "records/RecordListing.h"
#include "records/forms/Edit_Template.h"
#include "store/Flags.h"
#include "store/RecordStore.h"
#include "support/Files.h"
#include "support/TestProgram.h"

namespace vellumo {
namespace {

// A default TemplateSwitches already has some rows on, so each of the twenty switches is cleared
// by address. The pointers refer to the local t and are used only inside the loop.
TemplateSwitches NoSwitches() {
    TemplateSwitches t;
    for (int16_t* f :
         {&t.RecNum,   &t.Author,   &t.Year,     &t.Month,    &t.Title,   &t.JTitle,  &t.BTitle,
          &t.Vol,      &t.Number,   &t.StartP,   &t.EndP,     &t.Publish, &t.City,    &t.Eds,
          &t.KeyWords, &t.Comments, &t.Abstract, &t.Location, &t.Owner,   &t.Language})
        *f = kFalse;
    return t;
}

// The list must stay the same as in NoSwitches: a switch missing from both would keep its default,
// and the tests with everything on or off would no longer mean that.
TemplateSwitches AllSwitches() {
    TemplateSwitches t = NoSwitches();
    for (int16_t* f :
         {&t.RecNum,   &t.Author,   &t.Year,     &t.Month,    &t.Title,   &t.JTitle,  &t.BTitle,
          &t.Vol,      &t.Number,   &t.StartP,   &t.EndP,     &t.Publish, &t.City,    &t.Eds,
          &t.KeyWords, &t.Comments, &t.Abstract, &t.Location, &t.Owner,   &t.Language})
        *f = kTrue;
    return t;
}

// Every field filled, so that a piece shown for the wrong kind shows up.
DatabaseRecord FullRecord(int16_t kind, int32_t number = 7) {
    // Deleted is left at its default, so the record counts as live until a test sets it. The 7 in
    // RecNum is what direct formatting shows; records read back from a database are listed by
    // position instead.
    DatabaseRecord r;
    r.Version = kRecordVersion;
    r.CiteType = kind;
    r.RecNum = number;
    r.Author1 = "Smith, J";
    r.Author2 = "Jones, K";
    r.Year = "1999";
    r.Month = "May";
    r.Title = "On Things";
    r.JTitle = "J Things";
    r.BTitle = "Big Book";
    r.Vol = "12";
    r.Number = "3";
    r.StartP = "45";
    r.EndP = "67";
    r.Publish = "Acme";
    r.City = "Leeds";
    r.Eds = "Brown, A";
    r.Location = "Shelf 4";
    r.Owner = "Ann";
    r.Language = "English";
    r.KeyWords = "kw";
    r.Comments = "cm";
    r.Abstract = "ab";
    return r;
}

// The record and the template are left in the program after the call, so a later use of the same
// Program sees them unless it sets its own.
std::string Listing(Program& p, const DatabaseRecord& r, const TemplateSwitches& t,
                    const std::string& text = {}) {
    p.store.CurrentRecord = r;
    p.settings.ReportTemplate = t;
    return FormatRecordListing(p, text);
}

TEST(FormatRecordListing, DefaultTemplateAndAuthorAndTitleEndings) {
    TestProgram tp;
    Program& p = tp.program;
    const TemplateSwitches def;
    DatabaseRecord r = FullRecord(JournalArticle);
    // Neither "Smith, J" nor "On Things" ends in a period, so both get ". " before the line end.
    // The last empty line is the listing's closing line end.
    EXPECT_EQ(Listing(p, r, def), " 7: Smith, J. \r\n(1999) \r\nOn Things. \r\n\r\n");
    // The text given comes first.
    EXPECT_EQ(Listing(p, r, def, "Head\r\n"),
              "Head\r\n 7: Smith, J. \r\n(1999) \r\nOn Things. \r\n\r\n");

    // A period already there: two blanks instead of ". "; leading blanks stay.
    r.Author1 = "  Smith, J.";
    r.Title = "Done.";
    // After the colon come three blanks: one separator and the two that the author field itself
    // starts with.
    EXPECT_EQ(Listing(p, r, def), " 7:   Smith, J.  \r\n(1999) \r\nDone.  \r\n\r\n");

    // Author2 when the first author field is not in use; an empty one gives ". ".
    p.settings.ShowAuthor1 = kFalse;
    EXPECT_EQ(Listing(p, r, def), " 7: Jones, K. \r\n(1999) \r\nDone.  \r\n\r\n");
    r.Author2 = "";
    EXPECT_EQ(Listing(p, r, def), " 7: . \r\n(1999) \r\nDone.  \r\n\r\n");
}

TEST(FormatRecordListing, EveryKindWithEverySwitchOn) {
    TestProgram tp;
    Program& p = tp.program;
    // These rows are common to the three known kinds, so each expectation below differs only in
    // what follows them.
    const std::string head = " 7: Smith, J. \r\n(1999) \r\nOn Things. \r\n";
    const std::string notes = "\r\nKeywords: kw\r\n\r\nComments: cm\r\n\r\nAbstract: ab\r\n";
    // A journal article leaves out the book title, publisher, city and editors although the record
    // holds them. Location, owner and language appear for this kind alone.
    EXPECT_EQ(Listing(p, FullRecord(JournalArticle), AllSwitches()),
              head + "May\r\nJ Things \r\n12 (3)45-67\r\n" + notes +
                  "\r\nShelf 4\r\n\r\nAnn\r\n\r\nEnglish\r\n\r\n");
    // A book skips the month, volume, number and pages, and ends publisher and city with a period.
    EXPECT_EQ(Listing(p, FullRecord(Book), AllSwitches()),
              head + "Acme.\r\nLeeds.\r\n" + notes + "\r\n");
    // Here publisher and city have no period, unlike a book's, and the volume gets a "vol. "
    // prefix. Number and pages are filled and switched on but not shown.
    EXPECT_EQ(
        Listing(p, FullRecord(ArticleInBook), AllSwitches()),
        head + "in Big Book.\r\nvol. 12\r\n(eds: Brown, A) \r\nAcme\r\nLeeds\r\n" + notes + "\r\n");
    // Any other kind: the four common rows and no closing line end.
    EXPECT_EQ(Listing(p, FullRecord(0), AllSwitches()), head);
    EXPECT_EQ(Listing(p, FullRecord(4), NoSwitches()), "");
    // Nothing switched on still closes a listing of a known kind.
    EXPECT_EQ(Listing(p, FullRecord(Book), NoSwitches()), "\r\n");
}

TEST(FormatRecordListing, JournalVolumeNumberAndPages) {
    struct Case {
        bool number, startP, endP;
        const char* expected;
    };
    // The ": " separator appears only when pages follow a volume without a number; with a number
    // the pages join directly, as in "12 (3)45-67". In the last case the number ends the row
    // without a line end of its own, so the closing one appended in the check is the only one.
    const Case cases[] = {
        {true, true, true, "12 (3)45-67\r\n"}, {false, true, true, "12: 45-67\r\n"},
        {false, true, false, "12: 45\r\n"},    {false, false, true, "12: 67\r\n"},
        {false, false, false, "12\r\n"},       {true, false, false, "12 (3)"},
    };
    TestProgram tp;
    for (const Case& c : cases) {
        TemplateSwitches t = NoSwitches();
        t.Vol = kTrue;
        t.Number = AsFlag(c.number);
        t.StartP = AsFlag(c.startP);
        t.EndP = AsFlag(c.endP);
        EXPECT_EQ(Listing(tp.program, FullRecord(JournalArticle), t),
                  std::string(c.expected) + "\r\n")
            << c.number << c.startP << c.endP;
    }
    // Pages without the volume.
    TemplateSwitches t = NoSwitches();
    t.EndP = kTrue;
    // An end page alone has neither colon nor dash: "67", its line end, then the closing line end.
    EXPECT_EQ(Listing(tp.program, FullRecord(JournalArticle), t), "67\r\n\r\n");
}

TEST(FormatRecordListing, DeletedRecordAddsNothingAndNothingElseChanges) {
    TestProgram tp;
    Program& p = tp.program;
    DatabaseRecord r = FullRecord(JournalArticle);
    r.Deleted = kTrue;
    // The text passed in comes back unchanged, even with every switch on.
    EXPECT_EQ(Listing(p, r, AllSwitches(), "kept"), "kept");
    EXPECT_EQ(p.store.CurrentRecord, r);
    EXPECT_EQ(p.flags.SettingsChanged, 0);
    // Only -1 marks a record deleted; any other flag is a live record.
    DatabaseRecord live = FullRecord(JournalArticle);
    // Taken while Deleted still has its default, as the reference for the same record with Deleted
    // set to 1.
    const std::string listing = Listing(p, live, AllSwitches(), "kept");
    live.Deleted = 1;
    EXPECT_EQ(Listing(p, live, AllSwitches(), "kept"), listing);
}

// ---- Make Report

struct ReportFixture : ::testing::Test {
    // Must be declared before p, because members are initialized in declaration order and p refers
    // into tp.
    TestProgram tp;
    Program& p = tp.program;

    // Opens a named database of these records (their numbers are their positions).
    void OpenDatabase(const std::string& path, const std::vector<DatabaseRecord>& records) {
        // The file is just the encoded records one after another. A failed ASSERT here leaves only
        // this helper, and the calling test carries on.
        std::string bytes;
        for (const DatabaseRecord& r : records) bytes += EncodeDatabaseRecord(r);
        WriteWholeFile(path, bytes);
        ASSERT_TRUE(OpenDatabasePath(p, path, false));
    }
    // The deleted record takes position 3, so the listings run 1, 2, 4. Volume and publisher are
    // added to the default template to tell the kinds apart: the journal shows "12", the book
    // "Acme." and the article in a book both.
    void OpenSmallDatabase(const std::string& path) {
        DatabaseRecord deleted = FullRecord(JournalArticle);
        deleted.Deleted = kTrue;
        OpenDatabase(path, {FullRecord(JournalArticle), FullRecord(Book), deleted,
                            FullRecord(ArticleInBook)});
        p.settings.ReportTemplate.Vol = kTrue;
        p.settings.ReportTemplate.Publish = kTrue;
    }
    // All three flags are written, because a screen flag left from an earlier run would win over a
    // file or printer flag.
    void Destination(ReportDestination d) {
        p.settings.OutScreen = AsFlag(d == ReportDestination::ToScreen);
        p.settings.OutFile = AsFlag(d == ReportDestination::ToFile);
        p.settings.OutPrinter = AsFlag(d == ReportDestination::ToPrinter);
    }
    // Runs the report, noting the caption and menus while it runs.
    void Run() {
        // A known caption is set first, so that the check after the command can tell that it was
        // put back.
        p.shell->setCaption("Vellumo: REFS");
        // The hook samples the shell each time the report pumps events. The two flags are sticky,
        // so a single bad sample fails the checks below. With no records there is no pump, and
        // then only the state after the run is tested.
        tp.platform.onPump = [this] {
            captionsSeen.insert(p.shell->caption());
            if (p.shell->menusEnabled()) menusEnabledDuringRun = true;
            if (!tp.platform.busy) notBusyDuringRun = true;
        };
        MakeReportCommand(p);
        // The lambda holds this fixture's pointer, and later pumps outside a report would add
        // samples that do not belong to the run.
        tp.platform.onPump = nullptr;
        EXPECT_EQ(p.shell->caption(), "Vellumo: REFS");
        EXPECT_TRUE(p.shell->menusEnabled());
        EXPECT_FALSE(tp.platform.busy);
        EXPECT_FALSE(menusEnabledDuringRun);
        EXPECT_FALSE(notBusyDuringRun);
    }
    // Repeated captions collapse into one entry, so comparing with a one-element set shows that no
    // other caption was seen at a pump. The set is not cleared between runs of one test.
    std::set<std::string> captionsSeen;
    bool menusEnabledDuringRun = false, notBusyDuringRun = false;

    // These strings hold for the template left by OpenSmallDatabase. The numbers 1, 2 and 4 are
    // positions, although each record was built with RecNum 7.
    const std::string journal = " 1: Smith, J. \r\n(1999) \r\nOn Things. \r\n12\r\n\r\n";
    const std::string book = " 2: Smith, J. \r\n(1999) \r\nOn Things. \r\nAcme.\r\n\r\n";
    const std::string inBook =
        " 4: Smith, J. \r\n(1999) \r\nOn Things. \r\nvol. 12\r\nAcme\r\n\r\n";
};

TEST_F(ReportFixture, ToFileWritesEveryRecordAndNamesTheFile) {
    const std::string db = tp.file("REFS.VLM");
    OpenSmallDatabase(db);
    Destination(ReportDestination::ToFile);
    Run();

    const std::string name = tp.file("REFS.RPT");
    // Each text is followed by a line end; the deleted record leaves an empty line.
    EXPECT_EQ(ReadWholeFile(name),
              "Record Listing:\r\n" + journal + "\r\n" + book + "\r\n" + "\r\n" + inBook + "\r\n");
    EXPECT_EQ(p.shell->mainTextContents(), "Report sent to file " + name + "\r\n");
    EXPECT_EQ(captionsSeen, std::set<std::string>{"Sending Report to File..."});
    // Four records, the deleted one included, give eight pumps; an empty database gives none.
    EXPECT_EQ(tp.platform.pumpCount, 8);
    EXPECT_EQ(p.files.nextFreeNumber(), p.store.DatabaseFileNumber() + 1);  // report file closed
    EXPECT_TRUE(tp.platform.boxes.empty());

    // A second report goes to the next numbered name, the first one kept.
    p.shell->setCaption("");
    MakeReportCommand(p);
    // The database and template have not changed, so the second report must match the first byte
    // for byte.
    EXPECT_EQ(ReadWholeFile(tp.file("REFS.R01")), ReadWholeFile(name));
}

TEST_F(ReportFixture, ToScreenInsertsIntoTheLog) {
    OpenSmallDatabase(tp.file("REFS.VLM"));
    // Text already in the log shows that the report is added after it and does not replace it.
    p.shell->WriteMainText("before\r\n");
    Destination(ReportDestination::ToScreen);
    Run();
    // The header comes with the first record; a deleted record shows nothing.
    EXPECT_EQ(p.shell->mainTextContents(),
              "before\r\nRecord Listing:\r\n" + journal + book + inBook);
    EXPECT_EQ(captionsSeen, std::set<std::string>{"Creating Report..."});
    EXPECT_FALSE(PathExists(tp.file("REFS.RPT")));
}

TEST_F(ReportFixture, ToPrinterPrintsOneLinePerRecord) {
    OpenSmallDatabase(tp.file("REFS.VLM"));
    Destination(ReportDestination::ToPrinter);
    Run();
    // The header shares the first print call with record 1, and the deleted record still causes a
    // call, with an empty string.
    EXPECT_EQ(tp.platform.printedLines,
              (std::vector<std::string>{"Record Listing:\r\n" + journal, book, "", inBook}));
    EXPECT_EQ(tp.platform.events.end()[-2], "enddoc");  // then the pointer is restored
    EXPECT_EQ(captionsSeen, std::set<std::string>{"Sending Report to Printer..."});
    EXPECT_EQ(p.shell->mainTextContents(), "");
}

TEST_F(ReportFixture, PrinterErrorsAreNotReportedAndTheReportGoesOn) {
    OpenSmallDatabase(tp.file("REFS.VLM"));
    Destination(ReportDestination::ToPrinter);
    // The report must behave the same for the printer error constant and for some other error
    // number.
    for (int error : {kPrinterError, 75}) {
        tp.platform.events.clear();
        tp.platform.printerErrorNumber = error;
        Run();
        // Every record still goes to the printer and the document is ended.
        std::vector<std::string> printerEvents;
        // Pointer changes are dropped and the rest cut to six characters, which keeps "enddoc"
        // whole and reduces a print event to "print:" whatever its text.
        for (const std::string& e : tp.platform.events)
            if (e.rfind("busy", 0) != 0) printerEvents.push_back(e.substr(0, 6));
        EXPECT_EQ(printerEvents,
                  (std::vector<std::string>{"print:", "print:", "print:", "print:", "enddoc"}))
            << error;
        EXPECT_TRUE(tp.platform.boxes.empty()) << error;
        // The attempts show up as events, but a failed line is not recorded as printed.
        EXPECT_TRUE(tp.platform.printedLines.empty());
    }
}

TEST_F(ReportFixture, EmptyDatabaseGivesTheHeaderAlone) {
    // No database is opened here, so the program still has its untitled one without records.
    Destination(ReportDestination::ToScreen);
    Run();
    EXPECT_EQ(p.shell->mainTextContents(), "Record Listing:\r\n");
    EXPECT_EQ(tp.platform.pumpCount, 0);

    Destination(ReportDestination::ToPrinter);
    Run();
    EXPECT_EQ(tp.platform.printedLines, std::vector<std::string>{"Record Listing:\r\n"});

    Destination(ReportDestination::ToFile);
    Run();
    const std::string name = tp.file("Untitled.RPT");
    // In a file the header text gets a further line end, as each record's text does.
    EXPECT_EQ(ReadWholeFile(name), "Record Listing:\r\n\r\n");
    // The log names the report as the untitled database's name gives it.
    EXPECT_EQ(p.shell->mainTextContents(),
              "Record Listing:\r\nReport sent to file Untitled.RPT\r\n");
}

TEST_F(ReportFixture, UntitledDatabaseInMemoryIsReported) {
    // A buffer size of 100 leaves room for the single record, and the storage mode is asserted
    // below so that the test really covers a database without a file.
    p.settings.BuffSize = "100";
    p.store.startEmptyDatabase();
    p.store.CurrentRecord = FullRecord(Book);
    ASSERT_TRUE(p.store.AppendCurrentRecord());
    ASSERT_EQ(p.store.storageMode(), StorageMode::InMemory);
    Destination(ReportDestination::ToScreen);
    Run();
    // The default template is in force, so the book's publisher is missing; the record built with
    // number 7 is listed as 1.
    EXPECT_EQ(p.shell->mainTextContents(),
              "Record Listing:\r\n 1: Smith, J. \r\n(1999) \r\nOn Things. \r\n\r\n");
}

TEST_F(ReportFixture, BufferedRecordsAreFlushedFirst) {
    OpenSmallDatabase(tp.file("REFS.VLM"));
    // A new record still waiting in the buffer, as between storing and flushing.
    DatabaseRecord fifth = FullRecord(Book, 5);
    fifth.Title = "Fifth";
    // Leaves the record counted but unwritten. The two asserts below confirm this, since otherwise
    // the flush would have nothing to do.
    StoreWhileDiskIsFull(tp, fifth);
    ASSERT_EQ(p.store.BufferedRecordCount(), 1);
    ASSERT_EQ(p.store.RecordCount(), 5);
    Destination(ReportDestination::ToScreen);
    Run();
    EXPECT_EQ(p.shell->mainTextContents(),
              "Record Listing:\r\n" + journal + book + inBook +
                  " 5: Smith, J. \r\n(1999) \r\nFifth. \r\nAcme.\r\n\r\n");
    EXPECT_EQ(p.store.BufferedRecordCount(), 0);
}

TEST(ReportFileName, NumberedNames) {
    struct Case {
        int existing;  // -1: none; 0: RPT; n: RPT and R01..Rn
        const char* expected;
    };
    // With 9, R01 to R09 exist and the next name is R10, which checks the zero padding on both
    // sides of ten. With 99 no name is free, and R99 is given again.
    for (const Case& c : {Case{-1, "REFS.RPT"}, Case{0, "REFS.R01"}, Case{9, "REFS.R10"},
                          Case{98, "REFS.R99"}, Case{99, "REFS.R99"}}) {
        // A new program per case gives a new directory, so files made for one case do not count as
        // taken in the next.
        TestProgram tp;
        Program& p = tp.program;
        // Only the path matters for the name; no REFS.VLM file is created.
        p.store.beginOpening(tp.file("REFS.VLM"));
        if (c.existing >= 0) WriteWholeFile(tp.file("REFS.RPT"), "x");
        for (int n = 1; n <= c.existing; ++n) {
            const std::string digits = std::to_string(n);
            WriteWholeFile(tp.file("REFS.R" + (n < 10 ? "0" + digits : digits)), "x");
        }
        EXPECT_EQ(ReportFileName(p), tp.file(c.expected)) << c.existing;
    }
}

TEST(ReportFileName, StemOfTheFileNameOnly) {
    TestProgram tp;
    Program& p = tp.program;
    EXPECT_EQ(ReportFileName(p), tp.file("Untitled.RPT"));
    // Only the last extension is replaced: "refs.old.vlm" keeps "refs.old".
    p.store.beginOpening(tp.file("my.dir/refs.old.vlm"));
    EXPECT_EQ(ReportFileName(p), tp.file("my.dir/refs.old.RPT"));
    // The name has no extension but its directory has a dot, so a search for the last dot over the
    // whole path would cut at "my".
    p.store.beginOpening(tp.file("my.dir/REFS"));
    EXPECT_EQ(ReportFileName(p), tp.file("my.dir/REFS.RPT"));
}

// Every name up to R98 taken; R99 is whatever the test makes it.
void TakeNamesUpToR98(const TempDir& dir) {
    // The content "old" lets a test see whether a run has touched one of these files.
    WriteWholeFile(dir.file("REFS.RPT"), "old");
    for (int n = 1; n <= 98; ++n) {
        const std::string digits = std::to_string(n);
        WriteWholeFile(dir.file("REFS.R" + (n < 10 ? "0" + digits : digits)), "old");
    }
}

TEST_F(ReportFixture, R99IsReplacedOnceAllNamesAreTaken) {
    OpenSmallDatabase(tp.file("REFS.VLM"));
    TakeNamesUpToR98(tp.dir);
    // Far longer than the report, so if the file were overwritten without being truncated, some of
    // the z's would remain at its end.
    WriteWholeFile(tp.file("REFS.R99"), std::string(5000, 'z'));
    Destination(ReportDestination::ToFile);
    Run();
    // The header is 15 characters plus the two of its line end, hence 17.
    EXPECT_EQ(ReadWholeFile(tp.file("REFS.R99")).substr(0, 17), "Record Listing:\r\n");
    EXPECT_EQ(ReadWholeFile(tp.file("REFS.R99")).find('z'), std::string::npos);
    EXPECT_EQ(ReadWholeFile(tp.file("REFS.R98")), "old");
}

TEST_F(ReportFixture, FileThatCannotBeOpenedIsReportedAndNotNamedInTheLog) {
    OpenSmallDatabase(tp.file("REFS.VLM"));
    TakeNamesUpToR98(tp.dir);
    // A directory under the report's name makes opening it for writing fail, while ReportFileName
    // still finds the name taken and returns it.
    std::filesystem::create_directory(tp.file("REFS.R99"));
    Destination(ReportDestination::ToFile);
    tp.platform.answerBox(MsgResult::OK);
    Run();
    ASSERT_EQ(tp.platform.boxes.size(), 1u);
    EXPECT_EQ(tp.platform.boxes[0].title, "File Error");
    EXPECT_EQ(p.shell->mainTextContents(), "");
    EXPECT_EQ(tp.platform.pumpCount, 8);  // the report still ran to its end
}

TEST_F(ReportFixture, FileThatCannotBeWrittenIsReportedInABox) {
    OpenSmallDatabase(tp.file("REFS.VLM"));
    TakeNamesUpToR98(tp.dir);
    // On Linux, /dev/full can be opened but writes to it fail with "no space left", so this
    // reaches the write error and not the open error of the test before.
    std::filesystem::create_symlink("/dev/full", tp.file("REFS.R99"));
    Destination(ReportDestination::ToFile);
    // Answers are queued in the order the boxes appear: Yes to going on with a full disk, then OK
    // to the file error.
    tp.platform.answerBox(MsgResult::Yes);
    tp.platform.answerBox(MsgResult::OK);
    Run();
    ASSERT_EQ(tp.platform.boxes.size(), 2u);
    EXPECT_EQ(tp.platform.boxes[0].title, "Disk Error");
    EXPECT_EQ(tp.platform.boxes[0].text, "Disk is full, Contiue?");
    EXPECT_EQ(tp.platform.boxes[1].title, "File Error");
    EXPECT_EQ(p.shell->mainTextContents(), "");
    EXPECT_EQ(p.files.nextFreeNumber(), p.store.DatabaseFileNumber() + 1);  // report file closed
}

// ---- the destination checks

TEST(ReportDestination, TheFirstCheckedWinsAndNoneMeansThePrinter) {
    struct Case {
        int16_t screen, file, printer;
        ReportDestination expected;
    };
    // The order of precedence is screen, file, printer. The case with file set to 1 shows that a
    // flag counts as checked when it is not zero, not only when it is -1.
    for (const Case& c :
         {Case{-1, 0, 0, ReportDestination::ToScreen},
          Case{-1, -1, -1, ReportDestination::ToScreen}, Case{0, 1, -1, ReportDestination::ToFile},
          Case{0, 0, -1, ReportDestination::ToPrinter},
          Case{0, 0, 0, ReportDestination::ToPrinter}}) {
        Settings s;
        s.OutScreen = c.screen;
        s.OutFile = c.file;
        s.OutPrinter = c.printer;
        EXPECT_EQ(CheckedReportDestination(s), c.expected) << c.screen << c.file << c.printer;
    }
}

TEST(ReportDestination, ClickChecksOneAndMarksTheSettingsChanged) {
    TestProgram tp;
    Program& p = tp.program;
    Settings& s = p.settings;
    // The checked entry again: nothing at all.
    ReportDestinationClicked(p, ReportDestination::ToScreen);
    EXPECT_EQ(p.flags.SettingsChanged, 0);
    EXPECT_EQ(std::make_tuple(s.OutScreen, s.OutFile, s.OutPrinter), std::make_tuple(-1, 0, 0));

    ReportDestinationClicked(p, ReportDestination::ToPrinter);
    EXPECT_EQ(p.flags.SettingsChanged, kTrue);
    EXPECT_EQ(std::make_tuple(s.OutScreen, s.OutFile, s.OutPrinter), std::make_tuple(0, 0, -1));

    // Settings that checked two: a click on another leaves that one alone.
    p.flags.SettingsChanged = 0;
    // The screen entry would win as destination here, yet clicking the file entry does nothing:
    // the click looks at that entry's own flag. The printer click that follows clears both of the
    // others.
    s.OutScreen = 1;
    s.OutFile = -1;
    s.OutPrinter = 0;
    ReportDestinationClicked(p, ReportDestination::ToFile);
    EXPECT_EQ(p.flags.SettingsChanged, 0);
    ReportDestinationClicked(p, ReportDestination::ToPrinter);
    EXPECT_EQ(std::make_tuple(s.OutScreen, s.OutFile, s.OutPrinter), std::make_tuple(0, 0, -1));
    EXPECT_EQ(p.flags.SettingsChanged, kTrue);
}

// ---- Edit_Template

struct TemplateBoxCase {
    const char* box;
    // A pointer to member, so one loop can reach the matching switch in any TemplateSwitches
    // object.
    int16_t TemplateSwitches::*flag;
};
// Holds the same twenty switches as NoSwitches and AllSwitches. The dialog test compares whole
// templates, so a box missing here would leave its switch off and fail the comparison.
const TemplateBoxCase kTemplateBoxes[] = {
    {"RecNumCheck", &TemplateSwitches::RecNum},     {"AuthorCheck", &TemplateSwitches::Author},
    {"YearCheck", &TemplateSwitches::Year},         {"MonthCheck", &TemplateSwitches::Month},
    {"TitleCheck", &TemplateSwitches::Title},       {"JTitleCheck", &TemplateSwitches::JTitle},
    {"BTitleCheck", &TemplateSwitches::BTitle},     {"PublishCheck", &TemplateSwitches::Publish},
    {"CityCheck", &TemplateSwitches::City},         {"EdsCheck", &TemplateSwitches::Eds},
    {"VolCheck", &TemplateSwitches::Vol},           {"NumberCheck", &TemplateSwitches::Number},
    {"StartPCheck", &TemplateSwitches::StartP},     {"EndPCheck", &TemplateSwitches::EndP},
    {"KeyWordsCheck", &TemplateSwitches::KeyWords}, {"CommentsCheck", &TemplateSwitches::Comments},
    {"AbstractCheck", &TemplateSwitches::Abstract}, {"LocationCheck", &TemplateSwitches::Location},
    {"OwnerCheck", &TemplateSwitches::Owner},       {"LanguageCheck", &TemplateSwitches::Language},
};

TEST(EditTemplate, EachBoxShowsAndSetsItsOwnSwitch) {
    for (const TemplateBoxCase& c : kTemplateBoxes) {
        TestProgram tp;
        Program& p = tp.program;
        // Shown: only this box checked. OK with it cleared and every other checked.
        p.settings.ReportTemplate = NoSwitches();
        p.settings.ReportTemplate.*c.flag = kTrue;
        // The handler runs while the dialog is open. A failed ASSERT leaves only the handler, and
        // OK is then not clicked.
        tp.platform.onModal("Edit_Template", [&](Edit_Template& f) {
            for (const TemplateBoxCase& other : kTemplateBoxes) {
                CheckBox* box = f.findControl<CheckBox>(other.box);
                ASSERT_NE(box, nullptr) << other.box;
                // Comparing the pointers is enough, because both names come from the same table
                // and are equal only for the same row.
                EXPECT_EQ(box->value(), other.box == c.box ? 1 : 0)
                    << c.box << " shows " << other.box;
                // Each box is set to the opposite of what it showed, so two boxes wired to each
                // other's switches would be noticed both on showing and on saving.
                box->setValue(other.box == c.box ? 0 : 1);
            }
            f.OkButton->click();
        });
        ShowEditTemplate(p);
        TemplateSwitches expected = AllSwitches();
        expected.*c.flag = kFalse;
        EXPECT_EQ(p.settings.ReportTemplate, expected) << c.box;
        EXPECT_EQ(p.flags.SettingsChanged, kTrue);
        EXPECT_EQ(LoadedForm(p, "Edit_Template"), nullptr);
    }
}

TEST(EditTemplate, CancelAndTheWindowsCloseChangeNothing) {
    TestProgram tp;
    Program& p = tp.program;
    const TemplateSwitches before = p.settings.ReportTemplate;
    for (bool viaClose : {false, true}) {
        tp.platform.onModal("Edit_Template", [&](Edit_Template& f) {
            EXPECT_EQ(f.caption(), "Edit Template");
            EXPECT_TRUE(f.OkButton->isDefault());
            // Both edits go against the defaults, month being off and record number on, so either
            // one would show in the comparison if it were saved.
            f.MonthCheck->setValue(1);
            f.RecNumCheck->setValue(0);
            if (viaClose)
                f.reject();
            else
                f.CancelButton->click();
        });
        ShowEditTemplate(p);
        EXPECT_EQ(p.settings.ReportTemplate, before);
        EXPECT_EQ(p.flags.SettingsChanged, 0);
        EXPECT_EQ(LoadedForm(p, "Edit_Template"), nullptr);
    }
    // OK without a change still marks the settings changed.
    tp.platform.onModal("Edit_Template", [](Edit_Template& f) { f.OkButton->click(); });
    ShowEditTemplate(p);
    EXPECT_EQ(p.settings.ReportTemplate, before);
    EXPECT_EQ(p.flags.SettingsChanged, kTrue);
}

TEST(EditTemplate, NewTemplateShapesTheNextReport) {
    TestProgram tp;
    Program& p = tp.program;
    p.settings.BuffSize = "10";
    p.store.startEmptyDatabase();
    p.store.CurrentRecord = FullRecord(Book);
    ASSERT_TRUE(p.store.AppendCurrentRecord());
    // Of the default rows only the record number stays, and the city is added. The number has no
    // line end of its own, so the city follows on the same line: " 1: Leeds.".
    tp.platform.onModal("Edit_Template", [](Edit_Template& f) {
        f.AuthorCheck->setValue(0);
        f.YearCheck->setValue(0);
        f.TitleCheck->setValue(0);
        f.CityCheck->setValue(1);
        f.OkButton->click();
    });
    ShowEditTemplate(p);
    // No destination is set, so the default one, the screen, puts the report into the log.
    MakeReportCommand(p);
    EXPECT_EQ(p.shell->mainTextContents(), "Record Listing:\r\n 1: Leeds.\r\n\r\n");
}

}  // namespace
}  // namespace vellumo
