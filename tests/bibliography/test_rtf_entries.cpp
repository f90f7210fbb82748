/*
 * Compares the whole RTF line written for one bibliography record with an exact expected string. A
 * test takes a fresh BibTest, changes its style, options or settings or the record itself, and
 * only then calls rtf, which works from that state. The expected text is put together from shared
 * constants for the start, the journal's last pieces and the end, with Marked for words picked out
 * by a marker character. Blanks and braces between the pieces therefore count as much as the
 * words.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BibFixtures.h"
#include "bibliography/RtfEntries.h"

namespace vellumo {
namespace {

// Returned by value, so a test may change its copy. The volume, number and pages that kJournalEnd
// expects are not passed here but come from JournalRecord.
DatabaseRecord ShortJournal() {
    return JournalRecord("Smith, J.", "1990", "A study of things", "J. Biol.");
}

// RTF counts font size in half points, so fs24 is 12 points. A case with another size has to spell
// out its own start.
const std::string kStart = "{\\fs24\\f0 ";
// Each piece is a group followed by one blank, and the last blank stays in front of whatever comes
// next. A case that moves or changes one of these three fields cannot use this constant and writes
// its pieces out.
const std::string kJournalEnd = "{12:} {num. 3} {45-67.} ";
// The last brace closes the group that kStart opens.
const std::string kEnd = "\\par\\par}";

// The \plain code resets character formatting inside the group, so size and font must be given
// again before the marker's own codes. The size is fixed at fs24, which limits this helper to
// cases at 12 points. Empty codes stand for a marker that is on without any formatting.
std::string Marked(const std::string& word, const std::string& codes = "\\i ") {
    return "{\\plain \\fs24\\f0 " + codes + word + "}";
}

TEST(RtfEntries, TheBuiltInStyleForEachKind) {
    for (const char* flavour : {"1", "2"}) {  // the entries are the same in both
        // A new fixture for each flavour: the extras switched on at the end of the loop body would
        // otherwise show up in the first entries of the second round.
        BibTest t;
        t.program.settings.RTFType = flavour;
        EXPECT_EQ(
            t.rtf(ShortJournal()),
            kStart + "{Smith, J.} {(1990)} {A study of things.} {J. Biol.} " + kJournalEnd + kEnd);
        EXPECT_EQ(t.rtf(BookRecord("Jones, K.", "1985", "Big book")),
                  kStart + "{Jones, K.} {(1985)} {Big book.} {Acme Press,} {London.} " + kEnd);
        EXPECT_EQ(t.rtf(InBookRecord()),
                  kStart +
                      "{Brown, A.} {(1988)} {A chapter.} {pp. 10-20} {In: The book.} {vol. 2} "
                      "{(White, B. and Black, C., eds.)} {Acme,} {Paris.} " +
                      kEnd);

        t.options().KeyWords.Include = 1;
        t.options().KeyWords.Italic = 1;
        t.options().Abstract.Include = 1;
        DatabaseRecord r = ShortJournal();
        r.KeyWords = "keyword text";
        r.Abstract = "abstract text";
        // The extras open with a blank and one \par. The keywords carry a \par inside their group
        // because the abstract follows; the abstract is the last extra and has none, since the end
        // of the line supplies it.
        EXPECT_EQ(t.rtf(r), kStart + "{Smith, J.} {(1990)} {A study of things.} {J. Biol.} " +
                                kJournalEnd + " \\par{\\i keyword text \\par}{abstract text}" +
                                kEnd);
    }
}

TEST(RtfEntries, StyleAndSettingsAgainstTheExactLine) {
    using Change = std::function<void(BibTest&, DatabaseRecord&)>;
    // The four pieces in front of kJournalEnd, for cases that leave author, year, title and
    // journal title alone.
    const std::string journalPieces = "{Smith, J.} {(1990)} {A study of things.} {J. Biol.} ";
    const struct {
        const char* what;
        DatabaseRecord record;
        // Runs on the fixture and on a copy of the record just before the line is built, so a case
        // states only what differs from the built-in style.
        Change change;
        std::string want;
    } cases[] = {
        {"underline, italic and bold in that order, around the parentheses", ShortJournal(),
         [](BibTest& t, DatabaseRecord&) {
             StyleFieldFormat& g = t.style().Title;
             g.Bold = g.Italic = g.Underline = g.Paren = 1;
         },
         kStart + "{Smith, J.} {(1990)} {\\ul \\i \\b (A study of things.)} {J. Biol.} " +
             kJournalEnd + kEnd},
        {"parentheses enclose the prefix and the punctuation", ShortJournal(),
         [](BibTest& t, DatabaseRecord&) {
             // The prefix is stored without a blank, and one is put between it and the value: "in"
             // and "J. Biol." give "in J. Biol.".
             t.style().JTitle.Prefix = "in";
             t.style().JTitle.Paren = 1;
         },
         kStart + "{Smith, J.} {(1990)} {A study of things.} {(in J. Biol.)} " + kJournalEnd +
             kEnd},
        {"extras enabled but blank: one empty paragraph more", ShortJournal(),
         [](BibTest& t, DatabaseRecord&) { t.options().Language.Include = 1; },
         kStart + journalPieces + kJournalEnd + " \\par" + kEnd},
        {"the last enabled extra blank: every extra ends its paragraph", ShortJournal(),
         [](BibTest& t, DatabaseRecord& r) {
             // The abstract writes nothing, but it is still the last enabled extra, so the
             // keywords keep the \par inside their group. With the two in kEnd that makes three
             // after the keywords.
             t.options().KeyWords.Include = 1;
             t.options().Abstract.Include = 1;
             r.KeyWords = "kw";
         },
         kStart + journalPieces + kJournalEnd + " \\par{kw \\par}" + kEnd},
        {"extras: italic, bold, underline in that order, then parentheses", ShortJournal(),
         [](BibTest& t, DatabaseRecord& r) {
             ExtraFieldFormat& x = t.options().KeyWords;
             // Sets the include flag together with all the formatting. As the only extra enabled
             // it is also the last, so there is no \par in its group.
             x = {1, 1, 1, 1, 1};
             r.KeyWords = "kw";
         },
         kStart + journalPieces + kJournalEnd + " \\par{\\i \\b \\ul (kw)}" + kEnd},
        {"double spaced (-1): one paragraph end", ShortJournal(),
         [](BibTest& t, DatabaseRecord&) { t.options().DoubleSpace = -1; },
         kStart + journalPieces + kJournalEnd + "\\par}"},
        {"DoubleSpace 1 is not -1", ShortJournal(),
         [](BibTest& t, DatabaseRecord&) { t.options().DoubleSpace = 1; },
         kStart + journalPieces + kJournalEnd + kEnd},
        {"nothing usable still gives a line", MarkedRecord(JournalArticle),
         [](BibTest& t, DatabaseRecord&) { t.style().Author.Include = 0; }, kStart + kEnd},
        {"an author group on blank authors: its braces, codes and parentheses",
         MarkedRecord(JournalArticle),
         [](BibTest& t, DatabaseRecord&) {
             // Include stays as built here, unlike in the case before, so the group is written
             // even though it has no text to enclose.
             t.style().Author.Bold = 1;
             t.style().Author.Paren = 1;
         },
         kStart + "{\\b ()} " + kEnd},
        {"font size 10.5", ShortJournal(),
         [](BibTest& t, DatabaseRecord&) { t.program.settings.FontSize = "10.5"; },
         "{\\fs21\\f0 " + journalPieces + kJournalEnd + kEnd},
        {"a stored font size of 0 is used as 12", ShortJournal(),
         [](BibTest& t, DatabaseRecord&) { t.program.settings.FontSize = "0"; },
         kStart + journalPieces + kJournalEnd + kEnd},
        {"so is one below 0", ShortJournal(),
         [](BibTest& t, DatabaseRecord&) { t.program.settings.FontSize = "-5"; },
         kStart + journalPieces + kJournalEnd + kEnd},
        {"and one above 1638, the most RTF holds", ShortJournal(),
         [](BibTest& t, DatabaseRecord&) { t.program.settings.FontSize = "1639"; },
         kStart + journalPieces + kJournalEnd + kEnd},
        {"font size 1638", ShortJournal(),
         [](BibTest& t, DatabaseRecord&) { t.program.settings.FontSize = "1638"; },
         "{\\fs3276\\f0 " + journalPieces + kJournalEnd + kEnd},
        {"the same place: the field built last wins", ShortJournal(),
         [](BibTest& t, DatabaseRecord&) {
             // Three fields compete for place 8, not two: the pages already stand there and are
             // built after both volume and number. Only the pages are left, and the two emptied
             // places write nothing.
             t.style().Vol.Place = 8;
             t.style().Number.Place = 8;
         },
         kStart + journalPieces + "{45-67.} " + kEnd},
        {"a place above the last joined position is not written",
         BookRecord("Jones, K.", "1985", "Big book"),
         [](BibTest& t, DatabaseRecord&) { t.style(Book).City.Place = 6; },
         kStart + "{Jones, K.} {(1985)} {Big book.} {Acme Press,} " + kEnd},
        {"an article in a book builds its volume after its pages", InBookRecord(),
         [](BibTest& t, DatabaseRecord&) { t.style(ArticleInBook).Pages.Place = 6; },
         kStart +
             "{Brown, A.} {(1988)} {A chapter.} {In: The book.} {vol. 2} "
             "{(White, B. and Black, C., eds.)} {Acme,} {Paris.} " +
             kEnd},
        {"marked words in the title even inside italic; not in the volume", ShortJournal(),
         [](BibTest& t, DatabaseRecord& r) {
             t.options().Pound.On = 1;
             // The four values are on, bold, italic and underline, so this marks words in italics.
             // Pound above is on without codes, which gives its word a group with no formatting of
             // its own.
             t.options().At = {1, 0, 1, 0};
             // The \plain in the marked group also cancels the title's italic, so Drosophila
             // stands upright between italic words. The italic resumes when the inner group
             // closes.
             t.style().Title.Italic = 1;
             r.Title = "The #Drosophila genome";
             r.Vol = "@12";
             r.JTitle = "@J. Biol.";
         },
         kStart + "{Smith, J.} {(1990)} {\\i The " + Marked("Drosophila", "") + " genome.} {" +
             Marked("J") + ". Biol.} {@12:} {num. 3} {45-67.} " + kEnd},
        {"marked extras by kind: a journal's location as typed", ShortJournal(),
         [](BibTest& t, DatabaseRecord& r) {
             // Abstract and location both hold a marker, to show that for a journal one is
             // formatted and the other is not. The next case has a book, whose location is
             // formatted.
             t.options().At = {1, 0, 1, 0};
             t.options().Abstract.Include = 1;
             t.options().Location.Include = 1;
             r.Abstract = "@abs";
             r.Location = "@loc";
         },
         kStart + journalPieces + kJournalEnd + " \\par{" + Marked("abs") + " \\par}{@loc}" + kEnd},
        {"a book's author marked when Author1 is shown",
         BookRecord("@Jones, K.", "1985", "Big book"),
         [](BibTest& t, DatabaseRecord& r) {
             t.options().At = {1, 0, 1, 0};
             // Two blanks come before \par in the expected line: one ends the city's piece, the
             // other begins the extras.
             t.options().Location.Include = 1;
             r.Location = "@loc";
         },
         kStart + "{" + Marked("Jones") + ", K.} {(1985)} {Big book.} {Acme Press,} {London.}  " +
             "\\par{" + Marked("loc") + "}" + kEnd},
        {"a book's Author2 standing in for Author1 is not marked",
         BookRecord("", "1985", "Big book"),
         [](BibTest& t, DatabaseRecord& r) {
             t.options().At = {1, 0, 1, 0};
             r.Author2 = "@Jones, K.";
         },
         kStart + "{@Jones, K.} {(1985)} {Big book.} {Acme Press,} {London.} " + kEnd},
        {"a book without authors: the punctuation alone when always added",
         BookRecord("", "1985", "Big book"),
         [](BibTest& t, DatabaseRecord&) { t.program.settings.Punctuate = "1"; },
         kStart + "{.} {(1985)} {Big book.} {Acme Press,} {London.} " + kEnd},
        {"a journal's author is never marked", ShortJournal(),
         [](BibTest& t, DatabaseRecord& r) {
             t.options().At = {1, 0, 1, 0};
             r.Author1 = "@Smith, J.";
         },
         kStart + "{@Smith, J.} {(1990)} {A study of things.} {J. Biol.} " + kJournalEnd + kEnd},
        {"markup characters and high bytes in values, prefixes and punctuation", ShortJournal(),
         [](BibTest& t, DatabaseRecord& r) {
             // Backslash and braces are RTF markup, so each one that comes from data needs a
             // backslash in front, or it would open or close groups in the line.
             t.style().Title.Prefix = "{p}";
             t.style().Title.Punct = "\\";
             // These three options replace the typed "and" by the given text, here a brace, to
             // show that the replacement is escaped too.
             t.options().ConjReplace = -1;
             t.options().ConjAsTyped = 0;
             t.options().ConjText = "}";
             // A \x escape in C++ takes every hex digit that follows. These literals work because
             // the next characters, l and a comma, are not hex digits.
             r.Author1 = "M\xFCller, A. and Caf\xE9, B.";
             r.Title = "Sets {a} and C:\\x";
         },
         kStart +
             "{M\\'fcller, A. \\} Caf\\'e9, B.} {(1990)} {\\{p\\} Sets \\{a\\} and C:\\\\x\\\\} "
             "{J. Biol.} " +
             kJournalEnd + kEnd},
    };
    for (const auto& c : cases) {
        BibTest t;
        // The table is const and the change edits the record, so it needs a copy.
        DatabaseRecord r = c.record;
        c.change(t, r);
        EXPECT_EQ(t.rtf(r), c.want) << c.what;
    }
}

// Enough marked words to make the title's piece far longer than 600
// characters: nothing is cut and every group is closed.
TEST(RtfEntries, ALongPieceIsWrittenWhole) {
    BibTest t;
    t.options().At = {1, 1, 1, 1};
    std::string title;
    // Gives "@w0 @w1 " and so on up to "@w39 ", each word becoming a group of its own.
    for (int i = 0; i < 40; ++i) title += "@w" + std::to_string(i) + " ";
    DatabaseRecord r = ShortJournal();
    r.Title = title;
    const std::string line = t.rtf(r);
    const std::string group = Marked("w39", "\\b \\i \\ul ");
    const size_t last = line.find(group);
    ASSERT_NE(last, std::string::npos);
    // A formatted word takes about 31 characters with its blank, so the 39 in front of w39 come to
    // some 1200, well past the limit checked.
    EXPECT_GT(last, 600u);
    // The title ends in a blank, yet the full stop follows the last group directly: the trailing
    // blank is dropped before punctuation is added.
    EXPECT_EQ(line.substr(last + group.size(), 2), ".}");
    // The values hold no braces, so every brace counted opens or closes a group.
    EXPECT_EQ(std::count(line.begin(), line.end(), '{'), std::count(line.begin(), line.end(), '}'));
}

}  // namespace
}  // namespace vellumo
