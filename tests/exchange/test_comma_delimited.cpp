// The comma-delimited writer and reader, and the dialog that picks the
// columns.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "exchange/CommaDelimitedFormat.h"
#include "exchange/ExchangeFixtures.h"
#include "exchange/ExportImport.h"
#include "exchange/forms/FrmImportExport.h"
#include "forms/FormLoading.h"
#include "support/Files.h"
#include "support/TestProgram.h"

namespace vellumo {
namespace {

// Drives the comma-delimited writer and reader through the program's current record, and the
// dialog through the field map whose Include flags choose the columns. A test picks columns, then
// has the fixture put a record in place and format it, or clear the record and parse a line into
// it. One test goes by way of the record store and the export file instead, and lets Python read
// the result. The member pointers listed here let a loop reach the entries; a column missing from
// the list would keep its old flag when a new choice is made.
FieldMapEntry FieldMap::*const kColumnEntries[] = {
    &FieldMap::RecNum,   &FieldMap::TypeColumn, &FieldMap::Author1,  &FieldMap::Author2,
    &FieldMap::Year,     &FieldMap::Month,      &FieldMap::Title,    &FieldMap::JTitle,
    &FieldMap::BTitle,   &FieldMap::Publish,    &FieldMap::City,     &FieldMap::Eds,
    &FieldMap::Vol,      &FieldMap::Number,     &FieldMap::StartP,   &FieldMap::EndP,
    &FieldMap::KeyWords, &FieldMap::Comments,   &FieldMap::Abstract, &FieldMap::Location,
    &FieldMap::Owner,    &FieldMap::Language};

// The references are bound to parts of t, so t has to stay declared ahead of them: members are
// initialised in the order of their declaration.
struct CommaTest : ::testing::Test {
    TestProgram t;
    Program& program = t.program;
    FieldMap& map = t.program.settings.ExportImportFields;
    DatabaseRecord& record = t.program.store.CurrentRecord;

