#include "database/DatabaseCommands.h"

#include <algorithm>

#include "database/Conversion.h"
#include "platform/FileSystem.h"
#include "platform/FolderOf.h"
#include "platform/SafeSave.h"
#include "program/Program.h"
#include "store/FileAccess.h"
#include "store/Flags.h"
#include "store/OldDatabase.h"
#include "store/RecordStore.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

void WriteLog(Program& program, const std::string& text) { program.shell->WriteMainText(text); }

// What New leaves: the database file closed, an empty untitled store.
void MakeUntitledDatabase(Program& program) {
    program.store.startEmptyDatabase();
    program.store.ClearCurrentRecord();
    // Search results name positions of the database that is gone.
    ResetSearchResults(program.search);
}

void ReportSaveFailure(Program& program, const std::string& path, const FileError& err) {
    program.platform.message("The database could not be saved as " + PathText(path) + ": " +
                                 FileErrorReason(err) + "\r\nIt is still open as it was.",
                             MsgButtons::OK, MsgIcon::Exclamation);
}

// The database's records as a complete file at path, by the safe save: the
// open file's bytes with the records a failed write left in the buffer put
// at their positions, or the records held in memory.
FileError WriteDatabaseCopy(Program& program, const std::string& path) {
    const RecordStore& s = program.store;
    SafeSave copy(path);
    FileError err = copy.begin();
    int64_t length = 0;
    if (!err.failed() && s.IsFileBacked()) {
        err = copy.append(s.TempFileInUse() ? s.TempFilePath() : s.DatabasePath());
        length = program.files.length(s.DatabaseFileNumber());
    }
    if (!err.failed())
        WriteRecordsInRuns(s.RecordBuffer(), size_t(s.BufferedRecordCount()), s.IsFileBacked(),
                           [&](int32_t first, const std::string& bytes, size_t, size_t) {
                               const int64_t at = int64_t(first - 1) * kRecordLength;
                               // Never zero bytes before a record (a partial last one's tail).
                               if (at > length)
                                   err = copy.writeAt(
                                       length, RepeatedImage(BlankRecordImage(), length, at));
                               if (!err.failed()) err = copy.writeAt(at, bytes);
                               length = std::max(length, at + int64_t(bytes.size()));
                               return !err.failed();
                           });
    if (!err.failed()) err = copy.commit(length);
    return err;
}

// A device, pipe or socket is no database: it is neither read nor written.
bool RefuseSpecialFile(Program& program, const std::string& path, const char* action) {
    // A name that does not exist yet (also through a link) is created by the open.
    if (!PathExists(path) || IsRegularFile(path) || IsDirectory(path)) return false;
    program.platform.message(
        PathText(path) + " cannot be " + action + " as a database: it is not a regular file.",
        MsgButtons::OK, MsgIcon::Exclamation);
    return true;
}

// A name that the program takes for its temp file here: a database saved
// under it would be emptied by the next untitled database that spills.
bool IsTempFileName(const Program& program, const std::string& path) {
    const std::string absolute = AbsolutePath(path);
    for (int k = 1; k <= kWorkFileNames; ++k) {
        const std::string name = AbsolutePath(program.workFilePath(WorkFileName(kTempFileName, k)));
        if (absolute == name || (PathExists(path) && SameFile(path, name))) return true;
    }
    return false;
}

}  // namespace

std::string DatabaseCaption(const RecordStore& store) {
    const std::string& path = store.DatabasePath();
    return path.empty() ? "Vellumo: Untitled" : "Vellumo: " + ToUpperText(PathText(path));
}

void SetMainCaption(Program& program, const std::string& caption) {
    program.shell->setCaption(caption);
    program.shell->SavedCaption = caption;
}

std::string SaveQuestionText(const RecordStore& store) {
    const std::string& path = store.DatabasePath();
    return "File '" + (path.empty() ? std::string("UNTITLED") : ToUpperText(PathText(path))) +
           "' has been modified.  Do you want to save the changes?";
}

MsgResult AskSaveQuestion(Program& program, MsgIcon icon) {
    return program.platform.message(SaveQuestionText(program.store), MsgButtons::YesNoCancel, icon,
                                    "Vellumo");
}

