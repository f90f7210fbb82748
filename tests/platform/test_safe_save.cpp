#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/FileSystem.h"
#include "platform/SafeSave.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "support/OrdinaryUser.h"
#include "support/TempDir.h"

namespace vellumo {
namespace {

const std::string kOld = "the old contents, whole";
// 70017 bytes, with its own ending, so a copy cut short cannot pass for the whole. It is also far
// over the size limit used further down.
const std::string kNew = std::string(70000, 'n') + " and the new ones";

const char* StepName(SafeSaveStep step) {
    switch (step) {
        case SafeSaveStep::Create: return "Create";
        case SafeSaveStep::Write: return "Write";
        case SafeSaveStep::CheckLength: return "CheckLength";
        case SafeSaveStep::Sync: return "Sync";
        case SafeSaveStep::Rename: return "Rename";
        case SafeSaveStep::SyncFolder: return "SyncFolder";
    }
    return "";
}

// Both loops over the steps take them from here, so a new SafeSaveStep is tested only once it is
// added to this list.
constexpr SafeSaveStep kSteps[] = {SafeSaveStep::Create,      SafeSaveStep::Write,
                                   SafeSaveStep::CheckLength, SafeSaveStep::Sync,
                                   SafeSaveStep::Rename,      SafeSaveStep::SyncFolder};

// The mask drops the file type and keeps the permission, set-id and sticky bits. The zeroed struct
// makes a failed stat give 0, which matches none of the expected modes.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// A step that fails as a disk error would: the old file stays whole and no
// work file is left; once the new file is in place, only the folder's sync
// remains, whose failure loses nothing.
TEST(SafeSave, AFailureAtEachStepLeavesTheOldFileOrTheWholeNewOne) {
    for (const SafeSaveStep failing : kSteps) {
        SCOPED_TRACE(StepName(failing));
        TempDir dir;
        const std::string path = dir.file("REFS.VLM");
        WriteWholeFile(path, kOld);
        const FileError err = ReplaceFileContents(
            path, kNew, [failing](SafeSaveStep step) { return step != failing; });
        if (failing == SafeSaveStep::SyncFolder) {
            EXPECT_FALSE(err.failed());
            EXPECT_EQ(ReadWholeFile(path), kNew);
        } else {
            EXPECT_TRUE(err.failed());
            EXPECT_EQ(ReadWholeFile(path), kOld);
        }
        EXPECT_EQ(FolderEntries(dir.path()), std::set<std::string>{"REFS.VLM"});
    }
}

// A process that dies at any step leaves the old file or the whole new one
// under the name; the next save of that file removes the work file it left.
TEST(SafeSave, ACrashAtEachStepLeavesAWholeFileAndTheNextSaveClearsUp) {
    for (const SafeSaveStep crashing : kSteps) {
        SCOPED_TRACE(StepName(crashing));
        TempDir dir;
        const std::string path = dir.file("REFS.VLM");
        WriteWholeFile(path, kOld);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child is to end inside the save: its exit status is what is checked.
            (void)ReplaceFileContents(path, kNew, [crashing](SafeSaveStep step) {
                if (step == crashing) ::_exit(0);
                return true;
            });
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        const std::string after = ReadWholeFile(path);
        EXPECT_TRUE(after == kOld || after == kNew) << after.size() << " bytes";
        EXPECT_EQ(after, crashing == SafeSaveStep::SyncFolder ? kNew : kOld);

        ASSERT_FALSE(ReplaceFileContents(path, "again").failed());
        EXPECT_EQ(ReadWholeFile(path), "again");
        EXPECT_EQ(FolderEntries(dir.path()), std::set<std::string>{"REFS.VLM"});
    }
}

TEST(SafeSave, AWriteTheDiskRefusesLeavesTheOldFile) {
    TempDir dir;
    const std::string path = dir.file("REFS.VLM");
    WriteWholeFile(path, kOld);
    {
        FileSizeLimit limit(1000);
        EXPECT_TRUE(ReplaceFileContents(path, kNew).failed());
    }
    EXPECT_EQ(ReadWholeFile(path), kOld);
    EXPECT_EQ(FolderEntries(dir.path()), std::set<std::string>{"REFS.VLM"});
}

TEST(SafeSave, ALinkStaysALinkAndTheFileItNamesIsReplaced) {
    TempDir dir;
    const std::string real = dir.file("data.vlm");
    const std::string link = dir.file("REFS.VLM");
    WriteWholeFile(real, kOld);
    ASSERT_EQ(::symlink("data.vlm", link.c_str()), 0);
    ASSERT_FALSE(ReplaceFileContents(link, kNew).failed());
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadWholeFile(real), kNew);

