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

// One conversion of an old file. Each step that fails has told the user and
// removed what the conversion made; both files are closed at the end.
class Conversion {
public:
    Conversion(Program& program, const std::string& path, int16_t version,
               const ConversionProbe& probe)
        : program_(program),
          files_(program.files),
          path_(path),
          version_(version),
          oldName_(OldDatabaseCopyName(path)),
          probe_(probe) {}
    ~Conversion() {
        if (in_ != 0) files_.close(in_);
        if (out_ != 0) files_.close(out_);
    }
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;

    ConversionResult run(const char* logLine, const MainTextWriter& writeMainText) {
        if (refused()) return ConversionResult::Refused;
        if (ProtectedAgainstWriting(path_)) {
            // The conversion replaces the file: one its owner protected
            // against writing stays as it is.
            fail(Failed("Replacing " + PathText(path_), FileErrorForPath(EACCES, path_)));
            return ConversionResult::Failed;
        }
        ConversionResult result = ConversionResult::Failed;
        if (!openBoth(result)) return result;
        const int32_t count = RecordCountForLength(files_.length(in_), OldRecordLength(version_));
        if (writeMainText)
            writeMainText(std::string(logLine) + kCrLf);
        else
            program_.shell->WriteMainText(std::string(logLine) + kCrLf);
        if (!writeCopy(count) || !keepOldFile() || !putInPlace(count))
            return ConversionResult::Failed;
        return ConversionResult::Converted;
    }

private:
    bool step(ConversionStep s) const { return !probe_ || probe_(s); }

    // Tells the user; the converted copy goes, and an earlier "~DB" copy
    // moved aside comes back.
    void fail(const std::string& what) {
        std::vector<std::string> notes{"The file has not been changed."};
        if (!aside_.empty() && RenameFile(aside_, oldName_).failed())
            notes.push_back("The earlier copy " + PathText(oldName_) + " is kept as " +
                            PathText(aside_) + ".");
        // Best effort: the failure shown is the one that counts.
        if (!tempName_.empty() && out_ != 0) (void)DeleteFile(tempName_);
        ShowFailure(program_, path_, what, notes);
    }

    // A "~DB" copy opened again would be replaced by its conversion: the
    // only old copy would be gone.
    bool refused() {
        if (oldName_ != path_ && !SameEntry(oldName_, path_)) return false;
        program_.platform.message(
            PathText(path_) + " is the copy of an older file that an earlier conversion kept." +
                kCrLf +
                "It cannot be converted under its own name: copy it to a name with another "
                "ending, such as .VLM, and open the copy.",
            MsgButtons::OK, MsgIcon::Exclamation);
        return true;
    }

    // Both files are held until the conversion ends: a second copy would
    // convert the old one again, and the open of a database removes a
    // converted copy that no process holds. The new file is written beside
    // the old one, so the old file keeps its name until the new one is whole.
    bool openBoth(ConversionResult& result) {
        in_ = OpenFileChecked(program_.platform, files_, path_, OpenMode::Random,
                              OldRecordLength(version_));
        if (in_ == 0) return false;  // its boxes have told the user
        if (!files_.tryLock(in_, true)) {
            ShowOpenInAnotherCopy(program_.platform, path_);
            result = ConversionResult::Refused;
            return false;
        }
        tempName_ = FreeName(path_ + ".~CV", 0);
        if (tempName_.empty() || !step(ConversionStep::CreateCopy)) {
            fail(Failed("Creating " + PathText(path_) + ".~CV",
                        tempName_.empty() ? NoFreeName() : StepFailed()));
            return false;
        }
        out_ =
            OpenFileChecked(program_.platform, files_, tempName_, OpenMode::Random, kRecordLength);
        if (out_ == 0) {
            // The open's own boxes have given the reason.
            fail("Could not create " + PathText(tempName_) + ".");
            return false;
        }
        (void)files_.tryLock(out_, true);  // just made: no other process has it
        return true;
    }

    // Sequential: one read and one write per record on files held open.
    bool writeCopy(int32_t count) {
        FileError err;
        std::string bytes;
        for (int32_t i = 1; i <= count; ++i) {
            if (!files_.readRecord(in_, i, bytes, err)) {
                fail(Failed("Reading " + PathText(path_), err));
                return false;
            }
            if (!step(ConversionStep::WriteRecord)) err = StepFailed();
            if (err.failed() ||
                !files_.writeRecord(
                    out_, i, EncodeDatabaseRecord(ConvertOldRecordBytes(version_, bytes)), err)) {
                fail(Failed("Writing " + PathText(tempName_), err));
                return false;
            }
        }
        return true;
    }

    // The old file takes its "~DB" name as well before the new one takes the
    // database's: at every moment the name holds one of the two whole. A
    // second link between the two names is the old file kept already, as a
    // conversion stopped before its end leaves it. An earlier copy under the
    // "~DB" name may hold the only records of an earlier file: it moves aside
    // instead of being deleted. A folder of that name is left alone; keeping
    // the old file under it then fails.
    bool keepOldFile() {
        alreadyKept_ = SameFile(oldName_, path_);
        if (alreadyKept_) return true;
        if (EntryExists(oldName_) && !EntryIsFolder(oldName_)) {
            const std::string aside = FreeName(oldName_ + ".", 1);
            const FileError err = aside.empty() ? NoFreeName()
                                  : !step(ConversionStep::MoveEarlierCopyAside)
                                      ? StepFailed()
                                      : RenameFile(oldName_, aside);
            if (err.failed()) {
                fail(Failed("Moving the earlier copy " + PathText(oldName_) + " aside", err));
                return false;
            }
            aside_ = aside;
        }
        const FileError err =
            step(ConversionStep::KeepOldFile) ? KeepOldFile(path_, oldName_) : StepFailed();
        if (err.failed()) {
            fail(Failed("Keeping " + PathText(path_) + " as " + PathText(oldName_), err));
            return false;
        }
        return true;
    }

    // In place by the safe save's last steps: synced, renamed over the old
    // name in one step, the folder synced, with the old file's permissions.
    bool putInPlace(int32_t count) {
        const FileError err = PutFileInPlace(
            tempName_, path_, int64_t(count) * kRecordLength,
            [this](SafeSaveStep s) { return step(StepOf(s)); }, oldName_);
        if (!err.failed()) return true;
        // The old file is still under its own name; the second name goes.
        if (!alreadyKept_) (void)DeleteFile(oldName_);  // best effort: it names the old file
        fail(Failed("Renaming " + PathText(tempName_) + " to " + PathText(path_), err));
        return false;
    }

    static FileError StepFailed() { return FileErrorFromErrno(EIO); }

    Program& program_;
    FileTable& files_;
    const std::string path_;
    const int16_t version_;
    const std::string oldName_;
    const ConversionProbe& probe_;
    std::string tempName_;
    std::string aside_;  // where an earlier "~DB" copy was moved
    int16_t in_ = 0;
    int16_t out_ = 0;
    bool alreadyKept_ = false;
};

ConversionResult ConvertFile(Program& program, const std::string& path, int16_t version,
                             const char* logLine, const MainTextWriter& writeMainText,
                             const ConversionProbe& probe) {
    return Conversion(program, path, version, probe).run(logLine, writeMainText);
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
    const std::string name = FileNameOf(path);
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
