/*
 * Converts old-format databases in a scratch folder and checks what the conversion leaves on disk,
 * in the log and in message boxes. A typical test builds old bytes with OldRecord, converts them
 * and compares the database with ExpectedV6, the kept copy with the old bytes and the folder's
 * entries with a fixed set, so a leftover work file shows up too. Converting bundles the program,
 * a captured log and the call that begins the opening before it converts. Answers to boxes are
 * handed over before the call, because the box comes up inside it.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "database/Conversion.h"
#include "database/DatabaseCommands.h"
#include "platform/FileSystem.h"
#include "store/DatabaseRecord.h"
#include "store/OldDatabase.h"
#include "store/RecordStore.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "support/OldLayouts.h"
#include "support/TestProgram.h"

namespace vellumo {
namespace {

using namespace old_layouts;

struct Converting : TestProgram {
    std::string log;
    // The lambda holds this, so writer belongs to the one object it was made in: a copied or moved
    // Converting would go on adding to the first object's log.
    MainTextWriter writer = [this](const std::string& text) { log += text; };

    ConversionResult convert(const std::string& path, int16_t version,
                             const ConversionProbe& probe = {}) {
        program.store.beginOpening(path);  // as Open does before converting
        return ConvertOldDatabase(program, path, version, writer, probe);
    }
};

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// step added later; until then its trace is empty.
const char* StepName(ConversionStep step) {
    switch (step) {
        case ConversionStep::CreateCopy: return "CreateCopy";
        case ConversionStep::WriteRecord: return "WriteRecord";
        case ConversionStep::MoveEarlierCopyAside: return "MoveEarlierCopyAside";
        case ConversionStep::KeepOldFile: return "KeepOldFile";
        case ConversionStep::CheckLength: return "CheckLength";
        case ConversionStep::Sync: return "Sync";
        case ConversionStep::Rename: return "Rename";
        case ConversionStep::SyncFolder: return "SyncFolder";
    }
    return "";
}

// kill -9 at each step of a conversion: the database's name holds the old
// file or the whole converted one, never nothing; opening the database
// again converts it (when it is still the old one) and leaves no work file.
TEST(ConvertOldDatabase, AKillAtEachStepLeavesAWholeFileAndTheNextOpenClearsUp) {
    const Layout& v2 = LayoutOf(2);
    std::string old, converted;
    for (int32_t i = 1; i <= 3; ++i) {
        const std::string rec = OldRecord(v2, i, 0, uint32_t(40 + i));
        old += rec;
        converted += ExpectedV6(v2, rec);
    }
    // The probe is called before its step is carried out: a kill at Rename still finds the old
    // file under the name, and only a kill at SyncFolder, the step after it, finds the converted
    // one.
    const struct {
        ConversionStep step;
        bool converted;  // what the name holds after the kill
    } cases[] = {
        {ConversionStep::CreateCopy, false},
        {ConversionStep::WriteRecord, false},
        {ConversionStep::MoveEarlierCopyAside, false},
        {ConversionStep::KeepOldFile, false},
        {ConversionStep::CheckLength, false},
        {ConversionStep::Sync, false},
        {ConversionStep::Rename, false},
        {ConversionStep::SyncFolder, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(StepName(c.step));
        Converting t;
        const std::string path = t.file("OLD.VLM");
        WriteWholeFile(path, old);
        WriteWholeFile(t.file("OLD.~DB"), "an earlier copy");
        // The child shares the folder on disk but has its own copy of t, so the parent's program
        // has not begun any opening when it later opens the path.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Counts only in the WriteRecord case, since the first half of the condition is false
            // for other steps. The kill comes at the second call, with one of the three records
            // written.
            int writes = 0;
            (void)t.convert(path, 2, [&](ConversionStep s) {
                // The copy is killed half made, after its first record.
                if (s == c.step && (s != ConversionStep::WriteRecord || ++writes == 2))
                    ::raise(SIGKILL);
                return true;
            });
            ::_exit(1);  // the step was never reached
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // SIGKILL cannot be caught, so nothing in the child gets to tidy up. A child that ran
        // through leaves with _exit(1), which makes WIFSIGNALED false and fails here instead of
        // passing without a kill.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_EQ(ReadWholeFile(path), c.converted ? converted : old);

        // After a kill at SyncFolder the name holds a version 6 file, which opens without the
        // question, so no answer is handed over then.
        if (!c.converted) t.platform.answerBox(MsgResult::Yes);  // convert it?
        ASSERT_TRUE(OpenDatabasePath(t.program, path, false));
        EXPECT_EQ(ReadWholeFile(path), converted);
        // The same three names are expected whichever step was hit. A late kill may already have
        // moved the earlier copy to OLD.~DB.1 and kept the old file as OLD.~DB; the next
        // conversion must recognise that and not move the old file aside as one more copy.
        EXPECT_EQ(ReadWholeFile(t.file("OLD.~DB")), old);
        EXPECT_EQ(ReadWholeFile(t.file("OLD.~DB.1")), "an earlier copy");
        EXPECT_EQ(FolderEntries(t.dir.path()),
                  (std::set<std::string>{"OLD.VLM", "OLD.~DB", "OLD.~DB.1"}));
        EXPECT_EQ(t.program.store.RecordCount(), 3);
    }
}

TEST(ConvertOldDatabase, EachVersionBecomesTheExactCurrentFile) {
    for (const auto& layout : Layouts()) {
        SCOPED_TRACE("version " + std::to_string(layout.version));
        Converting t;
        std::string oldFile, expected;
        for (int32_t i = 1; i <= 3; ++i) {
            // Record 2 carries the deleted mark -1. The last argument differs for each record,
            // version 3 giving 31, 32 and 33, so no two are built from the same values.
            const std::string rec =
                OldRecord(layout, i, i == 2 ? -1 : 0, uint32_t(10 * layout.version + i));
            oldFile += rec;
            expected += ExpectedV6(layout, rec);
        }
        const std::string path = t.file("OLD.VLM");
        WriteWholeFile(path, oldFile);

        EXPECT_EQ(t.convert(path, layout.version), ConversionResult::Converted);
        EXPECT_EQ(ReadWholeFile(path), expected);
        EXPECT_EQ(ReadWholeFile(t.file("OLD.~DB")), oldFile);
        EXPECT_EQ(RecordCountForLength(PathFileLength(path)), 3);
        EXPECT_EQ(t.program.store.DatabasePath(), path);
        EXPECT_EQ(t.log, std::string(layout.logLine) + "\r\n");
        EXPECT_TRUE(t.platform.boxes.empty());
        EXPECT_EQ(FolderEntries(t.dir.path()), (std::set<std::string>{"OLD.VLM", "OLD.~DB"}));
        EXPECT_EQ(t.program.files.nextFreeNumber(), 1);  // both files closed
        // Positions, numbers and the deleted mark survive.
        const DatabaseRecord second =
            DecodeDatabaseRecord(expected.substr(kRecordLength, kRecordLength));
        EXPECT_EQ(second.RecNum, 2);
        EXPECT_EQ(second.Deleted, -1);
    }
}

// A private database stays private once converted; its old copy too.
TEST(ConvertOldDatabase, TheConvertedFileKeepsTheOldPermissions) {
    Converting t;
    const std::string path = t.file("OLD.VLM");
    WriteWholeFile(path, OldRecord(LayoutOf(2), 1, 0, 5));
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(t.convert(path, 2), ConversionResult::Converted);
    // The mask 07777 drops the file type bits and keeps the permission bits, so a new file made
    // with a usual default such as 0644 would fail the comparison.
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0600));
    ASSERT_EQ(::stat(t.file("OLD.~DB").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0600));
}

// The folder would allow the rename, but the owner protected the file
// against writing: it is not replaced (for root: it has no write bit).
TEST(ConvertOldDatabase, AFileProtectedAgainstWritingIsLeftAsItIs) {
    Converting t;
    const std::string path = t.file("OLD.VLM");
    const std::string old = OldRecord(LayoutOf(2), 1, 0, 5);
    WriteWholeFile(path, old);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    t.platform.answerBox(MsgResult::OK);
    EXPECT_EQ(t.convert(path, 2), ConversionResult::Failed);
    ASSERT_EQ(t.platform.boxes.size(), 1u);
    EXPECT_EQ(t.platform.boxes[0].text,
              "Could not convert " + path + ".\r\nReplacing " + path +
                  ": Permission denied.\r\nThe file has not been changed.");
    EXPECT_EQ(ReadWholeFile(path), old);
    EXPECT_EQ(FolderEntries(t.dir.path()), std::set<std::string>{"OLD.VLM"});
    EXPECT_TRUE(t.log.empty());
}

TEST(ConvertOldDatabase, LogGoesToTheShellWithoutAWriter) {
    TestProgram t;
    const std::string path = t.file("OLD.VLM");
    WriteWholeFile(path, OldRecord(LayoutOf(1), 1, 0, 7));
    EXPECT_EQ(ConvertOldDatabase(t.program, path, 1), ConversionResult::Converted);
    EXPECT_EQ(t.program.shell->mainTextContents(), "Converting old format file.\r\n");
}

TEST(ConvertOldDatabase, RecordCountRoundsHalvesToEvenAndFillsAShortLastRecord) {
    const Layout& v3 = LayoutOf(3);  // 3480 bytes: a half record is possible
    const std::string whole =
        OldRecord(v3, 1, 0, 31) + OldRecord(v3, 2, 0, 32) + OldRecord(v3, 3, 0, 33);
    struct Case {
        size_t length;
        int32_t count;
    };
    // The count is the length divided by 3480, rounded to the nearest whole number with halves
    // going to the even one. 1740 is 0.5 and gives 0, 3480 + 1740 is 1.5 and gives 2, 2 * 3480 +
    // 1740 is 2.5 and also gives 2; one byte more than a half rounds up.
    for (const Case c : {Case{0, 0},
                         {1739, 0},
                         {1740, 0},
                         {1741, 1},
                         {3480 + 1740, 2},
                         {2 * 3480 + 1740, 2},
                         {2 * 3480 + 1741, 3}}) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        Converting t;
        const std::string path = t.file("OLD.VLM");
        const std::string bytes = whole.substr(0, c.length);
        WriteWholeFile(path, bytes);
        EXPECT_EQ(t.convert(path, 3), ConversionResult::Converted);
        EXPECT_EQ(RecordCountForLength(PathFileLength(path)), c.count);
        std::string expected;
        // A short last piece that counts as a record goes through CompletedOld, as the 1740 bytes
        // after the first 3480 do. A piece that rounds away, such as the last 1740 bytes of 2 *
        // 3480 + 1740, is found only in the kept copy.
        for (int32_t i = 0; i < c.count; ++i)
            expected += ExpectedV6(v3, CompletedOld(v3, bytes.substr(size_t(i) * 3480, 3480)));
        EXPECT_EQ(ReadWholeFile(path), expected);
        EXPECT_EQ(ReadWholeFile(t.file("OLD.~DB")), bytes);
    }
}

TEST(ConvertOldDatabase, OtherVersionsDoNothing) {
    for (int16_t version : {int16_t(0), int16_t(-1), int16_t(6), int16_t(7)}) {
        Converting t;
        const std::string path = t.file("OLD.VLM");
        WriteWholeFile(path, "whatever");
        EXPECT_EQ(t.convert(path, version), ConversionResult::NothingToConvert);
        EXPECT_TRUE(ConvertedForOpening(ConvertOldDatabase(t.program, path, version, t.writer)));
        EXPECT_EQ(ReadWholeFile(path), "whatever");
        EXPECT_EQ(FolderEntries(t.dir.path()), std::set<std::string>{"OLD.VLM"});
        EXPECT_TRUE(t.log.empty());
        EXPECT_TRUE(t.platform.boxes.empty());
    }
}

TEST(ConvertOldDatabase, CopyOfANameWithoutADotStaysBesideIt) {
    Converting t;
    // The dot in the folder's name is the trap: replacing what follows the last dot of the whole
    // path would turn my.dir/REFS into my.~DB in the outer folder. Only the file name counts, and
    // without a dot it gets the ending added.
    std::filesystem::create_directory(t.file("my.dir"));
    const std::string path = t.file("my.dir/REFS");
    const std::string old = OldRecord(LayoutOf(2), 1, 0, 5);
    WriteWholeFile(path, old);
    EXPECT_EQ(t.convert(path, 2), ConversionResult::Converted);
    EXPECT_EQ(ReadWholeFile(t.file("my.dir/REFS.~DB")), old);
    EXPECT_EQ(ReadWholeFile(path), ExpectedV6(LayoutOf(2), old));
    EXPECT_EQ(FolderEntries(t.dir.path()), std::set<std::string>{"my.dir"});
}

TEST(ConvertOldDatabase, ConvertingAgainKeepsTheEarlierCopyAside) {
    Converting t;
    const std::string path = t.file("OLD.VLM");
    const std::string first = OldRecord(LayoutOf(2), 1, 0, 1);
    WriteWholeFile(path, first);
    ASSERT_EQ(t.convert(path, 2), ConversionResult::Converted);

    // Another old file under the same name; names already taken are left alone.
    const std::string second = OldRecord(LayoutOf(1), 1, 0, 2) + OldRecord(LayoutOf(1), 2, 0, 3);
    WriteWholeFile(path, second);
    // OLD.~DB.1 is taken, so the earlier copy has to go on to OLD.~DB.2. The folder OLD.VLM.~CV
    // takes the usual work name, so the new records must be written under another one, which is
    // gone from the listing at the end.
    WriteWholeFile(t.file("OLD.~DB.1"), "not ours");
    std::filesystem::create_directory(t.file("OLD.VLM.~CV"));
    ASSERT_EQ(t.convert(path, 1), ConversionResult::Converted);

    EXPECT_EQ(ReadWholeFile(t.file("OLD.~DB")), second);
    EXPECT_EQ(ReadWholeFile(t.file("OLD.~DB.2")), first);
    EXPECT_EQ(ReadWholeFile(t.file("OLD.~DB.1")), "not ours");
    EXPECT_EQ(ReadWholeFile(path), ExpectedV6(LayoutOf(1), second.substr(0, 1749)) +
                                       ExpectedV6(LayoutOf(1), second.substr(1749)));
    EXPECT_EQ(FolderEntries(t.dir.path()), (std::set<std::string>{"OLD.VLM", "OLD.~DB", "OLD.~DB.1",
                                                                  "OLD.~DB.2", "OLD.VLM.~CV"}));
    EXPECT_TRUE(t.platform.boxes.empty());
}

TEST(ConvertOldDatabase, TheKeptCopyItselfIsRefusedUntouched) {
    enum How { ItsOwnName, SymLink };
    // The copy name for OLD.~DB is OLD.~DB itself, so keeping the old file would collide with the
    // file being converted. Through the link the path looks ordinary, and the conversion has to
    // follow it to notice. The trace prints 0 or 1 in this order.
    for (How how : {ItsOwnName, SymLink}) {
        SCOPED_TRACE(how);
        Converting t;
        const std::string old = OldRecord(LayoutOf(2), 1, 0, 9);
        std::string path = t.file("OLD.~DB");
        WriteWholeFile(path, old);
        if (how == SymLink) {
            // OLD.VLM leads to the very entry of its own copy name.
            path = t.file("OLD.VLM");
            ASSERT_EQ(::symlink("OLD.~DB", path.c_str()), 0);
        }
        const auto before = FolderEntries(t.dir.path());
        t.platform.answerBox(MsgResult::OK);
        EXPECT_EQ(t.convert(path, 2), ConversionResult::Refused);
        ASSERT_EQ(t.platform.boxes.size(), 1u);
        EXPECT_EQ(t.platform.boxes[0].text,
                  path +
                      " is the copy of an older file that an earlier conversion kept.\r\n"
                      "It cannot be converted under its own name: copy it to a name with another "
                      "ending, such as .VLM, and open the copy.");
        EXPECT_EQ(t.platform.boxes[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(t.platform.boxes[0].buttons, MsgButtons::OK);
        EXPECT_EQ(ReadWholeFile(t.file("OLD.~DB")), old);
        EXPECT_EQ(FolderEntries(t.dir.path()), before);
        EXPECT_TRUE(t.log.empty());
        EXPECT_EQ(t.program.files.nextFreeNumber(), 1);
    }
}

// A second link under the copy name, as a conversion stopped before its end
// leaves it, is the old file kept already: the new file replaces only the
// database's name, and the copy name keeps the old file.
TEST(ConvertOldDatabase, AHardLinkUnderTheCopyNameIsTheOldFileKeptAlready) {
    Converting t;
    const std::string path = t.file("OLD.VLM");
    const std::string old = OldRecord(LayoutOf(2), 1, 0, 9);
    WriteWholeFile(path, old);
    // Both names now lead to one inode. Writing the new records into it in place would change the
    // copy as well, so a separate file has to take over the database's name.
    ASSERT_EQ(::link(path.c_str(), t.file("OLD.~DB").c_str()), 0);
    EXPECT_EQ(t.convert(path, 2), ConversionResult::Converted);
    EXPECT_EQ(ReadWholeFile(path), ExpectedV6(LayoutOf(2), old));
    EXPECT_EQ(ReadWholeFile(t.file("OLD.~DB")), old);
    EXPECT_EQ(FolderEntries(t.dir.path()), (std::set<std::string>{"OLD.VLM", "OLD.~DB"}));
    EXPECT_TRUE(t.platform.boxes.empty());
}

TEST(ConvertOldDatabase, AFolderUnderTheCopyNameFailsAfterWritingAndRollsBack) {
    Converting t;
    const std::string path = t.file("OLD.VLM");
    const std::string old = OldRecord(LayoutOf(4), 1, 0, 4) + OldRecord(LayoutOf(4), 2, 0, 5);
    WriteWholeFile(path, old);
    // An earlier copy that is a file gets moved aside, but a folder is not, so keeping the old
    // file fails. The converted records are written by then, and the listing below checks that
    // their work file is removed again.
    std::filesystem::create_directory(t.file("OLD.~DB"));
    t.platform.answerBox(MsgResult::OK);

    EXPECT_FALSE(ConvertedForOpening(ConvertOldDatabase(t.program, path, 4, t.writer)));
    EXPECT_EQ(ReadWholeFile(path), old);
    EXPECT_TRUE(std::filesystem::is_empty(t.file("OLD.~DB")));
    EXPECT_EQ(FolderEntries(t.dir.path()), (std::set<std::string>{"OLD.VLM", "OLD.~DB"}));
    ASSERT_EQ(t.platform.boxes.size(), 1u);
    EXPECT_EQ(t.platform.boxes[0].text,
              "Could not convert " + path + ".\r\nKeeping " + path + " as " + t.file("OLD.~DB") +
                  ": File already exists.\r\nThe file has not been changed.");
    EXPECT_EQ(t.platform.boxes[0].icon, MsgIcon::Exclamation);
}

TEST(ConvertOldDatabase, AWriteFailingHalfWayLeavesEveryFileAsItWas) {
    Converting t;
    const std::string path = t.file("OLD.VLM");
    std::string old;
    for (int32_t i = 1; i <= 5; ++i) old += OldRecord(LayoutOf(1), i, 0, uint32_t(i));
    WriteWholeFile(path, old);
    WriteWholeFile(t.file("OLD.~DB"), "an earlier copy");
    t.platform.answerBox(MsgResult::OK);
    ConversionResult result;
    {
        // Two records of 4930 bytes take 9860 of the 9960 allowed, so the third breaks off. The
        // limit lives only in this block; result is declared outside it so that the checks run
        // without the limit.
        FileSizeLimit limit(2 * 4930 + 100);  // the third new record does not fit
        result = t.convert(path, 1);
    }
    EXPECT_EQ(result, ConversionResult::Failed);
    EXPECT_EQ(ReadWholeFile(path), old);
    EXPECT_EQ(ReadWholeFile(t.file("OLD.~DB")), "an earlier copy");
    EXPECT_EQ(FolderEntries(t.dir.path()), (std::set<std::string>{"OLD.VLM", "OLD.~DB"}));
    ASSERT_EQ(t.platform.boxes.size(), 1u);
    const std::string& text = t.platform.boxes[0].text;
    // rfind with position 0 can match only at the start, so this tests a prefix. The system's
    // reason for the failed write stands between the two checked parts and is left open.
    EXPECT_EQ(text.rfind("Could not convert " + path + ".\r\nWriting " + path + ".~CV: ", 0), 0u)
        << text;
    EXPECT_NE(text.find("\r\nThe file has not been changed."), std::string::npos) << text;
    EXPECT_EQ(t.program.files.nextFreeNumber(), 1);
}

}  // namespace
}  // namespace vellumo
