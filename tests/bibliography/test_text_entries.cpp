/*
 * Checks the exact text of bibliography entries, down to blanks and line ends. Small helpers build
 * journal records, switch style groups off and turn extra fields on. The entry tests pass a record
 * through the BibTest fixture, whose style, options and settings decide the output. Most
 * variations sit in one table, where a change function edits the fixture and a copy of the record
 * before the entry is built. The last test calls WrapTextPiece directly, which puts line breaks
 * into one piece of text and updates the room left on the line.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BibFixtures.h"
#include "bibliography/TextEntries.h"
#include "store/JournalAbbrevRecord.h"
#include "support/Files.h"

namespace vellumo {
namespace {

// Long enough that an entry with it must be broken under the fixture's default settings, while
// ShortJournal's entry stays on one line.
const std::string kLongTitle =
    "The distribution of small mammals in the northern hardwood forests of the eastern "
    "mountains.";

// The volume, number and pages in the expected entries, 12, 3 and 45-67, are not set here but come
// from JournalRecord.
DatabaseRecord ShortJournal() {
    return JournalRecord("Smith, J.", "1990", "A study of things", "J. Biol.");
}
DatabaseRecord LongJournal() {
    return JournalRecord("Smith, J. and Jones, K.", "1990", kLongTitle, "J. Biol.");
}

// Only the year, in parentheses, so that the extras stand out.
void YearOnly(BibTest& t) {
    StyleRecord& s = t.style();
    // Number has another type than these groups and is switched off by itself below. What remains
    // of a ShortJournal entry is "(1990)".
    for (StyleFieldFormat* g : {&s.Author, &s.Month, &s.Title, &s.JTitle, &s.Vol, &s.Pages})
        g->Include = 0;
    s.Number.Include = 0;
}

DatabaseRecord WithExtras() {
    DatabaseRecord r = ShortJournal();
    // Thirty characters, more than the 20 that ThreeExtras sets as the line length, so the
    // keywords have to be broken.
    r.KeyWords = "alpha beta gamma delta epsilon";
    r.Comments = "note";
    r.Abstract = "a very long abstract that is never broken, whatever its length";
    return r;
}

void ThreeExtras(BibTest& t) {
    YearOnly(t);
    t.program.settings.MaxLength = "20";
    // -1 switches an extra on; the marker case in the table uses 1 to the same effect.
    t.options().KeyWords.Include = -1;
    t.options().Comments.Include = -1;
    t.options().Comments.Paren = 1;
    t.options().Abstract.Include = -1;
}

// A break comes after a blank, which stays at the end of its line, and the next line starts with a
// TAB.
TEST(TextEntries, TheBuiltInStyleForEachKind) {
    BibTest t;
    EXPECT_EQ(t.text(LongJournal()),
              "Smith, J. and Jones, K. (1990) The distribution of small mammals in the \r\n"
              "\tnorthern hardwood forests of the eastern mountains. J. Biol. 12: \r\n"
              "\tnum. 3 45-67.");
    EXPECT_EQ(t.text(ShortJournal()),
              "Smith, J. (1990) A study of things. J. Biol. 12: num. 3 45-67.");
    EXPECT_EQ(t.text(BookRecord("Jones, K.", "1985", "Big book")),
              "Jones, K. (1985) Big book. Acme Press, London.");
    EXPECT_EQ(t.text(InBookRecord()),
              "Brown, A. (1988) A chapter. pp. 10-20 In: The book. vol. 2 (White, B. and Black, "
              "\r\n\tC., eds.) Acme, Paris.");
}

TEST(TextEntries, StyleAndSettingsAgainstTheExactEntry) {
    using Change = std::function<void(BibTest&, DatabaseRecord&)>;
    // Since want is the whole entry, a case also catches side effects on groups it does not touch.
    // A change sets just what differs from the fixture's defaults.
    const struct {
        const char* what;
        DatabaseRecord record;
        Change change;
        std::string want;
    } cases[] = {
        {"no line ends: nothing broken, no blank lost", LongJournal(),
         [](BibTest& t, DatabaseRecord& r) {
             t.program.settings.CRLF = "False";
             r.Title = "Two  blanks";
         },
         "Smith, J. and Jones, K. (1990) Two  blanks. J. Biol. 12: num. 3 45-67."},
        {"double spacing: an empty line at every break", LongJournal(),
         [](BibTest& t, DatabaseRecord&) { t.options().DoubleSpace = -1; },
         "Smith, J. and Jones, K. (1990) The distribution of small mammals in the \r\n\r\n"
         "\tnorthern hardwood forests of the eastern mountains. J. Biol. \r\n\r\n"
         "\t12: num. 3 45-67."},
        {"no indent: breaks without a TAB, counted as nothing", LongJournal(),
         [](BibTest& t, DatabaseRecord&) { t.options().Indent = 0; },
         "Smith, J. and Jones, K. (1990) The distribution of small mammals in the \r\n"
         "northern hardwood forests of the eastern mountains. J. Biol. 12: num. 3 \r\n45-67."},
        {"first-line indent", ShortJournal(),
         [](BibTest& t, DatabaseRecord&) { t.options().IndentFirstLine = -1; },
         "\tSmith, J. (1990) A study of things. J. Biol. 12: num. 3 45-67."},
        {"first-line indent of a journal entry without line ends", ShortJournal(),
         [](BibTest& t, DatabaseRecord&) {
             // The book case below uses the same two settings and loses its TAB, while a journal
             // entry keeps it.
             t.options().IndentFirstLine = -1;
             t.program.settings.CRLF = "False";
         },
         "\tSmith, J. (1990) A study of things. J. Biol. 12: num. 3 45-67."},
        {"first-line indent of a book", BookRecord("Jones, K.", "1985", "Big book"),
         [](BibTest& t, DatabaseRecord&) { t.options().IndentFirstLine = -1; },
         "\tJones, K. (1985) Big book. Acme Press, London."},
        {"no first-line indent of a book without line ends",
         BookRecord("Jones, K.", "1985", "Big book"),
         [](BibTest& t, DatabaseRecord&) {
             t.options().IndentFirstLine = -1;
             t.program.settings.CRLF = "False";
         },
         "Jones, K. (1985) Big book. Acme Press, London."},
        {"a first piece without a blank that fits starts with the break", ShortJournal(),
         [](BibTest& t, DatabaseRecord& r) {
             YearOnly(t);
             // Without parentheses the piece is the bare 8 digits, longer than the 3 allowed and
             // with no blank to break at. It moves to a new line whole, although nothing stands
             // before it.
             t.style().Year.Paren = 0;
             t.program.settings.MaxLength = "3";
             r.Year = "19901991";
         },
         "\r\n\t19901991"},
        {"extras on lines of their own; keywords broken, the abstract never", WithExtras(),
         [](BibTest& t, DatabaseRecord&) { ThreeExtras(t); },
         "(1990) \r\n\talpha beta gamma \r\n\tdelta epsilon\r\n\t(note)\r\n"
         "\ta very long abstract that is never broken, whatever its length"},
        {"the last extra blank in the record: the entry ends with a break", WithExtras(),
         [](BibTest& t, DatabaseRecord& r) {
             ThreeExtras(t);
             // The break ahead of the last extra is written even though no text follows, hence the
             // line end and TAB that close the expected entry.
             r.Abstract = "";
         },
         "(1990) \r\n\talpha beta gamma \r\n\tdelta epsilon\r\n\t(note)\r\n\t"},
        {"extras enabled but blank", ShortJournal(),
         [](BibTest& t, DatabaseRecord&) { ThreeExtras(t); }, "(1990) \r\n\t"},
        {"extras without line ends are kept apart by a blank", WithExtras(),
         [](BibTest& t, DatabaseRecord&) {
             ThreeExtras(t);
             // With line ends off the length limit has no effect either: the keywords come out in
             // one run despite a MaxLength of 20.
             t.program.settings.CRLF = "False";
         },
         "(1990) alpha beta gamma delta epsilon (note) a very long abstract that is never "
         "broken, whatever its length"},
        {"place 0 is built, never written; a later field of a place replaces an earlier",
         ShortJournal(),
         [](BibTest& t, DatabaseRecord&) {
             t.style().Year.Place = 0;
             t.style().Title.Place = 5;  // the journal title, built later, wins
         },
         "Smith, J. J. Biol. 12: num. 3 45-67."},
        {"a place outside 0 to 10 is never written", ShortJournal(),
         [](BibTest& t, DatabaseRecord&) {
             t.style().Year.Place = 11;
             t.style().Title.Place = -3;
             // 10 is the upper end of the range, so the pages are still written, unlike the two
             // groups above.
             t.style().Pages.Place = 10;
         },
         "Smith, J. J. Biol. 12: num. 3 45-67."},
        {"markers that are on are removed from the title only", ShortJournal(),
         [](BibTest& t, DatabaseRecord& r) {
             // Pound stays off, so "#1" is kept in the title. The stars in the journal title and
             // the keywords stay although Star is on.
             t.options().Star.On = 1;
             t.options().At.On = 1;
             t.options().KeyWords.Include = 1;
             r.Title = "The @Drosophila *genome #1";
             r.JTitle = "*J. Biol.";
             r.KeyWords = "*kw";
         },
         "Smith, J. (1990) The Drosophila genome #1. *J. Biol. 12: num. 3 45-67. \r\n\t*kw"},
        {"an author group on blank authors: the prefix alone", ShortJournal(),
         [](BibTest& t, DatabaseRecord& r) {
             t.style().Author.Prefix = "by";
             r.Author1 = "";
         },
         "by (1990) A study of things. J. Biol. 12: num. 3 45-67."},
        {"an author group on blank authors with parentheses", ShortJournal(),
         [](BibTest& t, DatabaseRecord& r) {
             t.style().Author.Paren = 1;
             r.Author1 = "";
         },
         "() (1990) A study of things. J. Biol. 12: num. 3 45-67."},
        {"Author2 when ShowAuthor1 is off, even with Author1 there", ShortJournal(),
         [](BibTest& t, DatabaseRecord& r) {
             // Author1 still holds "Smith, J." here; the setting alone decides that it is passed
             // over.
             t.program.settings.ShowAuthor1 = 0;
             r.Author2 = "Second, A.";
         },
         "Second, A. (1990) A study of things. J. Biol. 12: num. 3 45-67."},
        {"punctuation always added; prefix and parentheses around it", ShortJournal(),
         [](BibTest& t, DatabaseRecord&) {
             // With "1" the style's punctuation is added even after text that ends in a period:
             // "Smith, J." becomes "Smith, J..", where other cases leave it at one. For the volume
             // the order is prefix, value, punctuation, with the parentheses around all three.
             t.program.settings.Punctuate = "1";
             t.style().Vol.Prefix = "vol.";
             t.style().Vol.Paren = 1;
         },
         "Smith, J.. (1990) A study of things. J. Biol.. (vol. 12:) num. 3 45-67."},
        {"periods removed from the journal title but the last", ShortJournal(),
         [](BibTest& t, DatabaseRecord&) { t.options().RemoveJournalPeriods = 1; },
         "Smith, J. (1990) A study of things. J Biol. 12: num. 3 45-67."},
        {"name options on authors and editors, not on titles", InBookRecord(),
         [](BibTest& t, DatabaseRecord& r) {
             // Each option is set together with clearing its AsTyped flag. "Brown, A. B." closes
             // up to "Brown, A.B." and "and" turns into "&" for authors and editors, while the
             // same pattern in the title stays as typed.
             t.options().NoSpaces = -1;
             t.options().SpacingAsTyped = 0;
             t.options().ConjReplace = -1;
             t.options().ConjAsTyped = 0;
             r.Author1 = "Brown, A. B. and Grey, C.";
             r.Title = "A. B. and C.";
         },
         "Brown, A.B. & Grey, C. (1988) A. B. and C. pp. 10-20 In: The book. vol. 2 \r\n"
         "\t(White, B. & Black, C., eds.) Acme, Paris."},
    };
    for (const auto& c : cases) {
        // A new fixture and a copy of the record for each case, so no change carries over to the
        // next one.
        BibTest t;
        DatabaseRecord r = c.record;
        c.change(t, r);
        EXPECT_EQ(t.text(r), c.want) << c.what;
    }
}

TEST(TextEntries, JournalTitlesExpandedFromTheAbbreviationFile) {
    BibTest t;
    JournalAbbrevRecord pair;
    pair.ShortTitle = "J. Biol.";
    pair.LongTitle = "Journal of Biology";
    // The file has to exist before the entry is built; it holds a single pair.
    WriteWholeFile(t.file("vellumo.JNL"), EncodeJournalAbbrevRecord(pair));
    t.options().ExpandJournals = 1;
    // Period removal is on as well, yet "J. Biol." still finds its pair. The long title has no
    // period of its own, so the one after "Biology" is the style's punctuation.
    t.options().RemoveJournalPeriods = 1;
    DatabaseRecord r = ShortJournal();
    r.JTitle = "J. Biol.";
    EXPECT_EQ(t.text(r),
              "Smith, J. (1990) A study of things. Journal of Biology. 12: num. 3 45-67.");
    // In RTF each piece has its own braces, with the separating blanks outside them. The fs24
    // control word counts in half points, which makes 12-point type.
    EXPECT_EQ(t.rtf(r),
              "{\\fs24\\f0 {Smith, J.} {(1990)} {A study of things.} {Journal of Biology.} "
              "{12:} {num. 3} {45-67.} \\par\\par}");
}

TEST(WrapTextPiece, BreaksAtTheLastBlankThatFitsAtMostTwice) {
    // The three values are the text of a break, the extra width charged for its indent, and the
    // line length. The 9 is taken off the room left after a break; plain has no TAB and is charged
    // nothing.
    const LineBreaking hanging{"\r\n\t", 9, 20};
    const LineBreaking plain{"\r\n", 0, 20};
    // With 10 to a line, "aa bbbbbb cccccc dddddd" is broken after "aa " and again after "bbbbbb
    // ". The last 13 characters stay together although they do not fit, which leaves 10 - 13 - 9 =
    // -12.
    const LineBreaking narrow{"\r\n\t", 9, 10};
    // An empty break text turns breaking off: the last case returns its 13 characters whole with
    // room for 2, and room stays 2.
    const LineBreaking none{"", 0, 20};
    // roomAfter is what is left on the line behind the piece and may fall below zero: "abcdefghij
    // klm" gives 20 - 17 - 9 = -6. breakPos counts the characters kept before the first break,
    // blank included, so it is 9 for "aaa bbbb ". It is 0 when the break goes ahead of the whole
    // piece.
    const struct {
        std::string piece;
        int64_t room;
        LineBreaking breaking;
        std::string want;
        int64_t roomAfter;
        int16_t breakPos;
    } cases[] = {
        {"abc def", 10, hanging, "abc def", 3, 0},
        {"abc def", 7, hanging, "abc def", 0, 0},
        // No blank fits: the whole piece starts a new line.
        {"abcdefghij klm", 5, hanging, "\r\n\tabcdefghij klm", 20 - (3 + 14) - 9, 0},
        {"aaa bbbb cccc", 9, hanging, "aaa bbbb \r\n\tcccc", 20 - (3 + 4) - 9, 9},
        {"aaa bbbb cccc", 9, plain, "aaa bbbb \r\ncccc", 20 - (2 + 4), 9},
        // The rest longer than a line: broken once more, the remainder not.
        {"aa bbbbbb cccccc dddddd", 5, narrow, "aa \r\n\tbbbbbb \r\n\tcccccc dddddd", 10 - 13 - 9,
         3},
        {"aa bbbbbbbbbbbb", 5, narrow, "aa \r\n\tbbbbbbbbbbbb", 10 - 12 - 9, 3},
        {"aaa bbbb cccc", 2, none, "aaa bbbb cccc", 2, 0},
    };
    for (const auto& c : cases) {
        // WrapTextPiece updates room in place, so it gets a copy and the table stays const.
        int64_t room = c.room;
        // -1 is not a possible position, so a call that breaks the text without setting breakPos
        // fails the check below.
        int16_t breakPos = -1;
        EXPECT_EQ(WrapTextPiece(c.piece, room, c.breaking, &breakPos), c.want) << c.piece;
        EXPECT_EQ(room, c.roomAfter) << c.piece;
        // For a piece that comes back unchanged breakPos is not compared, so the 0 in those rows
        // makes no claim about it.
        if (c.want != c.piece) {
            EXPECT_EQ(breakPos, c.breakPos) << c.piece;
        }
    }
}

}  // namespace
}  // namespace vellumo
