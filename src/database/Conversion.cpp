#include "database/Conversion.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/FileTable.h"
#include "platform/FolderOf.h"
#include "platform/Platform.h"
#include "platform/SafeSave.h"
#include "program/Program.h"
#include "store/FileAccess.h"
#include "store/OldDatabase.h"
#include "store/RecordStore.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

constexpr const char* kCrLf = "\r\n";

// The first of base + first, base + (first + 1), ... that names nothing yet
// ("" as first: base itself, then base + "1"); empty when all are taken.
std::string FreeName(const std::string& base, int first) {
    for (int n = first; n < first + 1000; ++n) {
        const std::string name = n == 0 ? base : base + std::to_string(n);
        if (!EntryExists(name)) return name;
    }
    return {};
}

FileError NoFreeName() {
    return {FileErr::FileAlreadyExists, FileErrorDescription(FileErr::FileAlreadyExists)};
}

// "Could not convert <path>.", what went wrong, then where the records are.
void ShowFailure(Program& program, const std::string& path, const std::string& what,
                 const std::vector<std::string>& notes) {
    std::string text = "Could not convert " + PathText(path) + "." + kCrLf + what;
    for (const auto& note : notes) text += kCrLf + note;
    program.platform.message(text, MsgButtons::OK, MsgIcon::Exclamation);
}

std::string Failed(const std::string& action, const FileError& err) {
    return action + ": " + err.description + ".";
}

// Keeps the old file under oldName beside it: a second link to it, or,
// where the file system keeps one name per file, a whole copy with its
// permissions, synced before it takes the name.
FileError KeepOldFile(const std::string& path, const std::string& oldName) {
    FileError err = LinkFile(path, oldName);
    if (!err.failed() || err.number == FileErr::FileAlreadyExists) return err;
    SafeSave copy(oldName, {}, path);
    err = copy.begin();
    if (!err.failed()) err = copy.append(path);
    if (!err.failed()) err = copy.commit(PathFileLength(path));
    return err;
}

ConversionStep StepOf(SafeSaveStep step) {
    switch (step) {
        case SafeSaveStep::Create: return ConversionStep::CreateCopy;
        case SafeSaveStep::Write: return ConversionStep::WriteRecord;
        case SafeSaveStep::CheckLength: return ConversionStep::CheckLength;
        case SafeSaveStep::Sync: return ConversionStep::Sync;
        case SafeSaveStep::Rename: return ConversionStep::Rename;
        case SafeSaveStep::SyncFolder: return ConversionStep::SyncFolder;
    }
    return ConversionStep::Sync;
}

