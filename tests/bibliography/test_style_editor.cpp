// The style editor Bib_Edit: every row and option stored into its own style
// field and shown again, the writes its list makes when a style is picked,
// OK and Cancel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bibliography/StyleEditing.h"
#include "bibliography/StyleEditorFixture.h"
#include "bibliography/StyleFiles.h"
#include "bibliography/forms/Bib_Edit.h"
#include "platform/FileSystem.h"
#include "store/Flags.h"
#include "store/StyleRecord.h"
#include "support/Files.h"
#include "support/TestProgram.h"

namespace vellumo {
namespace {

// One comparable form for the formatting of any style field, whatever its own type. The flags stay
// numbers rather than bool, so a stored -1 and a stored 1 count as different.
struct GroupView {
    int16_t Include, Place, Italic, Bold, Underline, Paren;
    std::string Punct, Prefix;
    bool operator==(const GroupView&) const = default;
};
// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of GroupView.
void PrintTo(const GroupView& g, std::ostream* os) {
    *os << "{" << g.Include << ", " << g.Place << ", " << g.Italic << g.Bold << g.Underline
        << g.Paren << ", \"" << g.Punct << "\", \"" << g.Prefix << "\"}";
}
// A template because the fields are not all alike: the journal number's prefix is 8 wide, the
// others 6. The texts are taken with their padding, so a wrong width shows as a difference.
template <class G>
GroupView ViewOf(const G& g) {
    return {g.Include,   g.Place, g.Italic,         g.Bold,
            g.Underline, g.Paren, g.Punct.padded(), g.Prefix.padded()};
}

// The editor's rows, named as the dialog names them, with the field each
// stands for.
struct RowCase {
    // Control names, looked up in the form at run time by Box and Check.
    const char *include, *place, *italic, *bold, *underline, *paren, *text;
    // A plain function pointer is enough, since the lambdas made by ROW capture nothing.
    GroupView (*view)(const Style&);
};
// Adjacent literals are joined, so the stem "JYear" gives "JYearPlace" and "JYearICheck". The
// names for include, bold and text are passed whole because some do not follow the stem, such as
// "JJTitleCHeck" or "IPagesPunctText". The kind counts from 1, the style's records from 0.
#define ROW(include, stem, bold, text, kind, member)                                    \
    {                                                                                   \
        include, stem "Place", stem "ICheck", bold, stem "UCheck", stem "PCheck", text, \
            [](const Style& s) { return ViewOf(s[kind - 1].member); }                   \
    }
// The order matters, because tests below also reach rows by index through f.Rows: 0 to 7 are the
// journal's, 8 to 12 the book's and 13 to 21 those of an article in a book. Index 4 is the journal
// title, 6 the journal's number, 13 the author in a book and 19 the editors.
const RowCase kRows[] = {
    ROW("JAuthorCheck", "JAuthor", "JAuthorBCheck", "JAuthorPunctText", 1, Author),
    ROW("JYearCheck", "JYear", "JYearBCheck", "JYearPunctText", 1, Year),
    ROW("JMonthCheck", "JMonth", "JMonthBCheck", "JMonthPunctText", 1, Month),
    ROW("JTitleCheck", "JTitle", "JTitleBCheck", "JTitlePunctText", 1, Title),
    ROW("JJTitleCHeck", "JJTitle", "JJTItleBCheck", "JJTitlePunctText", 1, JTitle),
    ROW("JVolCheck", "JVol", "JVolBCheck", "JVolPunctText", 1, Vol),
    ROW("JNumberCheck", "JNumber", "JNumberBCheck", "JNumberPunctText", 1, Number),
    ROW("JPageCheck", "JPage", "JPageBCheck", "JPagePunctText", 1, Pages),
    ROW("BAuthorCheck", "BAuthor", "BAuthorBCheck", "BAuthorPunctText", 2, Author),
    ROW("BYearCheck", "BYear", "BYearBCheck", "BYearPunctText", 2, Year),
    ROW("BTitleCheck", "BTitle", "BTitleBCheck", "BTitlePunctText", 2, Title),
    ROW("BPublishCheck", "BPublish", "BPublishBCheck", "BPublishPunctText", 2, Publish),
    ROW("BCityCheck", "BCity", "BCityBCheck", "BCityPunctText", 2, City),
    ROW("IAuthorCheck", "IAuthor", "IAuthorBCheck", "IAuthorPunctText", 3, Author),
    ROW("IYearCheck", "IYear", "IYearBCheck", "IYearPunctText", 3, Year),
    ROW("ITitleCheck", "ITitle", "ITitleBCheck", "ITitlePunctText", 3, Title),
    ROW("IBTitleCheck", "IBTitle", "IBTitleBCheck", "IBTitlePunctText", 3, BTitle),
    ROW("IPageCheck", "IPage", "IPageBCheck", "IPagesPunctText", 3, Pages),
    ROW("IVolCheck", "IVol", "IVolBCheck", "IVolPunctText", 3, Vol),
    ROW("IEdsCheck", "IEds", "IEdsBCheck", "IEdsPunctText", 3, Eds),
    ROW("IPublishCheck", "IPublish", "IPublishBCheck", "IPublishPunctText", 3, Publish),
    ROW("ICityCheck", "ICity", "ICityBCheck", "ICityPunctText", 3, City),
};
#undef ROW

TEST_F(StyleEditor, ControlsCaptionsAndFocus) {
    // The callback works on the open editor and ends by clicking OK or Cancel, as every callback
    // in these tests does. What the program and the files then hold is checked after edit returns.
    edit([&](Bib_Edit& f) {
        EXPECT_EQ(f.caption(), "Edit Bibliography");
        EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(f.layoutTable().width, 8950) << "the fixed size at 15 twips per pixel";
        EXPECT_EQ(f.layoutTable().height, 6000);
        EXPECT_EQ(f.JournalFrame->caption(), "&Journal Article");
        EXPECT_EQ(f.BookFrame->caption(), "&Book");
        EXPECT_EQ(f.InBookFrame->caption(), "&Article in Book");
        EXPECT_EQ(f.GeneralFrame->caption(), "&General Formatting");
        EXPECT_EQ(f.JHeadLabel->caption(), "I       B      U      P");
        EXPECT_EQ(f.SaveStyleButton->caption(), "Sa&ve Style");
        EXPECT_EQ(f.ExtraButton->caption(), "Extra Options...");
        EXPECT_TRUE(f.OKButton->isDefault());
        EXPECT_TRUE(f.CancelButton->isCancel());
        EXPECT_TRUE(f.StyleList->sorted());
        EXPECT_TRUE(f.PunctuationOpt->value());
        for (const RowCase& row : kRows) {
            TextBox* place = Box(f, row.place);
            TextBox* text = Box(f, row.text);
            // Stops before a missing control is used. ASSERT returns from the enclosing function,
            // which must return void, as this lambda does.
            ASSERT_TRUE(place && text);
            EXPECT_EQ(place->maxLength(), 1) << row.place;
            // Punctuation and prefix share one box, so the number's box must take the 8 characters
            // of its wider prefix.
            EXPECT_EQ(text->maxLength(), std::string(row.text) == "JNumberPunctText" ? 8 : 6);
            for (const char* name : {row.include, row.italic, row.bold, row.underline, row.paren})
                EXPECT_NE(Check(f, name), nullptr);
            // Getting the focus selects the place and the trimmed text, but in
            // the three rows that have no such handling.
            const std::string stem = row.place;
            // The volume row of an article in a book is one of the exceptions, while the journal's
            // volume row is not.
            const bool selects =
                stem != "JMonthPlace" && stem != "JNumberPlace" && stem != "IVolPlace";
            place->setText("3");
            // Emitting the signal runs the handler without the window needing the real keyboard
            // focus.
            emit place->gotFocus();
            EXPECT_EQ(place->selLength(), selects ? 1 : 0) << row.place;
            text->setText(" ab  ");
            text->setSelStart(5);
            emit text->gotFocus();
            // The text is 5 characters long with its blanks; 2 is the length of "ab" alone.
            EXPECT_EQ(text->selLength(), selects ? 2 : 0) << row.text;
        }
        EXPECT_EQ(f.Rows[4].Include->caption(), "Journal Title");
        EXPECT_EQ(f.Rows[19].Include->caption(), "Editors");
        f.CancelButton->click();
    });
}

TEST_F(StyleEditor, EveryRowAndOptionIsStoredInItsOwnFieldAndShownAgain) {
    // Each row gets values of its own, so that two rows swapped show.
    auto bit = [](size_t i, int b) { return int((i >> b) & 1); };
    auto punct = [](size_t i) { return std::string("p") + char('a' + i); };
    auto prefix = [](size_t i) { return std::string("x") + char('a' + i); };
    edit([&](Bib_Edit& f) {
        for (size_t i = 0; i < std::size(kRows); ++i) {
            const RowCase& row = kRows[i];
            Check(f, row.include)->setValue(i % 3 != 0);
            // The box takes one character, so the place repeats after ten rows.
            Box(f, row.place)->setText(std::to_string(i % 10));
            Check(f, row.italic)->setValue(bit(i, 0));
            Check(f, row.bold)->setValue(bit(i, 1));
            Check(f, row.underline)->setValue(bit(i, 2));
            Check(f, row.paren)->setValue(bit(i, 3));
            Box(f, row.text)->setText(punct(i));
        }
        // The same boxes now show prefixes. The punctuation typed so far has to be stored at this
        // moment, or the texts set next would replace it.
        f.PrefixOpt->click();
        EXPECT_EQ(f.JCaption->caption(), "Prefix");
        EXPECT_EQ(f.BCaption->caption(), "Prefix");
        EXPECT_EQ(f.ICaption->caption(), "Prefix");
        for (size_t i = 0; i < std::size(kRows); ++i) Box(f, kRows[i].text)->setText(prefix(i));
        f.IndentCheck->click();  // clears it: the style had it set
        // The first-line choice can be made only while indenting is on, so it is enabled again
        // before it is clicked.
        EXPECT_FALSE(f.IndentFirstOpt->isEnabled());
        f.IndentCheck->click();
        EXPECT_TRUE(f.IndentFirstOpt->isEnabled());
        f.IndentFirstOpt->click();
        f.DoubleCheck->setValue(0);
        f.FirstAuthorCheck->setValue(0);
        f.OKButton->click();
    });
    // A reference, not a copy: the comparison at the end of the test uses the style as it is after
    // the second opening.
    const Style& s = p.CurrentStyle;
    for (size_t i = 0; i < std::size(kRows); ++i) {
        // An include box that is on is stored as -1, the other check boxes as 1.
        const GroupView expected{
            int16_t(i % 3 != 0 ? -1 : 0),
            int16_t(i % 10),
            int16_t(bit(i, 0)),
            int16_t(bit(i, 1)),
            int16_t(bit(i, 2)),
            int16_t(bit(i, 3)),
            PadToWidth(punct(i), 6),
            PadToWidth(prefix(i), std::string(kRows[i].text) == "JNumberPunctText" ? 8 : 6)};
        EXPECT_EQ(kRows[i].view(s), expected) << kRows[i].include;
    }
    EXPECT_EQ(s[0].Indent, -1);
    EXPECT_EQ(s[0].IndentFirstLine, -1);
    EXPECT_EQ(s[0].DoubleSpace, 0);
    // The first-author choice belongs to the program's settings, not to the style, so it is
    // checked apart.
    EXPECT_EQ(p.settings.ShowAuthor1, 0);
    // All three records carry the style's name, padded to 12 characters.
    for (const StyleRecord& r : s) EXPECT_EQ(r.Name.padded(), "Default     ");
    EXPECT_EQ(fileStyle("A.STL"), defaults) << "OK writes no file";
    EXPECT_EQ(p.flags.StyleChanged, kTrue);
    EXPECT_EQ(p.flags.SettingsChanged, kTrue);

    // Opened again, the editor shows it all, through the file its opening writes.
    edit([&](Bib_Edit& f) {
        for (size_t i = 0; i < std::size(kRows); ++i) {
            const RowCase& row = kRows[i];
            SCOPED_TRACE(row.include);
            // The stored -1 comes back as 1, the value of a checked box.
            EXPECT_EQ(Check(f, row.include)->value(), i % 3 != 0 ? 1 : 0);
            EXPECT_EQ(Box(f, row.place)->text(), std::to_string(i % 10));
            EXPECT_EQ(Check(f, row.italic)->value(), bit(i, 0));
            EXPECT_EQ(Check(f, row.bold)->value(), bit(i, 1));
            EXPECT_EQ(Check(f, row.underline)->value(), bit(i, 2));
            EXPECT_EQ(Check(f, row.paren)->value(), bit(i, 3));
            EXPECT_EQ(Box(f, row.text)->text(), punct(i));
        }
        EXPECT_EQ(f.IndentCheck->value(), 1);
        EXPECT_TRUE(f.IndentFirstOpt->value());
        EXPECT_EQ(f.DoubleCheck->value(), 0);
        EXPECT_EQ(f.FirstAuthorCheck->value(), 0);
        f.PrefixOpt->click();
        for (size_t i = 0; i < std::size(kRows); ++i)
            EXPECT_EQ(Box(f, kRows[i].text)->text(), prefix(i));
        f.CancelButton->click();
    });
    // The first OK left this file as it was, and the second visit ended in Cancel, so it was
    // opening the editor that wrote the edited style.
    EXPECT_EQ(fileStyle("A.STL"), s);
}

TEST_F(StyleEditor, OpeningRewritesTheStyleInUseInTheEditorsForm) {
    Style built;
    SetBuiltinStyle(built);
    // The journal has no row for a book title, nor the article in a book one for a number. The
    // expected style below does not carry these two flags over, whereas it does carry the two
    // Month flags.
    built[0].BTitle.Include = 1;  // groups the kind does not use
    built[2].Number.Include = 1;
    built[1].Month.Include = 1;  // Month of the other kinds is left as it is
    built[2].Month.Include = 1;
    // Punctuation is on show when the editor opens, so it passes through the boxes and loses its
    // leading blank. The prefix set next is not shown and keeps its own.
    built[0].Author.Punct = " .";
    built[2].Eds.Prefix = " ed";
    // File and memory start out the same, so any difference found later comes from opening the
    // editor.
    WriteWholeFile(t.file("A.STL"), StyleBytes(built));
    p.CurrentStyle = built;

    edit([&](Bib_Edit& f) {
        EXPECT_EQ(f.Rows[4].Place->text(), "5") << "the journal title's place, read back the same";
        EXPECT_EQ(f.Rows[0].PunctText->text(), ".");
        f.CancelButton->click();
    });

    // Built from the editor's form of the default style, then given just what is meant to survive
    // or change: " ." has become ".", while " ed" stays.
    Style expected = EditorStyle("Default");
    expected[1].Month.Include = 1;
    expected[2].Month.Include = 1;
    expected[0].Author.Punct = ".";
    expected[2].Eds.Prefix = " ed";  // prefixes were not shown: stored as they were
    // Cancel was clicked, but the rewrite happened on opening and is not undone.
    EXPECT_EQ(fileStyle("A.STL"), expected);
    EXPECT_EQ(p.CurrentStyle, expected);
    EXPECT_EQ(p.CurrentStyle[0].JTitle.Place, 5);
    EXPECT_EQ(p.flags.StyleChanged, kTrue);
    EXPECT_EQ(p.flags.SettingsChanged, kTrue);
    EXPECT_EQ(fileStyle("B.STL"), other);
}

TEST_F(StyleEditor, PickingAnotherStyleSavesTheEditsThenCancelBringsTheFirstBack) {
    edit([&](Bib_Edit& f) {
        // An item is the file name, " - " and the style's name with its padding to 12.
        EXPECT_EQ(items(f),
                  (std::vector<std::string>{"A.STL - Default     ", "B.STL - Other       "}));
        EXPECT_EQ(f.StyleList->listIndex(), 0);
        EXPECT_EQ(f.DoubleCheck->value(), 1);
        f.Rows[0].PunctText->setText("!!");  // unsaved edits of the style in use
        f.Rows[1].Include->setValue(0);
        // Picking an item first writes the edits on show into A.STL, then loads B.STL and fills
        // the controls from it. In the other order the edits would be lost.
        f.StyleList->setListIndex(1);
        EXPECT_EQ(p.settings.CurrentStyleName.padded(), "Other       ");
        EXPECT_EQ(p.CurrentStyle, other);
        EXPECT_EQ(f.Rows[0].PunctText->text(), ";");
        // The other style does not indent, so the first-line choice is disabled along with it.
        EXPECT_EQ(f.IndentCheck->value(), 0);
        EXPECT_FALSE(f.IndentFirstOpt->isEnabled());
        EXPECT_EQ(f.Rows[19].ICheck->value(), 1);
        f.CancelButton->click();
    });
    // Cancel returns to the first style but does not take back what picking wrote: A.STL holds
    // "!!" and the cleared year, and the program has both again.
    Style edited = defaults;
    edited[0].Author.Punct = "!!";
    edited[0].Year.Include = 0;
    EXPECT_EQ(fileStyle("A.STL"), edited);
    EXPECT_EQ(fileStyle("B.STL"), other);
    EXPECT_EQ(p.CurrentStyle, edited) << "back as its file holds it";
    EXPECT_EQ(p.settings.CurrentStyleName.padded(), "Default     ");
}

TEST_F(StyleEditor, OkKeepsThePickedStyleWithItsEdits) {
    edit([&](Bib_Edit& f) {
        f.StyleList->setListIndex(1);
        // Row 13 is the author of an article in a book, hence record 2 in the expected style.
        f.Rows[13].Place->setText("7");
        f.OKButton->click();
    });
    Style expected = other;
    expected[2].Author.Place = 7;
    EXPECT_EQ(p.CurrentStyle, expected);
    EXPECT_EQ(p.settings.CurrentStyleName.padded(), "Other       ");
    EXPECT_EQ(fileStyle("B.STL"), other) << "the edit reaches the file at exit";
    // The last event recorded must end the busy state, so that it does not outlast the editor.
    EXPECT_EQ(t.platform.events.back(), "busy off");
}

TEST_F(StyleEditor, AnItemStandsForTheNameStoredInItsFile) {
    // The file name holds " - ", and a second file repeats a name.
    Style zed = EditorStyle("Zed");
    zed[0].Author.Punct = "z";
    // The item reads "My - Other.STL - Zed", so cutting it at the first " - " would yield a wrong
    // file and a wrong name.
    WriteWholeFile(t.file("My - Other.STL"), StyleBytes(zed));
    // The length is given because a plain literal would stop at the first null character. The name
    // still has to be listed as "Other" padded with blanks, just like the one in B.STL.
    const Style namesake = EditorStyle(std::string("Other\0\0", 7));
    WriteWholeFile(t.file("C.STL"), StyleBytes(namesake));
    edit([&](Bib_Edit& f) {
        EXPECT_EQ(items(f), (std::vector<std::string>{
                                "A.STL - Default     ", "B.STL - Other       ",
                                "C.STL - Other       ", "My - Other.STL - Zed         "}));
        f.StyleList->setListIndex(3);
        EXPECT_EQ(p.settings.CurrentStyleName.padded(), "Zed         ");
        EXPECT_EQ(p.CurrentStyle, zed);
        // Each item of "Other" is its own file: the edits made to one go back
        // into it, never into its namesake.
        f.StyleList->setListIndex(2);
        EXPECT_EQ(p.CurrentStyle, namesake);
        // Edited while C.STL is the item in use, then left for its namesake: a save that looked
        // the file up by name could hit B.STL instead.
        f.Rows[0].PunctText->setText("c");
        f.StyleList->setListIndex(1);
        EXPECT_EQ(p.CurrentStyle, other);
        f.OKButton->click();
    });
    EXPECT_EQ(TrimTrailingBlanks(p.settings.CurrentStyleName.padded()), "Other");
    EXPECT_EQ(fileStyle("B.STL"), other);
    // Moving on to B.STL wrote the edit, padded to the field's 6 characters, while B.STL itself is
    // checked above to be unchanged.
    EXPECT_EQ(fileStyle("C.STL")[0].Author.Punct.padded(), "c     ");
}

TEST_F(StyleEditor, WithoutStyleFilesTheListIsEmptyAndOkLeavesNoName) {
    // The rest depends on an empty folder, so a failed delete ends the test here.
    ASSERT_FALSE(DeleteFile(t.file("A.STL")).failed());
    ASSERT_FALSE(DeleteFile(t.file("B.STL")).failed());
    edit([&](Bib_Edit& f) {
        EXPECT_EQ(f.StyleList->listCount(), 0);
        EXPECT_EQ(f.StyleList->listIndex(), -1);
        f.Rows[0].Place->setText("4");
        // With no item selected there is no file to write and no name to keep. The edit still
        // reaches the style in memory, no file appears and no message box is shown.
        f.OKButton->click();
    });
    EXPECT_TRUE(p.settings.CurrentStyleName.isBlank());
    EXPECT_EQ(p.CurrentStyle[0].Author.Place, 4);
    EXPECT_TRUE(ListFiles(t.dir.path(), "*").empty());
    EXPECT_TRUE(t.platform.boxes.empty());
}

TEST_F(StyleEditor, TextBoxesKeepEachKindApartAndCutToTheFieldsWidth) {
    edit([&](Bib_Edit& f) {
        TextBox* number = f.Rows[6].PunctText;  // the journal's Number
        // The box takes 8 characters for the sake of the prefix, but punctuation has room for 6.
        // The text is cut when it is stored, not while it is typed.
        number->setText("12345678");
        f.PunctuationOpt->click();  // shown again: stored as punctuation, cut to 6
        EXPECT_EQ(number->text(), "123456");
        f.PrefixOpt->click();
        EXPECT_EQ(number->text(), "num.");
        number->setText("abcdefgh");
        // The boxes must be stored as the kind they show, not as the opposite of the option
        // clicked; otherwise "abcdefgh" would land in the punctuation, cut to 6.
        f.PrefixOpt->click();  // prefixes again: nothing moves to the punctuation
        EXPECT_EQ(number->text(), "abcdefgh");
        f.PunctuationOpt->click();
        EXPECT_EQ(number->text(), "123456");
        f.OKButton->click();
    });
    // Each kind ends up in its own field at its own width: 6 characters for punctuation, 8 for
    // this prefix.
    EXPECT_EQ(p.CurrentStyle[0].Number.Punct.padded(), "123456");
    EXPECT_EQ(p.CurrentStyle[0].Number.Prefix.padded(), "abcdefgh");
}

// Reading skips a leading blank and stops at the first character that is not a digit, so "12x"
// gives 12. A text with no number in front gives 0 rather than an error.
TEST(StyleEditing, PlaceIsTheNumberTheBoxStartsWith) {
    const struct {
        const char* text;
        int16_t place;
    } cases[] = {{"7", 7}, {"0", 0}, {"", 0}, {" ", 0}, {"a", 0}, {"-", 0}, {" 5", 5}, {"12x", 12}};
    for (const auto& c : cases) EXPECT_EQ(PlaceFromBoxText(c.text), c.place) << c.text;
    // The ten places that a one-character box can hold must come back unchanged from text, or
    // merely opening the editor would alter a style.
    for (int16_t place = 0; place <= 9; ++place)
        EXPECT_EQ(PlaceFromBoxText(PlaceBoxText(place)), place);
    EXPECT_EQ(PlaceBoxText(5), "5");
}

TEST(StyleFilesReading, AMissingFileIsReportedNotCreated) {
    TestProgram t;
    // The answer is queued before the call, because reading the missing file shows a message box
    // that needs one.
    t.platform.answerBox(MsgResult::OK);
    EXPECT_EQ(ReadStyleNameFromFile(t.program, t.file("GONE.STL")), "");
    EXPECT_EQ(t.platform.boxes, (std::vector<RecordedBox>{{"File not found", "File Error",
                                                           MsgButtons::OK, MsgIcon::None}}));
    // Opening a file in a mode that creates it would leave an empty one behind; the read must not
    // do that.
    EXPECT_FALSE(PathExists(t.file("GONE.STL")));
}

}  // namespace
}  // namespace vellumo