VersionCheckResult CheckDatabaseVersion(Program& program, const std::string& path) {
    if (RefuseSpecialFile(program, path, "opened")) return {VersionCheck::Refused, 0};
    const int16_t fn = OpenFileChecked(program.platform, program.files, path, OpenMode::Binary);
    if (fn == 0) return {VersionCheck::Refused, 0};
    std::string bytes;
    FileError err;
    const bool read = program.files.readBytes(fn, 1, 2, bytes, err);
    const int64_t length = program.files.length(fn);
    program.files.close(fn);
    if (!read) {
        ShowFileError(program.platform, err);
        return {VersionCheck::Refused, 0};
    }
    const int16_t version = GetInt16(bytes, 0);  // an empty file reads as 0

    // No layout has a version of 0 or below: a file that holds anything else
    // is no database, and opening it would write records over its text.
    if (length > 0 && version < 1) {
        program.platform.message(PathText(path) + " is not a Vellumo database.", MsgButtons::OK,
                                 MsgIcon::Exclamation);
        return {VersionCheck::Refused, version};
    }

    // The record loops count to 32767: a longer file is neither opened nor
    // converted, and stays as it is.
    const int32_t recordLength =
        version >= 1 && version < kRecordVersion ? OldRecordLength(version) : kRecordLength;
    const int32_t count = RecordCountForLength(length, recordLength);
    if (count > kMaxRecords) {
        program.platform.message(PathText(path) + " cannot be opened as a database: it holds " +
                                     DigitsText(count) + " records, more than the " +
                                     DigitsText(kMaxRecords) + " a database can hold.",
                                 MsgButtons::OK, MsgIcon::Exclamation);
        return {VersionCheck::Refused, version};
    }

    if (version == kRecordVersion) return {VersionCheck::Current, version};
    if (version > kRecordVersion) {
        program.platform.message(
            "This file is from a newer version of Vellumo\r\n"
            "and cannot be converted.  You will have to upgrade");
        return {VersionCheck::Refused, version};
    }
    const MsgResult answer = program.platform.message(
        "This file is from an older version of Vellumo\r\nDo you want to convert it?",
        MsgButtons::YesNo, MsgIcon::Exclamation, "Vellumo");
    if (answer != MsgResult::Yes) return {VersionCheck::Refused, version};
    // An empty file (also one the check has just made) opens as it is.
    return {version >= 1 ? VersionCheck::Convert : VersionCheck::OpenAsIs, version};
}

bool NewDatabase(Program& program) {
    if (program.store.DatabaseModified()) {
        const MsgResult answer = AskSaveQuestion(program, MsgIcon::Question);
        if (answer == MsgResult::Cancel) return true;
        if (answer == MsgResult::Yes) {
            int16_t cancelled = 0;
            SaveDatabase(program, cancelled);
            if (cancelled) return true;
        }
    }
    MakeUntitledDatabase(program);
    return false;
}

void FileNewCommand(Program& program) {
    NewDatabase(program);
    const std::string& path = program.store.DatabasePath();
    SetMainCaption(program,
                   "Vellumo: " + (path.empty() ? std::string("Untitled") : PathText(path)));
}

bool OpenDatabasePath(Program& program, const std::string& path, bool writeLog) {
    RecordStore& s = program.store;
    s.beginOpening(path);
    s.ClearCurrentRecord();

    // Held by another copy: neither checked nor converted, left as it is.
    if (IsRegularFile(path) && LockedThroughAnotherOpen(path)) {
        ShowOpenInAnotherCopy(program.platform, path);
        MakeUntitledDatabase(program);
        return false;
    }
    RemoveLeftWorkFiles(path);
    const VersionCheckResult check = CheckDatabaseVersion(program, path);
    bool usable = check.outcome != VersionCheck::Refused;
    if (check.outcome == VersionCheck::Convert)
        usable = ConvertedForOpening(ConvertOldDatabase(program, path, check.version));
    const int16_t fn = usable ? OpenDatabaseFile(program.platform, program.files, path) : 0;
    if (fn == 0) {
        MakeUntitledDatabase(program);
        return false;
    }
    s.attachDatabaseFile(path, fn);
    ResetSearchResults(program.search);
    if (writeLog)
        WriteLog(program, PathText(path) + " successfully opened.  File contains " +
                              NumberText(int64_t(s.RecordCount())) + " records.\r\n");
    return true;
}

