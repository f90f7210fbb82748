/*
 * Drives a table of numbered open files against real files in a temporary folder, then the path,
 * listing and copying functions around it. Opening gives a small number that later calls use, or 0
 * with the reason in a FileError. Contents are checked by reading the file back apart from the
 * table, so text written through it counts only after a flush or close. Error numbers matter as
 * much as results, and many checks compare them one by one. Some tests need a Linux system,
 * through /dev/full or /proc, and one is skipped for root.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/FileTable.h"
#include "platform/FolderOf.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace vellumo {
namespace {

// All calls of a test share one err, so it has to be looked at before the next call can change it.
class FileTableTest : public ::testing::Test {
protected:
    // Declared before the table so that it is destroyed after it: the folder outlives the files
    // open in it.
    TempDir dir;
    FileTable files;
    FileError err;

    // Opens a file of the temporary folder. The record length matters for Random alone, where 0 is
    // refused.
    int16_t open(const std::string& name, OpenMode mode, int32_t recordLength = 0) {
        return files.open(dir.file(name), mode, recordLength, err);
    }
    // Every line of a file, read until atEnd; then one more read must fail.
    std::vector<std::string> readAllLines(const std::string& name) {
        std::vector<std::string> lines;
        const int16_t f = open(name, OpenMode::Input);
        // An ASSERT cannot be used here, because it returns without a value and this function has
        // a result.
        EXPECT_NE(f, 0) << err.description;
        std::string line;
        while (!files.atEnd(f)) {
            if (!files.readLine(f, line, err)) {
                ADD_FAILURE() << "readLine failed before the end: " << err.number;
                // Without the break a failing read would loop for ever, as atEnd might never come
                // true.
                break;
            }
            lines.push_back(line);
        }
        // Reading on at the end must be an error; an empty string with success could not be told
        // from an empty line.
        EXPECT_FALSE(files.readLine(f, line, err));
        EXPECT_EQ(err.number, FileErr::InputPastEnd);
        files.close(f);
        return lines;
    }
};

TEST_F(FileTableTest, EachModeCreatesEmptiesOrKeepsTheFile) {
    struct Case {
        OpenMode mode;
        bool createsMissing;
        const char* afterOpenOfExisting;  // content of "old" after open and close
    };
    // For each mode: whether it creates a missing file, and what is left of an existing one that
    // is opened and closed without writing.
    const Case cases[] = {
        {OpenMode::Output, true, ""},    {OpenMode::Input, false, "old"},
        {OpenMode::Append, true, "old"}, {OpenMode::Random, true, "old"},
        {OpenMode::Binary, true, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        const std::string missing = dir.file("missing");
        // The record length of 10 is there for Random; the other modes accept it too.
        int16_t f = files.open(missing, c.mode, 10, err);
        EXPECT_EQ(f != 0, c.createsMissing);
        EXPECT_EQ(PathExists(missing), c.createsMissing);
        if (f) {
            EXPECT_EQ(files.length(f), 0);
            files.close(f);
            EXPECT_EQ(PathFileLength(missing), 0);
            // The next mode must find the file missing again.
            EXPECT_FALSE(DeleteFile(missing).failed());
        } else {
            EXPECT_EQ(err.number, FileErr::FileNotFound);
        }

        // Written anew on each round, since Output has emptied it by the second.
        WriteWholeFile(dir.file("old"), "old");
        f = open("old", c.mode, 10);
        ASSERT_NE(f, 0) << err.description;
        files.close(f);
        EXPECT_EQ(ReadWholeFile(dir.file("old")), c.afterOpenOfExisting);
    }
}

TEST_F(FileTableTest, AppendWritesAtTheEnd) {
    WriteWholeFile(dir.file("log"), "one\r\n");
    const int16_t f = open("log", OpenMode::Append);
    ASSERT_TRUE(files.writeLine(f, "two", err));
    // This form of close reports whether the remaining text reached the file, so its result
    // belongs to the write.
    ASSERT_TRUE(files.close(f, err));
    EXPECT_EQ(ReadWholeFile(dir.file("log")), "one\r\ntwo\r\n");
}

TEST_F(FileTableTest, TakesTheLowestFreeNumber) {
    // Asking for the number does not reserve it: the open below still gets 1.
    EXPECT_EQ(files.nextFreeNumber(), 1);
    EXPECT_EQ(open("a", OpenMode::Binary), 1);
    EXPECT_EQ(open("b", OpenMode::Binary), 2);
    EXPECT_EQ(open("c", OpenMode::Binary), 3);
    files.close(2);
    EXPECT_FALSE(files.isOpen(2));
    EXPECT_EQ(files.nextFreeNumber(), 2);
    // The gap left by closing 2 is filled before 4 is used, so a number kept after its close can
    // come to mean another file.
    EXPECT_EQ(open("d", OpenMode::Binary), 2);
    EXPECT_EQ(files.pathOf(2), dir.file("d"));
    EXPECT_EQ(files.nextFreeNumber(), 4);
    // 0 stands for a failed open and is no file's number.
    EXPECT_FALSE(files.isOpen(0));
}

TEST_F(FileTableTest, RandomRecords) {
    const int16_t f = open("db", OpenMode::Random, 4);
    ASSERT_NE(f, 0);
    EXPECT_EQ(files.recordLengthOf(f), 4);

    // Writing past the end grows the file; the gap reads as zero bytes.
    ASSERT_TRUE(files.writeRecord(f, 3, "CCCC", err));
    // Records count from 1, so record 3 of length 4 starts after 8 bytes and ends at 12.
    EXPECT_EQ(files.length(f), 12);
    ASSERT_TRUE(files.writeRecord(f, 1, "AAAA", err));
    std::string rec;
    ASSERT_TRUE(files.readRecord(f, 2, rec, err));
    EXPECT_EQ(rec, std::string(4, '\0'));
    ASSERT_TRUE(files.readRecord(f, 3, rec, err));
    EXPECT_EQ(rec, "CCCC");

    // Past the end: whatever exists, without an error.
    ASSERT_TRUE(files.readRecord(f, 4, rec, err));
    EXPECT_EQ(rec, "");
    EXPECT_FALSE(err.failed());
    // Random files take whole records only.
    EXPECT_FALSE(files.writeBytes(f, 1, "x", err));  // binary access on a random file
    EXPECT_EQ(err.number, FileErr::BadFileMode);

    EXPECT_FALSE(files.readRecord(f, 0, rec, err));
    EXPECT_EQ(err.number, FileErr::BadRecordNumber);
    // Seven bytes do not fit a record of four. They are refused, as writing them would run into
    // record 2.
    EXPECT_FALSE(files.writeRecord(f, 1, "TOOLONG", err));
    EXPECT_EQ(err.number, FileErr::BadRecordLength);
    files.close(f);
    // The length is given because the text holds zero bytes, where a plain C string would end.
    EXPECT_EQ(ReadWholeFile(dir.file("db")), std::string("AAAA\0\0\0\0CCCC", 12));

    // A partial last record gives the bytes that are there.
    WriteWholeFile(dir.file("short"), "123456789");
    const int16_t g = open("short", OpenMode::Random, 4);
    ASSERT_TRUE(files.readRecord(g, 3, rec, err));
    // Records 1 and 2 take eight of the nine bytes.
    EXPECT_EQ(rec, "9");
    EXPECT_TRUE(files.atEnd(g));
    ASSERT_TRUE(files.readRecord(g, 2, rec, err));
    EXPECT_EQ(rec, "5678");
    // atEnd follows the last read: going back to record 2 makes it false again.
    EXPECT_FALSE(files.atEnd(g));

    EXPECT_EQ(open("bad", OpenMode::Random, 0), 0);
    EXPECT_EQ(err.number, FileErr::BadRecordLength);
}

TEST_F(FileTableTest, BinaryReadsAtABytePosition) {
    WriteWholeFile(dir.file("bin"), "abcdefgh");
    const int16_t f = open("bin", OpenMode::Binary);
    std::string out;
    // Positions count from 1. A read that reaches past the end gives the bytes there are, down to
    // none at all, and still succeeds.
    const std::tuple<int64_t, size_t, const char*> cases[] = {
        {1, 2, "ab"}, {3, 4, "cdef"}, {7, 10, "gh"}, {9, 1, ""}, {100, 5, ""},
    };
    for (auto [pos, count, expected] : cases) {
        ASSERT_TRUE(files.readBytes(f, pos, count, out, err)) << pos;
        EXPECT_EQ(out, expected) << pos;
    }
    ASSERT_TRUE(files.writeBytes(f, 2, "XY", err));
    // The file has eight bytes, so writing at position 10 leaves a gap at 9 that is filled with a
    // zero byte.
    ASSERT_TRUE(files.writeBytes(f, 10, "Z", err));
    EXPECT_FALSE(files.readBytes(f, 0, 1, out, err));
    EXPECT_EQ(err.number, FileErr::BadRecordNumber);
    files.close(f);
    EXPECT_EQ(ReadWholeFile(dir.file("bin")), std::string("aXYdefgh\0Z", 10));

    // An empty file reads as no bytes.
    const int16_t g = open("empty", OpenMode::Binary);
    ASSERT_TRUE(files.readBytes(g, 1, 2, out, err));
    EXPECT_EQ(out, "");
}

TEST_F(FileTableTest, LinesEndAtCrLfLfOrCr) {
    const std::string bom = "\xEF\xBB\xBF";
    // A line end closes a line and does not start another, so a file that ends in one has no extra
    // empty line. "\r\r\n\n\r" is read as CR, CR LF, LF and CR: four empty lines.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},  // last line without a line end
        {"a\r\n\r\n\nb", {"a", "", "", "b"}},
        {"\r\r\n\n\r", {"", "", "", ""}},
        {"", {}},
        {bom + "x\r\n", {"x"}},
        {bom, {}},
        {"x\r\n" + bom + "y", {"x", bom + "y"}},  // only at the very start
        {"\xE9t\xE9\r\n", {"\xE9t\xE9"}},         // bytes as they are
    };
    for (const auto& [content, expected] : cases) {
        // Prints the content with its control characters escaped, so that a failure shows which
        // line ends were used.
        SCOPED_TRACE(::testing::PrintToString(content));
        WriteWholeFile(dir.file("in"), content);
        EXPECT_EQ(readAllLines("in"), expected);
    }
}

TEST_F(FileTableTest, LongLinesAndLineEndsAcrossReadChunks) {
    // Lines long enough to cross the read buffer, with a CR LF falling at
    // every offset around a 64 KiB boundary.
    std::string content;
    std::vector<std::string> expected;
    // The first line is 65534 characters and its CR LF makes exactly 65536 bytes, so the next line
    // starts right on the boundary.
    for (size_t len : {65534u, 0u, 1u, 70000u, 3u, 200000u}) {
        expected.push_back(std::string(len, 'x'));
        content += expected.back() + "\r\n";
    }
    WriteWholeFile(dir.file("big"), content);
    EXPECT_EQ(readAllLines("big"), expected);

    // With 65535 the CR is the last byte of the first 64 KiB and the LF the first of the next.
    for (size_t cut = 65533; cut <= 65537; ++cut) {
        WriteWholeFile(dir.file("cut"), std::string(cut, 'y') + "\r\nz");
        const auto lines = readAllLines("cut");
        // A reader that forgot the CR when its buffer ran out would take the LF for another line
        // end and return three lines.
        ASSERT_EQ(lines.size(), 2u) << cut;
        EXPECT_EQ(lines[0].size(), cut);
        EXPECT_EQ(lines[1], "z");
    }
}

TEST_F(FileTableTest, WritesAreBufferedAndCountedInTheLength) {
    const int16_t f = open("out", OpenMode::Output);
    ASSERT_TRUE(files.writeLine(f, "caf\xE9", err));
    ASSERT_TRUE(files.writeText(f, "no end", err));
    // Six bytes for the first line with its end and six for "no end". The length includes text
    // that may not be on disk yet.
    EXPECT_EQ(files.length(f), 12);
    ASSERT_TRUE(files.flush(f, err));
    EXPECT_EQ(ReadWholeFile(dir.file("out")), "caf\xE9\r\nno end");
    // Many small writes all arrive, in order.
    std::string expected = "caf\xE9\r\nno end";
    // About 229,000 bytes in small pieces, so that the order holds over a long run of writes.
    for (int i = 0; i < 20000; ++i) {
        const std::string line = "line " + std::to_string(i);
        ASSERT_TRUE(files.writeLine(f, line, err));
        expected += line + "\r\n";
    }
    EXPECT_EQ(files.length(f), static_cast<int64_t>(expected.size()));
    ASSERT_TRUE(files.close(f, err));
    EXPECT_EQ(ReadWholeFile(dir.file("out")), expected);
}

TEST_F(FileTableTest, AFullDiskIsReported) {
    // /dev/full accepts the open and fails every write with ENOSPC.
    if (!PathExists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    int16_t f = files.open("/dev/full", OpenMode::Output, 0, err);
    ASSERT_NE(f, 0) << err.description;
    // Success here means only that the text was accepted; the error shows at the flush.
    ASSERT_TRUE(files.writeLine(f, "small", err));  // still in the buffer
    EXPECT_FALSE(files.flush(f, err));
    EXPECT_EQ(err.number, FileErr::DiskFull);
    EXPECT_EQ(err.description, "Disk full");
    EXPECT_FALSE(files.close(f, err));
    EXPECT_EQ(err.number, FileErr::DiskFull);
    // A close that fails still gives the number back, so the file must not be closed a second
    // time.
    EXPECT_FALSE(files.isOpen(f));

    // A large write fails at once, without waiting for the close.
    f = files.open("/dev/full", OpenMode::Append, 0, err);
    // Text of this size is not held back for later, so the write itself reports the error.
    EXPECT_FALSE(files.writeText(f, std::string(200000, 'x'), err));
    EXPECT_EQ(err.number, FileErr::DiskFull);

    const int16_t g = files.open("/dev/full", OpenMode::Binary, 0, err);
    // Even one byte fails at once: binary writes do not wait for a flush or close as text does.
    EXPECT_FALSE(files.writeBytes(g, 1, "x", err));
    EXPECT_EQ(err.number, FileErr::DiskFull);
}

TEST_F(FileTableTest, WrongAccessForTheModeOrNumber) {
    WriteWholeFile(dir.file("in"), "x\r\n");
    const int16_t in = open("in", OpenMode::Input);
    const int16_t out = open("out", OpenMode::Output);
    std::string s;
    EXPECT_FALSE(files.writeLine(in, "y", err));
    EXPECT_EQ(err.number, FileErr::BadFileMode);
    EXPECT_FALSE(files.readLine(out, s, err));
    EXPECT_EQ(err.number, FileErr::BadFileMode);
    EXPECT_FALSE(files.readRecord(in, 1, s, err));
    EXPECT_EQ(err.number, FileErr::BadFileMode);
    EXPECT_FALSE(files.readLine(99, s, err));
    EXPECT_EQ(err.number, FileErr::BadFileNameOrNumber);
    // -1 tells a number that is not open from an empty file, whose length is 0.
    EXPECT_EQ(files.length(99), -1);
    // The cast makes a value outside the five modes, which must be refused and not treated as one
    // of them.
    EXPECT_EQ(open("x", static_cast<OpenMode>(6)), 0);
    EXPECT_EQ(err.number, FileErr::BadFileMode);
    EXPECT_EQ(files.open("", OpenMode::Binary, 0, err), 0);
    EXPECT_EQ(err.number, FileErr::BadFileNameOrNumber);
    // The refused write has left the input file as it was.
    EXPECT_EQ(ReadWholeFile(dir.file("in")), "x\r\n");
}

TEST_F(FileTableTest, AnOpenFileCannotBeReopenedForOutputOrAppend) {
    WriteWholeFile(dir.file("db.vlm"), "records");
    const int16_t db = open("db.vlm", OpenMode::Random, 7);
    ASSERT_NE(db, 0);
    // The same file under other spellings of its path, and through a link.
    std::filesystem::create_symlink(dir.file("db.vlm"), dir.file("link"));
    // Comparing paths as text would miss these: the check has to see that they all lead to the
    // same file.
    for (const std::string& path : {dir.file("db.vlm"), dir.path() + "/./db.vlm",
                                    dir.path() + "//db.vlm", dir.file("link")}) {
        for (OpenMode mode : {OpenMode::Output, OpenMode::Append}) {
            EXPECT_EQ(files.open(path, mode, 0, err), 0) << path;
            EXPECT_EQ(err.number, FileErr::FileAlreadyOpen);
            EXPECT_EQ(err.description, "File already open");
        }
    }
    // Opening for Output empties a file, so the refusal has to come before the system is asked to
    // open it.
    EXPECT_EQ(ReadWholeFile(dir.file("db.vlm")), "records");

    // Reading it again is allowed.
    const int16_t in = open("db.vlm", OpenMode::Input);
    EXPECT_NE(in, 0);
    files.close(in);

    // Once gone from disk, the open file is still known by its path.
    const int16_t out = open("report", OpenMode::Output);
    ASSERT_NE(out, 0);
    ASSERT_FALSE(DeleteFile(dir.file("report")).failed());
    // The file can no longer be looked up on disk, so here the stored path has to give the match.
    EXPECT_EQ(open("report", OpenMode::Output), 0);
    EXPECT_EQ(err.number, FileErr::FileAlreadyOpen);

    files.close(db);
    // Both numbers that used the file are closed by now, and nothing holds it any longer.
    EXPECT_NE(open("db.vlm", OpenMode::Output), 0);
}

TEST_F(FileTableTest, SystemErrorsMapToTheProgramsNumbers) {
    struct Case {
        std::string path;
        OpenMode mode;
        int number;
        const char* description;
    };
    ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0755), 0);
    WriteWholeFile(dir.file("plain"), "");
    // A missing file gives 53 when its folder exists and 76 when it does not. "plain/below" is 76
    // because plain is a file, not a folder, and a name of 300 characters is longer than common
    // file systems allow.
    const Case cases[] = {
        {dir.file("nothing"), OpenMode::Input, 53, "File not found"},
        {dir.file("no/such/folder"), OpenMode::Input, 76, "Path not found"},
        {dir.file("no/such/folder"), OpenMode::Output, 76, "Path not found"},
        {dir.file("plain/below"), OpenMode::Binary, 76, "Path not found"},
        {dir.file(std::string(300, 'n')), OpenMode::Output, 52, "Bad file name or number"},
        {dir.file("folder"), OpenMode::Input, 75, "Path/File access error"},
        {dir.file("folder"), OpenMode::Output, 75, "Path/File access error"},
        {dir.file("folder"), OpenMode::Random, 75, "Path/File access error"},
        {dir.file("folder"), OpenMode::Binary, 75, "Path/File access error"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files.open(c.path, c.mode, 10, err), 0) << c.path;
        EXPECT_EQ(err.number, c.number) << c.path;
        EXPECT_EQ(err.description, c.description) << c.path;
    }

    // A used-up quota counts as a full disk, and a read-only file system is an access error, not a
    // denied permission.
    const std::pair<int, int> errnos[] = {
        {ENOSPC, 61}, {EDQUOT, 61}, {EIO, 57},   {ENXIO, 68},  {ENODEV, 68},
        {EACCES, 70}, {EPERM, 70},  {EROFS, 75}, {EINVAL, 52},
    };
    for (auto [e, number] : errnos) {
        EXPECT_EQ(FileErrorFromErrno(e).number, number) << e;
        EXPECT_EQ(FileErrorFromErrno(e).description, FileErrorDescription(number)) << e;
    }
    // Anything else is an access error with the system's own words.
    const FileError other = FileErrorFromErrno(EMFILE);
    EXPECT_EQ(other.number, 75);
    EXPECT_EQ(other.description, "Too many open files");
}

// A file opened to replace another is written beside it: the old file stays
// whole under its name until the close puts the new one there, and stays
// for good when a write fails or the file is never closed by its writer.
TEST_F(FileTableTest, AReplacementTakesTheNameOnlyWhenItIsClosedWhole) {
    const std::string path = dir.file("MAIN.RTF");
    WriteWholeFile(path, "the earlier one");
    int16_t f = files.openReplacing(path, err);
    ASSERT_NE(f, 0) << err.description;
    ASSERT_TRUE(files.writeLine(f, std::string(100000, 'x'), err));
    ASSERT_TRUE(files.writeText(f, "}", err));
    // 100000 characters, CR LF and the bracket. The length is that of the new file, while the name
    // on disk still leads to the old one.
    EXPECT_EQ(files.length(f), 100003);
    EXPECT_EQ(ReadWholeFile(path), "the earlier one");
    EXPECT_EQ(open("MAIN.RTF", OpenMode::Output), 0);  // held here for writing
    EXPECT_EQ(err.number, FileErr::FileAlreadyOpen);
    ASSERT_TRUE(files.close(f, err)) << err.description;
    EXPECT_EQ(ReadWholeFile(path), std::string(100000, 'x') + "\r\n}");
    // The file written beside it is gone too; nothing is left under another name.
    EXPECT_EQ(FolderEntries(dir.path()), std::set<std::string>{"MAIN.RTF"});

    f = files.openReplacing(path, err);
    ASSERT_NE(f, 0);
    {
        // Lives for this one write, so the limit cannot disturb the close and the checks after it.
        FileSizeLimit limit(70000);  // the disk fills up half way
        EXPECT_FALSE(files.writeLine(f, std::string(100000, 'y'), err));
    }
    // One failed write spoils the whole replacement: the close reports failure and the old content
    // stays.
    EXPECT_FALSE(files.close(f, err));
    EXPECT_EQ(ReadWholeFile(path), std::string(100000, 'x') + "\r\n}");

    f = files.openReplacing(path, err);
    ASSERT_TRUE(files.writeLine(f, "never closed", err));
    // closeAll is not the writer's own close, so it drops the unfinished file and does not put it
    // in place.
    files.closeAll();
    EXPECT_EQ(ReadWholeFile(path), std::string(100000, 'x') + "\r\n}");
    EXPECT_EQ(FolderEntries(dir.path()), std::set<std::string>{"MAIN.RTF"});

    // A file this program holds open is never replaced.
    const int16_t held = open("MAIN.RTF", OpenMode::Input);
    ASSERT_NE(held, 0);
    // Being open for reading is enough to refuse a replacement, although it does not stop a second
    // open for reading.
    EXPECT_EQ(files.openReplacing(path, err), 0);
    EXPECT_EQ(err.number, FileErr::FileAlreadyOpen);
}

TEST_F(FileTableTest, PermissionDeniedAndReadOnlyFiles) {
    if (::geteuid() == 0) GTEST_SKIP() << "root is not bound by permissions";
    // The folder can be entered and listed, but nothing can be created in it.
    ASSERT_EQ(::mkdir(dir.file("locked").c_str(), 0555), 0);
    EXPECT_EQ(open("locked/new", OpenMode::Output), 0);
    EXPECT_EQ(err.number, FileErr::PermissionDenied);
    EXPECT_EQ(err.description, "Permission denied");

    // A file we may only read still opens for random access and reads.
    WriteWholeFile(dir.file("ro"), "abcd");
    ASSERT_EQ(::chmod(dir.file("ro").c_str(), 0444), 0);
    // Random normally opens for reading and writing. Without the right to write it still opens,
    // and the refusal comes at the first write.
    const int16_t f = open("ro", OpenMode::Random, 2);
    ASSERT_NE(f, 0) << err.description;
    std::string rec;
    ASSERT_TRUE(files.readRecord(f, 2, rec, err));
    EXPECT_EQ(rec, "cd");
    EXPECT_FALSE(files.writeRecord(f, 1, "xy", err));
    EXPECT_EQ(err.number, FileErr::PermissionDenied);
    EXPECT_EQ(open("ro", OpenMode::Output), 0);
    // The check for open files comes ahead of the system's permissions, so the reason changes to
    // PermissionDenied only after the close.
    EXPECT_EQ(err.number, FileErr::FileAlreadyOpen);
    files.close(f);
    EXPECT_EQ(open("ro", OpenMode::Append), 0);
    EXPECT_EQ(err.number, FileErr::PermissionDenied);
}

TEST(FileSystem, ListsMatchingRegularFilesInCaseInsensitiveOrder) {
    TempDir dir;
    for (const char* name :
         {"b.stl", "A.STL", "c.Stl", "a.stl", "x.txt", "stl", "ab.stl", "caf\xC3\xA9.stl"})
        WriteWholeFile(dir.file(name), "");
    ASSERT_EQ(::mkdir(dir.file("d.stl").c_str(), 0755), 0);
    std::filesystem::create_symlink(dir.file("b.stl"), dir.file("e.stl"));
    // A link counts as what it leads to: e.stl is listed as a file, f.stl leads to a folder and is
    // left out.
    std::filesystem::create_symlink(dir.file("d.stl"), dir.file("f.stl"));

    using Names = std::vector<std::string>;
    // Names that differ only in case still need a fixed order, here A.STL before a.stl.
    EXPECT_EQ(ListFiles(dir.path(), "*.STL"),
              (Names{"A.STL", "a.stl", "ab.stl", "b.stl", "c.Stl", "caf\xC3\xA9.stl", "e.stl"}));
    // "?" stands for exactly one character, so ab.stl does not match.
    EXPECT_EQ(ListFiles(dir.path(), "?.stl"), (Names{"A.STL", "a.stl", "b.stl", "c.Stl", "e.stl"}));
    EXPECT_EQ(ListFiles(dir.path(), "*b*"), (Names{"ab.stl", "b.stl"}));
    // A pattern without wildcards has to match the whole name.
    EXPECT_EQ(ListFiles(dir.path(), "stl"), (Names{"stl"}));
    EXPECT_EQ(ListFiles(dir.path(), "*.DEF"), Names{});
    // A folder that is missing gives an empty list, the same as one without matches.
    EXPECT_EQ(ListFiles(dir.file("missing"), "*"), Names{});
}

// A path is the system's own bytes, any name the file system allows; it
// becomes Windows-1252 text only where it is shown, and a typed name the
// other way round.
TEST(FileSystem, PathsAreTheSystemsBytesAndTextOnlyWhereShown) {
    TempDir dir;
    const std::string name = dir.file(
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA \xCE\xA9mega.vlm");  // "Łódź Ωmega.vlm"
    FileTable files;
    FileError err;
    const int16_t f = files.open(name, OpenMode::Output, 0, err);
    ASSERT_NE(f, 0);
    files.close(f);
    EXPECT_TRUE(std::filesystem::exists(name));
    EXPECT_TRUE(IsRegularFile(name));
    EXPECT_EQ(ListFiles(dir.path(), "*.VLM"),
              std::vector<std::string>{"\xC5\x81\xC3\xB3"
                                       "d\xC5\xBA \xCE\xA9mega.vlm"});
    // Omega has no code in Windows-1252 and becomes "?". The text of a path can therefore not
    // always be turned back, and the path itself must be kept for opening the file.
    EXPECT_EQ(PathText(dir.file("caf\xC3\xA9 \xCE\xA9.vlm")),
              PathText(dir.path()) + "/caf\xE9 ?.vlm");
    EXPECT_EQ(TextPath("caf\xE9 \x80.txt"), "caf\xC3\xA9 \xE2\x82\xAC.txt");
}

TEST(FileSystem, FindsAFileIgnoringCase) {
    TempDir dir;
    WriteWholeFile(dir.file("vellumo.ini"), "");
    WriteWholeFile(dir.file("Exact.jnl"), "");
    // Two files whose names differ only in case, which needs a file system that tells them apart.
    WriteWholeFile(dir.file("exact.JNL"), "");
    EXPECT_EQ(FindFileIgnoringCase(dir.path(), "VELLUMO.INI"), dir.file("vellumo.ini"));
    // An exact match wins over one that differs in case.
    EXPECT_EQ(FindFileIgnoringCase(dir.path(), "exact.JNL"), dir.file("exact.JNL"));
    EXPECT_EQ(FindFileIgnoringCase(dir.path(), "EXACT.jnl"), dir.file("Exact.jnl"));
    // When nothing matches, the name comes back as it was asked for, so the result is a usable
    // path even for a file not there yet.
    EXPECT_EQ(FindFileIgnoringCase(dir.path(), "VELLUMO.HLP"), dir.file("VELLUMO.HLP"));
}

TEST(FileSystem, CopyRenameAndDelete) {
    TempDir dir;
    WriteWholeFile(dir.file("src"), "new content");
    WriteWholeFile(dir.file("dst"), "old");
    // Copying replaces an existing target, which renaming below refuses to do.
    EXPECT_FALSE(CopyFileTo(dir.file("src"), dir.file("dst")).failed());
    EXPECT_EQ(ReadWholeFile(dir.file("dst")), "new content");

    // A failed copy leaves the target and the folder as they were.
    EXPECT_EQ(CopyFileTo(dir.file("none"), dir.file("dst")).number, 53);
    EXPECT_EQ(CopyFileTo(dir.file("src"), dir.file("no/dst")).number, 76);
    EXPECT_EQ(CopyFileTo(dir.path(), dir.file("dst")).number, 75);
    ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0755), 0);
    EXPECT_EQ(CopyFileTo(dir.file("src"), dir.file("folder")).number, 75);
    EXPECT_EQ(ReadWholeFile(dir.file("dst")), "new content");
    // Shows that the failed copies left no partial file behind. The folder made above is missing
    // because only files are listed.
    EXPECT_EQ(ListFiles(dir.path(), "*"), (std::vector<std::string>{"dst", "src"}));

    // Rename never replaces a file that is there.
    const FileError exists = RenameFile(dir.file("src"), dir.file("dst"));
    EXPECT_EQ(exists.number, FileErr::FileAlreadyExists);
    EXPECT_TRUE(PathExists(dir.file("src")));
    EXPECT_FALSE(RenameFile(dir.file("src"), dir.file("moved")).failed());
    EXPECT_FALSE(PathExists(dir.file("src")));
    EXPECT_EQ(ReadWholeFile(dir.file("moved")), "new content");
    // The source was moved away two steps earlier, so this is a missing file in an existing
    // folder.
    EXPECT_EQ(RenameFile(dir.file("src"), dir.file("again")).number, 53);
    EXPECT_EQ(RenameFile(dir.file("moved"), dir.file("no/moved")).number, 76);

    EXPECT_FALSE(DeleteFile(dir.file("moved")).failed());
    EXPECT_FALSE(PathExists(dir.file("moved")));
    const FileError missing = DeleteFile(dir.file("moved"));
    EXPECT_EQ(missing.number, 53);
    EXPECT_EQ(missing.description, "File not found");
    // Deleting is for files; a folder is refused even when it is empty.
    EXPECT_EQ(DeleteFile(dir.file("folder")).number, 75);
}

TEST(FileSystem, PathHelpers) {
    TempDir dir;
    WriteWholeFile(dir.file("five"), "12345");
    EXPECT_EQ(PathFileLength(dir.file("five")), 5);
    // -1 keeps a missing file apart from an empty one.
    EXPECT_EQ(PathFileLength(dir.file("none")), -1);
    EXPECT_TRUE(IsDirectory(dir.path()));
    EXPECT_FALSE(IsRegularFile(dir.path()));
    EXPECT_TRUE(SameFile(dir.file("five"), dir.path() + "/./five"));
    EXPECT_FALSE(SameFile(dir.file("five"), dir.file("none")));
    // Worked out on the text alone, since these folders need not exist: "c" and ".." cancel each
    // other, and the doubled and last slashes go.
    EXPECT_EQ(AbsolutePath("/a/./b//c/../d/"), "/a/b/d");
    // There is nothing above the root, so ".." stays there.
    EXPECT_EQ(AbsolutePath("/.."), "/");
    EXPECT_EQ(AbsolutePath("VELLUMO.TMP"),
              AbsolutePath(std::filesystem::current_path().string()) + "/VELLUMO.TMP");
}

TEST(FileSystem, TheFolderOfAPath) {
    // "/a" must give "/" and not an empty string, and a bare name gives ".", so the result can be
    // used as a folder in each case.
    const std::pair<const char*, const char*> cases[] = {
        {"/a", "/"}, {"a", "."}, {"a/b", "a"}, {"/", "/"}, {"/a/b/c", "/a/b"}};
    for (auto [path, folder] : cases) EXPECT_EQ(FolderOf(path), folder) << path;
    // A missing file is 53 in a folder that is there, 76 in one that is not;
    // a bare name is in the current folder.
    EXPECT_EQ(FileErrorForPath(ENOENT, "no-such-file").number, 53);
    EXPECT_EQ(FileErrorForPath(ENOENT, "no-such-folder/file").number, 76);
    EXPECT_EQ(FileErrorForPath(ENOENT, "/no-such-file").number, 53);
}

TEST(FileSystem, ProgramDirectoryAndName) {
    const char* saved = std::getenv("VELLUMO_HOME");
    // Copied because the pointer from getenv may no longer hold the old value once the variable is
    // changed.
    const std::string savedValue = saved ? saved : "";
    ::setenv("VELLUMO_HOME", "/opt/refs/", 1);
    // The slash at the end is dropped, so a file name can be added with one of its own.
    EXPECT_EQ(ProgramDirectory(), "/opt/refs");
    ::unsetenv("VELLUMO_HOME");
    // Linux keeps a link to the running program here; with the variable unset, the program's
    // folder is the one its executable is in.
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(ProgramDirectory(), std::filesystem::path(exe).parent_path().string());
    EXPECT_EQ(ProgramName(), std::filesystem::path(exe).stem().string());
    // Put back for the tests that follow; if the variable was not set before, it stays unset.
    if (saved) ::setenv("VELLUMO_HOME", savedValue.c_str(), 1);
}

}  // namespace
}  // namespace vellumo
