// The OVID writer and reader.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/ExchangeFixtures.h"
#include "exchange/OvidFormat.h"
#include "store/TextHelpers.h"
#include "support/TestProgram.h"

namespace vellumo {
namespace {

// Checks the Ovid text in both directions: a record is written to lines, and lines are read into a
// record. Writer and reader both work on the store's CurrentRecord, to which the fixture keeps a
// reference. Reading clears it first, so a value found afterwards comes from the lines or the
// defaults and not from an earlier write.
struct OvidTest : ::testing::Test {
    TestProgram t;
    Program& program = t.program;
    DatabaseRecord& record = t.program.store.CurrentRecord;

    std::string write(const DatabaseRecord& r) {
        record = r;
        return FormatOvidRecord(program);
    }
    DatabaseRecord read(std::vector<std::string> lines) {
        program.store.ClearCurrentRecord();
        ParseOvidRecord(program, lines);
        return record;
    }
};

TEST_F(OvidTest, WritesTheExampleArticleAndReadsItBack) {
    DatabaseRecord article = StudyArticle();
    // The format has no line for key words or month, so both must be empty after reading back.
    article.KeyWords = "lost";
    article.Month = "Mar";
    const std::string text = write(article);
    EXPECT_EQ(text,
              "TI  - A study\r\nAU  - Smith J\r\nSO  - J Biol Chem 12(3). 1995. 45-67\r\n"
              "LA  - English\r\nAB  - \r\n");
    const DatabaseRecord r = read(SplitLines(text));
    EXPECT_EQ(r.Title.value(), "A study");
    EXPECT_EQ(r.Author1.value(), "Smith J");
    EXPECT_EQ(r.JTitle.value(), "J Biol Chem");
    EXPECT_EQ(r.Vol.value(), "12");
    EXPECT_EQ(r.Number.value(), "3");
    EXPECT_EQ(r.Year.value(), "1995");
    EXPECT_EQ(r.StartP.value(), "45");
    EXPECT_EQ(r.EndP.value(), "67");
    EXPECT_EQ(r.Language.value(), "English");
    EXPECT_EQ(r.KeyWords.value(), "");
    EXPECT_EQ(r.Month.value(), "");

    DatabaseRecord book = StudyArticle();
    book.CiteType = ArticleInBook;
    // A record of another kind, or an article without an end page, gives no text at all instead of
    // a partial record.
    EXPECT_EQ(write(book), "");
    DatabaseRecord noPages = StudyArticle();
    noPages.EndP = "";
    EXPECT_EQ(write(noPages), "");
}

TEST_F(OvidTest, AuthorLinesAreJoinedWithOneBlank) {
    EXPECT_EQ(read({"AU  - Smith J"}).Author1.value(), "Smith J");
    EXPECT_EQ(read({"AU  - Smith J", "AU  - Jones K"}).Author1.value(), "Smith J Jones K");
}

TEST_F(OvidTest, LongValuesGoOnInLinesIndentedBySixBlanks) {
    // 90 characters, the last blank at or before column 74 in column 60.
    const std::string first = Words({30, 28});  // 59 characters
    const std::string last(30, 'z');
    DatabaseRecord r = StudyArticle();
    r.Title = first + " " + last;
    std::vector<size_t> lengths;
    // Word lengths run through 3 to 11 in mixed order (3, 8, 4, 9, ...), so the line breaks fall
    // at varying columns.
    for (size_t i = 0; lengths.size() < 30; ++i) lengths.push_back(3 + (i * 5) % 9);
    // The cut at 200 characters can leave a blank at the end, which is trimmed so that the final
    // comparison does not depend on it.
    const std::string abstract = TrimBlanks(Words(lengths).substr(0, 200));
    r.Abstract = abstract;
    const std::vector<std::string> lines = SplitLines(write(r));
    EXPECT_EQ(lines[0], "TI  - " + first);
    EXPECT_EQ(lines[1], "      " + last);
    size_t abstractLines = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 80u) << lines[i];
        // The abstract is the last field written, so each line after its tag must be one of its
        // continuation lines.
        if (abstractLines > 0 || lines[i].rfind("AB  - ", 0) == 0) {
            if (abstractLines > 0) {
                EXPECT_EQ(lines[i].substr(0, 6), "      ");
            }
            ++abstractLines;
        }
    }
    EXPECT_GE(abstractLines, 3u);
    const DatabaseRecord back = read(lines);
    EXPECT_EQ(back.Title.value(), first + " " + last);
    EXPECT_EQ(back.Abstract.value(), abstract);
}

TEST_F(OvidTest, TheSourceLineIsReadStrictlyFromItsEnd) {
    const DatabaseRecord r = read({"SO  - J Biol Chem 12(3). . 45-67"});
    // The year is missing, so the scan moves left to the next digits and takes the issue number 3.
    // The issue scan then stops at the bracket with nothing, and the volume is still found.
    EXPECT_EQ(r.Year.value(), "3");
    EXPECT_EQ(r.Number.value(), "");
    EXPECT_EQ(r.Vol.value(), "12");
    EXPECT_EQ(r.JTitle.value(), "J Biol Chem");
}

TEST_F(OvidTest, DefaultsFillOnlyWhatTheFileLeavesEmpty) {
    program.CurrentDefaults.Author = "Default A";
    program.CurrentDefaults.Title = "Default T";
    // The title tag is present but has no value, which counts as empty, so the default is used.
    const DatabaseRecord r = read({"AU  - Smith J", "TI  - "});
    EXPECT_EQ(r.Author1.value(), "Smith J");
    EXPECT_EQ(r.Title.value(), "Default T");
}

}  // namespace
}  // namespace vellumo
