#pragma once
// A fresh Program on the scripted platform, in its own temporary directory
// (program directory and working directory alike), with an in-memory
// settings store unless a path is given.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "program/Program.h"
#include "store/FileAccess.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"

namespace vellumo {

// Unloads the forms a test left loaded. The test main defines it: the one of
// the tests with windows unloads them, the one of the tests without has none.
void UnloadTestForms(Program& program);

struct TestProgram {
    TempDir dir;
    ScriptedPlatform platform;
    SettingsStore settingsStore;
    Program program;

    explicit TestProgram(std::string settingsPath = {})
        : settingsStore(std::move(settingsPath)),
          program(platform, settingsStore, ProgramPaths{dir.path(), "vellumo", dir.path()}) {}
    ~TestProgram() {
        UnloadTestForms(program);
        program.files.closeAll();
    }

    std::string file(const std::string& name) const { return dir.file(name); }
};

// A named database of n blank records, attached as File Open attaches it;
// the positions in deleted are marked deleted. The file is sparse, so even
// the largest database costs no disk space.
inline std::string AttachBlankDatabase(TestProgram& t, int32_t n,
                                       const std::vector<int32_t>& deleted = {},
                                       const std::string& name = "BLANK.VLM") {
    const std::string path = t.file(name);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0) << path;
    EXPECT_EQ(::ftruncate(fd, off_t(n) * kRecordLength), 0);
    const char flag[2] = {'\xFF', '\xFF'};
    for (int32_t k : deleted)
        EXPECT_EQ(::pwrite(fd, flag, 2, off_t(k - 1) * kRecordLength + off_t(kDeletedOffset)), 2);
    ::close(fd);
    // As Open does: the database open before is closed first, and with it its lock.
    t.program.store.startEmptyDatabase();
    const int16_t fn = OpenDatabaseFile(t.platform, t.program.files, path);
    EXPECT_NE(fn, 0) << path;
    t.program.store.attachDatabaseFile(path, fn);
    return path;
}

// A named database of these records attached as File Open attaches it, but
// on a file that takes no more writes, as a disk gone read-only leaves it:
// every record written to it fails (permission denied).
inline std::string AttachUnwritableDatabase(TestProgram& t,
                                            const std::vector<DatabaseRecord>& records,
                                            const std::string& name = "READONLY.VLM") {
    const std::string path = t.file(name);
    std::string bytes;
    for (const DatabaseRecord& r : records) bytes += EncodeDatabaseRecord(r);
    WriteWholeFile(path, bytes);
    EXPECT_EQ(::chmod(path.c_str(), 0444), 0);
    t.program.store.startEmptyDatabase();
    FileError err;
    const int16_t fn = t.program.files.open(path, OpenMode::Random, kRecordLength, err);
    EXPECT_TRUE(fn != 0 && t.program.files.isReadOnly(fn)) << path;
    t.program.store.attachDatabaseFile(path, fn);
    return path;
}

// Stores record as a new record after the last one while the disk refuses to
// grow the file: it waits in the buffer as after a failed write (the store's
// box answered).
inline void StoreWhileDiskIsFull(TestProgram& t, const DatabaseRecord& record) {
    RecordStore& s = t.program.store;
    const std::string overWrite = t.program.settings.OverWrite;
    t.program.settings.OverWrite = "False";
    s.ChooseNextRecordSlot();
    {
        FileSizeLimit limit(rlim_t(t.program.files.length(s.DatabaseFileNumber())));
        t.platform.answerBox(MsgResult::OK);
        s.CurrentRecord = record;
        s.AppendCurrentRecord();
    }
    t.program.settings.OverWrite = overWrite;
}

}  // namespace vellumo
