#include "database/Conversion.h"

#include <cerrno>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/FileTable.h"
#include "platform/Platform.h"
#include "platform/SafeSave.h"
#include "program/Program.h"
#include "store/FileAccess.h"
#include "store/OldDatabase.h"
#include "store/RecordStore.h"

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

ConversionResult ConvertFile(Program& program, const std::string& path, int16_t version,
                             const char* logLine, const MainTextWriter& writeMainText) {
    FileTable& files = program.files;
    const int32_t oldLength = OldRecordLength(version);
    const std::string oldName = OldDatabaseCopyName(path);
    const std::string unchanged = "The file has not been changed.";

    // A "~DB" copy opened again would be renamed onto itself and then
    // replaced by its conversion: the only old copy would be gone.
    if (oldName == path || SameFile(oldName, path)) {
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
    // Held while it is converted: a second copy converting it too would
    // replace the first one's work.
    if (!files.tryLock(in, true)) {
        files.close(in);
        ShowOpenInAnotherCopy(program.platform, path);
        return ConversionResult::Refused;
    }

    // The new file is written beside the old one first, so the old file
    // keeps its name until the new one is complete.
    const std::string tempName = FreeName(path + ".~CV", 0);
    if (tempName.empty()) {
        files.close(in);
        ShowFailure(program, path, Failed("Creating " + PathText(path) + ".~CV", NoFreeName()),
                    {unchanged});
        return ConversionResult::Failed;
    }
    const int16_t out =
        OpenFileChecked(program.platform, program.files, tempName, OpenMode::Random, kRecordLength);
    if (out == 0) {
        files.close(in);
        // The open's own boxes have given the reason.
        ShowFailure(program, path, "Could not create " + PathText(tempName) + ".", {unchanged});
        return ConversionResult::Failed;
    }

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
        if (!files.writeRecord(out, i, EncodeDatabaseRecord(ConvertOldRecordBytes(version, bytes)),
                               err)) {
            what = "Writing " + PathText(tempName);
            break;
        }
    }
    files.close(in);
    FileError closeErr;
    if (!files.close(out, closeErr) && !err.failed()) {
        err = closeErr;
        what = "Writing " + PathText(tempName);
    }
    if (err.failed()) {
        (void)DeleteFile(tempName);  // best effort: the failure shown is the one that counts
        ShowFailure(program, path, Failed(what, err), {unchanged});
        return ConversionResult::Failed;
    }

    // An earlier copy under the "~DB" name may hold the only records of an
    // earlier file: it moves aside instead of being deleted. A folder of that
    // name is left alone; the rename below then fails and is rolled back.
    std::string aside;
    if (EntryExists(oldName) && !EntryIsFolder(oldName)) {
        aside = FreeName(oldName + ".", 1);
        err = aside.empty() ? NoFreeName() : RenameFile(oldName, aside);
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

    err = RenameFile(path, oldName);
    if (err.failed()) {
        std::vector<std::string> notes{unchanged};
        restoreAside(notes);
        (void)DeleteFile(tempName);  // best effort, as above
        ShowFailure(program, path,
                    Failed("Renaming " + PathText(path) + " to " + PathText(oldName), err), notes);
        return ConversionResult::Failed;
    }
    // In place by the safe save's last steps: synced, the folder too, with
    // the old file's permissions.
    err = PutFileInPlace(tempName, path, int64_t(count) * kRecordLength, {}, oldName);
    if (err.failed()) {
        std::vector<std::string> notes;
        if (RenameFile(oldName, path).failed()) {
            notes.push_back("The old file is kept as " + PathText(oldName) + ".");
            if (!aside.empty())
                notes.push_back("The earlier copy " + PathText(oldName) + " is kept as " +
                                PathText(aside) + ".");
        } else {
            notes.push_back(unchanged);
            restoreAside(notes);
        }
        (void)DeleteFile(tempName);  // best effort, as above
        ShowFailure(program, path,
                    Failed("Renaming " + PathText(tempName) + " to " + PathText(path), err), notes);
        return ConversionResult::Failed;
    }
    return ConversionResult::Converted;
}

}  // namespace

ConversionResult ConvertVersion1File(Program& program, const std::string& path,
                                     const MainTextWriter& writeMainText) {
    return ConvertFile(program, path, 1, "Converting old format file.", writeMainText);
}
ConversionResult ConvertVersion2File(Program& program, const std::string& path,
                                     const MainTextWriter& writeMainText) {
    return ConvertFile(program, path, 2, "Converting older format file.", writeMainText);
}
ConversionResult ConvertVersion3File(Program& program, const std::string& path,
                                     const MainTextWriter& writeMainText) {
    return ConvertFile(program, path, 3, "Converting older format file.", writeMainText);
}
ConversionResult ConvertVersion4File(Program& program, const std::string& path,
                                     const MainTextWriter& writeMainText) {
    return ConvertFile(program, path, 4, "Converting older format file.", writeMainText);
}
ConversionResult ConvertVersion5File(Program& program, const std::string& path,
                                     const MainTextWriter& writeMainText) {
    return ConvertFile(program, path, 5, "Converting older format file.", writeMainText);
}

ConversionResult ConvertOldDatabase(Program& program, const std::string& path, int16_t version,
                                    const MainTextWriter& writeMainText) {
    switch (version) {
        case 1: return ConvertVersion1File(program, path, writeMainText);
        case 2: return ConvertVersion2File(program, path, writeMainText);
        case 3: return ConvertVersion3File(program, path, writeMainText);
        case 4: return ConvertVersion4File(program, path, writeMainText);
        case 5: return ConvertVersion5File(program, path, writeMainText);
        default: return ConversionResult::NothingToConvert;
    }
}

bool ConvertedForOpening(ConversionResult result) {
    return result == ConversionResult::Converted || result == ConversionResult::NothingToConvert;
}

}  // namespace vellumo
