#include "database/Maintenance.h"

#include <algorithm>
#include <string>
#include <vector>

#include "database/DatabaseCommands.h"
#include "platform/FileSystem.h"
#include "platform/SafeSave.h"
#include "program/LongOperation.h"
#include "program/Program.h"
#include "store/FileAccess.h"
#include "store/Flags.h"
#include "store/RecordStore.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

void ReportCompactFailure(Program& program, const std::string& why) {
    program.platform.message(
        "The database could not be compacted: " + why + "\r\nIt is still as it was.",
        MsgButtons::OK, MsgIcon::Exclamation);
}

// The file was replaced but cannot be opened again: the handle still open
// names the old file, which is gone from its name, so anything written
// through it would be lost. Its live records become an untitled database in
// memory, compacted as the file is.
void KeepLiveRecordsInMemory(Program& program) {
    RecordStore& s = program.store;
    std::vector<DatabaseRecord> live;
    for (int32_t i = 1; i <= s.RecordCount(); ++i) {
        if (!s.ReadRecord(i) || IsDeletedRecord(s.CurrentRecord)) continue;
        s.CurrentRecord.RecNum = int32_t(live.size()) + 1;
        live.push_back(s.CurrentRecord);
    }
    s.keepRecordsInMemory(std::move(live));
    s.markModified();
    SetMainCaption(program, "Vellumo: Untitled");
}

bool CompactFile(Program& program) {
    RecordStore& s = program.store;
    if (!s.FlushRecordBuffer()) {
        ReportCompactFailure(program, "new records could not be written to it first.");
        return false;
    }
    const std::string current = program.files.pathOf(s.DatabaseFileNumber());
    if (current.empty()) {
        ReportCompactFailure(program, FileErrorReason({FileErr::BadFileNameOrNumber, {}}));
        return false;
    }

    // Empty and locked until it is in the database's place: another copy
    // compacting in this folder takes a work file of its own.
    std::string work;
    int16_t fn = OpenWorkFile(program.platform, program.files, program.paths.WorkingDirectory,
                              kCompactFileName, work);
    if (fn == 0) {
        program.platform.message("Error opening temporary file.  Exiting", MsgButtons::OK,
                                 MsgIcon::Exclamation, "File Open Error");
        return false;
    }
    auto abandon = [&](const std::string& why) {
        if (fn != 0) DeleteWorkFile(program.files, fn, work);
        ReportCompactFailure(program, why);
        return false;
    };

    int32_t n = 0;
    for (int32_t i = 1; i <= s.RecordCount(); ++i) {
        // A record lost to a failed read would be lost for good: stop instead.
        if (!s.ReadRecord(i)) return abandon("record " + DigitsText(i) + " could not be read.");
        DatabaseRecord& record = s.CurrentRecord;
        if (IsDeletedRecord(record)) {
            program.platform.pumpEvents();
            continue;
        }
        record.RecNum = ++n;
        FileError err;
        if (!program.files.writeRecord(fn, n, EncodeDatabaseRecord(record), err))
            return abandon(FileErrorReason(err));
    }
    if (PathFileLength(work) != int64_t(n) * kRecordLength)
        return abandon("the compacted copy is incomplete.");
    // Still held while it is put in place, so that no other copy can empty it.
    FileError err = PutFileInPlace(work, current, int64_t(n) * kRecordLength);
    if (err.failed()) return abandon(FileErrorReason(err));

    // The handle still open reads the old records; the name now holds the
    // new. Renamed into place, the work file is the database file itself and
    // stays held under its exclusive lock; copied (another file system), the
    // copy is opened.
    int16_t reopened = 0;
    if (program.files.namesFile(fn, current)) {
        program.files.noteRenamed(fn, current);
        reopened = fn;
    } else {
        program.files.close(fn);
        reopened = s.TempFileInUse() ? ReopenWorkFile(program.platform, program.files, current)
                                     : OpenDatabaseFile(program.platform, program.files, current);
    }
    fn = 0;
    if (reopened == 0) {
        KeepLiveRecordsInMemory(program);
        program.platform.message("The database was compacted, but " + PathText(current) +
                                     " could not be opened again.  Its records are kept as an "
                                     "untitled database: save them under a name.",
                                 MsgButtons::OK, MsgIcon::Exclamation);
        return true;
    }
    s.reattachCompactedFile(reopened, n);
    return true;
}

void CompactBufferInPlace(Program& program) {
    const RecordStore& s = program.store;
    const std::vector<DatabaseRecord>& buffer = s.RecordBuffer();
    const size_t count = std::min(size_t(std::max(s.RecordCount(), 0)), buffer.size());
    std::vector<DatabaseRecord> live;
    live.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (IsDeletedRecord(buffer[i])) {
            program.platform.pumpEvents();
            continue;
        }
        live.push_back(buffer[i]);
        live.back().RecNum = int32_t(live.size());
    }
    program.store.keepRecordsInMemory(std::move(live));
}

}  // namespace

bool CompactDatabase(Program& program) {
    RecordStore& s = program.store;
    s.ClearCurrentRecord();
    if (s.IsFileBacked()) {
        if (!CompactFile(program)) return false;
    } else {
        CompactBufferInPlace(program);
    }
    s.noteNoRecordDeleted();
    s.ChooseNextRecordSlot();
    // The records have new numbers: results of earlier searches are void.
    ResetSearchResults(program.search);
    return true;
}

void CompactDatabaseCommand(Program& program) {
    const LongOperation operation(program, "Compacting Database...");
    CompactDatabase(program);
}

void RecoverRecords(Program& program) {
    RecordStore& s = program.store;
    const bool fileBacked = s.IsFileBacked();
    if (fileBacked) s.FlushRecordBuffer();

    int32_t recovered = 0;
    int32_t unreadable = 0;
    bool unwritten = false;
    for (int32_t j = 1; j <= s.RecordCount(); ++j) {
        if (!s.ReadRecord(j)) {
            ++unreadable;
            continue;
        }
        DatabaseRecord& record = s.CurrentRecord;
        if (!IsDeletedRecord(record)) continue;
        record.Deleted = 0;
        // The first write that fails (its box) ends the command: every later
        // one would fail too. Only what is on disk is counted.
        if (!s.WriteCurrentRecord()) {
            unwritten = true;
            break;
        }
        ++recovered;
    }
    if (unreadable == 0 && !unwritten)
        s.noteNoRecordDeleted();
    else
        s.invalidateDeletedIndex();

    if (recovered > 0) {
        s.markModified();
        s.ChooseNextRecordSlot();
        program.shell->WriteMainText(DigitsText(recovered) + " records recovered.\r\n");
    }
}

void CountRecords(Program& program) {
    RecordStore& s = program.store;
    int32_t n = 0;
    if (s.IsFileBacked()) {
        // A record that cannot be read is not counted as a live one.
        for (int32_t i = 1; i <= s.RecordCount(); ++i)
            if (s.ReadRecord(i) && !IsDeletedRecord(s.CurrentRecord)) ++n;
    } else {
        const int32_t count = std::min<int32_t>(s.RecordCount(), int32_t(s.RecordBuffer().size()));
        for (int32_t i = 0; i < count; ++i)
            if (!IsDeletedRecord(s.RecordBuffer()[size_t(i)])) ++n;
    }
    program.shell->WriteMainText("Number of records = " + NumberText(int64_t(n)) + "\r\n");
}

}  // namespace vellumo