ConversionResult ConvertFile(Program& program, const std::string& path, int16_t version,
                             const char* logLine, const MainTextWriter& writeMainText,
                             const ConversionProbe& probe) {
    FileTable& files = program.files;
    const int32_t oldLength = OldRecordLength(version);
    const std::string oldName = OldDatabaseCopyName(path);
    const std::string unchanged = "The file has not been changed.";
    auto step = [&probe](ConversionStep s) { return !probe || probe(s); };
    const FileError stepFailed = FileErrorFromErrno(EIO);

    // A "~DB" copy opened again would be replaced by its conversion: the
    // only old copy would be gone.
    if (oldName == path || SameEntry(oldName, path)) {
        program.platform.message(
            PathText(path) + " is the copy of an older file that an earlier conversion kept." +
                kCrLf +
                "It cannot be converted under its own name: copy it to a name with another "
                "ending, such as .VLM, and open the copy.",
            MsgButtons::OK, MsgIcon::Exclamation);
        return ConversionResult::Refused;
    }

    // The conversion replaces the file: one its owner protected against
    // writing stays as it is.
    if (ProtectedAgainstWriting(path)) {
        ShowFailure(program, path,
                    Failed("Replacing " + PathText(path), FileErrorForPath(EACCES, path)),
                    {unchanged});
        return ConversionResult::Failed;
    }

    const int16_t in =
        OpenFileChecked(program.platform, program.files, path, OpenMode::Random, oldLength);
    if (in == 0) return ConversionResult::Failed;  // its boxes have told the user
    // Both files are held until the conversion ends: a second copy would
    // convert the old one again, and the open of a database removes a
    // converted copy that no process holds.
    int16_t out = 0;
    struct Held {
        FileTable& files;
        const int16_t& in;
        const int16_t& out;
        ~Held() {
            files.close(in);
            if (out != 0) files.close(out);
        }
    } held{files, in, out};
    if (!files.tryLock(in, true)) {
        ShowOpenInAnotherCopy(program.platform, path);
        return ConversionResult::Refused;
    }

    // The new file is written beside the old one first, so the old file
    // keeps its name until the new one is complete.
    const std::string tempName = FreeName(path + ".~CV", 0);
    if (tempName.empty() || !step(ConversionStep::CreateCopy)) {
        ShowFailure(program, path,
                    Failed("Creating " + PathText(path) + ".~CV",
                           tempName.empty() ? NoFreeName() : stepFailed),
                    {unchanged});
        return ConversionResult::Failed;
    }
    out =
        OpenFileChecked(program.platform, program.files, tempName, OpenMode::Random, kRecordLength);
    if (out == 0) {
        // The open's own boxes have given the reason.
        ShowFailure(program, path, "Could not create " + PathText(tempName) + ".", {unchanged});
        return ConversionResult::Failed;
    }
    (void)files.tryLock(out, true);  // just made: no other process has it

    const int32_t count = RecordCountForLength(files.length(in), oldLength);
    const MainTextWriter write =
        writeMainText ? writeMainText : MainTextWriter([&program](const std::string& text) {
            program.shell->WriteMainText(text);
        });
    write(std::string(logLine) + kCrLf);

    // Sequential: one read and one write per record on files held open.
    FileError err;
    std::string what;
    std::string bytes;
    for (int32_t i = 1; i <= count; ++i) {
        if (!files.readRecord(in, i, bytes, err)) {
            what = "Reading " + PathText(path);
            break;
        }
        if (!step(ConversionStep::WriteRecord)) err = stepFailed;
        if (err.failed() ||
            !files.writeRecord(out, i, EncodeDatabaseRecord(ConvertOldRecordBytes(version, bytes)),
                               err)) {
            what = "Writing " + PathText(tempName);
            break;
        }
    }
    if (err.failed()) {
        (void)DeleteFile(tempName);  // best effort: the failure shown is the one that counts
        ShowFailure(program, path, Failed(what, err), {unchanged});
        return ConversionResult::Failed;
    }

    // A second link between the two names is the old file kept already, as
    // a conversion stopped before its end leaves it.
    const bool alreadyKept = SameFile(oldName, path);
    // An earlier copy under the "~DB" name may hold the only records of an
    // earlier file: it moves aside instead of being deleted. A folder of that
    // name is left alone; keeping the old file under it then fails.
    std::string aside;
    if (!alreadyKept && EntryExists(oldName) && !EntryIsFolder(oldName)) {
        aside = FreeName(oldName + ".", 1);
        err = aside.empty()                                 ? NoFreeName()
              : !step(ConversionStep::MoveEarlierCopyAside) ? stepFailed
                                                            : RenameFile(oldName, aside);
        if (err.failed()) {
            (void)DeleteFile(tempName);  // best effort, as above
            ShowFailure(program, path,
                        Failed("Moving the earlier copy " + PathText(oldName) + " aside", err),
                        {unchanged});
            return ConversionResult::Failed;
        }
    }
    // Puts the earlier copy back under the "~DB" name after a failure.
    auto restoreAside = [&](std::vector<std::string>& notes) {
        if (aside.empty()) return;
        if (RenameFile(aside, oldName).failed())
            notes.push_back("The earlier copy " + PathText(oldName) + " is kept as " +
                            PathText(aside) + ".");
    };

    // The old file takes its "~DB" name as well before the new one takes
    // the database's: at every moment the name holds one of the two whole.
    if (!alreadyKept) {
        err = step(ConversionStep::KeepOldFile) ? KeepOldFile(path, oldName) : stepFailed;
        if (err.failed()) {
            std::vector<std::string> notes{unchanged};
            restoreAside(notes);
            (void)DeleteFile(tempName);  // best effort, as above
            ShowFailure(program, path,
                        Failed("Keeping " + PathText(path) + " as " + PathText(oldName), err),
                        notes);
            return ConversionResult::Failed;
        }
    }
    // In place by the safe save's last steps: synced, renamed over the old
    // name in one step, the folder synced, with the old file's permissions.
    err = PutFileInPlace(
        tempName, path, int64_t(count) * kRecordLength,
        [&step](SafeSaveStep s) { return step(StepOf(s)); }, oldName);
    if (err.failed()) {
        // The old file is still under its own name; the second name goes.
        std::vector<std::string> notes{unchanged};
        if (!alreadyKept) (void)DeleteFile(oldName);  // best effort: it names the old file
        restoreAside(notes);
        (void)DeleteFile(tempName);  // best effort, as above
        ShowFailure(program, path,
                    Failed("Renaming " + PathText(tempName) + " to " + PathText(path), err), notes);
        return ConversionResult::Failed;
    }
    return ConversionResult::Converted;
}

}  // namespace