    // A link to a file not made yet makes that file.
    const std::string dangling = dir.file("NEW.VLM");
    ASSERT_EQ(::symlink("made.vlm", dangling.c_str()), 0);
    ASSERT_FALSE(ReplaceFileContents(dangling, "made").failed());
    EXPECT_EQ(ReadWholeFile(dir.file("made.vlm")), "made");
    ASSERT_EQ(::lstat(dangling.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// A device, a pipe or a folder under the name is never replaced by a file.
TEST(SafeSave, OnlyAFileIsReplaced) {
    TempDir dir;
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_TRUE(ReplaceFileContents(fifo, kNew).failed());
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    const std::string folder = dir.file("folder");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    EXPECT_TRUE(ReplaceFileContents(folder, kNew).failed());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(FolderEntries(dir.path()), (std::set<std::string>{"folder", "pipe"}));
}

// A file its owner protected against writing is refused before anything is
// written, although the folder would allow a rename over it; root counts a
// file without any write bit as protected.
TEST(SafeSave, AFileProtectedAgainstWritingIsNeverReplaced) {
    TempDir dir;
    const std::string path = dir.file("REFS.VLM");
    const std::string complete = dir.file("~COMPACT.VLM");
    WriteWholeFile(path, kOld);
    WriteWholeFile(complete, kNew);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(ReplaceFileContents(path, kNew).number, FileErr::PermissionDenied);
    EXPECT_EQ(CopyFileTo(complete, path).number, FileErr::PermissionDenied);
    EXPECT_EQ(PutFileInPlace(complete, path, int64_t(kNew.size())).number,
              FileErr::PermissionDenied);
    EXPECT_EQ(ReadWholeFile(path), kOld);
    EXPECT_EQ(ReadWholeFile(complete), kNew);
    EXPECT_EQ(FolderEntries(dir.path()), (std::set<std::string>{"REFS.VLM", "~COMPACT.VLM"}));
}

// An ordinary user may rename over another owner's file in a folder open to
// all, but may not write it: it is not replaced.
TEST(SafeSave, AnotherOwnersFileIsNotReplacedByAnOrdinaryUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another owner";
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const std::string path = dir.file("REFS.VLM");
    WriteWholeFile(path, kOld);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    EXPECT_EQ(RunAsOrdinaryUser([&] { return ReplaceFileContents(path, kNew).number; }),
              FileErr::PermissionDenied);
    EXPECT_EQ(ReadWholeFile(path), kOld);
    EXPECT_EQ(FolderEntries(dir.path()), std::set<std::string>{"REFS.VLM"});
}

TEST(SafeSave, PermissionsAreKept) {
    TempDir dir;
    const std::string path = dir.file("private.ini");
    WriteWholeFile(path, kOld);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_FALSE(ReplaceFileContents(path, kNew).failed());
    EXPECT_EQ(ModeOf(path), mode_t(0600));

    const mode_t mask = ::umask(022);
    const std::string fresh = dir.file("fresh.ini");
    ASSERT_FALSE(ReplaceFileContents(fresh, "x").failed());
    EXPECT_EQ(ModeOf(fresh), mode_t(0644));
    ::umask(mask);
}

// The work file of a save still under way in another process is left alone.
TEST(SafeSave, AWorkFileOfALiveProcessIsKept) {
    TempDir dir;
    const std::string path = dir.file("REFS.VLM");
    const std::string live = dir.file(".REFS.VLM." + std::to_string(::getppid()) + ".save");
    WriteWholeFile(live, "being written");
    ASSERT_FALSE(ReplaceFileContents(path, kNew).failed());
    EXPECT_EQ(ReadWholeFile(live), "being written");
}

TEST(SafeSave, PutFileInPlaceChecksTheLengthAndTakesTheOldPermissions) {
    TempDir dir;
    const std::string path = dir.file("REFS.VLM");
    const std::string work = dir.file("~COMPACT.VLM");
    WriteWholeFile(path, kOld);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    WriteWholeFile(work, kNew);
    EXPECT_TRUE(PutFileInPlace(work, path, int64_t(kNew.size()) + 1).failed());  // incomplete
    EXPECT_EQ(ReadWholeFile(path), kOld);
    EXPECT_EQ(ReadWholeFile(work), kNew);

    ASSERT_FALSE(PutFileInPlace(work, path, int64_t(kNew.size())).failed());
    EXPECT_EQ(ReadWholeFile(path), kNew);
    EXPECT_EQ(ModeOf(path), mode_t(0640));
    EXPECT_EQ(FolderEntries(dir.path()), std::set<std::string>{"REFS.VLM"});
}

}  // namespace
}  // namespace vellumo
