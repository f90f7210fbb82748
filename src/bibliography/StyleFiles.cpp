#include "bibliography/StyleFiles.h"

#include <cerrno>

#include "app/Program.h"
#include "bibliography/StyleRecord.h"
#include "platform/FileSystem.h"
#include "store/FileAccess.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

constexpr int16_t kRandomMode = 4;
constexpr int16_t kBinaryMode = 5;
constexpr size_t kStyleNameLength = 12;

std::string InDirectory(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// A random or binary open would create a missing file: an empty style file
// that was never asked for, read as a blank style. Report it as an open of a
// missing file would be reported instead.
bool ReportIfMissing(Program& program, const std::string& path) {
    if (PathExists(path)) return false;
    const FileError err = FileErrorForPath(ENOENT, path);
    HandleFileError(program.platform, static_cast<int16_t>(err.number));
    program.platform.message(err.description, MsgButtons::OK, MsgIcon::None, "File Error");
    return true;
}

void ReportFailure(Program& program, const std::string& path, const char* what,
                   const FileError& err) {
    program.platform.message("Style file " + path + " could not be " + what + ": " +
                                 err.description,
                             MsgButtons::OK, MsgIcon::Exclamation);
}

}  // namespace

std::vector<std::string> ListStyleFiles(const Program& program) {
    const std::string& dir = program.paths.ProgramDirectory;
    std::vector<std::string> paths;
    for (const std::string& name : ListFiles(dir.empty() ? "." : dir, "*.STL"))
        paths.push_back(InDirectory(dir, name));
    return paths;
}

std::string ReadStyleNameFromFile(Program& program, const std::string& path) {
    if (ReportIfMissing(program, path)) return {};
    const int16_t fileNumber = OpenFileChecked(program, path, kBinaryMode);
    if (fileNumber == 0) return {};
    std::string name;
    FileError err;
    const bool ok = program.files.readBytes(fileNumber, 1, kStyleNameLength, name, err);
    program.files.close(fileNumber);
    if (!ok) {
        ReportFailure(program, path, "read", err);
        return {};
    }
    name.resize(kStyleNameLength, ' ');
    return name;
}

std::string FindStyleFile(Program& program, const std::string& name) {
    const std::string wanted = TrimTrailingBlanks(name);
    for (const std::string& path : ListStyleFiles(program)) {
        const std::string stored = ReadStyleNameFromFile(program, path);
        // "" is a file that could not be read: it holds no name, not the empty one.
        if (!stored.empty() && TrimTrailingBlanks(stored) == wanted) return path;
    }
    return {};
}

bool LoadStyleFile(Program& program, const std::string& path) {
    if (path.empty()) return false;
    if (ReportIfMissing(program, path)) return false;
    const int16_t fileNumber = OpenFileChecked(program, path, kRandomMode, kStyleRecordLength);
    if (fileNumber == 0) return false;
    // Into a copy first: a failed read must not leave half a style in use.
    Style loaded;
    for (int32_t n = 1; n <= kStyleRecordCount; ++n) {
        std::string bytes;
        FileError err;
        if (!program.files.readRecord(fileNumber, n, bytes, err)) {
            program.files.close(fileNumber);
            ReportFailure(program, path, "read", err);
            return false;
        }
        loaded[size_t(n - 1)] = DecodeStyleRecord(bytes);
    }
    program.files.close(fileNumber);
    program.CurrentStyle = loaded;
    return true;
}

bool SaveStyleFile(Program& program, const std::string& path) {
    if (path.empty()) return false;
    FileTable& files = program.files;
    const bool existed = PathExists(path);
    // Opening the file itself first creates a new one and reports a file that
    // cannot be opened, exactly as writing it in place would.
    const int16_t fileNumber = OpenFileChecked(program, path, kRandomMode, kStyleRecordLength);
    if (fileNumber == 0) return false;

    std::string contents;
    for (const StyleRecord& record : program.CurrentStyle) contents += EncodeStyleRecord(record);
    FileError err;
    // A write of nothing fails only on a file we may read but not write: such
    // a file must not be replaced behind its owner's back.
    bool ok = files.writeRecord(fileNumber, 1, std::string(), err);
    // Only the first three records are ours; whatever follows them stays.
    for (int32_t n = kStyleRecordCount + 1; ok; ++n) {
        std::string bytes;
        ok = files.readRecord(fileNumber, n, bytes, err);
        contents += bytes;
        if (bytes.size() < size_t(kStyleRecordLength)) break;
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
    const int16_t tempNumber = OpenFileChecked(program, temp, kRandomMode, kStyleRecordLength);
    if (tempNumber == 0) {
        if (!existed) DeleteFile(path);
        return false;
    }
    for (size_t at = 0; ok && at < contents.size(); at += size_t(kStyleRecordLength))
        ok = files.writeRecord(tempNumber, int32_t(at / size_t(kStyleRecordLength)) + 1,
                               contents.substr(at, size_t(kStyleRecordLength)), err);
    FileError closeErr;
    const bool closed = files.close(tempNumber, closeErr);
    if (!ok) return fail(err, true);
    if (!closed) return fail(closeErr, true);

    // Replaces the file in one step: either the old contents or the new.
    if (const FileError copyErr = CopyFileTo(temp, path)) return fail(copyErr, true);
    DeleteFile(temp);
    return true;
}

void SetBuiltinStyle(Program& program) {
    SetBuiltinStyle(program.CurrentStyle);
    program.settings.CurrentStyleName = "Default";
}

std::vector<std::string> StyleListItems(Program& program) {
    std::vector<std::string> items;
    for (const std::string& path : ListStyleFiles(program)) {
        const std::string fileName = path.substr(path.rfind('/') + 1);
        items.push_back(fileName + " - " + ReadStyleNameFromFile(program, path));
    }
    return items;
}

std::string StyleListNamePart(const std::string& item) {
    const size_t at = item.find(" - ");
    return at == std::string::npos ? std::string() : item.substr(at + 3);
}

int StyleListChoice(const std::vector<std::string>& items, const std::string& currentName) {
    if (items.empty()) return -1;
    const std::string wanted = TrimTrailingBlanks(currentName);
    int chosen = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (TrimTrailingBlanks(StyleListNamePart(items[i])) == wanted) chosen = int(i);
    return chosen;
}

}  // namespace vellumo
