#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QAction>
#include <QKeySequence>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BibFixtures.h"
#include "app/MainForm.h"
#include "bibliography/Generator.h"
#include "bibliography/JournalAbbreviations.h"
#include "platform/FileSystem.h"
#include "store/FileAccess.h"
#include "store/TextHelpers.h"
#include "support/Files.h"

namespace vellumo {
namespace {

// A named database of these records, attached as File Open attaches it. The
// stored record numbers are left as given.
std::string AttachRecords(TestProgram& t, const std::vector<DatabaseRecord>& records,
                          const std::string& name = "REFS.VLM") {
    std::string bytes;
    for (const DatabaseRecord& r : records) bytes += EncodeDatabaseRecord(r);
    const std::string path = t.file(name);
    WriteWholeFile(path, bytes);
    // The records have to be on disk before the open, and the store is then handed the same path
    // and file number.
    const int16_t fn = OpenDatabaseFile(t.platform, t.program.files, path);
    EXPECT_NE(fn, 0);
    t.program.store.attachDatabaseFile(path, fn);
    return path;
}

// Reads the file itself and not the store, so it shows what was really written back. Bytes after
// the last whole record are ignored.
std::vector<DatabaseRecord> StoredRecords(const std::string& path) {
    const std::string bytes = ReadWholeFile(path);
    std::vector<DatabaseRecord> records;
    for (size_t at = 0; at + kRecordLength <= bytes.size(); at += kRecordLength)
        records.push_back(DecodeDatabaseRecord(bytes.substr(at, kRecordLength)));
    return records;
}

// The status line shows the output path in capitals, so expected paths take the same conversion.
std::string Upper(const std::string& path) { return ToUpperText(PathText(path)); }

// The first-flavour header for the test settings, ending where the indent and spacing codes
// follow. Tests append those codes and the line end themselves.
const std::string kWordHeader =
    "{\\rtf1\\ansi \\deff0\\deflang1024{\\fonttbl{\\f0\\froman Times New Roman;}}{\\stylesheet{"
    "\\f3\\lang1033 \\snext0 Normal;}}\\paperw12240\\paperh15840\\margl1800\\margr1800"
    "\\margt1440\\margb1440\\gutter0\\widowctrl\\ftnbj\\sectd\\linex0\\endnhere\\pard\\plain"
    "\\s1480\\f3\\lang1033";

TEST(BibliographyFileName, TheDatabaseUpToTheLastDotOfItsName) {
    BibTest t;
    EXPECT_EQ(BibliographyFileName(t.program, true), t.file("UNTITLED.RTF"));
    EXPECT_EQ(BibliographyFileName(t.program, false), t.file("UNTITLED.TXT"));
    const struct {
        std::string name, rtf, text;
    } cases[] = {
        {"MAIN.VLM", "MAIN.RTF", "MAIN.TXT"},
        {"main.two.vlm", "main.two.RTF", "main.two.TXT"},
        {"NODOT", "NODOT.RTF", "NODOT.TXT"},
    };
    for (const auto& c : cases) {
        BibTest u;
        AttachRecords(u, {}, c.name);
        EXPECT_EQ(BibliographyFileName(u.program, true), u.file(c.rtf));
        EXPECT_EQ(BibliographyFileName(u.program, false), u.file(c.text));
    }
    // A dot in a folder name cuts nothing.
    BibTest u;
    std::filesystem::create_directory(u.file("my.dir"));
    AttachRecords(u, {}, "my.dir/MAIN.VLM");
    EXPECT_EQ(BibliographyFileName(u.program, true), u.file("my.dir/MAIN.RTF"));
}

TEST(RtfHeader, BothFlavoursWithIndentAndSpacing) {
    BibSettings s;
    s.font = "Garamond";
    s.halfPoints = "21";
    StyleRecord o;
    const std::string word =
        "{\\rtf1\\ansi \\deff0\\deflang1024{\\fonttbl{\\f0\\froman Garamond;}}{\\stylesheet{"
        "\\f3\\lang1033 \\snext0 Normal;}}\\paperw12240\\paperh15840\\margl1800\\margr1800"
        "\\margt1440\\margb1440\\gutter0\\widowctrl\\ftnbj\\sectd\\linex0\\endnhere\\pard\\plain"
        "\\s1480\\f3\\lang1033";
    // Unlike the first flavour, this one carries the font size in its style sheet, here as \fs21.
    const std::string wp =
        "{\\rtf1\\ansi \\deff0{\\fonttbl{\\f0\\froman Garamond;}}{\\stylesheet{\\f3\\lang1033"
        "\\fs21\\snext0 Normal;}}\\paperw12240\\paperh15840\\margl1800\\margr1800\\margt1440"
        "\\margb1440\\gutter0\\widowctrl\\ftnbj\\ftnrestart \\sectd \\sbknone\\endnhere\\pard "
        "\\s10 ";
    EXPECT_EQ(RtfHeader(s, o), word);
    // A plain indent hangs: the left edge moves in by 360 and the first line moves back by the
    // same amount.
    o.Indent = -1;
    EXPECT_EQ(RtfHeader(s, o), word + "\\fi-360\\li360");
    // IndentFirstLine turns the hanging indent into a first line moved in by 360, with no left
    // indent; double spacing adds its own code after it.
    o.IndentFirstLine = -1;
    o.DoubleSpace = -1;
    EXPECT_EQ(RtfHeader(s, o), word + "\\fi360\\sl480");
    s.wordRtf = false;
    EXPECT_EQ(RtfHeader(s, o), wp + "\\fi360\\sl480");
    // IndentFirstLine is still set but has no effect once Indent is off; the line spacing does not
    // depend on either.
    o.Indent = 0;
    EXPECT_EQ(RtfHeader(s, o), wp + "\\sl480");
    // A font name from the settings cannot break the font table.
    s.font = "A;B{x}\\";
    // A semicolon ends a font table entry, so it is written as the hex escape \'3b; braces and the
    // backslash get a backslash in front.
    EXPECT_NE(RtfHeader(s, o).find("\\froman A\\'3bB\\{x\\}\\\\;}}"), std::string::npos);

    // Settings: any RTFType but 1 is the second flavour; any BibFormat but 1 text.
    Settings settings;
    // Default settings give the first flavour as RTF. Both settings are strings, so a value such
    // as "x" falls to the second flavour and is not an error.
    EXPECT_TRUE(BibSettingsOf(settings).wordRtf);
    EXPECT_TRUE(BibSettingsOf(settings).rtf);
    for (const char* type : {"2", "3", "0", "x"}) {
        settings.RTFType = type;
        EXPECT_FALSE(BibSettingsOf(settings).wordRtf) << type;
    }
    for (const char* format : {"0", "2", "-1"}) {
        settings.BibFormat = format;
        EXPECT_FALSE(BibSettingsOf(settings).rtf) << format;
    }
}

// The search starts at position n and moves to later positions until a field gives text. It also
// reports how it ended, because an empty key can mean blank authors, nothing usable, or a kind
// that has no style.
TEST(GetBibSortKey, TheFirstUsableFieldFromThePositionOn) {
    using End = SortKeyEnd;
    // Every case starts from the built-in style and the same journal record with a blank author;
    // change then alters one or both before the key is taken.
    struct Case {
        const char* what;
        std::function<void(Style&, DatabaseRecord&)> change;
        int16_t n;
        bool showAuthor1;
        std::string key;
        End end;
    };
    // An included author group ends the search even when both authors are blank, with AuthorBlank,
    // and does not fall through to the year. A group that is left out is passed over, so position
    // 2 gives "1990".
    const Case cases[] = {
        {"the author, trimmed", [](Style&, DatabaseRecord& r) { r.Author1 = "  Smith, J. "; }, 1,
         true, "Smith, J.", End::Found},
        {"Author2 when ShowAuthor1 is off",
         [](Style&, DatabaseRecord& r) {
             r.Author1 = "A";
             r.Author2 = "B";
         },
         1, false, "B", End::Found},
        {"Author2 for a blank Author1", [](Style&, DatabaseRecord& r) { r.Author2 = "B"; }, 1, true,
         "B", End::Found},
        {"the author group decides, blank authors give no key", [](Style&, DatabaseRecord&) {}, 1,
         true, "", End::AuthorBlank},
        {"the tie-break position", [](Style&, DatabaseRecord&) {}, 2, true, "1990", End::Found},
        {"an author group left out: the next position",
         [](Style& s, DatabaseRecord&) { s[0].Author.Include = 0; }, 1, true, "1990", End::Found},
        {"pages need both pages",
         [](Style& s, DatabaseRecord& r) {
             // Pages now stand first, but with the end page blank they give no key and the year at
             // position 2 is used.
             s[0].Author.Include = 0;
             s[0].Pages.Place = 1;
             r.EndP = "";
         },
         1, true, "1990", End::Found},
        {"pages as a range",
         [](Style& s, DatabaseRecord&) {
             s[0].Author.Include = 0;
             s[0].Pages.Place = 1;
         },
         1, true, "45-67", End::Found},
        {"the year comes before the title at one position",
         [](Style& s, DatabaseRecord&) {
             s[0].Author.Include = 0;
             s[0].Title.Place = 2;
         },
         1, true, "1990", End::Found},
        {"month, volume and number never give a key",
         [](Style& s, DatabaseRecord& r) {
             for (StyleFieldFormat* g :
                  {&s[0].Author, &s[0].Year, &s[0].Title, &s[0].JTitle, &s[0].Pages})
                 g->Include = 0;
             // The month gets a text so that the empty key shows the field is not considered, and
             // not merely that it was blank.
             r.Month = "May";
         },
         1, true, "", End::NothingUsable},
        {"a place beyond the pieces still gives a key",
         [](Style& s, DatabaseRecord&) {
             for (StyleFieldFormat* g : {&s[0].Author, &s[0].Year, &s[0].JTitle, &s[0].Pages})
                 g->Include = 0;
             // BibPieces holds places 0 to 10, but the key search has to reach 19; bounding it by
             // the pieces would lose this record's key.
             s[0].Title.Place = 19;
         },
         1, true, "T", End::Found},
        {"a kind without a style", [](Style&, DatabaseRecord& r) { r.CiteType = 4; }, 1, true, "",
         End::NoStyle},
        {"kind 0", [](Style&, DatabaseRecord& r) { r.CiteType = 0; }, 1, true, "", End::NoStyle},
    };
    for (const Case& c : cases) {
        Style style;
        SetBuiltinStyle(style);
        DatabaseRecord r = JournalRecord("", "1990", "T", "J");
        c.change(style, r);
        SortKeyEnd end = SortKeyEnd::Found;
        EXPECT_EQ(GetBibSortKey(style, c.showAuthor1, r, c.n, &end), c.key) << c.what;
        EXPECT_EQ(end, c.end) << c.what;
    }
    // A book keys on its own style record.
    Style style;
    // Leaving the author out of the book's record alone is enough to move the key to the year, so
    // the journal record at index 0 plays no part. The last argument may be omitted.
    SetBuiltinStyle(style);
    style[1].Author.Include = 0;
    EXPECT_EQ(GetBibSortKey(style, true, BookRecord("X", "1985", "Big"), 1), "1985");
}

// A plain exchange sort to hold the fast one against: both keys compared
// folded, byte by byte, again at every step.
std::vector<int32_t> LiteralExchangeSort(const std::vector<BibSortKeys>& keys, bool fullAlpha) {
    // Blanks are trimmed before folding, so "1990 " and "1990" are equal. Strings compare their
    // bytes as unsigned, which puts \xFF after the digits and letters.
    auto fold = [](std::string s) {
        s = TrimBlanks(s);
        for (char& c : s) c = char(UpperCaseByte(static_cast<unsigned char>(c)));
        return s;
    };
    // Holds indexes into keys. Swaps move the indexes and leave the keys where they are.
    std::vector<int32_t> entry(keys.size());
    for (size_t i = 0; i < entry.size(); ++i) entry[i] = int32_t(i);
    for (size_t i = 0; i + 1 < entry.size(); ++i) {
        for (size_t j = i + 1; j < entry.size(); ++j) {
            std::string a = keys[size_t(entry[i])].first, b = keys[size_t(entry[j])].first;
            // With full alphabetizing this comparison is not transitive: "Smith, J." with 1999
            // equals "Smith J", which equals "Smith, J." with 1990, yet the first is greater than
            // the last. The result then depends on the order of the exchanges, so an ordinary sort
            // could give another one.
            if (fold(a) != fold(b)) {
                if (fullAlpha) {
                    a = MakeFullAlphaKey(a);
                    b = MakeFullAlphaKey(b);
                }
            } else {
                // The tie-break is reached only when the plain folded keys are equal, not when
                // they merely become equal by full alphabetizing.
                a = keys[size_t(entry[i])].second;
                b = keys[size_t(entry[j])].second;
            }
            // Strictly greater, so entries that compare equal are not swapped.
            if (fold(a) > fold(b)) std::swap(entry[i], entry[j]);
        }
    }
    return entry;
}

TEST(ExchangeSortOrder, GivesWhatTheExchangeSortGives) {
    // Keys that tie, that differ only by case or full alphabetizing,
    // accented letters on both sides of the fold, and keys that share a group
    // with others but begin with an accent, a bracket or a quote.
    const std::vector<std::string> firsts = {
        "Smith, J.", "Smith J",  "smith, j.", "Smith, J. and Jones, K.", "Smith J Jones K",
        "Sm\xE9th",  "SM\xC9TH", "Smith,J",   "Smith, J., Jones, K.",    "Smithson",
        "\xDFmith",  "(Smith)",  "'Smith'",   "\"Smith, J.\"",           "\x8Amith"};
    const std::vector<std::string> seconds = {"", "1990", "1991", "1990 ", "\xFF"};
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<BibSortKeys> keys(1 + rng() % 40);
        for (BibSortKeys& k : keys)
            k = {firsts[rng() % firsts.size()], seconds[rng() % seconds.size()]};
        for (bool fullAlpha : {false, true})
            ASSERT_EQ(ExchangeSortOrder(keys, fullAlpha), LiteralExchangeSort(keys, fullAlpha))
                << "round " << round << " full alphabetizing " << fullAlpha;
    }
    // The comma decides without full alphabetizing; with it the two are
    // equal and stay as they are, with no tie-break.
    const std::vector<BibSortKeys> pair = {{"Smith, J.", "1999"}, {"Smith J", "1990"}};
    EXPECT_EQ(ExchangeSortOrder(pair, false), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(ExchangeSortOrder(pair, true), (std::vector<int32_t>{0, 1}));
    // Equal keys go by the tie-break; an empty one first.
    const std::vector<BibSortKeys> ties = {{"Smith", "1991"}, {"SMITH", "1990"}, {"smith", ""}};
    EXPECT_EQ(ExchangeSortOrder(ties, true), (std::vector<int32_t>{2, 1, 0}));
}

TEST(MakeBibliography, GroupsDigitsThenLettersAndLeavesOutRecordsWithoutKeys) {
    BibTest t;
    t.style(Book).Author.Include = 0;  // books key on their year
    auto journal = [](const std::string& author) {
        DatabaseRecord r = JournalRecord(author, "1990", "T", "J");
        r.RecNum = 999;  // a stored number that is not the position
        return r;
    };
    DatabaseRecord deleted = journal("Beta, B.");
    deleted.Deleted = kTrue;
    DatabaseRecord unmarked = journal("Beta, B.");
    unmarked.AddToBib = kFalse;
    DatabaseRecord strange = journal("Odd, O.");
    strange.CiteType = 7;
    const std::vector<DatabaseRecord> records = {
        journal("Zeta, Z."),               // 1: group Z
        journal("alpha, A."),              // 2: group A, a lower-case initial
        BookRecord("", "(1985)", "Anon"),  // 3: "(" passed over: group 1
        journal(""),                       // 4: blank authors: left out, marked
        MarkedRecord(Book),                // 5: nothing usable: a blank record
        deleted,                           // 6
        unmarked,                          // 7
        BookRecord("", "1985", "Big"),     // 8: group 1
        strange,                           // 9: a kind without a style
        journal("Alpha, B."),              // 10: group A after record 2
    };
    const std::string path = AttachRecords(t, records);
    t.platform.answerBox(MsgResult::OK);
    MakeBibliographyCommand(t.program, {});

    EXPECT_EQ(t.platform.boxes,
              (std::vector<RecordedBox>{{"Record number  5  is a blank record, so it will be "
                                         "skipped!",
                                         kDefaultBoxTitle, MsgButtons::OK, MsgIcon::Stop}}));
    const std::string rtf = t.file("REFS.RTF");
    EXPECT_EQ(t.program.shell->mainTextContents(),
              "Making Bibliography......\r\n5 records put in file named: " + Upper(rtf) +
                  "\r\n1 record left out: the author field in use is blank (record 4).\r\n");
    auto line = [](const std::string& author) {
        return "{\\fs24\\f0 {" + author +
               "} {(1990)} {T.} {J.} {12:} {num. 3} {45-67.} \\par\\par}\r\n";
    };
    EXPECT_EQ(ReadWholeFile(rtf),
              kWordHeader + "\\fi-360\\li360\r\n" +
                  "{\\fs24\\f0 {((1985))} {Anon.} {Acme Press,} {London.} \\par\\par}\r\n" +
                  "{\\fs24\\f0 {(1985)} {Big.} {Acme Press,} {London.} \\par\\par}\r\n" +
                  line("alpha, A.") + line("Alpha, B.") + line("Zeta, Z.") + "}");

    // Only the blank record loses its flag, written back at its position;
    // nothing else changes.
    std::vector<DatabaseRecord> want = records;
    want[4].AddToBib = kFalse;
    want[4].RecNum = 5;
    EXPECT_EQ(StoredRecords(path), want);
    EXPECT_TRUE(t.program.shell->menusEnabled());

    // The second run finds the blank record cleared and asks nothing.
    t.program.plainShell = Shell();
    MakeBibliographyCommand(t.program, {});
    EXPECT_EQ(t.platform.boxes.size(), 1u);
}

// Keys that begin with an accented letter, a quote, a bracket, a marker or a
// dash: each record goes to the group of its first letter or digit, an
// accented letter to its base letter, and a key with neither to a last
// group; within a group the sort takes the keys as they are.
TEST(MakeBibliography, EveryKeyIsGroupedByItsFirstLetterOrDigit) {
    auto journal = [](const std::string& author) {
        DatabaseRecord r = JournalRecord(author, "1990", "T", "J");
        r.Author2 = author;
        return r;
    };
    DatabaseRecord ernst = BookRecord("@Ernst, M.", "1985", "Big");
    ernst.Author2 = ernst.Author1.value();
    const std::vector<DatabaseRecord> records = {
        journal("Zeta, Z."),          // 0
        journal("\xC5str\xF6m, K."),  // 1: Åström, with the A
        journal("'t Hooft, G."),      // 2: with the T
        journal("(Anon.)"),           // 3: with the A, before every letter
        journal("Adams, A."),         // 4
        journal("\xD8"
                "deg\xE5rd, K."),   // 5: Ødegård, with the O
        journal("\"Quine\", W."),   // 6
        journal("--"),              // 7: no letter or digit: last
        journal("3M Company"),      // 8
        ernst,                      // 9: a marker character, with the E
        journal("\xE9tienne, J."),  // 10: étienne, with the E after "@"
    };
    const std::vector<size_t> order = {8, 3, 4, 1, 9, 10, 5, 6, 2, 0, 7};
    for (const bool rtf : {false, true}) {
        for (const bool showAuthor1 : {true, false}) {
            SCOPED_TRACE(std::string(rtf ? "RTF" : "text") +
                         (showAuthor1 ? ", first author" : ", second author"));
            BibTest t;
            t.program.settings.BibFormat = rtf ? "1" : "0";
            t.program.settings.ShowAuthor1 = showAuthor1 ? kTrue : kFalse;
            std::string want = rtf ? kWordHeader + "\\fi-360\\li360\r\n" : "";
            for (const size_t i : order)
                want += rtf ? t.rtf(records[i]) + "\r\n" : t.text(records[i]) + "\r\n\r\n";
            if (rtf) want += "}";
            const std::string path = AttachRecords(t, records);
            MakeBibliographyCommand(t.program, {});
            const std::string name = t.file(rtf ? "REFS.RTF" : "REFS.TXT");
            EXPECT_EQ(ReadWholeFile(name), want);
            // One period for each of the groups 3, A, E, O, Q, T, Z and the last.
            EXPECT_EQ(t.program.shell->mainTextContents(),
                      "Making Bibliography..." + std::string(8, '.') +
                          "\r\n11 records put in file named: " + Upper(name) + "\r\n");
            EXPECT_EQ(StoredRecords(path).size(), records.size());
            for (const DatabaseRecord& r : StoredRecords(path)) EXPECT_EQ(r.AddToBib, kTrue);
        }
    }
}

// With "Use First Author Field" off, a record without a second author has
// no key: it is left out of that run, named in the log, and keeps its mark
// for a run with the option on.
TEST(MakeBibliography, ABlankAuthorFieldInUseLeavesARecordOutOfThisRunOnly) {
    BibTest t;
    t.program.settings.BibFormat = "0";
    std::vector<DatabaseRecord> records(3, JournalRecord("Smith, J.", "1990", "T", "J"));
    records[1].Author2 = "Jones, K.";
    const std::string path = AttachRecords(t, records);
    const std::string name = Upper(t.file("REFS.TXT"));

    t.program.settings.ShowAuthor1 = kFalse;
    MakeBibliographyCommand(t.program, {});
    EXPECT_EQ(ReadWholeFile(t.file("REFS.TXT")),
              "Jones, K. (1990) T. J. 12: num. 3 45-67.\r\n\r\n");
    EXPECT_EQ(t.program.shell->mainTextContents(),
              "Making Bibliography....\r\n1 records put in file named: " + name +
                  "\r\n2 records left out: the author field in use is blank (records 1, 3).\r\n");
    EXPECT_EQ(StoredRecords(path), records);
    EXPECT_TRUE(t.platform.boxes.empty());

    t.program.plainShell = Shell();
    t.program.settings.ShowAuthor1 = kTrue;
    MakeBibliographyCommand(t.program, {});
    EXPECT_EQ(ReadWholeFile(t.file("REFS.TXT")),
              std::string("Smith, J. (1990) T. J. 12: num. 3 45-67.\r\n\r\n") +
                  "Smith, J. (1990) T. J. 12: num. 3 45-67.\r\n\r\n" +
                  "Smith, J. (1990) T. J. 12: num. 3 45-67.\r\n\r\n");
    EXPECT_EQ(t.program.shell->mainTextContents(),
              "Making Bibliography....\r\n3 records put in file named: " + name + "\r\n");

    // The log names twenty of them at most.
    t.program.plainShell = Shell();
    t.program.settings.ShowAuthor1 = kFalse;
    t.program.store.keepRecordsInMemory(
        std::vector<DatabaseRecord>(22, JournalRecord("Smith, J.", "1990", "T", "J")));
    MakeBibliographyCommand(t.program, {});
    EXPECT_EQ(
        t.program.shell->mainTextContents(),
        "Making Bibliography...\r\n0 records put in file named: " + Upper(t.file("UNTITLED.TXT")) +
            "\r\n22 records left out: the author field in use is blank (records 1, 2, 3, "
            "4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, ...).\r\n");
}

// Folded, the three authors are the same key, so the order comes from the next key from position 2
// on: empty, then 1990, then 1991. They share group S, hence a single extra dot.
TEST(MakeBibliography, ATextFileOfAnUntitledDatabaseWithTiesBrokenByTheSecondKey) {
    BibTest t;
    t.program.settings.BibFormat = "0";
    t.program.store.keepRecordsInMemory({JournalRecord("Smith, J.", "1991", "T", "J"),
                                         JournalRecord("SMITH, J.", "1990", "T", "J"),
                                         // nothing at positions 2 to 19
                                         JournalRecord("smith, j.", "", "", "", "", "", "", "")});
    MakeBibliographyCommand(t.program, {});
    const std::string name = t.file("UNTITLED.TXT");
    EXPECT_EQ(t.program.shell->mainTextContents(),
              "Making Bibliography....\r\n3 records put in file named: " + Upper(name) + "\r\n");
    EXPECT_EQ(ReadWholeFile(name),
              "smith, j.\r\n\r\n"
              "SMITH, J. (1990) T. J. 12: num. 3 45-67.\r\n\r\n"
              "Smith, J. (1991) T. J. 12: num. 3 45-67.\r\n\r\n");
}

// A damaged flag (neither 0 nor -1) is a live record, as everywhere else.
TEST(MakeBibliography, OnlyAFlagOfMinusOneLeavesARecordOut) {
    BibTest t;
    t.program.settings.BibFormat = "0";
    DatabaseRecord damaged = JournalRecord("Smith, J.", "1991", "T", "J");
    damaged.Deleted = 5;
    DatabaseRecord deleted = JournalRecord("Jones, J.", "1991", "T", "J");
    deleted.Deleted = kTrue;
    t.program.store.keepRecordsInMemory({damaged, deleted});
    MakeBibliographyCommand(t.program, {});
    EXPECT_EQ(ReadWholeFile(t.file("UNTITLED.TXT")),
              "Smith, J. (1991) T. J. 12: num. 3 45-67.\r\n\r\n");
}

// An entry far longer than its keys is not kept from the first read: its
// record is read again when it is written, and the entry is the same.
TEST(MakeBibliography, LongEntriesAreWrittenAsShortOnes) {
    BibTest t;
    t.program.settings.BibFormat = "0";
    t.options().Abstract.Include = 1;
    DatabaseRecord longer = JournalRecord("B", "1990", "T", "J");
    longer.Abstract = std::string(2000, 'a');
    const DatabaseRecord shorter = JournalRecord("A", "1990", "T", "J");
    // The expected text is in key order, A before B, although the longer record is stored first.
    const std::string want = t.text(shorter) + "\r\n\r\n" + t.text(longer) + "\r\n\r\n";
    t.program.store.keepRecordsInMemory({longer, shorter});
    MakeBibliographyCommand(t.program, {});
    EXPECT_EQ(ReadWholeFile(t.file("UNTITLED.TXT")), want);
    // Both sides of the comparison above use the same formatting, so this makes sure the abstract
    // is in the entry at all.
    EXPECT_NE(want.find(std::string(2000, 'a')), std::string::npos);
}

// The RTF file still gets its header and closing brace, so it is a complete document, while the
// text file has no bytes.
TEST(MakeBibliography, AnEmptyDatabaseGivesAnEmptyBibliography) {
    BibTest t;
    MakeBibliographyCommand(t.program, {});
    EXPECT_EQ(ReadWholeFile(t.file("UNTITLED.RTF")), kWordHeader + "\\fi-360\\li360\r\n}");
    EXPECT_EQ(t.program.shell->mainTextContents(),
              "Making Bibliography...\r\n0 records put in file named: " +
                  Upper(t.file("UNTITLED.RTF")) + "\r\n");
    t.program.settings.BibFormat = "0";
    MakeBibliographyCommand(t.program, {});
    EXPECT_EQ(ReadWholeFile(t.file("UNTITLED.TXT")), "");
}

TEST(MakeBibliography, AnOutputFileThatCannotBeOpenedStopsTheRun) {
    BibTest t;
    t.program.store.keepRecordsInMemory({JournalRecord("Smith, J.", "1991", "T", "J")});
    // A folder under the output name makes opening the file fail.
    std::filesystem::create_directory(t.file("UNTITLED.RTF"));
    t.platform.answerBox(MsgResult::OK);
    MakeBibliographyCommand(t.program, {});
    ASSERT_EQ(t.platform.boxes.size(), 1u);
    EXPECT_EQ(t.platform.boxes[0].title, "File Error");
    // The failure comes before any group is handled, so the three starting dots stand without a
    // line end or a result.
    EXPECT_EQ(t.program.shell->mainTextContents(), "Making Bibliography...");
    EXPECT_TRUE(t.program.shell->menusEnabled());

    // A database whose own name the bibliography would take is never emptied.
    BibTest u;
    const std::vector<DatabaseRecord> records = {JournalRecord("Smith, J.", "1991", "T", "J")};
    // The database is named as its own output would be, and it is still open when the command
    // tries to write. Emptying the output first would destroy the records, so they are read back
    // and compared.
    const std::string path = AttachRecords(u, records, "REFS.RTF");
    u.platform.answerBox(MsgResult::OK);
    u.platform.answerBox(MsgResult::OK);
    MakeBibliographyCommand(u.program, {});
    EXPECT_EQ(u.platform.boxes.front().text, "This file is already open");
    EXPECT_EQ(StoredRecords(path), records);
}

// A database with two dots in its name beside the user's own document of
// the name up to the first dot: the bibliography takes the database's whole
// stem and leaves that document alone.
TEST(MakeBibliography, ANameWithTwoDotsWritesNoDerivedFileOverAnotherDocument) {
    BibTest t;
    const std::string mine = t.file("thesis.RTF");
    WriteWholeFile(mine, "{\\rtf1 the user's thesis}");
    AttachRecords(t, {JournalRecord("Smith, J.", "1990", "T", "J")}, "thesis.refs.vlm");
    MakeBibliographyCommand(t.program, {});
    EXPECT_EQ(ReadWholeFile(mine), "{\\rtf1 the user's thesis}");
    EXPECT_NE(ReadWholeFile(t.file("thesis.refs.RTF")).find("{Smith, J.}"), std::string::npos);
}

// The earlier bibliography stays whole when the disk fills up.
TEST(MakeBibliography, AFailedWriteIsReportedOnceAndNotClaimedAsDone) {
    BibTest t;
    std::vector<DatabaseRecord> records(
        2000, JournalRecord("Smith, J.", "1991", std::string(200, 't'), "J"));
    t.program.store.keepRecordsInMemory(records);
    WriteWholeFile(t.file("UNTITLED.RTF"), "the earlier bibliography");
    t.platform.answerBox(MsgResult::OK);
    {
        FileSizeLimit limit(10000);
        MakeBibliographyCommand(t.program, {});
    }
    ASSERT_EQ(t.platform.boxes.size(), 1u);
    EXPECT_EQ(t.platform.boxes[0].title, "File Error");
    EXPECT_EQ(t.program.shell->mainTextContents(),
              "Making Bibliography....\r\nThe bibliography could not be written in full to file "
              "named: " +
                  Upper(t.file("UNTITLED.RTF")) + "\r\n");
    EXPECT_EQ(ReadWholeFile(t.file("UNTITLED.RTF")), "the earlier bibliography");
    EXPECT_EQ(FolderEntries(t.dir.path()), std::set<std::string>{"UNTITLED.RTF"});
}

// kill -9 at each step of the bibliography's save leaves the earlier
// bibliography or the whole new one under its name, never a part; the next
// run puts the new one there and leaves no work file behind.
TEST(MakeBibliography, AKillAtEachStepOfItsSaveLeavesTheEarlierOrTheWholeNewFile) {
    const struct {
        SafeSaveStep step;
        bool replaced;  // the new file is under the name after the kill
    } cases[] = {{SafeSaveStep::Create, false},      {SafeSaveStep::Write, false},
                 {SafeSaveStep::CheckLength, false}, {SafeSaveStep::Sync, false},
                 {SafeSaveStep::Rename, false},      {SafeSaveStep::SyncFolder, true}};
    const std::string earlier = "the earlier bibliography";
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.step));
        BibTest t;
        // Entries of several writes' worth.
        t.program.store.keepRecordsInMemory(std::vector<DatabaseRecord>(
            2000, JournalRecord("Smith, J.", "1991", std::string(200, 't'), "J")));
        const std::string path = t.file("UNTITLED.RTF");
        WriteWholeFile(path, earlier);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int writes = 0;
            t.program.files.setReplacementProbe([&](SafeSaveStep s) {
                if (s == c.step && (s != SafeSaveStep::Write || ++writes == 2)) ::raise(SIGKILL);
                return true;
            });
            MakeBibliographyCommand(t.program, {});
            ::_exit(1);  // the step was never reached
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        const std::string killed = ReadWholeFile(path);