    // Switches the listed columns off before switching the chosen ones on, so a second call within
    // a test starts afresh. Only flags are set, so the order of the argument has no effect on the
    // line written.
    void include(std::initializer_list<FieldMapEntry FieldMap::*> entries) {
        for (auto e : kColumnEntries) (map.*e).Include = kFalse;
        for (auto e : entries) (map.*e).Include = kTrue;
        // The record type has two entries in the map. They are kept equal here, which is also the
        // state the dialog's OK leaves behind.
        map.CiteType.Include = map.TypeColumn.Include;
    }
    std::string write(const DatabaseRecord& r) {
        // The formatter is given no record; it works on the current one, so the record to be
        // written must be copied there first.
        record = r;
        return FormatCommaDelimitedRecord(program);
    }
    DatabaseRecord read(const std::string& line) {
        program.store.ClearCurrentRecord();
        // Zero is none of the kinds, so a kind found after parsing was set by the parser and is
        // not left over from an earlier line.
        record.CiteType = 0;
        ParseCommaDelimitedRecord(program, line);
        return record;
    }
};

TEST_F(CommaTest, WritesTheChosenColumnsQuotedInTheirOrder) {
    // Year is named first, yet the line runs number, type, author, year. The type goes out as its
    // number, 1 for a journal article, and the blanks around Smith are dropped.
    include({&FieldMap::Year, &FieldMap::RecNum, &FieldMap::Author1, &FieldMap::TypeColumn});
    DatabaseRecord r = StudyArticle();
    r.RecNum = 12;
    r.Author1 = "  Smith  ";
    r.Year = "1990";
    EXPECT_EQ(write(r), "\"12\",\"1\",\"Smith\",\"1990\"");

    // Publisher, city and editors come before the volume.
    include({&FieldMap::Vol, &FieldMap::Eds, &FieldMap::Publish});
    r.Publish = "Acme";
    r.Eds = "Brown";
    EXPECT_EQ(write(r), "\"Acme\",\"Brown\",\"12\"");

    // A quote inside a value is written twice.
    include({&FieldMap::Title, &FieldMap::Author1});
    r.Title = "\"Quoted\", and one \" more";
    r.Author1 = "\"";
    // An author that is a single quote becomes four: the opening one, the doubled one and the
    // closing one. The comma in the title stays as it is, since it stands inside quotes.
    EXPECT_EQ(write(r), "\"\"\"\",\"\"\"Quoted\"\", and one \"\" more\"");

    // With no column chosen the line is empty, without even a pair of quotes.
    include({});
    EXPECT_EQ(write(r), "");
}

TEST_F(CommaTest, LineBreaksInsideAValueBecomeOneBlankEach) {
    include({&FieldMap::Abstract});
    DatabaseRecord r = StudyArticle();
    std::string many;
    for (int i = 0; i < 30; ++i) many += "p" + std::to_string(i) + "\r\n";
    // CR LF counts as one break, so the empty line after "Second." leaves two blanks; a CR or an
    // LF on its own gives one blank as well.
    r.Abstract = "First.\r\nSecond.\r\n\r\nThird.\rFourth.\nEnd.";
    EXPECT_EQ(write(r), "\"First. Second.  Third. Fourth. End.\"");
    // Thirty breaks in one value show that the replacing runs to the end of the text and does not
    // stop after the first few.
    r.Abstract = many + "x";
    const std::string line = write(r);
    EXPECT_EQ(line.find('\r'), std::string::npos);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.substr(0, 13), "\"p0 p1 p2 p3 ");
}

TEST_F(CommaTest, QuotedFieldsKeepCommasTakeTwoQuotesAsOneAndRunOnAfterAnOddOne) {
    const struct {
        const char* line;
        std::vector<std::string> fields;
    } cases[] = {
        {"\"Cells, genes and proteins\",\"x\"", {"Cells, genes and proteins", "x"}},
        {"\"a\"\"b\",\"c\"", {"a\"b", "c"}},  // two quotes inside quotes are one
        {"\"\"\"Quoted\"\", he said\",\"\"\"\"", {"\"Quoted\", he said", "\""}},
        // Single quotes, as files written before hold them: an even number of
        // them reads back whole, an odd number runs on.
        {"\"say \"hi\" now\",\"c\"", {"say \"hi\" now", "c"}},
        {"\"\"hi\" there\",\"say \"hi\"\"", {"\"hi\" there", "say \"hi\""}},
        {"\"a\"b\",\"c\",\"d\"", {"a\"b\",\"c\",\"d", ""}},
        {"\"  blanks  \",\"\"", {"  blanks  ", ""}},
        {"abc\",\"d\"", {"bc", "d"}},  // no opening quote: its first character is lost
        {"\"open", {"ope", ""}},       // the line ends inside quotes
        {"\"a\",", {"a", ""}},
        {"", {"", ""}},
    };
    // In the case beginning "a"b" the odd quote turns the separators after it into text, so the
    // first field takes in the rest of the line and the second is empty.
    for (const auto& c : cases) {
        // The position counts from 1 and is moved on by each read, so one variable must serve all
        // the fields of a line.
        size_t position = 1;
        std::vector<std::string> fields;
        // There are as many reads as expected fields. A trailing empty string in a case therefore
        // also checks that reading on at the end of a line gives an empty field.
        for (size_t i = 0; i < c.fields.size(); ++i)
            fields.push_back(ReadQuotedField(c.line, position));
        EXPECT_EQ(fields, c.fields) << c.line;
    }
    size_t position = 1;
    // The limit cuts the text returned, not the text passed over: the next read starts behind the
    // whole field and gives "g", not "def".
    EXPECT_EQ(ReadQuotedField("\"abcdef\",\"g\"", position, 3), "abc");
    EXPECT_EQ(ReadQuotedField("\"abcdef\",\"g\"", position, 3), "g");
}

// A spreadsheet reads the export column for column as the records hold it;
// Python's csv module stands in for one.
TEST_F(CommaTest, PythonsCsvModuleReadsTheExportAsStored) {
    // A failing exit status covers both a missing interpreter and one that cannot import csv; the
    // test is then skipped, not failed.
    if (std::system("python3 -c 'import csv' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not installed";
    include({&FieldMap::RecNum, &FieldMap::TypeColumn, &FieldMap::Author1, &FieldMap::Title,
             &FieldMap::Abstract, &FieldMap::Language});
    // The accented letters are single bytes of code page 1252, the encoding in which the script
    // opens both its input and its output, so they come back unchanged.
    const std::vector<std::vector<std::string>> values = {
        {"\xC5str\xF6m, K.", "\"Quoted\" title, with a comma", "3 \"odd\" quote \" here",
         "Portugu\xEAs"},
        {"\"", "a \"\" b", "", "\"Other\""},
    };
    RecordStore& store = program.store;
    std::vector<std::vector<std::string>> want;
    for (const std::vector<std::string>& v : values) {
        store.ClearCurrentRecord();
        record = StudyArticle();
        record.Author1 = v[0];
        record.Title = v[1];
        record.Abstract = v[2];
        record.Language = v[3];
        ASSERT_TRUE(store.AppendCurrentRecord());
        // The expected row is built after the append, so it takes the record number that the
        // record holds by then.
        want.push_back({std::to_string(record.RecNum), "1", v[0], v[1], v[2], v[3]});
    }
    store.FlushRecordBuffer();
    const std::string name = ExportFileName(program, CommaDelimitedFormat);
    // ExportRecords is passed only the program, so the format has to be set here, and to the same
    // one the file name was asked for.
    program.exchange.CurrentExportImportFormat = CommaDelimitedFormat;
    ExportRecords(program);

    // The rows as the csv module reads them, fields and rows joined by
    // separators that no value holds.
    WriteWholeFile(t.file("rows.py"),
                   "import csv, sys\n"
                   "with open(sys.argv[1], encoding='cp1252', newline='') as f:\n"
                   "    rows = list(csv.reader(f))\n"
                   "with open(sys.argv[2], 'w', encoding='cp1252', newline='') as out:\n"
                   "    out.write('\\x1e'.join('\\x1f'.join(row) for row in rows))\n");
    // The paths are put in single quotes so that the shell keeps one with blanks together. A
    // failed script ends the test here, before its output is read.
    ASSERT_EQ(
        std::system(("python3 '" + t.file("rows.py") + "' '" + name + "' '" + t.file("rows") + "'")
                        .c_str()),
        0);
    std::vector<std::vector<std::string>> rows;
    std::string field;
    // The separators stand between rows and fields, not after them. The first row must therefore
    // exist before the loop, and the last field is added after it.
    rows.emplace_back();
    for (const char c : ReadWholeFile(t.file("rows"))) {
        if (c == '\x1f' || c == '\x1e') {
            rows.back().push_back(field);
            field.clear();
            if (c == '\x1e') rows.emplace_back();
        } else {
            field += c;
        }
    }
    rows.back().push_back(field);
    EXPECT_EQ(rows, want);
}

TEST_F(CommaTest, ReadsTheColumnsAsTheyStand) {
    include({&FieldMap::RecNum, &FieldMap::TypeColumn, &FieldMap::Author1, &FieldMap::Title,
             &FieldMap::Vol});
    const DatabaseRecord r = read("\"99\",\"2\",\"  Smith\",\"Cells, genes\",\"1234567890\"");
    EXPECT_EQ(r.RecNum, program.store.NextRecordNumber());  // the number is not taken
    EXPECT_EQ(r.CiteType, Book);
    // Leading blanks survive reading, although the writer trims them; the blank after Smith is the
    // padding of the field.
    EXPECT_EQ(r.Author1.padded().substr(0, 8), "  Smith ");
    EXPECT_EQ(r.Title.value(), "Cells, genes");
    // Of the ten digits only the first six are kept.
    EXPECT_EQ(r.Vol.value(), "123456");
    EXPECT_EQ(r.Version, kRecordVersion);

    // Missing columns read empty.
    const DatabaseRecord shortLine = read("\"1\",\"1\",\"Jones\"");
    EXPECT_EQ(shortLine.Author1.value(), "Jones");
    EXPECT_EQ(shortLine.Title.value(), "");
}

TEST_F(CommaTest, TheKindComesFromItsColumnOrFromTheTitles) {
    include({&FieldMap::TypeColumn, &FieldMap::JTitle, &FieldMap::BTitle});
    const struct {
        const char* line;
        int16_t kind;
    } withColumn[] = {
        {"\"3\",\"J\",\"\"", ArticleInBook},  // the column decides whatever the titles say
        {"\"2.5\",\"J\",\"\"", Book},
        {"\"3.5\",\"\",\"\"", Book},  // 4 is no kind: as if there were no column
        {"\"0\",\"\",\"B\"", ArticleInBook},
        {"\"-1\",\"J\",\"\"", JournalArticle},
        {"\"99999999999\",\"\",\"\"", Book},
        {"\"x\",\"J\",\"\"", JournalArticle},
    };
    // A column value is rounded, a half going to the even number: 2.5 gives 2, a book, and 3.5
    // gives 4. Zero, negative, oversized and non-numeric values fall back to the titles in the
    // same way as 4.
    for (const auto& c : withColumn) EXPECT_EQ(read(c.line).CiteType, c.kind) << c.line;

    include({&FieldMap::JTitle, &FieldMap::BTitle});
    // Without the type column a journal title decides first, then a book title; with neither, the
    // record is a book.
    EXPECT_EQ(read("\"\",\"Big Book\"").CiteType, ArticleInBook);
    EXPECT_EQ(read("\"J\",\"Big Book\"").CiteType, JournalArticle);
    EXPECT_EQ(read("\"\",\"\"").CiteType, Book);
    // A default journal title makes every such line a journal article.
    program.CurrentDefaults.JTitle = "Default J";
    // The default fills the empty journal title before the kind is worked out, so it outweighs the
    // book title in the line.
    EXPECT_EQ(read("\"\",\"Big Book\"").CiteType, JournalArticle);
}

TEST_F(CommaTest, DefaultsFillOnlyTheColumnsLeftEmpty) {
    include({&FieldMap::Year, &FieldMap::Title});
    program.CurrentDefaults.Year = "1990";
    program.CurrentDefaults.Title = "Default T";
    program.CurrentDefaults.Owner = "Ann";
    program.CurrentDefaults.Export = 1;
    // A title of two blanks counts as empty and takes its default, while the year in the line wins
    // over the default year. Owner is filled although it is not among the chosen columns.
    const DatabaseRecord r = read("\"1995\",\"  \"");
    EXPECT_EQ(r.Year.value(), "1995");
    EXPECT_EQ(r.Title.value(), "Default T");
    EXPECT_EQ(r.Owner.value(), "Ann");
    EXPECT_EQ(r.Export, kTrue);
    EXPECT_EQ(r.AddToBib, kFalse);
}

TEST_F(CommaTest, ExportAllFieldsWritesAndReadsEveryColumn) {
    include({&FieldMap::Title});
    // This flag overrides the Include flags for the writer and the reader alike. It must still be
    // set when the line is read back, or the columns would be matched to Title alone.
    program.exchange.ExportAllFields = kTrue;
    DatabaseRecord r = StudyArticle();
    r.RecNum = 4;
    r.Comments = "Note, with comma";
    const std::string line = write(r);
    EXPECT_EQ(line.substr(0, 30), "\"4\",\"1\",\"Smith J\",\"\",\"1995\",\"\"");
    const DatabaseRecord back = read(line);
    EXPECT_EQ(back.Comments.value(), "Note, with comma");
    EXPECT_EQ(back.Language.value(), "English");
    EXPECT_EQ(back.EndP.value(), "67");
}

// ---- the dialog

TEST_F(CommaTest, DialogShowsAndStoresTheColumns) {
    include({&FieldMap::Title});
    // Only CiteType is set, not TypeColumn, so the check below shows which of the two the record
    // type box is loaded from.
    map.CiteType.Include = kTrue;
    FrmImportExport& form = LoadForm<FrmImportExport>(program);
    EXPECT_TRUE(form.TitleCheck->isChecked());
    EXPECT_TRUE(form.RecordTypeCheck->isChecked());
    EXPECT_FALSE(form.YearCheck->isChecked());
    EXPECT_TRUE(form.CommaOpt->isChecked());
    EXPECT_FALSE(form.ExportAllCheck->isChecked());
    EXPECT_EQ(program.exchange.CurrentExportImportFormat, CommaDelimitedFormat);

    form.TitleCheck->setChecked(false);
    form.RecordTypeCheck->setChecked(false);
    form.YearCheck->setChecked(true);
    // OK stores the boxes and unloads the form, so the reference must not be used after this
    // click. The one record type box writes both map entries.
    form.OKButton->click();
    EXPECT_EQ(map.Title.Include, kFalse);
    EXPECT_EQ(map.Year.Include, kTrue);
    EXPECT_EQ(map.CiteType.Include, kFalse);
    EXPECT_EQ(map.TypeColumn.Include, kFalse);
    // Unlike OK in the custom format dialog, this one does not mark the settings as changed.
    EXPECT_EQ(program.flags.SettingsChanged, kFalse);
    EXPECT_EQ(LoadedForm(program, "FrmImportExport"), nullptr);
}

TEST_F(CommaTest, DialogExportAllChecksEveryColumnForNextTime) {
    include({});
    FrmImportExport& form = LoadForm<FrmImportExport>(program);
    form.ExportAllCheck->setChecked(true);
    form.OKButton->click();
    EXPECT_EQ(program.exchange.ExportAllFields, kTrue);
    // The flags themselves are switched on, not just the export-all setting, so the next load
    // shows each column checked.
    for (auto e : kColumnEntries) EXPECT_EQ((map.*e).Include, kTrue);
    EXPECT_EQ(map.CiteType.Include, kTrue);

    FrmImportExport& again = LoadForm<FrmImportExport>(program);
    EXPECT_TRUE(again.ExportAllCheck->isChecked());
    EXPECT_TRUE(again.LanguageCheck->isChecked());
    again.CancelButton->click();
    EXPECT_EQ(program.dialogs.DialogCancelled, kTrue);
}

}  // namespace
}  // namespace vellumo