void FileOpenCommand(Program& program) {
    RecordStore& s = program.store;
    if (s.BufferedRecordCount() > 0 || (s.IsFileBacked() && s.DatabaseModified())) {
        const MsgResult answer = AskSaveQuestion(program, MsgIcon::Exclamation);
        if (answer == MsgResult::Cancel) return;
        if (answer == MsgResult::Yes) {
            int16_t cancelled = 0;
            SaveDatabase(program, cancelled);
            if (cancelled) return;
        }
    }
    FileDialogRequest request;
    request.filter = kDatabaseFilter;
    request.filterIndex = 1;
    const FileDialogResult chosen = program.platform.fileDialog(request);
    if (chosen.path.empty()) return;

    program.platform.setBusyPointer(true);
    OpenDatabasePath(program, chosen.path, true);
    SetMainCaption(program, DatabaseCaption(program.store));
    program.platform.setBusyPointer(false);
}

void SaveDatabase(Program& program, int16_t& cancelled) {
    RecordStore& s = program.store;
    if (!s.DatabaseFileOpen()) {
        SaveDatabaseAs(program, cancelled);
        return;
    }
    // Records that could not be written stay buffered: never call that saved.
    if (!s.FlushRecordBuffer()) {
        cancelled = kTrue;
        return;
    }
    s.markSaved();
    WriteLog(program, "File Successfully Saved\r\n");
}

void SaveDatabaseAs(Program& program, int16_t& cancelled) {
    RecordStore& s = program.store;
    const std::string oldPath = s.DatabasePath();
    FileDialogRequest request;
    request.save = true;
    request.filter = kDatabaseFilter;
    request.filterIndex = 1;
    request.overwritePrompt = true;
    const std::string chosen = program.platform.fileDialog(request).path;
    if (chosen.empty()) {
        cancelled = kTrue;
        return;
    }

    // The work file is emptied by the next untitled database that spills into
    // it: a database saved under its name would be lost then.
    if (IsTempFileName(program, chosen)) {
        program.platform.message(PathText(FileNameOf(chosen)) +
                                     " is the program's work file.  Choose another name for "
                                     "the database.",
                                 MsgButtons::OK, MsgIcon::Exclamation);
        cancelled = kTrue;
        return;
    }
    if (RefuseSpecialFile(program, chosen, "saved")) {
        cancelled = kTrue;
        return;
    }

    const bool isOpenFile = PathExists(chosen) && s.DatabaseFileOpen() && SameFile(chosen, oldPath);
    if (isOpenFile) {
        // The database's own file: saving under its name is a Save.
        if (s.BufferedRecordCount() > 0 && !s.FlushRecordBuffer()) {
            cancelled = kTrue;
            return;
        }
        s.adoptSavedFile(chosen, s.DatabaseFileNumber());
    } else {
        // Replaced under another copy that holds it, the file would take that
        // copy's records to no name, and its later saves with them.
        if (IsRegularFile(chosen) && LockedThroughAnotherOpen(chosen)) {
            ShowOpenInAnotherCopy(program.platform, chosen);
            cancelled = kTrue;
            return;
        }
        const FileError err = WriteDatabaseCopy(program, chosen);
        const int16_t fn =
            err.failed() ? 0 : OpenDatabaseFile(program.platform, program.files, chosen);
        if (fn == 0) {
            if (err.failed()) ReportSaveFailure(program, chosen, err);
            cancelled = kTrue;
            return;
        }
        s.discardTempFile();
        s.adoptSavedFile(chosen, fn);
    }

    SetMainCaption(program, DatabaseCaption(program.store));
    WriteLog(program, "File Successfully Saved\r\n");
}

}  // namespace vellumo