        MakeBibliographyCommand(t.program, {});
        const std::string whole = ReadWholeFile(path);
        ASSERT_GT(whole.size(), size_t(200000));
        EXPECT_EQ(killed, c.replaced ? whole : earlier);
        EXPECT_EQ(FolderEntries(t.dir.path()), std::set<std::string>{"UNTITLED.RTF"});
    }
}

// An untitled text bibliography of three articles whose journal titles are
// to be expanded, and the entries when the titles stay as entered.
void ExpandingJournalsInThreeRecords(BibTest& t) {
    t.options().ExpandJournals = 1;
    t.program.store.keepRecordsInMemory({JournalRecord("A", "1990", "T", "J. Biol."),
                                         JournalRecord("B", "1990", "T", "Nat."),
                                         JournalRecord("C", "1990", "T", "J. Biol.")});
    t.program.settings.BibFormat = "0";
}
const char* const kThreeEntriesAsEntered =
    "A. (1990) T. J. Biol. 12: num. 3 45-67.\r\n\r\n"
    "B. (1990) T. Nat. 12: num. 3 45-67.\r\n\r\n"
    "C. (1990) T. J. Biol. 12: num. 3 45-67.\r\n\r\n";

TEST(MakeBibliography, DecliningTheJournalFileKeepsEveryTitleOfTheRunAsEntered) {
    BibTest t;
    ExpandingJournalsInThreeRecords(t);
    t.platform.answerBox(MsgResult::Cancel);
    MakeBibliographyCommand(t.program, ShowNewJTitleFunction{});
    EXPECT_EQ(t.platform.boxes.size(), 1u);
    EXPECT_EQ(ReadWholeFile(t.file("UNTITLED.TXT")), kThreeEntriesAsEntered);
    EXPECT_EQ(t.options().ExpandJournals, 0);
}

