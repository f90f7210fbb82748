#include "store/NamedFiles.h"

#include <cerrno>

#include "platform/FileSystem.h"
#include "platform/FileTable.h"
#include "platform/Platform.h"
#include "platform/SafeSave.h"
#include "store/FileAccess.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

// A random or binary open would create a missing file, one that was never
// asked for. Report it as an open of a missing file would be reported.
bool ReportIfMissing(Platform& platform, const std::string& path) {
    if (PathExists(path)) return false;
    ShowFileError(platform, FileErrorForPath(ENOENT, path));
    return true;
}

void ReportFailure(Platform& platform, const NamedFileKind& kind, const std::string& path,
                   const char* what, const FileError& err) {
    platform.message(std::string(kind.label) + " " + PathText(path) + " could not be " + what +
                         ": " + err.description,
                     MsgButtons::OK, MsgIcon::Exclamation);
}

}  // namespace

std::vector<std::string> ListNamedFiles(const std::string& dir, const NamedFileKind& kind) {
    std::vector<std::string> paths;
    for (const std::string& name : ListFiles(dir.empty() ? "." : dir, kind.pattern)) {
        std::string path = JoinPath(dir, name);
        if (!kind.listed || kind.listed(path)) paths.push_back(std::move(path));
    }
    return paths;
}

std::string ReadStoredName(const NamedFileFolder& folder, const NamedFileKind& kind,
                           const std::string& path) {
    if (ReportIfMissing(folder.platform, path)) return {};
    const int16_t fileNumber =
        OpenFileChecked(folder.platform, folder.files, path, OpenMode::Binary);
    if (fileNumber == 0) return {};
    std::string name;
    FileError err;
    const bool ok = folder.files.readBytes(fileNumber, 1, kStoredNameLength, name, err);
    folder.files.close(fileNumber);
    if (!ok) {
        ReportFailure(folder.platform, kind, path, "read", err);
        return {};
    }
    name.resize(kStoredNameLength, ' ');
    return name;
}

std::string FindNamedFile(const NamedFileFolder& folder, const NamedFileKind& kind,
                          const std::string& name) {
    const std::string wanted = TrimTrailingBlanks(name);
    for (const std::string& path : ListNamedFiles(folder.directory, kind)) {
        const std::string stored = ReadStoredName(folder, kind, path);
        // "" is a file that could not be read: it holds no name, not the empty one.
        if (!stored.empty() && TrimTrailingBlanks(stored) == wanted) return path;
    }
    return {};
}

std::string NamedFileInUse(const NamedFileFolder& folder, const NamedFileKind& kind,
                           const std::string& remembered, const std::string& name) {
    if (!remembered.empty()) {
        for (const std::string& path : ListNamedFiles(folder.directory, kind)) {
            if (path != remembered) continue;
            const std::string stored = ReadStoredName(folder, kind, path);
            if (!stored.empty() && TrimTrailingBlanks(stored) == TrimTrailingBlanks(name))
                return path;
            break;
        }
    }
    return FindNamedFile(folder, kind, name);
}

bool ReadNamedFileRecords(const NamedFileFolder& folder, const NamedFileKind& kind,
                          const std::string& path, std::vector<std::string>& records) {
    if (path.empty() || ReportIfMissing(folder.platform, path)) return false;
    const int16_t fileNumber =
        OpenFileChecked(folder.platform, folder.files, path, OpenMode::Random, kind.recordLength);
    if (fileNumber == 0) return false;
    records.assign(size_t(kind.ownRecords), std::string());
    for (int32_t n = 1; n <= kind.ownRecords; ++n) {
        FileError err;
        if (!folder.files.readRecord(fileNumber, n, records[size_t(n - 1)], err)) {
            folder.files.close(fileNumber);
            ReportFailure(folder.platform, kind, path, "read", err);
            return false;
        }
    }
    folder.files.close(fileNumber);
    return true;
}

bool IsPlainFileName(const std::string& text) {
    if (TrimBlanks(text).empty() || text == "." || text == "..") return false;
    return text.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string TypedFilePath(const std::string& directory, const std::string& fileText,
                          const std::string& extension) {
    if (!IsPlainFileName(fileText)) return {};
    return FindFileIgnoringCase(directory.empty() ? "." : directory,
                                TextPath(fileText) + extension);
}

bool SaveNamedFile(const NamedFileFolder& folder, const NamedFileKind& kind,
                   const std::string& path, const std::string& ownContents) {
    if (path.empty()) return false;
    FileTable& files = folder.files;
    const bool existed = PathExists(path);
    // Opening the file itself first creates a new one and reports a file that
    // cannot be opened, exactly as writing it in place would.
    const int16_t fileNumber =
        OpenFileChecked(folder.platform, folder.files, path, OpenMode::Random, kind.recordLength);
    if (fileNumber == 0) return false;

    std::string contents = ownContents;
    FileError err;
    // A write of nothing fails only on a file we may read but not write: such
    // a file must not be replaced behind its owner's back.
    bool ok = files.writeRecord(fileNumber, 1, std::string(), err);
    for (int32_t n = kind.ownRecords + 1; ok; ++n) {
        std::string bytes;
        ok = files.readRecord(fileNumber, n, bytes, err);
        contents += bytes;
        if (bytes.size() < size_t(kind.recordLength)) break;
    }
    files.close(fileNumber);

    if (!ok) {
        // Best effort: the empty file the open above made; the failure is reported.
        if (!existed) (void)DeleteFile(path);
        ReportFailure(folder.platform, kind, path, "written", err);
        return false;
    }
    // The whole file beside it, then in its place in one step: either the
    // old contents or the new.
    if (const FileError saveErr = ReplaceFileContents(path, contents); saveErr.failed()) {
        if (!existed) (void)DeleteFile(path);  // as above
        ShowFileError(folder.platform, saveErr);
        return false;
    }
    return true;
}

}  // namespace vellumo
