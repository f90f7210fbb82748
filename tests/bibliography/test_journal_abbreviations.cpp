#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "BibFixtures.h"
#include "bibliography/JournalAbbreviations.h"
#include "bibliography/forms/New_JTitle.h"
#include "platform/FileSystem.h"
#include "store/JournalAbbrevRecord.h"
#include "support/Files.h"

namespace vellumo {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The file is just its records one after another, without a header, so the result can be written
// as input or compared with a whole file.
std::string JournalBytes(const Pairs& pairs) {
    std::string bytes;
    for (const auto& [shortTitle, longTitle] : pairs) {
        JournalAbbrevRecord r;
        r.ShortTitle = shortTitle;
        r.LongTitle = longTitle;
        bytes += EncodeJournalAbbrevRecord(r);
    }
    return bytes;
}

struct JournalTest : BibTest {
    JournalLookupRun run;
    // The lookup opens its dialog through this function, so the run must have it before the first
    // lookup that may ask for a pair.
    JournalTest() { run.showNewJTitle = ShowNewJTitle; }

    std::string journalFile() const { return file("vellumo.JNL"); }
    void writeJournals(const Pairs& pairs) { WriteWholeFile(journalFile(), JournalBytes(pairs)); }
    std::string lookUp(const std::string& title, bool expanding = true) {
        options().ExpandJournals = expanding ? 1 : 0;
        program.journal.JournalLookupTitle = PadToWidth(title, 100);
        const std::string result = LookUpJournalTitle(program, run);
        EXPECT_EQ(program.journal.JournalFileNumber, 0) << "the file is closed after every lookup";
        return result;
    }
    void typeInDialog(const std::string& shortTitle, const std::string& longTitle) {
        platform.onModal("New_JTitle", [shortTitle, longTitle](New_JTitle& f) {
            f.ShortTitleText->setText(shortTitle);
            f.LongTitleText->setText(longTitle);
            f.OKButton->click();
        });
    }
};

RecordedBox Question(const std::string& text) {
    return {text, kDefaultBoxTitle, MsgButtons::OKCancel, MsgIcon::None};
}
// The title appears without the padding it was handed over with.
RecordedBox NotFound(const std::string& title) {
    return Question("Journal " + title + "' not found. Would you like to add it?");
}
const RecordedBox kCreateFile =
    Question("Journal abbreviations file (VELLUMO.JNL) not found. Would you like to create it?");

// The short title fills bytes 0 to 99 and the long one 100 to 219. A longer text is cut, so 130
// letters leave 120.
TEST(JournalAbbrevRecord, TwoHundredTwentyBytesShortThenLong) {
    JournalAbbrevRecord r;
    r.ShortTitle = "J. Biol.";
    r.LongTitle = std::string(130, 'L');
    const std::string bytes = EncodeJournalAbbrevRecord(r);
    ASSERT_EQ(bytes.size(), 220u);
    EXPECT_EQ(bytes.substr(0, 100), "J. Biol." + std::string(92, ' '));
    EXPECT_EQ(bytes.substr(100), std::string(120, 'L'));  // cut to its width
    EXPECT_EQ(DecodeJournalAbbrevRecord(bytes), r);
    // 104 bytes hold the whole short title and four letters of the long one; what is absent reads
    // as blanks.
    const JournalAbbrevRecord part = DecodeJournalAbbrevRecord(bytes.substr(0, 104));
    EXPECT_EQ(part.ShortTitle, r.ShortTitle);
    EXPECT_EQ(part.LongTitle.padded(), "LLLL" + std::string(116, ' '));
    EXPECT_EQ(DecodeJournalAbbrevRecord(""), JournalAbbrevRecord{});
}

// Of two records with the same short title the first wins when expanding, while the second can
// still be found by its own full title when contracting.
TEST(LookUpJournalTitle, FindsTheFirstExactMatchEitherWay) {
    JournalTest t;
    // Named after the program, found whatever its letter case.
    WriteWholeFile(t.file("VELLUMO.jnl"), JournalBytes({{"J. Biol.", "Journal of Biology"},
                                                        {"J. Biol.", "Second of Biology"},
                                                        {"J  Biol", "Two Blanks"},
                                                        {"Nat.", "Nature"}}));
    EXPECT_EQ(JournalAbbrevFilePath(t.program), t.file("VELLUMO.jnl"));
    const struct {
        std::string title;
        bool expanding;
        std::string want;
    } cases[] = {
        {"J. Biol.", true, "Journal of Biology"}, {"  Nat.", true, "Nature"},
        {"J  Biol", true, "Two Blanks"},          {"Nature", false, "Nat."},
        {"Second of Biology", false, "J. Biol."},
    };
    for (const auto& c : cases) EXPECT_EQ(t.lookUp(c.title, c.expanding), c.want) << c.title;
    EXPECT_TRUE(t.platform.boxes.empty());

    // Exact: other spacing, periods or letter case is another title.
    for (const std::string other : {"J Biol", "j. biol.", "NAT."}) {
        // Each near match counts as missing and raises its own question. Cancel returns the title
        // as entered.
        t.platform.answerBox(MsgResult::Cancel);
        EXPECT_EQ(t.lookUp(other), other);
        EXPECT_EQ(t.platform.boxes.back(), NotFound(other));
    }
    EXPECT_EQ(t.platform.boxes.size(), 3u);
}

TEST(LookUpJournalTitle, DecliningToCreateTheFileKeepsTitlesAsEntered) {
    JournalTest t;
    t.platform.answerBox(MsgResult::Cancel);
    EXPECT_EQ(t.lookUp("J. Biol."), "J. Biol.");
    EXPECT_EQ(t.platform.boxes, std::vector<RecordedBox>{kCreateFile});
    // Declining turns the option off without marking the style as changed, and no file is created.
    EXPECT_EQ(t.options().ExpandJournals, 0);
    EXPECT_EQ(t.program.flags.StyleChanged, 0);
    EXPECT_FALSE(PathExists(t.journalFile()));
}

TEST(LookUpJournalTitle, ACreatedFileGetsThePairTypedOrStaysEmpty) {
    JournalTest t;
    // Created, then the dialog cancelled: the title as entered, the file empty.
    t.platform.answerBox(MsgResult::OK);
    // When expanding, the dialog starts with the trimmed title in the short box and leaves the
    // full title to be typed.
    t.platform.onModal("New_JTitle", [](New_JTitle& f) {
        EXPECT_EQ(f.ShortTitleText->text(), "J. Biol.");
        EXPECT_EQ(f.LongTitleText->text(), "");
        EXPECT_EQ(f.caption(), "New Abbreviated Journal Title");
        f.CancelButton->click();
    });
    EXPECT_EQ(t.lookUp("  J. Biol."), "J. Biol.");
    // The file stays even though the dialog was cancelled, so the next lookup asks about the title
    // and no longer about the file.
    EXPECT_EQ(ReadWholeFile(t.journalFile()), "");

    // Now the file exists: the title is offered to be added.
    t.platform.answerBox(MsgResult::OK);
    t.typeInDialog("J. Biol.", "Journal of Biology");
    EXPECT_EQ(t.lookUp("J. Biol."), "Journal of Biology");
    EXPECT_EQ(t.platform.boxes, (std::vector<RecordedBox>{kCreateFile, NotFound("J. Biol.")}));
    EXPECT_EQ(ReadWholeFile(t.journalFile()), JournalBytes({{"J. Biol.", "Journal of Biology"}}));

    // And is found from then on, without a question.
    EXPECT_EQ(t.lookUp("J. Biol."), "Journal of Biology");
    EXPECT_EQ(t.platform.boxes.size(), 2u);
}

// Agreeing to create the file leads straight to the dialog: one box, with no separate question
// about adding the title.
TEST(LookUpJournalTitle, AgreeingToCreateTheFileTakesThePairTypedAtOnce) {
    JournalTest t;
    t.platform.answerBox(MsgResult::OK);
    t.typeInDialog("Nat.", "Nature");
    EXPECT_EQ(t.lookUp("Nat."), "Nature");
    EXPECT_EQ(t.platform.boxes, std::vector<RecordedBox>{kCreateFile});
    EXPECT_EQ(ReadWholeFile(t.journalFile()), JournalBytes({{"Nat.", "Nature"}}));
}

TEST(LookUpJournalTitle, AMissingTitleIsAddedAfterTheLastRecordOrKeptAsEntered) {
    JournalTest t;
    // The file ends in a record it holds only in part: the new one follows it.
    const std::string before = JournalBytes({{"Nat.", "Nature"}}) + std::string(50, 'x');
    WriteWholeFile(t.journalFile(), before);

    t.platform.answerBox(MsgResult::Cancel);
    EXPECT_EQ(t.lookUp("Lancet"), "Lancet");
    EXPECT_EQ(ReadWholeFile(t.journalFile()), before);

    // Contracting: the box of the full title holds the title; the user types
    // the abbreviation.
    t.platform.answerBox(MsgResult::OK);
    t.platform.onModal("New_JTitle", [](New_JTitle& f) {
        EXPECT_EQ(f.ShortTitleText->text(), "");
        EXPECT_EQ(f.LongTitleText->text(), "Physical Review Letters");
        f.ShortTitleText->setText("Phys. Rev. Lett.");
        f.OKButton->click();
    });
    EXPECT_EQ(t.lookUp("Physical Review Letters", false), "Phys. Rev. Lett.");
    const std::string after = ReadWholeFile(t.journalFile());
    ASSERT_EQ(after.size(), 3 * 220u);
    EXPECT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(after.substr(before.size(), 440 - before.size()),
              std::string(440 - before.size(), ' '))
        << "the rest of the partial record is padding";
    EXPECT_EQ(after.substr(440), JournalBytes({{"Phys. Rev. Lett.", "Physical Review Letters"}}));
    EXPECT_EQ(t.lookUp("Phys. Rev. Lett."), "Physical Review Letters");
}

TEST(New_JTitle, RefusesAnEmptyBoxOrAFullTitleOfBlanksAndKeepsItsTexts) {
    JournalTest t;
    t.writeJournals({});
    t.platform.answerBox(MsgResult::OK);  // add it
    t.platform.answerBox(MsgResult::OK);  // the refusal of the empty box
    t.platform.answerBox(MsgResult::OK);  // and of the blanks
    t.platform.onModal("New_JTitle", [&t](New_JTitle& f) {
        EXPECT_EQ(f.ShortTitleText->maxLength(), 100);
        EXPECT_EQ(f.LongTitleText->maxLength(), 120);
        for (const char* longTitle : {"", "   "}) {
            f.LongTitleText->setText(longTitle);
            f.OKButton->click();
            EXPECT_EQ(t.platform.events.back(),
                      "box: Vellumo: You have to enter text in both fields! "
                      "Try again.");
            EXPECT_EQ(t.platform.events[t.platform.events.size() - 2], "beep");
            EXPECT_EQ(f.ShortTitleText->text(), "Lancet");
            EXPECT_EQ(f.LongTitleText->text(), longTitle);
        }
        f.LongTitleText->setText(" The Lancet");  // taken as typed
        f.OKButton->click();
    });
    EXPECT_EQ(t.lookUp("Lancet"), "The Lancet");
    EXPECT_EQ(ReadWholeFile(t.journalFile()), JournalBytes({{"Lancet", " The Lancet"}}));
}

TEST(LookUpJournalTitle, AFileThatCannotBeOpenedLeavesTitlesAsEnteredForTheRun) {
    JournalTest t;
    // The path exists, so no creation is offered, but opening it fails.
    std::filesystem::create_directory(t.journalFile());  // there, but no file
    t.platform.answerBox(MsgResult::OK);
    EXPECT_EQ(t.lookUp("J. Biol."), "J. Biol.");
    ASSERT_EQ(t.platform.boxes.size(), 1u);
    EXPECT_EQ(t.platform.boxes[0].title, "File Error");
    // The run remembers the failure, so the second title brings no box. The option stays on,
    // unlike after declining to create the file.
    EXPECT_EQ(t.lookUp("Nat."), "Nat.");
    EXPECT_EQ(t.platform.boxes.size(), 1u);
    EXPECT_EQ(t.options().ExpandJournals, 1);
}

}  // namespace
}  // namespace vellumo
