// The Unix-SPIRS writer and reader.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/ExchangeFixtures.h"
#include "exchange/ExportText.h"
#include "exchange/UnixSpirsFormat.h"
#include "store/TextHelpers.h"
#include "support/TestProgram.h"

namespace vellumo {
namespace {

// Writer and reader share one place, the store's CurrentRecord: write fills it before formatting,
// read fills it by parsing. Settings, defaults and the field map live in the same program, so they
// carry over from one call to the next within a test; each test starts with a new program.
struct UnixSpirsTest : ::testing::Test {
    TestProgram t;
    Program& program = t.program;
    // Members are initialised in declaration order, so t has to stay above the two references
    // bound into it.
    DatabaseRecord& record = t.program.store.CurrentRecord;

    std::string write(const DatabaseRecord& r) {
        // Goes through the reference, so this overwrites the program's own record; a record that
        // is refused comes back as empty text.
        record = r;
        return FormatUnixSpirsRecord(program);
    }
    // The record that lines give, read as the import reads one block.
    DatabaseRecord read(std::vector<std::string> lines) {
        // The record last written is still here. Without the clear, a field the reader misses
        // could keep its old value and a round trip would pass by accident.
        program.store.ClearCurrentRecord();
        ParseUnixSpirsRecord(program, lines);
        return record;
    }
    // The lines of a written record, up to its empty lines.
    static std::vector<std::string> Block(const std::string& text) {
        std::vector<std::string> lines = SplitLines(text);
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        // The empty line that ends a record is dropped; a bare tag such as "DE:" has text and
        // stays.
        return lines;
    }
};

TEST_F(UnixSpirsTest, WritesTheExampleArticleAndReadsItBack) {
    const std::string text = write(StudyArticle());
    // AB and DE have no value in this record and are written all the same, as bare tags; the empty
    // line closes the record.
    EXPECT_EQ(text,
              "TI:A study\r\nAU:Smith J\r\nSO:J Biol Chem 12(3): 45-67\r\nPY:1995\r\n"
              "LA:English\r\nAB:\r\nDE:\r\n\r\n");
    const DatabaseRecord r = read(Block(text));
    EXPECT_EQ(r.Title.value(), "A study");
    EXPECT_EQ(r.Author1.value(), "Smith J");
    EXPECT_EQ(r.JTitle.value(), "J Biol Chem");
    EXPECT_EQ(r.Vol.value(), "12");
    EXPECT_EQ(r.Number.value(), "3");
    EXPECT_EQ(r.StartP.value(), "45");
    EXPECT_EQ(r.EndP.value(), "67");
    EXPECT_EQ(r.Year.value(), "1995");
    EXPECT_EQ(r.Language.value(), "English");
    // No line of the format carries a version, so the value has to come from the reading side.
    EXPECT_EQ(r.Version, kRecordVersion);
    // The reader's tags are left in the field map, where the custom format
    // keeps its own.
    const FieldMap& map = program.settings.ExportImportFields;
    // The tag is padded to six characters: three for "AU:" and three blanks.
    EXPECT_EQ(map.Author1.Tag.padded(), "AU:   ");
    EXPECT_EQ(map.Year.Tag.padded(), "PY:   ");
}

TEST_F(UnixSpirsTest, OnlyCompleteJournalArticlesAreWritten) {
    DatabaseRecord book = StudyArticle();
    book.CiteType = Book;
    EXPECT_EQ(write(book), "");
    for (auto field : {&DatabaseRecord::JTitle}) {
        DatabaseRecord r = StudyArticle();
        // Blanks alone count as no journal title, so the check has to look past them.
        r.*field = "  ";
        EXPECT_EQ(write(r), "");
    }
    for (auto field : {&DatabaseRecord::Vol, &DatabaseRecord::StartP, &DatabaseRecord::EndP}) {
        DatabaseRecord r = StudyArticle();
        r.*field = "";
        EXPECT_EQ(write(r), "");
    }
    // An empty issue number is fine: it leaves "()".
    DatabaseRecord r = StudyArticle();
    r.Number = "";
    const std::string text = write(r);
    EXPECT_NE(text.find("SO:J Biol Chem 12(): 45-67\r\n"), std::string::npos);
    const DatabaseRecord back = read(Block(text));
    EXPECT_EQ(back.Number.value(), "");
    // The empty brackets must not upset the split: "12()" still gives volume 12.
    EXPECT_EQ(back.Vol.value(), "12");
}

TEST_F(UnixSpirsTest, TheSecondAuthorIsWrittenWhenChosenAndReadAsTheFirst) {
    DatabaseRecord r = StudyArticle();
    r.Author2 = "Jones K";
    // The format has one author line. With ShowAuthor1 off it takes Author2, and since the file
    // doesn't say which author that was, the reader puts it in Author1.
    program.settings.ShowAuthor1 = kFalse;
    const std::string text = write(r);
    EXPECT_NE(text.find("\r\nAU:Jones K\r\n"), std::string::npos);
    EXPECT_EQ(read(Block(text)).Author1.value(), "Jones K");
}

TEST_F(UnixSpirsTest, ALongTitleBreaksOnceAtTheLastBlankBeforeColumn77) {
    // 100 characters, the last blank at or before column 77 in column 70.
    const std::string first = Words({20, 20, 27});  // 69 characters
    const std::string last(30, 'z');
    DatabaseRecord r = StudyArticle();
    r.Title = first + " " + last;
    const std::string text = write(r);
    // Column 70 is counted in the title alone, without the three characters of "TI:". The break
    // replaces the blank, and the reader puts one blank back when it joins the lines.
    EXPECT_EQ(text.substr(0, text.find("AU:")), "TI:" + first + "\r\n" + last + "\r\n");
    EXPECT_EQ(read(Block(text)).Title.value(), first + " " + last);
}

TEST_F(UnixSpirsTest, ABreakNeverLeavesALineThatReadsAsATag) {
    // The last blank before column 77 is followed by "DNA": a line that
    // began there would be taken for a tag and lost.
    const std::string title = std::string(60, 'a') + " " + std::string(12, 'c') + " DNAxxxxx end";
    DatabaseRecord r = StudyArticle();
    r.Title = title;
    const std::string text = write(r);
    // The blanks are in columns 61, 74 and 83. Column 74 is the last within the limit but has
    // "DNA" after it, so the break falls back to column 61.
    EXPECT_EQ(text.substr(0, text.find("AU:")),
              "TI:" + std::string(60, 'a') + "\r\n" + std::string(12, 'c') + " DNAxxxxx end\r\n");
    EXPECT_EQ(read(Block(text)).Title.value(), title);

    // A file written elsewhere with such a line loses it, as before.
    EXPECT_EQ(read({"TI:Studies of", "DNA repair", "AU:Smith J"}).Title.value(), "Studies of");
}

TEST_F(UnixSpirsTest, LongAbstractsAndKeywordsBreakAgainAndAgain) {
    std::vector<size_t> lengths;
    // Word lengths run from 2 to 12 in a mixed order, so the breaks fall at varying columns.
    for (size_t i = 0; lengths.size() < 40; ++i) lengths.push_back(2 + (i * 7) % 11);
    DatabaseRecord r = StudyArticle();
    // The cut at 300 can land just after a blank; trimming keeps a trailing blank out of the
    // comparison.
    const std::string abstract = TrimBlanks(Words(lengths).substr(0, 300));
    r.Abstract = abstract;
    r.KeyWords = abstract;
    const std::vector<std::string> lines = Block(write(r));
    size_t abstractLines = 0, keywordLines = 0;
    bool inAbstract = false, inKeywords = false;
    for (const std::string& line : lines) {
        // The limit of 77 counts the value alone; the tag adds three more.
        EXPECT_LE(line.size(), 80u) << line;
        // A continuation line has no tag of its own, so it counts for the tag seen last.
        if (line.rfind("AB:", 0) == 0) inAbstract = true, inKeywords = false;
        if (line.rfind("DE:", 0) == 0) inKeywords = true, inAbstract = false;
        abstractLines += inAbstract;
        keywordLines += inKeywords;
    }
    // Three lines of 77 hold 231 characters, too few for this text of about 300.
    EXPECT_GE(abstractLines, 4u);
    EXPECT_EQ(keywordLines, abstractLines);
    // Only the abstract is compared, because the reader does not take DE lines into KeyWords.
    EXPECT_EQ(read(lines).Abstract.value(), abstract);
}

TEST_F(UnixSpirsTest, AValueWithoutABlankToBreakAtStaysWhole) {
    DatabaseRecord r = StudyArticle();
    r.Title = std::string(90, 't');
    r.Abstract = std::string(200, 'b');
    const std::vector<std::string> lines = Block(write(r));
    EXPECT_EQ(lines[0], "TI:" + std::string(90, 't'));
    // Index 5 holds only because TI, AU, SO, PY and LA before it take one line each.
    EXPECT_EQ(lines[5], "AB:" + std::string(200, 'b'));
}

TEST_F(UnixSpirsTest, ALongSourceLineBreaksBeforeColumn77) {
    DatabaseRecord r = StudyArticle();
    r.JTitle = Words({30, 30, 20});
    const std::vector<std::string> lines = Block(write(r));
    // The title's blanks are in columns 31 and 62 and the next one comes at 83, so the line ends
    // after 61 characters.
    EXPECT_EQ(lines[2], "SO:" + Words({30, 30}));
    EXPECT_EQ(lines[3], Words({20}, 'c') + " 12(3): 45-67");
    const DatabaseRecord back = read(lines);
    EXPECT_EQ(back.JTitle.value(), Words({30, 30, 20}));
    // The journal title spans both lines and the pages stand on the second, so both come out right
    // only from the joined text.
    EXPECT_EQ(back.EndP.value(), "67");
}

TEST_F(UnixSpirsTest, LineBreaksInsideAValueBecomeBlanks) {
    DatabaseRecord r = StudyArticle();
    r.Abstract = "First paragraph.\r\nSecond\nparagraph.";
    const std::string text = write(r);
    // CR LF turns into one blank, not two.
    EXPECT_NE(text.find("AB:First paragraph. Second paragraph.\r\n"), std::string::npos);
}

TEST_F(UnixSpirsTest, ReadingRunsLinesOfOneTagTogether) {
    const DatabaseRecord r = read({"AU:Smith J", "AU:Jones K", "PY:1995 (Mar)", "DE:ignored",
                                   "SO:J Biol Chem 12(3)", "XX:other", "TI:  (1) A title"});
    // A repeated tag adds its value with nothing between, whereas a line without a tag is joined
    // with a blank.
    EXPECT_EQ(r.Author1.value(), "Smith JJones K");
    EXPECT_EQ(r.Year.value(), "1995");
    EXPECT_EQ(r.KeyWords.value(), "");
    // The source is split from its end. With no pages after "12(3)", the 3 becomes the end page
    // and the 12 the start page, which leaves nothing for volume and number.
    EXPECT_EQ(r.EndP.value(), "3");
    EXPECT_EQ(r.StartP.value(), "12");
    EXPECT_EQ(r.Number.value(), "");
    EXPECT_EQ(r.Vol.value(), "");
    EXPECT_EQ(r.Title.value(), "(1) A title");  // the blanks after the tag go, the bracket stays
}

TEST_F(UnixSpirsTest, DefaultsFillOnlyWhatTheFileLeavesEmpty) {
    program.CurrentDefaults.Year = "1990";
    program.CurrentDefaults.JTitle = "Default J";
    program.CurrentDefaults.Language = "French";
    program.CurrentDefaults.Publish = "Never";
    const DatabaseRecord withYear = read({"TI:A study", "PY:1995", "SO:J Biol Chem 12(3): 45-67"});
    EXPECT_EQ(withYear.Year.value(), "1995");
    EXPECT_EQ(withYear.JTitle.value(), "J Biol Chem");
    EXPECT_EQ(withYear.Language.value(), "French");
    // A default for Publish is set, yet this import does not apply it.
    EXPECT_EQ(withYear.Publish.value(), "");
    // A tag without a value counts as empty, so the default year fills it.
    EXPECT_EQ(read({"TI:A study", "PY:"}).Year.value(), "1990");
}

}  // namespace
}  // namespace vellumo