TEST(MakeBibliography, AnUnusableJournalFileKeepsEveryTitleOfTheRunAsEntered) {
    for (const bool exists : {true, false}) {
        SCOPED_TRACE(exists ? "a folder in the file's place" : "a file that cannot be created");
        BibTest t;
        ExpandingJournalsInThreeRecords(t);
        if (exists)
            ASSERT_EQ(mkdir(JournalAbbrevFilePath(t.program).c_str(), 0755), 0);
        else
            t.program.paths.ProgramDirectory = t.file("gone");  // no such folder
        // Each box once for the whole run; the question only for a missing file.
        const std::vector<std::string> boxes =
            exists ? std::vector<std::string>{"Path/File access error"}
                   : std::vector<std::string>{
                         "Journal abbreviations file (VELLUMO.JNL) not "
                         "found. Would you like to create it?",
                         "That path doesn't exist.", "Path not found"};
        for (size_t i = 0; i < boxes.size(); ++i) t.platform.answerBox(MsgResult::OK);
        MakeBibliographyCommand(t.program, ShowNewJTitleFunction{});
        EXPECT_EQ(ReadWholeFile(t.file("UNTITLED.TXT")), kThreeEntriesAsEntered);
        EXPECT_EQ(t.program.shell->mainTextContents().substr(
                      t.program.shell->mainTextContents().find("3 records")),
                  "3 records put in file named: " + Upper(t.file("UNTITLED.TXT")) + "\r\n");
        std::vector<std::string> shown;
        for (const RecordedBox& box : t.platform.boxes) shown.push_back(box.text);
        EXPECT_EQ(shown, boxes);
        EXPECT_EQ(t.options().ExpandJournals, 1);
    }
}

TEST(MakeBibliography, CtrlBInTheMainWindowWritesTheFileBesideTheDatabase) {
    BibTest t;
    MainForm form(t.program);
    AttachRecords(t, {JournalRecord("Smith, J.", "1990", "T", "J")}, "MINE.VLM");
    // The shortcut is compared by itself because the action is triggered directly below, without a
    // key press.
    ASSERT_EQ(form.Make_Bib->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
    form.Make_Bib->trigger();
    EXPECT_NE(ReadWholeFile(t.file("MINE.RTF")).find("{Smith, J.}"), std::string::npos);
    EXPECT_EQ(form.mainTextContents(), "Making Bibliography....\r\n1 records put in file named: " +
                                           Upper(t.file("MINE.RTF")) + "\r\n");
}

}  // namespace
}  // namespace vellumo
