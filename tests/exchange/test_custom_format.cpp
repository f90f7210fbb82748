// The custom format: its writer and reader by the layout of the field map,
// and the dialog in which the layout is set.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/CustomFormat.h"
#include "exchange/ExchangeFixtures.h"
#include "exchange/forms/CDFormat.h"
#include "forms/FormLoading.h"
#include "settings/Settings.h"
#include "store/TextHelpers.h"
#include "support/TestProgram.h"

namespace vellumo {
namespace {

// Checks that the custom format writes and reads a record by the line number and tag each field
// has in the map, and that its dialog edits this layout under set limits. The fixture resets the
// map to the default layout, in which these fields are unchecked, and passes records through the
// program's current record. Many cases turn on fields sharing a line, where the lowest field heads
// the line and what is written cannot always be read back. The dialog tests build on the same
// fixture and load the form after the reset.
FieldMapEntry FieldMap::*const kCustomEntries[] = {
    &FieldMap::Title,   &FieldMap::Author1,  &FieldMap::JTitle,   &FieldMap::Year,
    &FieldMap::Month,   &FieldMap::Vol,      &FieldMap::Number,   &FieldMap::StartP,
    &FieldMap::EndP,    &FieldMap::KeyWords, &FieldMap::Comments, &FieldMap::Abstract,
    &FieldMap::Language};

// Gives a value to each field in the list above, so a field missing from the output was left out
// by the layout and not for being empty.
DatabaseRecord FullArticle() {
    DatabaseRecord r = StudyArticle();
    r.Month = "Mar";
    r.KeyWords = "kw one";
    r.Comments = "a note";
    r.Abstract = "An abstract.";
    return r;
}

struct CustomFormatTest : ::testing::Test {
    TestProgram t;
    Program& program = t.program;
    FieldMap& map = t.program.settings.ExportImportFields;
    DatabaseRecord& record = t.program.store.CurrentRecord;

    // The body runs after the members are bound, so the reset reaches the program's own settings
    // through the reference.
    CustomFormatTest() { map = DefaultExportImportFields(); }
    void includeAll() {
        for (auto e : kCustomEntries) (map.*e).Include = kTrue;
    }
    std::string write(const DatabaseRecord& r) {
        record = r;
        return FormatCustomFormatRecord(program);
    }
    DatabaseRecord read(std::vector<std::string> lines) {
        // Clearing first makes sure that a value found afterwards came from the lines and not from
        // the record just written.
        program.store.ClearCurrentRecord();
        ParseCustomFormatRecord(program, lines);
        return record;
    }
};

TEST_F(CustomFormatTest, TheDefaultLayoutWritesLikeUnixSpirsAndReadsBack) {
    includeAll();
    const std::string text = write(FullArticle());
    EXPECT_EQ(text,
              "TI: A study\r\nAU: Smith J\r\nSO: J Biol Chem 1995 Mar 12 3 45 67\r\n"
              "DE: kw one\r\nDE: a note\r\nAB: An abstract.\r\nLA: English\r\n");
    const DatabaseRecord r = read(SplitLines(text));
    // Seven fields share the SO line under one tag. The reader has to part them by position, and
    // what the others leave over, "J Biol Chem", is the journal title.
    EXPECT_EQ(r.Title.value(), "A study");
    EXPECT_EQ(r.Author1.value(), "Smith J");
    EXPECT_EQ(r.JTitle.value(), "J Biol Chem");
    EXPECT_EQ(r.Year.value(), "1995");
    EXPECT_EQ(r.Month.value(), "Mar");
    EXPECT_EQ(r.Vol.value(), "12");
    EXPECT_EQ(r.Number.value(), "3");
    EXPECT_EQ(r.StartP.value(), "45");
    EXPECT_EQ(r.EndP.value(), "67");
    EXPECT_EQ(r.Abstract.value(), "An abstract.");
    EXPECT_EQ(r.Language.value(), "English");
    // Both fields have the tag "DE:", so both lines feed both fields.
    EXPECT_EQ(r.KeyWords.value(), "kw one a note");
    EXPECT_EQ(r.Comments.value(), "kw one a note");
}

TEST_F(CustomFormatTest, AnEmptyIssueNumberShiftsWhatIsReadFromTheLineEnd) {
    includeAll();
    DatabaseRecord article = FullArticle();
    article.Number = "";
    const std::string text = write(article);
    EXPECT_NE(text.find("SO: J Biol Chem 1995 Mar 12 45 67\r\n"), std::string::npos);
    const DatabaseRecord r = read(SplitLines(text));
    // With the issue number gone, the third value from the end is the volume, so 12 lands in
    // Number. Vol then takes 1995, passing over the month.
    EXPECT_EQ(r.Number.value(), "12");
    EXPECT_EQ(r.Vol.value(), "1995");
}

TEST_F(CustomFormatTest, LinesAreWrittenInOrderAndBlankLinesLeftOut) {
    map.Title.Include = kTrue;
    map.Author1.Include = kTrue;
    map.Year.Include = kTrue;
    map.Year.Loc = 4;
    map.Year.Tag = "YR";
    EXPECT_EQ(write(FullArticle()), "TI: A study\r\nAU: Smith J\r\nYR 1995\r\n");
    // Line 4 is also the unchecked keywords' line, which would share it.
    map.Year.Loc = 9;
    const DatabaseRecord r = read({"TI: A study", "AU: Smith J", "YR 1995"});
    EXPECT_EQ(r.Year.value(), "1995");

    // No field checked: nothing but the empty line the export adds.
    for (auto e : kCustomEntries) (map.*e).Include = kFalse;
    EXPECT_EQ(write(FullArticle()), "");
}

TEST_F(CustomFormatTest, LongValuesBreakUnderTheValue) {
    map.Title.Include = kTrue;
    map.Abstract.Include = kTrue;
    // With its tag the first part makes 79 characters, so the 24 letters that follow cannot fit
    // within 80 and must start a new line.
    const std::string first = Words({30, 30, 13});  // 75 characters
    const std::string last(24, 'z');
    DatabaseRecord r = FullArticle();
    r.Title = first + " " + last;
    std::vector<size_t> lengths;
    for (size_t i = 0; lengths.size() < 50; ++i) lengths.push_back(2 + (i * 3) % 10);
    // Word lengths repeat every ten words, which take 75 characters with their blanks. The cut at
    // 300 thus falls right after a blank, and trimming leaves 299 characters that end in a whole
    // word.
    const std::string abstract = TrimBlanks(Words(lengths).substr(0, 300));
    r.Abstract = abstract;
    const std::vector<std::string> lines = SplitLines(write(r));
    EXPECT_EQ(lines[0], "TI: " + first);
    EXPECT_EQ(lines[1], "    " + last);
    // The title takes two lines. At 76 characters beside the tag or indent, 299 characters need at
    // least four more.
    EXPECT_GE(lines.size(), 2u + 4u);
    for (size_t i = 3; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].substr(0, 4), "    ");
        EXPECT_NE(lines[i][4], ' ');
    }
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
    const DatabaseRecord back = read(lines);
    // Reading joins the broken lines with one blank each, which restores the text exactly.
    EXPECT_EQ(back.Title.value(), first + " " + last);
    EXPECT_EQ(back.Abstract.value(), abstract);
}

