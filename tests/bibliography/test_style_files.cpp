/*
 * Checks how style files are found by their stored name, listed, loaded and saved, using real
 * files in the folder of a TestProgram. SampleStyle makes a style whose three records differ and
 * StyleBytes turns it into the exact file contents, so results can be compared byte for byte.
 * Loading and saving pass the style through program.CurrentStyle, which a test therefore sets
 * before the call and reads after it. Message boxes are answered ahead of the call that shows them
 * and are compared afterwards, and a next free file number of 1 shows that a call closed what it
 * opened.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bibliography/StyleFiles.h"
#include "platform/FileSystem.h"
#include "store/StyleRecord.h"
#include "store/TextHelpers.h"
#include "support/Files.h"
#include "support/TestProgram.h"

namespace vellumo {
namespace {

// A style whose records differ from each other and from the built-in one.
Style SampleStyle(const std::string& name) {
    // The built-in style fills every record first; then each record gets a change of its own, so
    // that records swapped, repeated or left out on the way to the file and back are noticed.
    Style s;
    SetBuiltinStyle(s);
    for (StyleRecord& r : s) r.Name = name;
    s[0].DoubleSpace = -1;
    s[0].ConjText = "und";
    s[1].City.Prefix = "in";
    s[2].Eds.Punct = "(eds)";
    return s;
}

// The file is the three records one after the other, with nothing before, between or after them: 3
// * 424 = 1272 bytes.
std::string StyleBytes(const Style& s) {
    return EncodeStyleRecord(s[0]) + EncodeStyleRecord(s[1]) + EncodeStyleRecord(s[2]);
}

// A style file whose first 12 bytes are storedName exactly (NULs included).
void WriteStyleFile(const TestProgram& t, const std::string& fileName,
                    const std::string& storedName) {
    // Only the name of the first record is replaced, since that is the one at the head of the
    // file; the other two stay blank.
    std::string bytes = StyleBytes(SampleStyle(""));
    // "APA" is followed by 9 blanks. storedName may hold at most 12 characters, because the count
    // of blanks is unsigned and cannot go below zero.
    bytes.replace(0, 12, storedName.substr(0, 12) + std::string(12 - storedName.size(), ' '));
    WriteWholeFile(t.file(fileName), bytes);
}

// The box for an error from a file operation. It has no icon, unlike the one for a missing path
// below, and the tests compare the whole box.
RecordedBox FileErrorBox(const std::string& description) {
    return {description, "File Error", MsgButtons::OK, MsgIcon::None};
}
RecordedBox NoPathBox() {
    return {"That path doesn't exist.", "Disk Error", MsgButtons::OK, MsgIcon::Exclamation};
}

TEST(FindStyleFile, MatchesTheStoredNameWithoutTrailingBlanksOrNulsCaseRespected) {
    TestProgram t;
    WriteStyleFile(t, "A.STL", "Default     ");
    WriteStyleFile(t, "B.STL", "default");
    // The length is given because a string built from the bare literal would end at the first NUL.
    // The blank between the NULs shows that a mixed tail is stripped as a whole.
    WriteStyleFile(t, "c.stl", std::string("Mine\0\0 \0\0\0\0\0", 12));
    WriteStyleFile(t, "Harvard.STL", "APA");
    WriteStyleFile(t, "Text.TXT", "Text");  // not a style file
    // An empty file stands for no match. "Harvard" is the name of a file but is stored in none,
    // "Min" is just the start of a stored name, and "Text" stands in a file with another
    // extension.
    const struct {
        std::string name, file;
    } cases[] = {
        {"Default", "A.STL"},
        {"Default   ", "A.STL"},
        {std::string("Default\0", 8), "A.STL"},
        {"default", "B.STL"},
        {"DEFAULT", ""},
        {"Mine", "c.stl"},
        {"Mine  ", "c.stl"},
        {"APA", "Harvard.STL"},
        {"Harvard", ""},
        {"Min", ""},
        {"Text", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindStyleFile(t.program, c.name), c.file.empty() ? "" : t.file(c.file))
            << "name \"" << c.name << "\"";
    EXPECT_TRUE(t.platform.boxes.empty());
}

TEST(FindStyleFile, TakesTheFirstInListingOrder) {
    TestProgram t;
    WriteStyleFile(t, "c.STL", "Same");
    WriteStyleFile(t, "B.STL", "Same");
    WriteStyleFile(t, "a.STL", "Other");
    // Both c.STL and B.STL hold the name. They were written in the opposite order, so the result
    // follows the listing and not the order of creation.
    EXPECT_EQ(FindStyleFile(t.program, "Same"), t.file("B.STL"));
    // The listing ignores letter case: by plain byte values B.STL would come before a.STL.
    const std::vector<std::string> listed{t.file("a.STL"), t.file("B.STL"), t.file("c.STL")};
    EXPECT_EQ(ListStyleFiles(t.program), listed);
}

TEST(FindStyleFile, NoStyleFileFindsNothingAndListsNothing) {
    TestProgram t;
    mkdir(t.file("Folder.STL").c_str(), 0755);  // a folder is no style file
    EXPECT_EQ(FindStyleFile(t.program, "Default"), "");
    EXPECT_TRUE(StyleListEntries(t.program).empty());
    // With no entries there is no first item to fall back on, so the choice is -1, the value for
    // nothing selected.
    EXPECT_EQ(StyleListEntryChoice({}, "Default"), -1);
    EXPECT_TRUE(t.platform.boxes.empty());
}

TEST(FindStyleFile, AnUnreadableFileIsReportedAndMatchesNoNameNotEvenTheEmptyOne) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    TestProgram t;
    WriteStyleFile(t, "A.STL", "");
    // The permissions go after the file is written, as WriteStyleFile could not open it otherwise.
    chmod(t.file("A.STL").c_str(), 0);
    WriteStyleFile(t, "B.STL", "");
    t.platform.answerBox(MsgResult::OK);
    // Both files hold a blank name and A.STL comes first. Getting B.STL shows that a failed read
    // is not taken for a blank name and that the search goes on after the report.
    EXPECT_EQ(FindStyleFile(t.program, ""), t.file("B.STL"));
    EXPECT_EQ(t.platform.boxes, std::vector<RecordedBox>{FileErrorBox("Permission denied")});
}

TEST(ReadStyleNameFromFile, GivesTheTwelveBytesAsTheyStand) {
    TestProgram t;
    // Byte 13 is the "r" of "rest", so a read that went too far would show. NULs are kept here;
    // stripping them is left to the comparison of names.
    WriteWholeFile(t.file("N.STL"), std::string("Mine\0\0\0\0\0\0\0\0rest", 16));
    EXPECT_EQ(ReadStyleNameFromFile(t.program, t.file("N.STL")),
              std::string("Mine\0\0\0\0\0\0\0\0", 12));
    WriteWholeFile(t.file("S.STL"), "Ab");  // too short: the rest reads blank
    EXPECT_EQ(ReadStyleNameFromFile(t.program, t.file("S.STL")), "Ab          ");
}

TEST(StyleFiles, SaveThenLoadGivesTheStyleBack) {
    TestProgram t;
    const Style style = SampleStyle("Round trip");
    t.program.CurrentStyle = style;
    ASSERT_TRUE(SaveStyleFile(t.program, t.file("NEW.STL")));
    EXPECT_EQ(ReadWholeFile(t.file("NEW.STL")), StyleBytes(style));
    // Nothing but the style file is left in the folder.
    EXPECT_EQ(ListFiles(t.dir.path(), "*"), std::vector<std::string>{"NEW.STL"});

    // The style in memory is replaced before loading, otherwise a load that did nothing would
    // pass.
    SetBuiltinStyle(t.program.CurrentStyle);
    // The path comes from a search by name, so this also shows that the saved name can be found
    // again.
    ASSERT_TRUE(LoadStyleFile(t.program, FindStyleFile(t.program, "Round trip")));
    EXPECT_EQ(t.program.CurrentStyle, style);
    EXPECT_TRUE(t.platform.boxes.empty());
}

TEST(StyleFiles, SaveOverwritesTheFirstThreeRecordsAndKeepsWhatFollows) {
    TestProgram t;
    const std::string tail = "bytes after the third record";
    // The tail begins right behind byte 1272. It must survive, so a save may not simply replace
    // the file by three records.
    WriteWholeFile(t.file("OLD.STL"), StyleBytes(SampleStyle("Old")) + tail);
    const Style style = SampleStyle("New");
    t.program.CurrentStyle = style;
    ASSERT_TRUE(SaveStyleFile(t.program, t.file("OLD.STL")));
    EXPECT_EQ(ReadWholeFile(t.file("OLD.STL")), StyleBytes(style) + tail);
}

TEST(StyleFiles, AShortFileLoadsBlanksForWhatIsMissing) {
    TestProgram t;
    const Style style = SampleStyle("Short");
    const std::string bytes = StyleBytes(style);
    // The file holds all of the first record and 100 of the 424 bytes of the second, 524 in all;
    // the third is absent.
    WriteWholeFile(t.file("SHORT.STL"), bytes.substr(0, 424 + 100));
    // A different style is in memory beforehand, so that anything left over from it in the parts
    // not read would show.
    t.program.CurrentStyle = SampleStyle("Before");
    ASSERT_TRUE(LoadStyleFile(t.program, t.file("SHORT.STL")));
    EXPECT_EQ(t.program.CurrentStyle[0], style[0]);
    // The expected record is decoded from the same 100 bytes: loading must treat the cut exactly
    // as the decoder does, and a record with no bytes at all comes out as a default one.
    EXPECT_EQ(t.program.CurrentStyle[1], DecodeStyleRecord(bytes.substr(424, 100)));
    EXPECT_EQ(t.program.CurrentStyle[2], StyleRecord{});
    EXPECT_EQ(PathFileLength(t.file("SHORT.STL")), 524);  // reading does not grow it
}

TEST(StyleFiles, AnEmptyPathDoesNothingAndShowsNothing) {
    TestProgram t;
    const Style style = SampleStyle("Kept");
    t.program.CurrentStyle = style;
    EXPECT_FALSE(LoadStyleFile(t.program, ""));
    EXPECT_FALSE(SaveStyleFile(t.program, ""));
    EXPECT_EQ(t.program.CurrentStyle, style);
    EXPECT_TRUE(t.platform.boxes.empty());
    EXPECT_TRUE(ListFiles(t.dir.path(), "*").empty());
}

TEST(StyleFiles, AFileThatCannotBeOpenedIsReportedAndTheStyleKept) {
    // A missing folder gives two boxes, the first about the path and the second about opening the
    // file; the other two cases give one.
    const struct {
        const char* path;  // inside the test folder
        std::vector<RecordedBox> boxes;
    } cases[] = {
        {"MISSING.STL", {FileErrorBox("File not found")}},
        {"no/such/folder/X.STL", {NoPathBox(), FileErrorBox("Path not found")}},
        {"Folder.STL", {FileErrorBox("Path/File access error")}},
    };
    for (const auto& c : cases) {
        // Every case gets a new program and folder, so boxes and open files cannot carry over from
        // the one before.
        SCOPED_TRACE(c.path);
        TestProgram t;
        mkdir(t.file("Folder.STL").c_str(), 0755);
        const Style style = SampleStyle("Kept");
        t.program.CurrentStyle = style;
        for (size_t i = 0; i < c.boxes.size(); ++i) t.platform.answerBox(MsgResult::OK);
        EXPECT_FALSE(LoadStyleFile(t.program, t.file(c.path)));
        EXPECT_EQ(t.platform.boxes, c.boxes);
        EXPECT_EQ(t.program.CurrentStyle, style);
        EXPECT_FALSE(PathExists(t.file("MISSING.STL")));  // loading creates nothing
        // The failed open must give its file number back, or repeated failures would use the
        // numbers up.
        EXPECT_EQ(t.program.files.nextFreeNumber(), 1);
    }
}

TEST(StyleFiles, SaveToAPathThatCannotBeOpenedWritesNothing) {
    TestProgram t;
    t.program.CurrentStyle = SampleStyle("Lost?");
    t.platform.answerBox(MsgResult::OK);
    t.platform.answerBox(MsgResult::OK);
    // Saving reports a missing folder with the same two boxes as loading does, and does not create
    // the folder.
    EXPECT_FALSE(SaveStyleFile(t.program, t.file("no/folder/X.STL")));
    EXPECT_EQ(t.platform.boxes,
              (std::vector<RecordedBox>{NoPathBox(), FileErrorBox("Path not found")}));
    EXPECT_TRUE(ListFiles(t.dir.path(), "*").empty());
}

TEST(StyleFiles, AFailedSaveLeavesTheOldFileWhole) {
    // Both cases matter because a failure must leave the disk as it was: the old bytes where there
    // was a file, and no file where there was none.
    for (const bool existed : {true, false}) {
        SCOPED_TRACE(existed ? "existing file" : "new file");
        TestProgram t;
        const std::string old = StyleBytes(SampleStyle("Old"));
        if (existed) WriteWholeFile(t.file("S.STL"), old);
        // The new contents cannot be written beside the file: a folder is in
        // the way of this process's work file.
        mkdir(SafeSaveWorkFile(t.file("S.STL")).c_str(), 0755);
        // The style to save differs from the old contents, so a partial write would be visible in
        // the comparison.
        t.program.CurrentStyle = SampleStyle("New");
        t.platform.answerBox(MsgResult::OK);
        EXPECT_FALSE(SaveStyleFile(t.program, t.file("S.STL")));
        ASSERT_EQ(t.platform.boxes.size(), 1u);
        EXPECT_EQ(t.platform.boxes[0].title, "File Error");
        if (existed)
            EXPECT_EQ(ReadWholeFile(t.file("S.STL")), old);
        else
            EXPECT_FALSE(PathExists(t.file("S.STL")));  // no empty style file left behind
        EXPECT_EQ(t.program.files.nextFreeNumber(), 1);
    }
}

// Also for root, whom permissions do not stop: the file has no write bit.
TEST(StyleFiles, AReadOnlyFileIsNotReplaced) {
    TestProgram t;
    const std::string old = StyleBytes(SampleStyle("Old"));
    WriteWholeFile(t.file("RO.STL"), old);
    // Putting a new file in place of an old one needs write permission on the folder and not on
    // the file, so the file's own mode has to be looked at for this save to be refused.
    chmod(t.file("RO.STL").c_str(), 0444);
    t.program.CurrentStyle = SampleStyle("New");
    t.platform.answerBox(MsgResult::OK);
    EXPECT_FALSE(SaveStyleFile(t.program, t.file("RO.STL")));
    // The refusal has its own text, which names the full path, and the program's name as its title
    // instead of "File Error".
    const std::vector<RecordedBox> expected{
        {"Style file " + t.file("RO.STL") + " could not be written: Permission denied", "Vellumo",
         MsgButtons::OK, MsgIcon::Exclamation}};
    EXPECT_EQ(t.platform.boxes, expected);
    EXPECT_EQ(ReadWholeFile(t.file("RO.STL")), old);
}

TEST(StyleList, ItemsNameTheFileAndTheStoredName) {
    TestProgram t;
    WriteStyleFile(t, "b.STL", "Second");
    WriteStyleFile(t, "A.STL", "Default");
    // This file name contains the separator and a style name of its own. Splitting the item's text
    // at the first " - " would give the wrong style, which is why an entry carries the name
    // separately.
    WriteStyleFile(t, "My - Default.STL", "Zed");
    const std::vector<std::string> items{"A.STL - Default     ", "b.STL - Second      ",
                                         "My - Default.STL - Zed         "};
    const std::vector<StyleListEntry> entries = StyleListEntries(t.program);
    ASSERT_EQ(entries.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(entries[i].text, items[i]);
    // Each item stands for the name stored in its file, whatever its file name holds.
    EXPECT_EQ(TrimTrailingBlanks(entries[0].name), "Default");
    EXPECT_EQ(TrimTrailingBlanks(entries[2].name), "Zed");
}

TEST(StyleList, ChoosesTheFileInUseOrTheLastMatchingItemOrElseTheFirst) {
    // An entry is the text shown, the stored name and the path. Names of different length and with
    // blanks or NULs at the end are mixed, as the comparison must ignore such tails but not letter
    // case.
    const std::vector<StyleListEntry> entries{
        {"A.STL - Same        ", "Same        ", "/p/A.STL"},
        {"B.STL - Other       ", "Other       ", "/p/B.STL"},
        {"C.STL - Same", std::string("Same\0\0", 6), "/p/C.STL"},
        {"D.STL - same", "same", "/p/D.STL"}};
    // "Same" fits items 0 and 2, and without a file in use the last one wins, giving 2. With A.STL
    // in use it is 0. An unknown name gives 0.
    const struct {
        std::string name, fileInUse;
        int chosen;
    } cases[] = {{"Same", "", 2},         {"Same   ", "", 2},     {"Other", "", 1},
                 {"same", "", 3},         {"Nothing", "", 0},     {"Same", "/p/A.STL", 0},
                 {"Same", "/p/C.STL", 2}, {"Same", "/p/B.STL", 2}};  // B holds another name
    for (const auto& c : cases)
        EXPECT_EQ(StyleListEntryChoice(entries, c.name, c.fileInUse), c.chosen)
            << c.name << " " << c.fileInUse;
}

}  // namespace
}  // namespace vellumo
