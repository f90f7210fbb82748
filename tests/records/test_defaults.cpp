/*
 * Tests the defaults record, the files that hold it and the two dialogs that edit it. The record
 * tests pin the 3535-byte encoding, the file tests cover lookup, loading and saving, and the
 * dialog tests drive the forms through handlers that run while a form is shown modally. A
 * TestProgram supplies the program state, a folder for the files and a platform that records
 * message boxes. A dialog test therefore registers its handlers and queues its box answers before
 * the call that opens the form, then compares the files on disk and the set in use with expected
 * records.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "forms/FormLoading.h"
#include "platform/FileSystem.h"
#include "records/DefaultsFiles.h"
#include "records/forms/FrmDefaults.h"
#include "records/forms/frmDefaultSave.h"
#include "store/DefaultsRecord.h"
#include "store/Flags.h"
#include "support/Files.h"
#include "support/TestProgram.h"

namespace vellumo {
namespace {

// Starts from the built-in set, so fields not given here keep their built-in values and two
// samples with equal arguments compare equal. That lets a test rebuild an expected record instead
// of keeping a copy.
DefaultsRecord Sample(const std::string& name, const std::string& author,
                      const std::string& year = "") {
    DefaultsRecord r = BuiltinDefaults();
    r.Name = name;
    r.Author = author;
    r.Year = year;
    return r;
}

// A defaults file whose first 12 bytes are storedName exactly (NULs included).
void WriteSet(const TestProgram& t, const std::string& fileName, const std::string& storedName,
              DefaultsRecord r = BuiltinDefaults()) {
    // The name goes in after encoding, as raw bytes, so a test can store NULs whatever the
    // record's own Name field does with them. The name must be at most 12 bytes: a longer one
    // would wrap the unsigned padding count and make the string constructor throw.
    std::string bytes = EncodeDefaultsRecord(r);
    bytes.replace(0, 12, storedName + std::string(12 - storedName.size(), ' '));
    WriteWholeFile(t.file(fileName), bytes);
}

DefaultsRecord ReadSet(const std::string& path) {
    return DecodeDefaultsRecord(ReadWholeFile(path));
}

// Has the same limit of 12 bytes as WriteSet, because the padding count is unsigned.
std::string Pad12(const std::string& s) { return s + std::string(12 - s.size(), ' '); }

// ---- the record

struct FieldRow {
    // Offset and width count bytes in the encoded record. The fill function is a plain pointer,
    // which the table's lambdas convert to because they capture nothing.
    size_t offset, width;
    void (*fill)(DefaultsRecord&, const std::string&);
};

#define TEXT_FIELD(off, w, member)                                            \
    {                                                                         \
        off, w, [](DefaultsRecord& r, const std::string& v) { r.member = v; } \
    }

// Each row starts where the one before it ends, except for a gap of 4 bytes: Owner ends at 1001 +
// 20 = 1021 and KeyWords starts at 1025. The two 16-bit flags fill that gap. The last row ends at
// 1535 + 2000 = 3535, the size of the record.
const FieldRow kTextFields[] = {
    TEXT_FIELD(0, 12, Name),         TEXT_FIELD(12, 150, Author),
    TEXT_FIELD(162, 15, Year),       TEXT_FIELD(177, 10, Month),
    TEXT_FIELD(187, 255, Title),     TEXT_FIELD(442, 100, JTitle),
    TEXT_FIELD(542, 120, BTitle),    TEXT_FIELD(662, 6, Vol),
    TEXT_FIELD(668, 6, Number),      TEXT_FIELD(674, 6, StartP),
    TEXT_FIELD(680, 6, EndP),        TEXT_FIELD(686, 100, Publish),
    TEXT_FIELD(786, 40, City),       TEXT_FIELD(826, 80, Eds),
    TEXT_FIELD(906, 80, Location),   TEXT_FIELD(986, 15, Language),
    TEXT_FIELD(1001, 20, Owner),     TEXT_FIELD(1025, 255, KeyWords),
    TEXT_FIELD(1280, 255, Comments), TEXT_FIELD(1535, 2000, Abstract),
};
#undef TEXT_FIELD

TEST(DefaultsRecord, LayoutByteForByte) {
    // Every text field full of its own letter, flags with distinct bytes: the
    // expected file is built from the offsets alone.
    DefaultsRecord r;
    // The filler must be a byte that no field writes. The 20 rows use the letters A to T and the
    // flags use 01, 02, 03 and FF, so a '?' left in the encoded bytes can only come from a gap.
    std::string expected(3535, '?');
    char letter = 'A';
    for (const FieldRow& f : kTextFields) {
        // Three letters too many per field show that an overlong value is cut and does not spill
        // into its neighbour. The cut happens on assignment, which is why the decoded record can
        // equal r further down.
        f.fill(r, std::string(f.width + 3, letter));  // cut at the width
        expected.replace(f.offset, f.width, std::string(f.width, letter));
        ++letter;
    }
    // Four different bytes reveal a swap of the two flags as well as a wrong byte order. The low
    // byte is stored first, so 0x0201 becomes 01 02 and 0xFF03, which is -253 as a signed value,
    // becomes 03 FF.
    r.AddToBib = 0x0201;
    r.Export = int16_t(0xFF03);
    expected.replace(1021, 4, std::string("\x01\x02\x03\xFF", 4));

    const std::string bytes = EncodeDefaultsRecord(r);
    ASSERT_EQ(bytes.size(), 3535u);
    EXPECT_EQ(bytes.find('?'), std::string::npos) << "a byte no field covers";
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(DecodeDefaultsRecord(bytes), r);

    // A short file: what it lacks reads blank, flags 0.
    const DefaultsRecord part = DecodeDefaultsRecord(bytes.substr(0, 1022));
    EXPECT_EQ(part.Owner, r.Owner);
    EXPECT_EQ(part.AddToBib, 0);
    EXPECT_TRUE(part.KeyWords.isBlank());
    EXPECT_TRUE(part.Abstract.isBlank());
}

TEST(DefaultsRecord, BuiltinSetIsDefaultWithBlanksAndClearFlags) {
    TestProgram t;
    // Name, Author and Export start out different from the built-in set, so the comparison fails
    // if the reset skips one of them.
    t.program.CurrentDefaults = Sample("Other", "Smith");
    t.program.CurrentDefaults.Export = 1;
    SetBuiltinDefaults(t.program);
    // Text is padded with blanks but the flags are binary zeros, so the four bytes at 1021 have to
    // be set apart from the rest.
    std::string expected(3535, ' ');
    expected.replace(0, 7, "Default");
    expected.replace(1021, 4, std::string(4, '\0'));
    EXPECT_EQ(EncodeDefaultsRecord(t.program.CurrentDefaults), expected);
}

// ---- files

TEST(FindDefaultsFile, ByStoredNameTrailingBlanksAndNulsIgnoredCaseRespected) {
    // The listing order ignores case, which puts b1.Def ahead of B2.DEF; plain byte order would
    // put the capital B first. When two files store the same name, the first in the listing wins.
    TestProgram t;
    WriteSet(t, "a.def", "default");                              // other case: not "Default"
    WriteSet(t, "B2.DEF", "Default");                             // blank-padded
    WriteSet(t, "b1.Def", std::string("Default\0\0\0\0\0", 12));  // NUL-padded, lists first
    WriteSet(t, "C.DEF", "Work");
    WriteSet(t, "D.DEF", std::string("Work\0\0", 6));  // a second "Work", later in the listing
    WriteWholeFile(t.file("Default.txt"), Pad12("Default"));  // not a defaults file

    struct Case {
        std::string wanted, file;
    };
    // Trailing blanks and NULs are dropped from the wanted name as well as from the stored one.
    // Leading blanks count, so " Work" finds nothing, and "DEFAULT" matches neither "Default" nor
    // "default". An empty file stands for an empty result.
    const Case cases[] = {
        {"Default", "b1.Def"},
        {"Default     ", "b1.Def"},
        {std::string("Default\0", 8), "b1.Def"},
        {"default", "a.def"},
        {"DEFAULT", ""},
        {"Work", "C.DEF"},
        {" Work", ""},
        {"Missing", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindDefaultsFile(t.program, c.wanted), c.file.empty() ? "" : t.file(c.file))
            << "looking for \"" << c.wanted << "\"";
    // A name that is not found is an ordinary result, reported by the empty path and not by a
    // message box.
    EXPECT_TRUE(t.platform.boxes.empty());
}

TEST(DefaultsFiles, SaveThenLoadRoundTripsAndKeepsWhatFollowsRecordOne) {
    TestProgram t;
    DefaultsRecord r = Sample("Mine", "Smith, J.", "1999");
    // Longer than the 255 bytes of Comments, so the round trip also covers a value that was cut
    // when it was assigned.
    r.Comments = std::string(300, 'c');
    r.Abstract = "abstract";
    r.AddToBib = 1;
    t.program.CurrentDefaults = r;

    const std::string path = t.file("MINE.DEF");
    ASSERT_TRUE(SaveDefaultsFile(t.program, path));
    EXPECT_EQ(ReadWholeFile(path), EncodeDefaultsRecord(r));
    EXPECT_EQ(FolderEntries(t.dir.path()), std::set<std::string>{"MINE.DEF"});  // no work file left

    // Puts another set in use first; otherwise a load that did nothing would still pass the
    // comparison.
    t.program.CurrentDefaults = BuiltinDefaults();
    ASSERT_TRUE(LoadDefaultsFile(t.program, path));
    EXPECT_EQ(t.program.CurrentDefaults, r);

    // Saving over a longer file replaces record 1 only.
    WriteWholeFile(path, std::string(3535, 'x') + "tail");
    ASSERT_TRUE(SaveDefaultsFile(t.program, path));
    EXPECT_EQ(ReadWholeFile(path), EncodeDefaultsRecord(r) + "tail");
    EXPECT_TRUE(t.platform.boxes.empty());
}

TEST(DefaultsFiles, FailuresAreShownAndLeaveTheSetInUse) {
    TestProgram t;
    t.program.CurrentDefaults = Sample("Kept", "Smith");
    const DefaultsRecord before = t.program.CurrentDefaults;
    // One answer for the failed load and two for the failed save, which reports the missing folder
    // first and the file error after it.
    for (int i = 0; i < 3; ++i) t.platform.answerBox(MsgResult::OK);

    EXPECT_FALSE(LoadDefaultsFile(t.program, t.file("NONE.DEF")));
    EXPECT_FALSE(PathExists(t.file("NONE.DEF"))) << "a load must not create the file";
    ASSERT_EQ(t.platform.boxes.size(), 1u);
    EXPECT_EQ(t.platform.boxes[0].title, "File Error");

    t.platform.boxes.clear();
    EXPECT_FALSE(SaveDefaultsFile(t.program, t.file("nofolder/X.DEF")));
    ASSERT_EQ(t.platform.boxes.size(), 2u);
    EXPECT_EQ(t.platform.boxes[0].text, "That path doesn't exist.");
    EXPECT_EQ(t.platform.boxes[1].title, "File Error");
    EXPECT_EQ(t.program.CurrentDefaults, before);
    // An empty path makes the load fail as well.
    EXPECT_FALSE(LoadDefaultsFile(t.program, ""));
}

// ---- the dialog

// REFS.DEF holds "Default" (in use), WORK.DEF "Work".
struct DefaultsDialog : ::testing::Test {
    TestProgram t;
    // These two records are what the files hold at the start. Tests compare against them to show
    // that a file was left alone, or copy one and change the fields they expect to differ.
    DefaultsRecord refs = Sample("Default", "Smith");
    DefaultsRecord work = Sample("Work", "", "1999");
    DefaultsDialog() {
        WriteSet(t, "REFS.DEF", "Default", refs);
        WriteSet(t, "WORK.DEF", "Work", work);
        // Loading the file, rather than assigning the record, puts REFS.DEF in use the way the
        // program does it.
        EXPECT_TRUE(LoadDefaultsFile(t.program, t.file("REFS.DEF")));
    }
    std::vector<std::string> listItems(FrmDefaults& f) {
        std::vector<std::string> items;
        for (int i = 0; i < f.DefaultList->listCount(); ++i)
            items.push_back(f.DefaultList->list(i));
        return items;
    }
};

TEST_F(DefaultsDialog, ControlsAndCaptions) {
    FrmDefaults& f = LoadForm<FrmDefaults>(t.program);
    EXPECT_EQ(f.caption(), "Defaults");
    EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(f.layoutTable().width, 8900) << "the dialog's fixed width at 15 twips per pixel";
    // The rows follow the order of the form's Labels array, because the loop pairs label i with
    // row i. Moving a label in the form means moving its row here.
    const char* boxes[][2] = {
        {"AuthorText", "&Author"},        {"YearText", "&Year"},
        {"MonthText", "&Month"},          {"TitleText", "&Title"},
        {"JTitleText", "&Journal Title"}, {"BTitleText", "&Book Title"},
        {"PublishText", "&Publisher"},    {"CityText", "C&ity"},
        {"EdsText", "&Editors"},          {"VolText", "&Volume"},
        {"NumberText", "Numbe&r"},        {"StartPText", "&Starting Page"},
        {"EndPText", "E&nding Page"},     {"KeywordsText", "&Keywords"},
        {"CommentsText", "&Comments"},    {"AbstractText", "A&bstract"},
        {"LocationText", "&Location"},    {"OwnerText", "O&wner"},
        {"LanguageText", "Lan&guage"},
    };
    // Must stop the test on a mismatch, since the loop indexes Labels by the size of this table.
    ASSERT_EQ(f.Labels.size(), std::size(boxes));
    for (size_t i = 0; i < std::size(boxes); ++i) {
        TextBox* box = f.findControl<TextBox>(boxes[i][0]);
        ASSERT_NE(box, nullptr) << boxes[i][0];
        EXPECT_EQ(f.Labels[i]->caption(), boxes[i][1]);
        // The buddy is the inner editor, not the TextBox around it; Qt moves the focus to the
        // buddy when the label's mnemonic is pressed.
        EXPECT_EQ(f.Labels[i]->buddy(), box->editor());
        EXPECT_EQ(box->maxLength(), 0);
        // Getting the focus selects from the start, the length of the trimmed text.
        box->setText(" ab  ");
        // Raises the signal by hand, so the handler runs without real focus. The trimmed text "ab"
        // gives length 2 but the selection starts at 0 of " ab  ", so it covers the leading blank
        // and the "a".
        emit box->gotFocus();
        EXPECT_EQ(box->selStart(), 0) << boxes[i][0];
        EXPECT_EQ(box->selLength(), 2) << boxes[i][0];
    }
    EXPECT_EQ(f.ExportCheck->caption(), "Export");
    EXPECT_EQ(f.AddBibCheck->caption(), "Add to Bibliography");
    EXPECT_EQ(f.UseDefaultCheck->caption(), "Use &Defaults");
    EXPECT_EQ(f.NewDefaultSave->caption(), "Make New Default File");
    EXPECT_EQ(f.OK_Button->caption(), "&OK");
    EXPECT_TRUE(f.OK_Button->isDefault());
    EXPECT_EQ(f.Cancel_Button->caption(), "Cancel");
    EXPECT_TRUE(f.Cancel_Button->isCancel());
    EXPECT_TRUE(f.DefaultList->sorted());

    frmDefaultSave& s = LoadForm<frmDefaultSave>(t.program);
    EXPECT_EQ(s.caption(), "Save Default");
    EXPECT_FALSE(s.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(s.Label1->caption(), "&Default Name (12 chars.)");
    EXPECT_EQ(s.Label2->caption(), "&Filename (8 chars)");
    EXPECT_EQ(s.SaveButton->caption(), "Sa&ve");
    EXPECT_TRUE(s.SaveButton->isDefault());
    EXPECT_EQ(s.CancelButton->caption(), "Cancel");
    EXPECT_TRUE(s.CancelButton->isCancel());
    EXPECT_EQ(s.DEFNameText->maxLength(), 0);
    EXPECT_EQ(s.DEFFileText->maxLength(), 0);
}

TEST_F(DefaultsDialog, OpeningFromTheMenuRewritesTheSetInUseAndCancelKeepsIt) {
    // The file on disk differs from the set in use: opening writes the set over it.
    WriteSet(t, "REFS.DEF", "Default", Sample("Default", "On disk"));
    t.program.CurrentDefaults.Export = -1;  // as an older file might hold it
    t.program.settings.UseDefaults = "-1";
    // The expectations inside the handler count for nothing if the form is never shown, so the
    // flag proves that it ran.
    bool shown = false;
    t.platform.onModal("FrmDefaults", [&](FrmDefaults& f) {
        shown = true;
        EXPECT_EQ(listItems(f),
                  (std::vector<std::string>{"REFS.DEF - Default     ", "WORK.DEF - Work        "}));
        EXPECT_EQ(f.DefaultList->listIndex(), 0);
        EXPECT_EQ(f.AuthorText->text(), "Smith");
        // The check box shows a stored -1 as 1. The test relies on this difference to tell whether
        // a value went through the box or straight from the record.
        EXPECT_EQ(f.ExportCheck->value(), 1);
        EXPECT_EQ(f.UseDefaultCheck->value(), 1);
        f.AuthorText->setText("Not kept");
        f.Cancel_Button->click();
    });
    // The order matters here: the set in use goes to disk before the boxes can be edited, so
    // REFS.DEF ends up with "Smith", neither "On disk" nor "Not kept".
    ShowDefaultsDialog(t.program);
    ASSERT_TRUE(shown);

    DefaultsRecord expected = refs;
    expected.Export = -1;  // not passed through the check box: stored as it was
    EXPECT_EQ(ReadSet(t.file("REFS.DEF")), expected);
    EXPECT_EQ(t.program.CurrentDefaults, expected);
    // Both changed flags are set even though the dialog was cancelled.
    EXPECT_EQ(t.program.flags.DefaultsChanged, kTrue);
    EXPECT_EQ(t.program.flags.SettingsChanged, kTrue);
    EXPECT_EQ(t.program.dialogs.DefaultsOpenedFromMenu, 0);
    EXPECT_EQ(t.program.settings.UseDefaults, "-1");
    EXPECT_EQ(LoadedForm(t.program, "FrmDefaults"), nullptr);
}

TEST_F(DefaultsDialog, OpenedFromElsewhereTheFirstPickStoresTheBoxes) {
    t.program.CurrentDefaults.Export = -1;
    t.platform.onModal("FrmDefaults", [&](FrmDefaults& f) { f.Cancel_Button->click(); });
    // Shows the form directly instead of through ShowDefaultsDialog. The selection made on opening
    // then acts as a normal pick and stores the boxes first, which turns the -1 into 1 on disk.
    t.program.platform.showModal(LoadForm<FrmDefaults>(t.program));
    EXPECT_EQ(ReadSet(t.file("REFS.DEF")).Export, 1) << "the check box's value";
}

TEST_F(DefaultsDialog, PickingAnotherSetSavesTheEditsIntoTheOldOneThenSwitches) {
    t.platform.onModal("FrmDefaults", [&](FrmDefaults& f) {
        f.AuthorText->setText("Edited");
        f.AddBibCheck->setValue(1);
        // Selecting the other item does the whole switch within this call: the boxes are stored in
        // the old set, that set is written to REFS.DEF, and WORK.DEF is loaded into the boxes. The
        // checks that follow rely on it being finished.
        f.DefaultList->setListIndex(1);
        EXPECT_EQ(f.YearText->text(), "1999");
        EXPECT_EQ(f.AuthorText->text(), "");
        EXPECT_EQ(f.AddBibCheck->value(), 0);
        f.Cancel_Button->click();
    });
    ShowDefaultsDialog(t.program);

    DefaultsRecord edited = refs;
    edited.Author = "Edited";
    edited.AddToBib = 1;
    EXPECT_EQ(ReadSet(t.file("REFS.DEF")), edited);
    EXPECT_EQ(ReadSet(t.file("WORK.DEF")), work);
    // Cancel does not take back a switch already made, nor the edits saved by it.
    EXPECT_EQ(t.program.CurrentDefaults, work);
    EXPECT_EQ(t.program.settings.CurrentDefaultsName.padded(), "Work        ");
}

TEST_F(DefaultsDialog, OkStoresTheBoxesAndUseDefaults) {
    t.platform.onModal("FrmDefaults", [&](FrmDefaults& f) {
        f.TitleText->setText("A title");
        // The box accepts 300 characters and the record keeps 255, so the loss shows up only in
        // the stored set.
        f.CommentsText->setText(std::string(300, 'c'));
        f.ExportCheck->setValue(1);
        f.UseDefaultCheck->setValue(0);
        f.OK_Button->click();
    });
    ShowDefaultsDialog(t.program);

    DefaultsRecord expected = refs;
    expected.Title = "A title";
    expected.Comments = std::string(255, 'c');
    expected.Export = 1;
    EXPECT_EQ(t.program.CurrentDefaults, expected);
    EXPECT_EQ(ReadSet(t.file("REFS.DEF")), refs) << "OK writes no file; exit does";
    // The setting is text, not a number: clearing the box stores "False", while the menu test
    // above shows "-1" being read as checked.
    EXPECT_EQ(t.program.settings.UseDefaults, "False");
    EXPECT_EQ(t.program.flags.DefaultsChanged, kTrue);
    EXPECT_EQ(LoadedForm(t.program, "FrmDefaults"), nullptr);
}

TEST_F(DefaultsDialog, ListTiesEachItemToItsFile) {
    // A file name holding " - ", a NUL-padded name, and two files with one name.
    WriteSet(t, "A - B.DEF", "Alt", Sample("Alt", "Alt author"));
    WriteSet(t, "WORK.DEF", std::string("Work\0\0\0", 7), work);
    WriteSet(t, "COPY.DEF", "Default", Sample("Default", "Copy"));
    t.platform.onModal("FrmDefaults", [&](FrmDefaults& f) {
        EXPECT_EQ(listItems(f),
                  (std::vector<std::string>{"A - B.DEF - Alt         ", "COPY.DEF - Default     ",
                                            "REFS.DEF - Default     ", "WORK.DEF - Work        "}));
        // The item of the file in use is selected, though an earlier file
        // repeats its name.
        EXPECT_EQ(f.DefaultList->listIndex(), 2);
        EXPECT_EQ(f.AuthorText->text(), "Smith");
        // Each entry keeps its file's path beside the item's text. Splitting the text at the first
        // " - " would give "A" for A - B.DEF, and looking the file up by set name would confuse
        // COPY.DEF with REFS.DEF.
        ASSERT_EQ(f.ListEntries.size(), 4u);
        EXPECT_EQ(f.ListEntries[0].path, t.file("A - B.DEF"));

        f.DefaultList->setListIndex(0);
        EXPECT_EQ(t.program.settings.CurrentDefaultsName.padded(), "Alt         ");
        EXPECT_EQ(f.AuthorText->text(), "Alt author");
        // The NULs stored after "Work" appear as blanks, both in the list item and in the setting.
        f.DefaultList->setListIndex(3);
        EXPECT_EQ(t.program.settings.CurrentDefaultsName.padded(), "Work        ");
        EXPECT_EQ(f.YearText->text(), "1999");
        f.Cancel_Button->click();
    });
    ShowDefaultsDialog(t.program);
    // The set in use ("Smith", loaded from REFS.DEF) went back into REFS.DEF;
    // COPY.DEF, which repeats its name, keeps its own set.
    EXPECT_EQ(ReadSet(t.file("REFS.DEF")), refs);
    EXPECT_EQ(ReadSet(t.file("COPY.DEF")), Sample("Default", "Copy"));
}

TEST_F(DefaultsDialog, NoItemOfTheNameInUseSelectsTheFirstSet) {
    // The name is changed in the setting and in the record alike, so neither of them leads to a
    // file in the list.
    t.program.settings.CurrentDefaultsName = "Gone";
    t.program.CurrentDefaults = Sample("Gone", "Gone author");
    t.platform.onModal("FrmDefaults", [&](FrmDefaults& f) { f.Cancel_Button->click(); });
    ShowDefaultsDialog(t.program);
    EXPECT_EQ(t.program.settings.CurrentDefaultsName.padded(), "Default     ");
    // The first set is loaded over the one in use. "Gone" has no file of its own, and its contents
    // must not be written into REFS.DEF just because that item gets selected.
    EXPECT_EQ(t.program.CurrentDefaults, refs);
    EXPECT_EQ(ReadSet(t.file("REFS.DEF")), refs);
}

TEST_F(DefaultsDialog, SaveMakesANewSetInTheProgramDirectory) {
    t.platform.onModal("FrmDefaults", [&](FrmDefaults& f) {
        f.AuthorText->setText("New author");
        // The inner handler has to be registered before the click on NewDefaultSave, because that
        // click returns only after the save dialog has closed.
        t.platform.onModal("frmDefaultSave", [&](frmDefaultSave& s) {
            s.DEFNameText->setText("Fifteen chars!!");
            s.DEFFileText->setText("mine");
            s.SaveButton->click();
        });
        f.NewDefaultSave->click();
        EXPECT_EQ(LoadedForm(t.program, "frmDefaultSave"), nullptr);
        // The extension is added to the typed file name, and the set name is cut to 12 characters:
        // "Fifteen chars!!" has 15 and keeps "Fifteen char". The new item is also the selected
        // one.
        EXPECT_EQ(f.DefaultList->text(), "mine.DEF - Fifteen char");
        EXPECT_EQ(f.AuthorText->text(), "New author");
        f.Cancel_Button->click();
    });
    ShowDefaultsDialog(t.program);

    DefaultsRecord expected = refs;
    expected.Name = std::string("Fifteen char");
    expected.Author = "New author";
    EXPECT_EQ(ReadWholeFile(t.file("mine.DEF")), EncodeDefaultsRecord(expected));
    // The edited author goes into the new file alone; the set that was in use before keeps its old
    // contents on disk.
    EXPECT_EQ(ReadSet(t.file("REFS.DEF")), refs);
    EXPECT_EQ(t.program.CurrentDefaults, expected);
    EXPECT_EQ(t.program.settings.CurrentDefaultsName.padded(), "Fifteen char");
    EXPECT_TRUE(t.platform.boxes.empty());
}

TEST_F(DefaultsDialog, SaveRefusesAFileNameThatIsNotAPlainName) {
    // The program's directory one level down, so that "../x" would land in ours.
    const std::string dir = t.file("prog");
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    // Both files move, which leaves the outer folder without files. A file saved through "../x"
    // would then stand out there in the final listing.
    for (const char* name : {"REFS.DEF", "WORK.DEF"})
        ASSERT_EQ(RenameFile(t.file(name), dir + "/" + name).number, 0);
    t.program.paths.ProgramDirectory = dir;
    const std::string before = ReadWholeFile(dir + "/REFS.DEF");
    // Two blanks are refused with a message, unlike an empty file name, which the next test shows
    // to act as Cancel.
    for (const std::string bad : {"../x", "a/b", "  ", "..", "a\\b"}) {
        SCOPED_TRACE("file name \"" + bad + "\"");
        t.platform.boxes.clear();
        t.platform.answerBox(MsgResult::OK);
        t.platform.onModal("FrmDefaults", [&](FrmDefaults& f) {
            t.platform.onModal("frmDefaultSave", [&](frmDefaultSave& s) {
                s.DEFNameText->setText("Bad");
                s.DEFFileText->setText(bad);
                s.SaveButton->click();
                EXPECT_EQ(LoadedForm(t.program, "frmDefaultSave"), &s) << "the dialog stays";
                // A refused name leaves the dialog open, so the handler must close it itself
                // before the outer form can go on.
                s.CancelButton->click();
            });
            f.NewDefaultSave->click();
            f.Cancel_Button->click();
        });
        ShowDefaultsDialog(t.program);
        ASSERT_EQ(t.platform.boxes.size(), 1u);
        EXPECT_EQ(t.platform.boxes[0].icon, MsgIcon::Exclamation);
        EXPECT_NE(t.platform.boxes[0].text.find("program's directory"), std::string::npos);
        EXPECT_EQ(t.program.settings.CurrentDefaultsName.padded(), "Default     ");
    }
    EXPECT_EQ(ListFiles(dir, "*"), (std::vector<std::string>{"REFS.DEF", "WORK.DEF"}));
    // The listing is empty although the prog folder is there, so ListFiles does not report
    // folders.
    EXPECT_EQ(ListFiles(t.dir.path(), "*"), std::vector<std::string>{});
    EXPECT_EQ(ReadWholeFile(dir + "/REFS.DEF"), before);
}

TEST_F(DefaultsDialog, SaveWithoutANameIsCancelAndAFailedSaveKeepsTheDialog) {
    ASSERT_EQ(mkdir(t.file("taken.DEF").c_str(), 0755), 0);  // cannot be written as a file
    // One answer is enough: the two saves with a missing name close the dialog silently, and the
    // failed write is the one that shows a box. The count of boxes at the end confirms this.
    t.platform.answerBox(MsgResult::OK);
    t.platform.onModal("FrmDefaults", [&](FrmDefaults& f) {
        t.platform.onModal("frmDefaultSave", [&](frmDefaultSave& s) {
            s.DEFFileText->setText("mine");
            s.SaveButton->click();  // no set name: as Cancel
            EXPECT_EQ(LoadedForm(t.program, "frmDefaultSave"), nullptr);
        });
        f.NewDefaultSave->click();
        // Registered again before each click, since each of the three showings needs different
        // steps.
        t.platform.onModal("frmDefaultSave", [&](frmDefaultSave& s) {
            s.DEFNameText->setText("Named");
            s.SaveButton->click();  // no file name: as Cancel too
            EXPECT_EQ(LoadedForm(t.program, "frmDefaultSave"), nullptr);
        });
        f.NewDefaultSave->click();
        t.platform.onModal("frmDefaultSave", [&](frmDefaultSave& s) {
            s.DEFNameText->setText("Taken");
            s.DEFFileText->setText("taken");
            s.SaveButton->click();
            EXPECT_EQ(LoadedForm(t.program, "frmDefaultSave"), &s);
            s.CancelButton->click();
        });
        f.NewDefaultSave->click();
        f.Cancel_Button->click();
    });
    ShowDefaultsDialog(t.program);
    ASSERT_EQ(t.platform.boxes.size(), 1u);
    EXPECT_EQ(t.platform.boxes[0].title, "File Error");
    EXPECT_FALSE(PathExists(t.file("mine.DEF")));
    // The names typed for the saves that did not go through must not reach the setting or the set
    // in use.
    EXPECT_EQ(t.program.settings.CurrentDefaultsName.padded(), "Default     ");
    EXPECT_EQ(t.program.CurrentDefaults, refs);
}

}  // namespace
}  // namespace vellumo
