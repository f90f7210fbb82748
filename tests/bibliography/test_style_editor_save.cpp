// The style editor's two small dialogs: the extra options of record 1, and
// saving the style shown under a new name in a new style file.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "bibliography/StyleEditorFixture.h"
#include "bibliography/forms/frmExtra.h"
#include "bibliography/forms/frmStyleSave.h"
#include "platform/FileSystem.h"
#include "store/Flags.h"

namespace vellumo {
namespace {

// ---- frmExtra

struct ExtraCase {
    // The strings are control names that Check looks up on the form. A marker has no parenthesis
    // check, so its paren is null; the loops skip the null and compare four values instead of
    // five.
    const char *include, *italic, *bold, *underline, *paren;  // paren: nullptr for a marker
    // The five (or four) stored values, in the order of the checks.
    std::vector<int16_t> (*stored)(const StyleRecord&);
};
// The member is pasted into a lambda without captures, which is what lets it convert to the plain
// function pointer in stored. The parenthesis check is passed whole because its name does not
// always follow from the stem: Keywords goes with KeywordPCheck.
#define EXTRA(stem, paren, member)                                                            \
    {                                                                                         \
        stem "Check", stem "ICheck", stem "BCheck", stem "UCheck", paren,                     \
            [](const StyleRecord& r) {                                                        \
                return std::vector<int16_t>{r.member.Include, r.member.Italic, r.member.Bold, \
                                            r.member.Underline, r.member.Paren};              \
            }                                                                                 \
    }
// A marker keeps On where the other options keep Include, and it has no Paren. The values must
// stand in the order of the four names, since the tests pair value j with name j.
#define MARKER(stem, member)                                                             \
    {                                                                                    \
        stem "Check", stem "ICheck", stem "BCheck", stem "UCheck", nullptr,              \
            [](const StyleRecord& r) {                                                   \
                return std::vector<int16_t>{r.member.On, r.member.Italic, r.member.Bold, \
                                            r.member.Underline};                         \
            }                                                                            \
    }
// Each row ties the controls to the record member they must reach. The row number also feeds the
// check pattern, so moving a row changes the values it is tested with but not what it tests.
const ExtraCase kExtras[] = {
    EXTRA("Keywords", "KeywordPCheck", KeyWords),
    EXTRA("Comments", "CommentsPCheck", Comments),
    EXTRA("Abstract", "AbstractPCheck", Abstract),
    EXTRA("Location", "LocationPCheck", Location),
    EXTRA("Owner", "OwnerPCheck", Owner),
    EXTRA("Language", "LanguagePCheck", Language),
    MARKER("At", At),
    MARKER("Star", Star),
    MARKER("Caret", Caret),
    MARKER("Pound", Pound),
};
#undef EXTRA
#undef MARKER

// The handler is registered before the dialog is shown because showModal runs it while the form is
// open. It has to end with OK or Cancel, and either way the form must be unloaded afterwards, so
// the next call starts from a newly loaded one.
template <class F>
void OpenExtra(TestProgram& t, F handler) {
    t.platform.onModal("frmExtra", handler);
    t.platform.showModal(LoadForm<frmExtra>(t.program));
    EXPECT_EQ(LoadedForm(t.program, "frmExtra"), nullptr);
}

TEST(ExtraOptions, EveryCheckAndOptionIsStoredInRecordOneAndShownAgain) {
    TestProgram t;
    t.program.CurrentStyle = EditorStyle("Default");
    // Check j of row i is set for a pattern of its own, so that two swapped show.
    auto on = [](size_t i, size_t j) { return int(((i * 5 + j) * 7 / 3) % 2); };
    // The pattern uses whole division: in row 0, check 3 gives 3 * 7 / 3 = 7, which is odd and so
    // set, while check 2 gives 14 / 3 = 4 and stays clear. Row 0 therefore reads 0, 0, 0, 1, 1 and
    // row 1 reads 1, 0, 0, 0, 1.
    OpenExtra(t, [&](frmExtra& f) {
        EXPECT_EQ(f.caption(), "Extra Options");
        EXPECT_EQ(f.layoutTable().height, 6700) << "the fixed height at 15 twips per pixel";
        EXPECT_EQ(f.Label1->caption(), "Choose Extra options for the Bibliography");
        EXPECT_EQ(f.Extras[5].Include->caption(), "Lan&guage");
        EXPECT_EQ(f.Markers[3].On->caption(), "# Formatting");
        EXPECT_EQ(f.ReplaceAndText->maxLength(), 6);
        EXPECT_TRUE(f.TypedConjOpt->value());
        EXPECT_TRUE(f.TypedSpaceOpt->value());
        // The box shows the stored text at its full width, one character and five blanks, which
        // also fills the maximum length of 6.
        EXPECT_EQ(f.ReplaceAndText->text(), "&     ");
        for (size_t i = 0; i < std::size(kExtras); ++i) {
            const ExtraCase& c = kExtras[i];
            // j moves on only for a name that exists, so a marker uses 0 to 3 and an extra option
            // 0 to 4, the same numbers the expected vectors are built from.
            size_t j = 0;
            for (const char* name : {c.include, c.italic, c.bold, c.underline, c.paren})
                if (name) Check(f, name)->setValue(on(i, j++));
        }
        f.ExpandCheck->setValue(1);
        f.RemoveJournalPerCheck->setValue(1);
        // Checks store 1, but a clicked option stores -1 and leaves 0 in the others of its group,
        // as the comparisons after the dialog show.
        f.AmperOpt->click();
        f.ReplaceAndText->setText("und");
        f.NoSpaceOpt->click();
        f.RemPeriodCheck->setValue(1);
        f.OKButton->click();
    });
    // A reference, not a copy: the comparisons after the second dialog read through it what that
    // dialog has stored.
    const StyleRecord& r = t.program.CurrentStyle[0];
    for (size_t i = 0; i < std::size(kExtras); ++i) {
        std::vector<int16_t> expected;
        for (size_t j = 0; j < (kExtras[i].paren ? 5u : 4u); ++j)
            expected.push_back(int16_t(on(i, j)));
        EXPECT_EQ(kExtras[i].stored(r), expected) << kExtras[i].include;
    }
    EXPECT_EQ(r.ExpandJournals, 1);
    EXPECT_EQ(r.RemoveJournalPeriods, 1);
    EXPECT_EQ(r.RemoveAuthorPeriods, 1);
    // The three fields of a group are compared together, so an option that is set without clearing
    // its neighbour fails too.
    EXPECT_EQ((std::vector<int16_t>{r.ConjAsTyped, r.ConjReplace, r.ConjRemove}),
              (std::vector<int16_t>{0, -1, 0}));
    EXPECT_EQ(r.ConjText.padded(), "und   ");
    EXPECT_EQ((std::vector<int16_t>{r.SpacingAsTyped, r.NoSpaces, r.UseSpaces}),
              (std::vector<int16_t>{0, -1, 0}));

    // The second opening must rebuild its controls from record 1. It then picks the remaining
    // option of each group, so that all three have been seen chosen.
    OpenExtra(t, [&](frmExtra& f) {
        for (size_t i = 0; i < std::size(kExtras); ++i) {
            const ExtraCase& c = kExtras[i];
            size_t j = 0;
            for (const char* name : {c.include, c.italic, c.bold, c.underline, c.paren})
                if (name) {
                    // The increment inside the macro is sound because EXPECT_EQ evaluates its
                    // arguments once.
                    EXPECT_EQ(Check(f, name)->value(), on(i, j++)) << name;
                }
        }
        EXPECT_TRUE(f.AmperOpt->value());
        EXPECT_TRUE(f.NoSpaceOpt->value());
        EXPECT_EQ(f.ReplaceAndText->text(), "und   ");
        f.NothingOpt->click();
        f.SpaceOpt->click();
        f.OKButton->click();
    });
    // The replacement text is still in the box at this OK, but with NothingOpt chosen only
    // ConjRemove may be set.
    EXPECT_EQ((std::vector<int16_t>{r.ConjAsTyped, r.ConjReplace, r.ConjRemove}),
              (std::vector<int16_t>{0, 0, -1}));
    EXPECT_EQ((std::vector<int16_t>{r.SpacingAsTyped, r.NoSpaces, r.UseSpaces}),
              (std::vector<int16_t>{0, 0, -1}));
}

TEST(ExtraOptions, OkWithoutChangesKeepsEveryFieldAndCancelStoresNothing) {
    TestProgram t;
    Style s = EditorStyle("Default");
    // These settings differ from what the default style shows, where both groups stand at the
    // typed option. An OK that wrote the form's initial state instead of the loaded one would
    // change the style.
    s[0].ConjText = "&";
    s[0].ConjAsTyped = 0;
    s[0].ConjReplace = -1;
    s[0].SpacingAsTyped = 0;
    s[0].UseSpaces = -1;
    s[0].Star = {1, 1, 0, 1};
    s[0].Owner.Paren = 1;
    t.program.CurrentStyle = s;
    OpenExtra(t, [](frmExtra& f) { f.OKButton->click(); });
    // The whole style is compared, so a change to records 2 and 3, which the dialog does not show,
    // would fail as well.
    EXPECT_EQ(t.program.CurrentStyle, s);
    // One check and one option are changed, as the two kinds of control store different values;
    // neither may reach the style after Cancel.
    OpenExtra(t, [](frmExtra& f) {
        f.ExpandCheck->setValue(1);
        f.TypedConjOpt->click();
        f.CancelButton->click();
    });
    EXPECT_EQ(t.program.CurrentStyle, s);
}

// ---- frmStyleSave

struct StyleSave : StyleEditor {
    // The editor's list and selection once the save has run.
    std::vector<std::string> lastList;
    // Both are copied out while the editor is still open, before SaveFromEditor cancels it.
    std::string lastSelected;
};

// Runs one save from inside the editor. The inner dialog's handler is registered first, because
// the click on SaveStyleButton shows that dialog and comes back only once the handler has closed
// it. The list is read after that and before Cancel.
template <class F>
void SaveFromEditor(StyleSave& e, F handler) {
    e.t.platform.onModal("frmStyleSave", handler);
    e.edit([&](Bib_Edit& f) {
        // Row 0 is the author's row of record 1. The edit makes the saved style differ from the
        // file it came from, so a save that copied the old file would be noticed.
        f.Rows[0].PunctText->setText("new");
        f.SaveStyleButton->click();
        e.lastList = StyleSave::items(f);
        e.lastSelected = f.StyleList->text();
        f.CancelButton->click();
    });
}

TEST_F(StyleSave, ControlsAndCaptions) {
    // The form is loaded but not shown, so no handler is needed and the controls can be read
    // directly.
    frmStyleSave& s = LoadForm<frmStyleSave>(p);
    EXPECT_EQ(s.caption(), "Save New Style");
    EXPECT_FALSE(s.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(s.Label1->caption(), "&Style Name (12 chars.)");
    EXPECT_EQ(s.Label2->caption(), "&Filename (8 chars)");
    EXPECT_EQ(s.SaveButton->caption(), "Sa&ve");
    EXPECT_TRUE(s.SaveButton->isDefault());
    EXPECT_TRUE(s.CancelButton->isCancel());
    // The boxes themselves set no limit, whatever the captions say; a longer style name is cut
    // when it is stored, as the next test shows.
    EXPECT_EQ(s.StyleNameText->maxLength(), 0);
    EXPECT_EQ(s.StyleFileText->maxLength(), 0);
    for (TextBox* box : {s.StyleNameText, s.StyleFileText}) {
        // The selection starts at 0 and is as long as the text without its outer blanks: 2 for
        // these four characters.
        box->setText(" ab ");
        emit box->gotFocus();
        EXPECT_EQ(box->selStart(), 0);
        EXPECT_EQ(box->selLength(), 2);
    }
}

TEST_F(StyleSave, ANewStyleFileBecomesTheStyleInUseAndIsFoundByItsName) {
    SaveFromEditor(*this, [&](frmStyleSave& s) {
        s.StyleNameText->setText("Harvard style 2");  // more than 12 characters
        s.StyleFileText->setText("harv");
        s.SaveButton->click();
    });
    // An item is the file name, a separator and the 12 stored characters. The 15 typed ones are
    // therefore cut after "styl", and "harv" has gained its extension.
    EXPECT_EQ(lastList, (std::vector<std::string>{"A.STL - Default     ", "B.STL - Other       ",
                                                  "harv.STL - Harvard styl"}));
    EXPECT_EQ(lastSelected, "harv.STL - Harvard styl");

    // The editor's contents, texts included, under the new name; the style it
    // came from keeps what its file held at the opening.
    Style saved = defaults;
    // The name is held by all three records and must change in each, while the edited punctuation
    // belongs to the first alone.
    for (StyleRecord& r : saved) r.Name = std::string("Harvard styl");
    saved[0].Author.Punct = "new";
    EXPECT_EQ(FindStyleFile(p, "Harvard styl"), t.file("harv.STL"));
    EXPECT_EQ(fileStyle("harv.STL"), saved);
    EXPECT_EQ(fileStyle("A.STL"), defaults);
    // The editor's Cancel goes back to the style of its opening.
    EXPECT_EQ(p.settings.CurrentStyleName.padded(), "Default     ");
    // The name in the settings is back to the old one, yet the mark that the settings changed
    // stays set.
    EXPECT_EQ(p.flags.SettingsChanged, kTrue);
    EXPECT_TRUE(t.platform.boxes.empty());
}

TEST_F(StyleSave, ANameAnotherFileHoldsLeavesThatFileAsItWas) {
    // B.STL already holds the name Other. After this save two files share it, so the name alone
    // can no longer tell which one is in use.
    t.platform.onModal("frmStyleSave", [&](frmStyleSave& s) {
        s.StyleNameText->setText("Other");
        s.StyleFileText->setText("C");
        s.SaveButton->click();
    });
    edit([&](Bib_Edit& f) {
        f.Rows[0].PunctText->setText("new");
        f.SaveStyleButton->click();
        EXPECT_EQ(f.StyleList->text(), "C.STL - Other       ");
        // OK, unlike Cancel, keeps the newly saved style as the current one.
        f.OKButton->click();
    });
    Style saved = defaults;
    for (StyleRecord& r : saved) r.Name = std::string("Other");
    saved[0].Author.Punct = "new";
    EXPECT_EQ(fileStyle("C.STL"), saved);
    EXPECT_EQ(fileStyle("B.STL"), other);
    EXPECT_EQ(p.CurrentStyle, saved);
    EXPECT_EQ(StyleFileInUse(p), t.file("C.STL"));  // where the exit writes it
}

TEST_F(StyleSave, TheFileNameIsTakenAsTypedInTheProgramsDirectory) {
    // This file and B.STL hold the same style; the second case must replace this one, found by its
    // file name.
    WriteWholeFile(t.file("OTHER.stl"), StyleBytes(other));
    const struct {
        const char* typed;
        const char* file;
    } cases[] = {
        {"mine.STL", "mine.STL.STL"},  // the extension is appended all the same
        {"other", "OTHER.stl"},        // an existing file in another letter case is replaced
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SaveFromEditor(*this, [&](frmStyleSave& s) {
            s.StyleNameText->setText("Saved");
            s.StyleFileText->setText(c.typed);
            s.SaveButton->click();
        });
        // The name is read straight from the expected file, since after the second case two files
        // hold "Saved" and a search by name could give either.
        EXPECT_EQ(TrimTrailingBlanks(ReadStyleNameFromFile(p, t.file(c.file))), "Saved");
    }
    // Four files and no "other.STL" show that the second save went into the existing file and that
    // no work file stayed behind.
    EXPECT_EQ(ListFiles(t.dir.path(), "*"),
              (std::vector<std::string>{"A.STL", "B.STL", "mine.STL.STL", "OTHER.stl"}));
}

TEST_F(StyleSave, ANameThatLeavesTheProgramsDirectoryIsRefusedAndTheDialogStays) {
    // The program's directory is moved one level down, so that a name climbing out of it would
    // land in the test folder, where the last check would see the file.
    const std::string dir = t.file("prog");
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    for (const char* name : {"A.STL", "B.STL"})
        ASSERT_EQ(RenameFile(t.file(name), dir + "/" + name).number, 0);
    p.paths.ProgramDirectory = dir;
    // The C++ literal "a\\b" is one backslash between two letters. Two blanks are refused like the
    // other names, whereas an empty box counts as Cancel.
    for (const std::string bad : {"../x", "a/b", "/tmp/x", "..", "a\\b", "  "}) {
        SCOPED_TRACE("file name \"" + bad + "\"");
        t.platform.boxes.clear();
        // Each refusal shows two boxes, so two answers have to be waiting before the click.
        t.platform.answerBox(MsgResult::OK);
        t.platform.answerBox(MsgResult::OK);
        bool stayed = false;
        SaveFromEditor(*this, [&](frmStyleSave& s) {
            s.StyleNameText->setText("Bad");
            s.StyleFileText->setText(bad);
            s.SaveButton->click();
            // Noted inside the handler because Cancel unloads the form. Starting from false, the
            // flag also fails the test if the handler was not run.
            stayed = LoadedForm(p, "frmStyleSave") == &s;
            EXPECT_EQ(p.settings.CurrentStyleName.padded(), "Default     ");
            s.CancelButton->click();
        });
        EXPECT_TRUE(stayed);
        EXPECT_EQ(
            t.platform.boxes,
            (std::vector<RecordedBox>{
                {"That filename is illegal.", "Disk Error", MsgButtons::OK, MsgIcon::Exclamation},
                {"Bad file name", "File Error", MsgButtons::OK, MsgIcon::None}}));
    }
    EXPECT_EQ(ListFiles(dir, "*"), (std::vector<std::string>{"A.STL", "B.STL"}));
    // Folders are not listed, so "prog" itself does not appear here.
    EXPECT_EQ(ListFiles(t.dir.path(), "*"), std::vector<std::string>{});
}

TEST_F(StyleSave, AnEmptyBoxIsCancelAndAFailedSaveKeepsTheStyleInUseAndTheDialog) {
    ASSERT_EQ(mkdir(t.file("taken.STL").c_str(), 0755), 0);  // cannot be written as a file
    // One answer for three attempts: the two that count as Cancel must show no box, and the count
    // at the end checks it.
    t.platform.answerBox(MsgResult::OK);
    // The three handlers for the same form are used up in turn, one for each click on
    // SaveStyleButton below.
    t.platform.onModal("frmStyleSave", [&](frmStyleSave& s) {
        s.StyleFileText->setText("mine");
        s.SaveButton->click();  // no style name: as Cancel
        EXPECT_EQ(LoadedForm(p, "frmStyleSave"), nullptr);
    });
    t.platform.onModal("frmStyleSave", [&](frmStyleSave& s) {
        s.StyleNameText->setText("Named");
        s.SaveButton->click();  // no file name: as Cancel too
        EXPECT_EQ(LoadedForm(p, "frmStyleSave"), nullptr);
    });
    t.platform.onModal("frmStyleSave", [&](frmStyleSave& s) {
        s.StyleNameText->setText("Taken");
        s.StyleFileText->setText("taken");
        s.SaveButton->click();
        EXPECT_EQ(LoadedForm(p, "frmStyleSave"), &s);
        EXPECT_EQ(p.settings.CurrentStyleName.padded(), "Default     ");
        // The new name must not have reached the style in memory either, or the next write of
        // A.STL would carry it.
        EXPECT_EQ(p.CurrentStyle[0].Name.padded(), "Default     ");
        s.CancelButton->click();
    });
    edit([&](Bib_Edit& f) {
        f.SaveStyleButton->click();
        f.SaveStyleButton->click();
        f.Rows[0].PunctText->setText("kept");
        f.SaveStyleButton->click();
        // The edits still reach the style in use's own file at the next pick.
        f.StyleList->setListIndex(1);
        f.CancelButton->click();
    });
    ASSERT_EQ(t.platform.boxes.size(), 1u);
    EXPECT_EQ(t.platform.boxes[0].title, "File Error");
    EXPECT_FALSE(PathExists(t.file("mine.STL")));
    EXPECT_FALSE(PathExists(t.file("Named.STL")));
    // Picking the second item wrote the edited style to A.STL under its old name, and the Cancel
    // that followed did not take that back.
    EXPECT_EQ(fileStyle("A.STL")[0].Author.Punct.padded(), "kept  ");
    EXPECT_EQ(fileStyle("A.STL")[0].Name.padded(), "Default     ");
}

}  // namespace
}  // namespace vellumo