TEST_F(CustomFormatTest, ATitleSharingItsLineReadsTheTagsToo) {
    map.Title.Include = kTrue;
    map.Language.Include = kTrue;
    // Language moves to the title's line. Title heads that line and takes its whole text on
    // reading, tags included.
    map.Language.Loc = 1;
    const std::string text = write(FullArticle());
    EXPECT_EQ(text, "TI: A study LA: English\r\n");
    const DatabaseRecord r = read(SplitLines(text));
    EXPECT_EQ(r.Title.value(), "TI: A study LA: English");
    EXPECT_EQ(r.Language.value(), "");  // never read from a shared line
}

TEST_F(CustomFormatTest, AFieldGroupedUnderAnUncheckedOneIsNotRead) {
    // Unchecked fields stand on line 13; Title, the lowest, heads that line.
    for (auto e : kCustomEntries) (map.*e).Loc = 13;
    map.Year.Include = kTrue;
    const std::string text = write(FullArticle());
    EXPECT_EQ(text, "PY: 1995\r\n");
    EXPECT_EQ(read(SplitLines(text)).Year.value(), "");
}

TEST_F(CustomFormatTest, EveryFieldMayShareOneLine) {
    includeAll();
    for (auto e : kCustomEntries) (map.*e).Loc = 1;
    const std::vector<std::string> lines = SplitLines(write(FullArticle()));
    // The thirteen values and the blanks between them already make 82 characters, so a line shared
    // by several fields is not broken at 80 as a long single value is.
    ASSERT_EQ(lines.size(), 1u);
    const DatabaseRecord r = read(lines);
    EXPECT_EQ(r.EndP.value(), "67");
    EXPECT_EQ(r.StartP.value(), "45");
}

TEST_F(CustomFormatTest, LineBreaksInsideAValueBecomeBlanks) {
    map.Comments.Include = kTrue;
    DatabaseRecord r = FullArticle();
    // The value is put back on one line before writing, so its second half cannot be mistaken for
    // a line of the layout.
    r.Comments = "one\r\ntwo";
    EXPECT_EQ(write(r), "DE: one two\r\n");
}