ConversionResult ConvertVersion1File(Program& program, const std::string& path,
                                     const MainTextWriter& writeMainText,
                                     const ConversionProbe& probe) {
    return ConvertFile(program, path, 1, "Converting old format file.", writeMainText, probe);
}
ConversionResult ConvertVersion2File(Program& program, const std::string& path,
                                     const MainTextWriter& writeMainText,
                                     const ConversionProbe& probe) {
    return ConvertFile(program, path, 2, "Converting older format file.", writeMainText, probe);
}
ConversionResult ConvertVersion3File(Program& program, const std::string& path,
                                     const MainTextWriter& writeMainText,
                                     const ConversionProbe& probe) {
    return ConvertFile(program, path, 3, "Converting older format file.", writeMainText, probe);
}
ConversionResult ConvertVersion4File(Program& program, const std::string& path,
                                     const MainTextWriter& writeMainText,
                                     const ConversionProbe& probe) {
    return ConvertFile(program, path, 4, "Converting older format file.", writeMainText, probe);
}
ConversionResult ConvertVersion5File(Program& program, const std::string& path,
                                     const MainTextWriter& writeMainText,
                                     const ConversionProbe& probe) {
    return ConvertFile(program, path, 5, "Converting older format file.", writeMainText, probe);
}

ConversionResult ConvertOldDatabase(Program& program, const std::string& path, int16_t version,
                                    const MainTextWriter& writeMainText,
                                    const ConversionProbe& probe) {
    switch (version) {
        case 1: return ConvertVersion1File(program, path, writeMainText, probe);
        case 2: return ConvertVersion2File(program, path, writeMainText, probe);
        case 3: return ConvertVersion3File(program, path, writeMainText, probe);
        case 4: return ConvertVersion4File(program, path, writeMainText, probe);
        case 5: return ConvertVersion5File(program, path, writeMainText, probe);
        default: return ConversionResult::NothingToConvert;
    }
}

void RemoveLeftWorkFiles(const std::string& path) {
    const std::string folder = FolderOf(path);
    const std::string name = path.substr(path.rfind('/') + 1);
    // The names derived from the database's share its stem.
    const std::string stem = PathUpToLastDot(name);
    RemoveLeftoverWorkFiles(folder, stem.empty() ? name : stem);
    const std::string copy = name + ".~CV";
    for (const std::string& entry : ListFiles(folder, copy + "*")) {
        if (entry.compare(0, copy.size(), copy) != 0 ||
            !std::all_of(entry.begin() + std::ptrdiff_t(copy.size()), entry.end(),
                         [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        RemoveUnlockedFile(JoinPath(folder, entry));
    }
}

bool ConvertedForOpening(ConversionResult result) {
    return result == ConversionResult::Converted || result == ConversionResult::NothingToConvert;
}

}  // namespace vellumo
