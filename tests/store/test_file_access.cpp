/*
 * Checks OpenFileChecked and HandleFileError by the message boxes they raise, the file numbers
 * handed out and the files left on disk. Each expected box gets its answer through answerBox
 * before the call, and the platform records what was shown in boxes, in order. A failed open
 * returns 0 and a good one the file's number. An error in the disk error table first brings up its
 * "Disk Error" box and then the "File Error" box, while a missing file brings up only the second.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/FileSystem.h"
#include "store/FileAccess.h"
#include "support/Files.h"
#include "support/TestProgram.h"

namespace vellumo {
namespace {

// The box that ends a failed open: only the description varies, while title, single OK button and
// absent icon stay the same.
RecordedBox FileErrorBox(const std::string& description) {
    return {description, "File Error", MsgButtons::OK, MsgIcon::None};
}

TEST(OpenFileChecked, MissingInputFileShowsOnlyTheFileErrorBox) {
    TestProgram t;
    t.platform.answerBox(MsgResult::OK);
    EXPECT_EQ(OpenFileChecked(t.program.platform, t.program.files, t.file("missing.txt"),
                              OpenMode::Input),
              0);
    EXPECT_EQ(t.platform.boxes, std::vector<RecordedBox>{FileErrorBox("File not found")});
    // Input mode must not create the file it failed to find.
    EXPECT_FALSE(PathExists(t.file("missing.txt")));
}

TEST(OpenFileChecked, ModeOutsideOneToFiveOpensNothingAndSaysNothing) {
    TestProgram t;
    // 0 and 6 are the nearest values on either side of the valid range, and -1 covers negatives.
    // No answer is scripted, as no box is expected.
    for (int mode : {0, 6, -1})
        EXPECT_EQ(OpenFileChecked(t.program.platform, t.program.files, t.file("x"),
                                  static_cast<OpenMode>(mode)),
                  0);
    EXPECT_TRUE(t.platform.boxes.empty());
    EXPECT_FALSE(PathExists(t.file("x")));
    // Number 1 is still free, so the refused calls did not use one up.
    EXPECT_EQ(t.program.files.nextFreeNumber(), 1);
}

TEST(OpenFileChecked, KnownErrorShowsTheDiskErrorBoxFirst) {
    TestProgram t;
    // One answer for each of the two boxes.
    t.platform.answerBox(MsgResult::OK);
    t.platform.answerBox(MsgResult::OK);
    EXPECT_EQ(OpenFileChecked(t.program.platform, t.program.files, t.file("no/such/dir/out.txt"),
                              OpenMode::Output),
              0);
    // Comparing the whole list checks the order and the count as well as the texts.
    const std::vector<RecordedBox> expected{
        {"That path doesn't exist.", "Disk Error", MsgButtons::OK, MsgIcon::Exclamation},
        FileErrorBox("Path not found"),
    };
    EXPECT_EQ(t.platform.boxes, expected);
}

TEST(OpenFileChecked, ReopeningTheOpenDatabaseForOutputIsRefused) {
    TestProgram t;
    // The content is there to be lost: opening for Output empties a file.
    WriteWholeFile(t.file("REFS.VLM"), "data");
    ASSERT_EQ(OpenFileChecked(t.program.platform, t.program.files, t.file("REFS.VLM"),
                              OpenMode::Random, 4930),
              1);
    t.platform.answerBox(MsgResult::OK);
    t.platform.answerBox(MsgResult::OK);
    EXPECT_EQ(
        OpenFileChecked(t.program.platform, t.program.files, t.file("REFS.VLM"), OpenMode::Output),
        0);
    const std::vector<RecordedBox> expected{
        {"This file is already open", "Disk Error", MsgButtons::OK, MsgIcon::Exclamation},
        FileErrorBox("File already open"),
    };
    EXPECT_EQ(t.platform.boxes, expected);
    // The refusal has to come before the file is emptied, so the data is intact.
    EXPECT_EQ(ReadWholeFile(t.file("REFS.VLM")), "data");
}

TEST(OpenFileChecked, OpensOnTheLowestFreeNumberCreatingOrEmptying) {
    TestProgram t;
    WriteWholeFile(t.file("report.txt"), "old report");
    EXPECT_EQ(OpenFileChecked(t.program.platform, t.program.files, t.file("new.vlm"),
                              OpenMode::Random, 4930),
              1);
    EXPECT_EQ(
        OpenFileChecked(t.program.platform, t.program.files, t.file("new.bin"), OpenMode::Binary),
        2);
    EXPECT_EQ(OpenFileChecked(t.program.platform, t.program.files, t.file("report.txt"),
                              OpenMode::Output),
              3);
    // The record length given at opening is kept under the file's number.
    EXPECT_EQ(t.program.files.recordLengthOf(1), 4930);
    EXPECT_EQ(PathFileLength(t.file("new.vlm")), 0);
    EXPECT_EQ(PathFileLength(t.file("new.bin")), 0);
    // "old report" is gone, as Output empties an existing file; the two files above are new and
    // start at length 0.
    EXPECT_EQ(PathFileLength(t.file("report.txt")), 0);
    // Freeing 2 while 1 and 3 stay open leaves a gap, and the next open must take 2 again rather
    // than go on to 4.
    t.program.files.close(2);
    EXPECT_EQ(OpenFileChecked(t.platform, t.program.files, t.file("new.bin"), OpenMode::Binary), 2);
    EXPECT_TRUE(t.platform.boxes.empty());
}

TEST(HandleFileError, TheDiskErrorTable) {
    struct Case {
        int16_t number;
        const char* text;
        MsgButtons buttons;
        MsgIcon icon;
    };
    // Texts are compared letter for letter, so a change of wording in the table has to be made
    // here too. Numbers 52 and 64 share one text.
    const Case cases[] = {
        {52, "That filename is illegal.", MsgButtons::OK, MsgIcon::Exclamation},
        {64, "That filename is illegal.", MsgButtons::OK, MsgIcon::Exclamation},
        {54, "Can't open your file for that type of access.", MsgButtons::OK, MsgIcon::Exclamation},
        {55, "This file is already open", MsgButtons::OK, MsgIcon::Exclamation},
        {57, "Internal disk error.", MsgButtons::YesNo, MsgIcon::Exclamation},
        {61, "Disk is full, Contiue?", MsgButtons::YesNoCancel, MsgIcon::Question},
        {62,
         "This file has a nonstandard end-of-file marker. or an attempt was made to read beyond "
         "the end-of-file marker.",
         MsgButtons::OK, MsgIcon::Exclamation},
        {68, "That device appears unavailable.", MsgButtons::YesNo, MsgIcon::Exclamation},
        {71, "Insert a disk in the drive and close the door.", MsgButtons::OK,
         MsgIcon::Exclamation},
        {76, "That path doesn't exist.", MsgButtons::OK, MsgIcon::Exclamation},
    };
    for (const Case& c : cases) {
        // A new platform for each case, so that boxes holds only what this number raised.
        ScriptedPlatform platform;
        // The answer has to be a button the box offers: OK where that is the only one, Yes for
        // both YesNo and YesNoCancel.
        platform.answerBox(c.buttons == MsgButtons::OK ? MsgResult::OK : MsgResult::Yes);
        HandleFileError(platform, c.number);
        // The extra parentheses around the vector keep the commas in its braces from being taken
        // as separators of macro arguments.
        EXPECT_EQ(platform.boxes,
                  (std::vector<RecordedBox>{{c.text, "Disk Error", c.buttons, c.icon}}))
            << c.number;
    }
    // Errors outside the table show nothing.
    ScriptedPlatform platform;
    // One platform serves all five numbers, so a box from any of them would make the check below
    // fail.
    for (int16_t number : {int16_t(0), int16_t(53), int16_t(70), int16_t(75), int16_t(58)})
        HandleFileError(platform, number);
    EXPECT_TRUE(platform.boxes.empty());
}

}  // namespace
}  // namespace vellumo