// ---- the dialog

struct CDFormatTest : CustomFormatTest {
    // The form is loaded once the base class has reset the map, so it shows the default layout.
    // Later changes to the map do not reach its boxes.
    CDFormat& form = LoadForm<CDFormat>(program);
};

TEST_F(CDFormatTest, LoadShowsTheLayout) {
    map.Year.Include = kTrue;
    map.Year.Loc = 9;
    // Set beforehand so that the last check can tell that loading the form clears it.
    program.dialogs.DialogCancelled = kTrue;
    // The fixture's form was filled before the map was changed, so it is unloaded and a new one
    // loaded. The member must not be used from here on.
    UnloadForm(program, form);
    CDFormat& shown = LoadForm<CDFormat>(program);
    EXPECT_EQ(shown.caption(), "CD ROM Database Import/Export");
    EXPECT_EQ(shown.YearText->text(), "9");
    EXPECT_EQ(shown.YearTagText->text(), "PY:   ");
    EXPECT_TRUE(shown.YearCheck->isChecked());
    EXPECT_FALSE(shown.TitleCheck->isChecked());
    EXPECT_EQ(shown.AuthorTagText->text(), "AU:   ");
    EXPECT_EQ(program.dialogs.DialogCancelled, kFalse);
}

TEST_F(CDFormatTest, OkStoresTheCheckedFieldsAndMarksTheSettings) {
    form.TitleCheck->setChecked(true);
    // Line numbers are rounded with a half going to the even number: 2.5 becomes 2 and 3.5 becomes
    // 4, and the word after the number is ignored.
    form.TitleText->setText("2.5");
    form.TitleTagText->setText("TITLE-LONG");
    form.YearCheck->setChecked(true);
    form.YearText->setText("3.5 lines");
    // Switched on behind the form's back, so that the check after OK shows the flag being cleared.
    map.Author1.Include = kTrue;
    form.Author1Check->setChecked(false);
    form.Author1Text->setText("7");
    form.OKButton->click();

    EXPECT_EQ(map.Title.Include, kTrue);
    EXPECT_EQ(map.Title.Loc, 2);
    EXPECT_EQ(map.Title.Tag.padded(), "TITLE-");
    EXPECT_EQ(map.Year.Loc, 4);
    EXPECT_EQ(map.Year.Tag.padded(), "PY:   ");
    EXPECT_EQ(map.Author1.Include, kFalse);
    EXPECT_EQ(map.Author1.Loc, 13);
    EXPECT_EQ(map.Author1.Tag.padded(), "AU:   ");
    // Title and Year are the two fields left checked.
    EXPECT_EQ(map.CustomFieldCount, 2);
    EXPECT_EQ(program.flags.SettingsChanged, kTrue);
    EXPECT_EQ(LoadedForm(program, "CDFormat"), nullptr);
}

TEST_F(CDFormatTest, ALineOutsideOneToTwentyIsRefusedAndTheDialogStays) {
    const FieldMap before = map;
    // Both neighbours of the range are tried, then text without a number, a negative number and
    // one too large for 16 bits.
    for (const char* line : {"0", "21", "x", "-3", "70000"}) {
        form.EndPCheck->setChecked(true);
        form.EndPText->setText(line);
        // The answer is set up ahead of the click, because the message box comes up while the
        // click is being handled.
        t.platform.answerBox(MsgResult::OK);
        form.OKButton->click();
        ASSERT_FALSE(t.platform.boxes.empty());
        EXPECT_EQ(t.platform.boxes.back().text,
                  "The Field Order of End Page must be a line number from 1 to 20.");
        // The whole map is compared, so a refusal must leave every entry as it was, not just the
        // one for the end page.
        EXPECT_EQ(map, before) << line;
        EXPECT_NE(LoadedForm(program, "CDFormat"), nullptr);
    }
    // An unchecked field's line is not looked at.
    form.EndPCheck->setChecked(false);
    form.OKButton->click();
    EXPECT_EQ(map.EndP.Loc, 13);
}

TEST_F(CDFormatTest, CancelChangesNothing) {
    const FieldMap before = map;
    form.TitleCheck->setChecked(true);
    form.CancelButton->click();
    EXPECT_EQ(program.dialogs.DialogCancelled, kTrue);
    // The ticked title lived only in the form, which writes to the map on OK and not while boxes
    // are being changed.
    EXPECT_EQ(map, before);
    EXPECT_EQ(program.flags.SettingsChanged, kFalse);
}

}  // namespace
}  // namespace vellumo
