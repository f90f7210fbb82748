#include "platform/FileError.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/Cp1252.h"
#include "platform/FolderOf.h"

namespace vellumo {

namespace {

FileError Error(int number) { return {number, FileErrorDescription(number)}; }

}  // namespace

std::string FileErrorDescription(int number) {
    switch (number) {
        case 0: return {};
        case FileErr::BadFileNameOrNumber: return "Bad file name or number";
        case FileErr::FileNotFound: return "File not found";
        case FileErr::BadFileMode: return "Bad file mode";
        case FileErr::FileAlreadyOpen: return "File already open";
        case FileErr::DeviceIO: return "Device I/O error";
        case FileErr::FileAlreadyExists: return "File already exists";
        case FileErr::BadRecordLength: return "Bad record length";
        case FileErr::DiskFull: return "Disk full";
        case FileErr::InputPastEnd: return "Input past end of file";
        case FileErr::BadRecordNumber: return "Bad record number";
        case FileErr::BadFileName: return "Bad file name";
        case FileErr::TooManyFiles: return "Too many files";
        case FileErr::DeviceUnavailable: return "Device unavailable";
        case FileErr::PermissionDenied: return "Permission denied";
        case FileErr::DiskNotReady: return "Disk not ready";
        case FileErr::PathFileAccess: return "Path/File access error";
        case FileErr::PathNotFound: return "Path not found";
        default: return "Error " + std::to_string(number);
    }
}

FileError FileErrorFromErrno(int err) {
    switch (err) {
        case 0: return {};
        case ENOENT: return Error(FileErr::FileNotFound);
        // A component of the path is a file, not a folder: the path is wrong.
        case ENOTDIR: return Error(FileErr::PathNotFound);
        case EACCES:
        case EPERM: return Error(FileErr::PermissionDenied);
        case EROFS:
        case EISDIR: return Error(FileErr::PathFileAccess);
        case ENOSPC:
        case EDQUOT: return Error(FileErr::DiskFull);
        case EIO: return Error(FileErr::DeviceIO);
        case ENXIO:
        case ENODEV: return Error(FileErr::DeviceUnavailable);
        case ENAMETOOLONG:
        case EINVAL: return Error(FileErr::BadFileNameOrNumber);
        default:
            // The system's text may be localised UTF-8; program texts are not.
            return {FileErr::PathFileAccess, Utf8ToCp1252(std::strerror(err))};
    }
}

FileError FileErrorForPath(int err, const std::string& path) {
    // Only a path with a folder in it can name a missing folder.
    if (err == ENOENT && path.find('/') != std::string::npos) {
        struct stat st;
        if (::stat(FolderOf(path).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return Error(FileErr::PathNotFound);
    }
    return FileErrorFromErrno(err);
}

}  // namespace vellumo
