#include "records/DefaultsFiles.h"

#include <cerrno>

#include "app/Program.h"
#include "platform/FileSystem.h"
#include "records/DefaultsRecord.h"
#include "store/FileAccess.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

constexpr int16_t kRandomMode = 4;
constexpr int16_t kBinaryMode = 5;
constexpr size_t kNameLength = 12;

std::string InDirectory(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// A random or binary open would create a missing file: an empty defaults file
// that was never asked for. Report it as an open of a missing file would be.
bool ReportIfMissing(Program& program, const std::string& path) {
    if (PathExists(path)) return false;
    const FileError err = FileErrorForPath(ENOENT, path);
    HandleFileError(program.platform, static_cast<int16_t>(err.number));
    program.platform.message(err.description, MsgButtons::OK, MsgIcon::None, "File Error");
    return true;
}

void ReportFailure(Program& program, const std::string& path, const char* what,
                   const FileError& err) {
    program.platform.message("Defaults file " + path + " could not be " + what + ": " +
                                 err.description,
                             MsgButtons::OK, MsgIcon::Exclamation);
}

}  // namespace

std::vector<std::string> ListDefaultsFiles(const Program& program) {
    const std::string& dir = program.paths.ProgramDirectory;
    std::vector<std::string> paths;
    for (const std::string& name : ListFiles(dir.empty() ? "." : dir, "*.DEF"))
        paths.push_back(InDirectory(dir, name));
    return paths;
}

std::string ReadDefaultsNameFromFile(Program& program, const std::string& path) {
    if (ReportIfMissing(program, path)) return {};
    const int16_t fileNumber = OpenFileChecked(program, path, kBinaryMode);
    if (fileNumber == 0) return {};
    std::string name;
    FileError err;
    const bool ok = program.files.readBytes(fileNumber, 1, kNameLength, name, err);
    program.files.close(fileNumber);
    if (!ok) {
        ReportFailure(program, path, "read", err);
        return {};
    }
    name.resize(kNameLength, ' ');
    return name;
}

std::string FindDefaultsFile(Program& program, const std::string& name) {
    const std::string wanted = TrimTrailingBlanks(name);
    for (const std::string& path : ListDefaultsFiles(program)) {
        const std::string stored = ReadDefaultsNameFromFile(program, path);
        // "" is a file that could not be read: it holds no name, not the empty one.
        if (!stored.empty() && TrimTrailingBlanks(stored) == wanted) return path;
    }
    return {};
}

bool LoadDefaultsFile(Program& program, const std::string& path) {
    if (path.empty()) return false;
    if (ReportIfMissing(program, path)) return false;
    const int16_t fileNumber = OpenFileChecked(program, path, kRandomMode, kDefaultsRecordLength);
    if (fileNumber == 0) return false;
    std::string bytes;
    FileError err;
    const bool ok = program.files.readRecord(fileNumber, 1, bytes, err);
    program.files.close(fileNumber);
    if (!ok) {
        ReportFailure(program, path, "read", err);
        return false;
    }
    program.CurrentDefaults = DecodeDefaultsRecord(bytes);
    return true;
}

bool SaveDefaultsFile(Program& program, const std::string& path) {
    if (path.empty()) return false;
    FileTable& files = program.files;
    const bool existed = PathExists(path);
    // Opening the file itself first creates a new one and reports a file that
    // cannot be opened, exactly as writing it in place would.
    const int16_t fileNumber = OpenFileChecked(program, path, kRandomMode, kDefaultsRecordLength);
    if (fileNumber == 0) return false;

    std::string contents = EncodeDefaultsRecord(program.CurrentDefaults);
    FileError err;
    // A write of nothing fails only on a file we may read but not write: such
    // a file must not be replaced behind its owner's back.
    bool ok = files.writeRecord(fileNumber, 1, std::string(), err);
    // Only the first record is ours; whatever follows it stays.
    for (int32_t n = 2; ok; ++n) {
        std::string bytes;
        ok = files.readRecord(fileNumber, n, bytes, err);
        contents += bytes;
        if (bytes.size() < size_t(kDefaultsRecordLength)) break;
    }
    files.close(fileNumber);

    const std::string temp = path + "~";
    auto fail = [&](const FileError& e, bool tempMade) {
        if (tempMade) DeleteFile(temp);
        if (!existed) DeleteFile(path);  // the empty file the open above made
        ReportFailure(program, path, "written", e);
        return false;
    };
    if (!ok) return fail(err, false);

    if (PathExists(temp)) DeleteFile(temp);  // left over from an earlier failed save
    const int16_t tempNumber = OpenFileChecked(program, temp, kRandomMode, kDefaultsRecordLength);
    if (tempNumber == 0) {
        if (!existed) DeleteFile(path);
        return false;
    }
    const size_t length = size_t(kDefaultsRecordLength);
    for (size_t at = 0; ok && at < contents.size(); at += length)
        ok = files.writeRecord(tempNumber, int32_t(at / length) + 1, contents.substr(at, length),
                               err);
    FileError closeErr;
    const bool closed = files.close(tempNumber, closeErr);
    if (!ok) return fail(err, true);
    if (!closed) return fail(closeErr, true);

    // Replaces the file in one step: either the old contents or the new.
    if (const FileError copyErr = CopyFileTo(temp, path)) return fail(copyErr, true);
    DeleteFile(temp);
    return true;
}

std::vector<DefaultsListEntry> DefaultsListEntries(Program& program) {
    std::vector<DefaultsListEntry> entries;
    for (const std::string& path : ListDefaultsFiles(program)) {
        DefaultsListEntry entry;
        entry.path = path;
        const std::string stored = ReadDefaultsNameFromFile(program, path);
        entry.readable = !stored.empty();
        entry.name = TrimTrailingBlanks(stored);
        // Padded with blanks, so that NULs after the name never reach the list.
        std::string shown = entry.name;
        if (shown.size() < kNameLength) shown.resize(kNameLength, ' ');
        entry.text = path.substr(path.rfind('/') + 1) + " - " + shown;
        entries.push_back(std::move(entry));
    }
    return entries;
}

int DefaultsListChoice(const std::vector<DefaultsListEntry>& entries,
                       const std::string& currentName) {
    if (entries.empty()) return -1;
    const std::string wanted = TrimTrailingBlanks(currentName);
    int chosen = 0;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].readable && entries[i].name == wanted) chosen = int(i);
    return chosen;
}

}  // namespace vellumo
